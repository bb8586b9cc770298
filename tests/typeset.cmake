# Typesetting tests: each case under tests/typeset/cases/ is one kind of
# figure, made by the program from its answers file and typeset with LaTeX
# (PiCTeX and german.sty). Without LaTeX they report themselves skipped;
# with CI set they fail instead. The runs stay under typeset/ in the build
# directory for a look at the document, transcript and TeX log.
set(TYPESET_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/typeset/run_typeset.sh)

file(GLOB typeset_cases LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/typeset/cases/*)
foreach(case_dir IN LISTS typeset_cases)
  if(IS_DIRECTORY ${case_dir})
    get_filename_component(case_name ${case_dir} NAME)
    add_test(NAME typeset.${case_name}
      COMMAND bash ${TYPESET_SCRIPT} $<TARGET_FILE:datenbild> ${case_dir}
        ${CMAKE_BINARY_DIR}/typeset/${case_name})
    set_tests_properties(typeset.${case_name} PROPERTIES
      SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)
  endif()
endforeach()

# The example of the README, typeset with its own document.
add_test(NAME typeset.example
  COMMAND bash ${TYPESET_SCRIPT} $<TARGET_FILE:datenbild> ${CMAKE_CURRENT_LIST_DIR}/../examples
    ${CMAKE_BINARY_DIR}/typeset/example ${CMAKE_CURRENT_LIST_DIR}/../examples/document.tex)
set_tests_properties(typeset.example PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)
