# Terminal tests: datenbild in a tmux pane of 80x25, typed at as a person
# would. Without tmux they report themselves skipped; with CI set they fail
# instead. Each scenario's files (pane log, terminal settings, document)
# stay under terminal/ in the build directory.
foreach(scenario IN ITEMS line_editor_and_quit ctrl_c_at_prompt ctrl_c_at_wait ctrl_backslash
                        alt_and_esc_keys combining_backspace)
  add_test(NAME terminal.${scenario}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal/run_terminal.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/terminal/${scenario} ${scenario})
  set_tests_properties(terminal.${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS terminal
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()

# Stop and continue through an interactive bash in a tmux pane: Ctrl-Z, fg
# and bg as a person types them (tests/terminal/job_control.sh).
foreach(scenario IN ITEMS ctrl_z_and_fg bg_during_read)
  add_test(NAME terminal.job_control.${scenario}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal/job_control.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/terminal/job_control_${scenario} ${scenario})
  set_tests_properties(terminal.job_control.${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS terminal
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()
