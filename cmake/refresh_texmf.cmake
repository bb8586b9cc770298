# cmake/refresh_texmf.cmake: the last step of `make install`, run by
# cmake --install. TeX finds files in a share/texmf tree only through the
# tree's file database (ls-R), so an install into the real system refreshes
# it with mktexlsr. A staged install (DESTDIR set; CPack stages the package
# that way too) is not the real system: the database there is refreshed by
# whoever installs the files for real (for the package, its post-install
# step), and an ls-R in the staging folder would only be shipped by mistake.
#
# Expects DATENBILD_TEXMF_DIR (the tree, relative to the prefix).
set(texmf "${CMAKE_INSTALL_PREFIX}/${DATENBILD_TEXMF_DIR}")
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
find_program(mktexlsr mktexlsr)
if(NOT mktexlsr)
  message(STATUS "mktexlsr not found (no TeX installed?): no file database made in ${texmf}")
  return()
endif()
message(STATUS "Refreshing the TeX file database: mktexlsr ${texmf}")
execute_process(COMMAND ${mktexlsr} ${texmf} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mktexlsr ${texmf} failed (${status}): TeX will not find datenbild.sty")
endif()
