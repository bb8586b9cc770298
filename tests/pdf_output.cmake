# --pdf with real TeX: tests/pdf_output.sh (the example, a figure too large
# for pdflatex, TeX missing and failing, the figure on standard output,
# --record beside --pdf). Skipped without TeX, failed instead when CI is set;
# the runs stay under pdf_output/ in the build directory.
add_test(NAME pdf_output
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/pdf_output.sh $<TARGET_FILE:datenbild>
    ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_BINARY_DIR}/pdf_output)
set_tests_properties(pdf_output PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS typeset
  ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
