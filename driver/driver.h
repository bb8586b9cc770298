// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

#include "driver/options.h"

namespace datenbild {

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail, the data files read as `options`
// say. Returns the exit status (0).
int run_program(const ProgramOptions& options);

}  // namespace datenbild
