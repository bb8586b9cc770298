// driver/driver.h: one run of the program, from the banner to the tail.
#pragma once

#include "driver/options.h"

namespace datenbild {

// Runs one figure: banner, document, dialogue, scale, head, left scale and
// series, right scale and series, tail; with `options.pdf` the finished
// figure is typeset (driver/pdf_output.h). Returns the exit status (0, the
// figure's, whatever became of the PDF).
int run_program(const ProgramOptions& options = {});

}  // namespace datenbild
