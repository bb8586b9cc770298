# cmake/package.cmake: the Debian package, built by `make package` (cpack -G
# DEB) from the install rules of cmake/install.cmake, with the prefix /usr.
#
# The program needs nothing at run time but the C++ library; the figures it
# writes need LaTeX with PiCTeX, and mostly a German document (german.sty or
# babel's ngerman, both in texlive-lang-german), to be of use. So TeX is
# recommended rather than required: apt installs it along by default, and a
# figure can still be made on one machine and typeset on another.
# The post-install and post-remove steps (cmake/debian/) refresh the TeX file
# database, so that LaTeX finds datenbild.sty at once and forgets it again.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME datenbild)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measured data as a PiCTeX figure for LaTeX")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
datenbild asks in a German dialogue at the console for the parameters of one
figure (axis ranges, linear or logarithmic scales, ticks, grid, a second y
scale, labels, size, caption), reads measured data files and writes a LaTeX
figure environment whose picture is drawn with PiCTeX macros. An answers file
can stand in for the keyboard.
.
The package also installs the LaTeX package datenbild.sty, which a document
loads to typeset such figures with german.sty or babel.")
# The address of the project's commits; a distributor sets their own.
set(DATENBILD_PACKAGE_MAINTAINER "datenbild maintainers <maintainers@users.noreply.c-seed-cdd7f80b.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DATENBILD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION tex)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C and C++ libraries the program links, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --pdf crops its page with preview.sty and typesets large figures with
# lualatex; the package's polyglossia support needs xelatex or lualatex.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "texlive-latex-base, texlive-pictures, texlive-lang-german, preview-latex-style")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "texlive-luatex, texlive-xetex, texlive-latex-recommended")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${DATENBILD_ROOT}/cmake/debian/postinst ${DATENBILD_ROOT}/cmake/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${DATENBILD_ROOT}/cmake/package_compress_manual.cmake)
include(CPack)
