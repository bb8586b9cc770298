# cmake/sources.cmake: the generated headers, for the main build and the
# libFuzzer build alike. The sources themselves are taken folder by folder
# in cmake/layers.cmake.
#
# Expects DATENBILD_ROOT (the top of the repository). Generates the version
# header (driver/version.h in DATENBILD_GENERATED_DIR) from DATENBILD_VERSION
# (cmake/version.cmake), and driver/source_tree.h (the build folder and the
# source tree's latex/).

# The one version of the program: the banner, --version and the package.
set(DATENBILD_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${DATENBILD_ROOT}/driver/version.h.in
               ${DATENBILD_GENERATED_DIR}/driver/version.h @ONLY)
# The build folder and the source tree's LaTeX package, for --pdf.
configure_file(${DATENBILD_ROOT}/driver/source_tree.h.in
               ${DATENBILD_GENERATED_DIR}/driver/source_tree.h @ONLY)
