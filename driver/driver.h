// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

namespace datenbild {

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail. Returns the exit status (0).
int run_program();

}  // namespace datenbild
