# cmake/terminfo.cmake: the terminfo library (ncurses' tinfo), from which the
# screen takes the terminal's control sequences (platform/terminal/terminfo.cpp).
#
# datenbild_link_terminfo(TARGET) links it into TARGET and defines
# DATENBILD_HAVE_TERMINFO there. Where the library is missing (a machine with
# nothing but CMake and a compiler) the program builds without it and writes
# ANSI sequences unless TERM is unset or dumb; DATENBILD_TERMINFO=OFF asks for
# that build on purpose.
option(DATENBILD_TERMINFO "Take the terminal's control sequences from terminfo (libtinfo)" ON)

function(datenbild_link_terminfo target)
  if(NOT DATENBILD_TERMINFO)
    return()
  endif()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_search_module(DATENBILD_TINFO QUIET IMPORTED_TARGET tinfo ncurses)
  endif()
  if(DATENBILD_TINFO_FOUND)
    target_link_libraries(${target} PUBLIC PkgConfig::DATENBILD_TINFO)
  else()
    find_library(DATENBILD_TINFO_LIBRARY NAMES tinfo ncurses)
    find_path(DATENBILD_TERM_H term.h)
    if(NOT DATENBILD_TINFO_LIBRARY OR NOT DATENBILD_TERM_H)
      message(STATUS "terminfo (libtinfo) not found: ANSI sequences unless TERM is dumb")
      return()
    endif()
    target_include_directories(${target} PRIVATE ${DATENBILD_TERM_H})
    target_link_libraries(${target} PUBLIC ${DATENBILD_TINFO_LIBRARY})
  endif()
  target_compile_definitions(${target} PRIVATE DATENBILD_HAVE_TERMINFO=1)
endfunction()
