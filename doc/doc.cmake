# The manual pages render without a warning and name every option; the
# German page is in step with the English one.
add_test(NAME doc.manual_page
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_manual.sh ${CMAKE_CURRENT_LIST_DIR}/datenbild.1
    $<TARGET_FILE:datenbild>)
set_tests_properties(doc.manual_page PROPERTIES SKIP_RETURN_CODE 77 LABELS doc)
add_test(NAME doc.manual_page_de
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_manual.sh ${CMAKE_CURRENT_LIST_DIR}/datenbild.de.1
    $<TARGET_FILE:datenbild>)
set_tests_properties(doc.manual_page_de PROPERTIES SKIP_RETURN_CODE 77 LABELS doc)
add_test(NAME doc.manual_pages_in_step
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_manual_pages.sh ${CMAKE_CURRENT_LIST_DIR}/datenbild.1
    ${CMAKE_CURRENT_LIST_DIR}/datenbild.de.1)
set_tests_properties(doc.manual_pages_in_step PROPERTIES LABELS doc)
add_test(NAME doc.manual_page_whole_names
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_manual_names.sh ${CMAKE_CURRENT_LIST_DIR}/datenbild.1
    $<TARGET_FILE:datenbild> ${CMAKE_BINARY_DIR}/doc/whole_names)
set_tests_properties(doc.manual_page_whole_names PROPERTIES SKIP_RETURN_CODE 77 LABELS doc)
