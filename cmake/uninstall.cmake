# cmake/uninstall.cmake: `make uninstall`, run as a script (cmake -P).
# Removes exactly the files that `make install` with the same PREFIX and
# DESTDIR puts there: the install rules are run once more into a staging
# folder, and every file found there is removed from DESTDIR and PREFIX;
# a file that is not there any more is passed over. Of the folders, only the
# package's own (a path part named datenbild) are removed, and only when
# empty, never shared ones such as bin or share/man/man1. Into the real
# system (no DESTDIR) TeX's file database is made new afterwards, as the
# install does, so that LaTeX forgets datenbild.sty.
#
# Expects DATENBILD_BUILD (the build folder) and DATENBILD_PREFIX; DESTDIR
# from the environment.
if(NOT DATENBILD_BUILD OR NOT DATENBILD_PREFIX)
  message(FATAL_ERROR "uninstall.cmake needs -DDATENBILD_BUILD=... and -DDATENBILD_PREFIX=...")
endif()
get_filename_component(build "${DATENBILD_BUILD}" ABSOLUTE)
set(destdir "$ENV{DESTDIR}")
set(stage "${build}/uninstall-stage")
file(REMOVE_RECURSE "${stage}")

set(ENV{DESTDIR} "${stage}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${build}" --prefix "${DATENBILD_PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE status)
set(ENV{DESTDIR} "${destdir}")
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${stage}")
  message(FATAL_ERROR "the install rules of ${build} failed (${status}); nothing was removed")
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
set(folders)
foreach(staged_file IN LISTS staged)
  string(LENGTH "${stage}" stage_length)
  string(SUBSTRING "${staged_file}" ${stage_length} -1 path)
  set(target "${destdir}${path}")
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    message(STATUS "Removing: ${target}")
    file(REMOVE "${target}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()
file(REMOVE_RECURSE "${stage}")

# The package's own folders below the prefix, deepest first, when nothing
# else is in them.
list(REMOVE_DUPLICATES folders)
get_filename_component(prefix "${DATENBILD_PREFIX}" ABSOLUTE)
string(LENGTH "${prefix}" prefix_length)
foreach(folder IN LISTS folders)
  string(SUBSTRING "${folder}" ${prefix_length} -1 below_prefix)
  while(below_prefix MATCHES "/datenbild(/|$)")
    file(GLOB left "${destdir}${prefix}${below_prefix}/*")
    if(NOT IS_DIRECTORY "${destdir}${prefix}${below_prefix}" OR left)
      break()
    endif()
    message(STATUS "Removing: ${destdir}${prefix}${below_prefix}/")
    file(REMOVE_RECURSE "${destdir}${prefix}${below_prefix}")
    get_filename_component(below_prefix "${below_prefix}" DIRECTORY)
  endwhile()
endforeach()

if(destdir STREQUAL "")
  set(DATENBILD_TEXMF_DIR share/texmf)
  set(CMAKE_INSTALL_PREFIX "${DATENBILD_PREFIX}")
  include(${CMAKE_CURRENT_LIST_DIR}/refresh_texmf.cmake)
endif()
