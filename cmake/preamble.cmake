# cmake/preamble.cmake: what every project of the repository sets right after
# project() (the main build and the libFuzzer build in fuzz/): C++20 without
# extensions, RelWithDebInfo unless a build type is given, the warnings of
# cmake/warnings.cmake, and in DATENBILD_SANITIZER_FLAGS the flags of the
# sanitized builds (AddressSanitizer and UBSan, every finding fatal), for
# compiling and linking alike.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/warnings.cmake)

set(DATENBILD_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
