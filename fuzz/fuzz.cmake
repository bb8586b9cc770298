# fuzz/fuzz.cmake: the fuzz targets as regression tests of the normal build.
#
# Each fuzz/<name>_fuzz.cpp is linked with a plain main that runs every file
# of fuzz/corpus/<name>/ (the seeds and every input that once crashed) once.
# libFuzzer itself needs clang: see fuzz/CMakeLists.txt and fuzz/run.sh.
include(${CMAKE_CURRENT_LIST_DIR}/fuzz_links.cmake)
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(src IN LISTS FUZZ_TARGET_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" corpus ${name})
  add_executable(${name}_replay ${src} ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${DATENBILD_FUZZ_LINKS_${corpus}})
  add_test(NAME fuzz_replay.${corpus}
           COMMAND ${name}_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/${corpus})
endforeach()
