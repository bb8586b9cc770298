// driver/defaults.h: last time's answers, for --defaults FILE.
//
// FILE is any answers file, the record of --record among them. Its answers
// are matched to the questions by the question, not by line: FILE is
// replayed through the program's own run (replay_program, driver/driver.h)
// in a child process, the data files read as the run reads them, and every
// line that answers a question is noted under that question's key
// (platform/terminal/console.h). A question asked more than once under one key (a
// j/n question answered x, then j) keeps its last answer. The replay changes
// no file: no document is created, its screen and its messages go to
// /dev/null, and the process it runs in ends with it.
#pragma once

#include <map>
#include <string>

#include "driver/options.h"

namespace datenbild {

// Reads FILE whole (so that it may also be the file of --record) and
// replays it with the options of this run. On success fills `answers` (key
// to answer) and returns true; when FILE cannot be read returns false with
// the line for standard error in `refusal`.
bool read_defaults(const std::string& path, const ProgramOptions& options,
                   std::map<std::string, std::string>& answers, std::string& refusal);

}  // namespace datenbild
