# Recorded answers at a real terminal: tests/terminal/record.sh types a
# figure in a tmux pane of 80x25 with --record and replays the record.
# Skipped without tmux, failed instead when CI is set; each scenario's files
# stay under terminal/record.* in the build directory.
foreach(scenario IN ITEMS whole_figure ctrl_c)
  add_test(NAME terminal.record.${scenario}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal/record.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/terminal/record.${scenario} ${scenario})
  set_tests_properties(terminal.record.${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS terminal
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()

# The README's "Making the figure again", run as written.
add_test(NAME readme.making_the_figure_again
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record_readme.sh $<TARGET_FILE:datenbild>
    ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_BINARY_DIR}/readme/making_the_figure_again)
