// driver/defaults.h: last time's answers, for --defaults FILE.
//
// FILE is any answers file, the record of --record among them. Its answers
// are matched to the questions by the question, not by line: FILE is
// replayed through the program's own run (replay_program, driver/driver.h)
// in a child process, and every line that answers a question is noted under
// that question's key (platform/terminal/console.h). A question asked more than once
// under one key (a j/n question answered x, then j) keeps its last answer.
// The replay reads no data file: each answer to a data-file question is
// taken as the name of one, found or not, so that a file gone or changed
// since (a number that cannot be read now asks questions of its own) moves
// no answer behind it; the answers that a data-file error took last time
// are the one thing it cannot place. The replay changes no file: no
// document is created, its screen and its messages go to /dev/null, and the
// process it runs in ends with it.
//
// FILE must be an answers file (driver/answers_file.h): a regular file,
// read without waiting, of at most 1 MiB and with nothing of a data file.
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
