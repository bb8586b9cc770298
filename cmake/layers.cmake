# cmake/layers.cmake: one library per folder, each linking only the folders
# below it, so that a call that runs upward (numeric/ calling into driver/)
# finds no definition and fails to link.
#
# Expects DATENBILD_ROOT and DATENBILD_GENERATED_DIR (cmake/sources.cmake).
# Defines the library datenbild_<folder> (platform/terminal: datenbild_terminal)
# of every folder of DATENBILD_LAYERS, lowest first, and
# datenbild_layer_library(FOLDER OUT) for the tests.
#
#   folder             links (besides what those link)
#   platform           -                        the system: files, errors, processes
#   platform/terminal  platform, terminfo       the console on a terminal or redirected
#   numeric            platform/terminal        logarithms, number forms, number readers
#   prompts            numeric                  questions, prompts, I/O error reports
#   figure             numeric                  the figure's settings (headers only)
#   axes               figure                   scales and tick walks
#   series             axes, prompts            the reading of data files
#   pictex             series                   every PiCTeX command written
#   driver             pictex                   the run, its dialogues and options
set(DATENBILD_LAYERS platform platform/terminal numeric prompts figure axes series pictex driver)
set(DATENBILD_LAYER_LINKS_platform "")
set(DATENBILD_LAYER_LINKS_platform/terminal platform)
set(DATENBILD_LAYER_LINKS_numeric platform/terminal)
set(DATENBILD_LAYER_LINKS_prompts numeric)
set(DATENBILD_LAYER_LINKS_figure numeric)
set(DATENBILD_LAYER_LINKS_axes figure)
set(DATENBILD_LAYER_LINKS_series axes prompts)
set(DATENBILD_LAYER_LINKS_pictex series)
set(DATENBILD_LAYER_LINKS_driver pictex)

function(datenbild_layer_library folder out)
  if(folder STREQUAL "platform/terminal")
    set(${out} datenbild_terminal PARENT_SCOPE)
  else()
    set(${out} datenbild_${folder} PARENT_SCOPE)
  endif()
endfunction()

foreach(folder IN LISTS DATENBILD_LAYERS)
  datenbild_layer_library(${folder} library)
  file(GLOB sources CONFIGURE_DEPENDS ${DATENBILD_ROOT}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_perftest|/main)\\.cpp$")
  set(links)
  foreach(below IN LISTS DATENBILD_LAYER_LINKS_${folder})
    datenbild_layer_library(${below} below_library)
    list(APPEND links ${below_library})
  endforeach()
  if(sources)
    add_library(${library} STATIC ${sources})
    target_include_directories(${library} PUBLIC ${DATENBILD_ROOT})
    target_link_libraries(${library} PUBLIC ${links})
  else()
    add_library(${library} INTERFACE)
    target_include_directories(${library} INTERFACE ${DATENBILD_ROOT})
    target_link_libraries(${library} INTERFACE ${links})
  endif()
endforeach()

datenbild_link_terminfo(datenbild_terminal)
target_include_directories(datenbild_driver PUBLIC ${DATENBILD_GENERATED_DIR})
