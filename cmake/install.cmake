# cmake/install.cmake: what `make install` (cmake --install) puts where, and
# the Debian package (`make package`, CPack) of the same files under /usr.
#
#   bin/datenbild                                   the program
#   share/man/man1/datenbild.1                      the manual page
#   share/man/de/man1/datenbild.1                   the German manual page
#   share/texmf/tex/latex/datenbild/datenbild.sty   the LaTeX package
#   share/doc/datenbild/examples/                   the examples: data files,
#                                                   answers, a document
#
# `make uninstall` (cmake/uninstall.cmake) removes exactly these files again.
#
# share/texmf under /usr/local is the local tree that TeX Live on Debian
# searches (TEXMFLOCAL), under /usr the tree of Debian's TeX packages
# (TEXMFMAIN). TeX finds a file in either only through the tree's file
# database (ls-R), so an install into the real system refreshes it; an
# install into DESTDIR (a staging folder, a package) leaves that to whoever
# installs the files for real.
include(GNUInstallDirs)

set(DATENBILD_TEXMF_DIR ${CMAKE_INSTALL_DATAROOTDIR}/texmf)

install(TARGETS datenbild RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DATENBILD_ROOT}/doc/datenbild.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DATENBILD_ROOT}/doc/datenbild.de.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME datenbild.1)
install(FILES ${DATENBILD_ROOT}/examples/answers.txt ${DATENBILD_ROOT}/examples/document.tex
              ${DATENBILD_ROOT}/examples/entladung.dat ${DATENBILD_ROOT}/examples/entladung2.dat
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/datenbild/examples)
install(FILES ${DATENBILD_ROOT}/latex/datenbild.sty
        DESTINATION ${DATENBILD_TEXMF_DIR}/tex/latex/datenbild)

# At install time, after the files: cmake/refresh_texmf.cmake.
install(CODE "set(DATENBILD_TEXMF_DIR ${DATENBILD_TEXMF_DIR})")
install(SCRIPT ${DATENBILD_ROOT}/cmake/refresh_texmf.cmake)
