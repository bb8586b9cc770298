# cmake/warnings.cmake: the compiler warnings of every build (the main build
# and the libFuzzer build). The code builds without a warning on g++ and
# clang++; DATENBILD_WERROR (set by .ci/run) makes a new one fail the build
# instead of scrolling past. Off by default, so that a newer compiler with
# new warnings does not stop a user's build.
option(DATENBILD_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(DATENBILD_WERROR)
  add_compile_options(-Werror)
endif()
