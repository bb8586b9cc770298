// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

#include "driver/options.h"

namespace datenbild {

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail. Returns the exit status (0).
// `options` are those of the command line (only what changes the run is
// read: the resolution of --dpi, the reading of the data files).
int run_program(const ProgramOptions& options = {});

}  // namespace datenbild
