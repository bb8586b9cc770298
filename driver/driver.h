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

// The questions of run_program in its order, on the console's answers, with
// the data files read as the run reads them (their errors ask the same
// questions), but no document created: what it would hold goes to standard
// output. For the replay of --defaults (driver/defaults.h), where the
// console reads an answers file and standard output is /dev/null. Returns
// when the answers complete a run; any other end of the run ends the program
// as it would end run_program.
void replay_program(const ProgramOptions& options);

}  // namespace datenbild
