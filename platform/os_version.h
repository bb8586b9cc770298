// platform/os_version.h: the operating system's version.
#pragma once

#include <cstdint>

namespace datenbild {

// The kernel's major and minor release numbers (uname), widened to 16 bits;
// 0 for a part that cannot be read.
void get_os_version(uint16_t& major, uint16_t& minor);

}  // namespace datenbild
