# The manual page renders without a warning and names every option.
add_test(NAME doc.manual_page
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_manual.sh ${CMAKE_CURRENT_LIST_DIR}/datenbild.1
    $<TARGET_FILE:datenbild>)
set_tests_properties(doc.manual_page PROPERTIES SKIP_RETURN_CODE 77 LABELS doc)
