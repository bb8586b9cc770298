# cmake/version.cmake: the one version of the program, for project(VERSION)
# of the main build, the generated driver/version.h (banner, --version) and
# the package. Change it here.
set(DATENBILD_VERSION 1.0)
