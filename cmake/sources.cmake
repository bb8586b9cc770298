# cmake/sources.cmake: the program's sources, for the main build and the
# libFuzzer build alike.
#
# Expects DATENBILD_ROOT (the top of the repository). Sets
#   DATENBILD_LIBRARY_SOURCES   every .cpp of the subsystems but tests,
#                               benchmarks and main
#   DATENBILD_TEST_SOURCES      the unit tests (*_test.cpp beside the code)
#   DATENBILD_PERFTEST_SOURCES  the micro-benchmarks (*_perftest.cpp)
# and generates the version header (driver/version.h in
# DATENBILD_GENERATED_DIR) from DATENBILD_VERSION (cmake/version.cmake), and
# driver/source_tree.h (the build folder and the source tree's latex/).
set(DATENBILD_SUBSYSTEMS platform platform/terminal numeric prompts figure axes series pictex driver)
set(DATENBILD_LIBRARY_SOURCES)
set(DATENBILD_TEST_SOURCES)
set(DATENBILD_PERFTEST_SOURCES)
foreach(dir IN LISTS DATENBILD_SUBSYSTEMS)
  file(GLOB sources CONFIGURE_DEPENDS ${DATENBILD_ROOT}/${dir}/*.cpp)
  foreach(src IN LISTS sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND DATENBILD_TEST_SOURCES ${src})
    elseif(src MATCHES "_perftest\\.cpp$")
      list(APPEND DATENBILD_PERFTEST_SOURCES ${src})
    elseif(NOT src MATCHES "/main\\.cpp$")
      list(APPEND DATENBILD_LIBRARY_SOURCES ${src})
    endif()
  endforeach()
endforeach()

# The one version of the program: the banner, --version and the package.
set(DATENBILD_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${DATENBILD_ROOT}/driver/version.h.in
               ${DATENBILD_GENERATED_DIR}/driver/version.h @ONLY)
# The build folder and the source tree's LaTeX package, for --pdf.
configure_file(${DATENBILD_ROOT}/driver/source_tree.h.in
               ${DATENBILD_GENERATED_DIR}/driver/source_tree.h @ONLY)
