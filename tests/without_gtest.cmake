# make build, make run and make test with GoogleTest hidden from CMake
# (tests/without_gtest.sh); builds the program once more in its own folder.
add_test(NAME build.without_gtest
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/without_gtest.sh ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/without_gtest)
set_tests_properties(build.without_gtest PROPERTIES TIMEOUT 600 LABELS build)
