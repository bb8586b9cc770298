// platform/os_version.h: the operating system's version.
#pragma once

#include <cstdint>

namespace datenbild {

// The major version of the operating system, set once at start-up by the
// driver; the report of a failed data-file read chooses its form by it
// (tests set it to reach the short form of versions below 3).
extern uint16_t os_major_version;

// The kernel's major and minor release numbers (uname), widened to 16 bits;
// 0 for a part that cannot be read.
void get_os_version(uint16_t& major, uint16_t& minor);

}  // namespace datenbild
