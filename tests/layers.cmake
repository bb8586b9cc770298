# The includes of the program's code run downward (tests/layers.sh).
add_test(NAME build.layers COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layers.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(build.layers PROPERTIES LABELS build)
