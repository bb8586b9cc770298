// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

#include "driver/options.h"

namespace datenbild {

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail. Returns the exit status (0, the
// figure's, whatever became of a PDF). `options` are those of the command
// line (only what changes the run is read: the resolution of --dpi, the
// reading of the data files, and --pdf, which typesets the finished figure,
// driver/pdf_output.h).
int run_program(const ProgramOptions& options = {});

}  // namespace datenbild
