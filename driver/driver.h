// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

#include <cstdint>

namespace datenbild {

// The major version of the operating system, set once at start-up; the I/O
// error report chooses its form by it (tests set it).
extern uint16_t os_major_version;

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail. Returns the exit status (0).
int run_program();

}  // namespace datenbild
