// driver/answers_file.h: what may be read as an answers file, and what an
// answers file may overwrite.
//
// The files of --defaults and --record are answers files: one short line per
// answer. A data file named there by mistake (or through a link) would be
// emptied by --record, or fed to the dialogue by --defaults, so both are
// looked at before anything is asked or created. A file is no answers file
// when it
// - is larger than kMostAnswersFileBytes (a record of a long session holds a
//   few kilobytes),
// - holds a line BEGIN (the end of a data file's header, as the reader of
//   data files knows it: blanks before it and any case), or
// - holds more than kMostNumberLines lines that begin with a number (a data
//   file without BEGIN, a table); a figure's answers hold a few dozen.
// At most kMostAnswersFileBytes + 1 bytes are read: a file of a million
// points costs a megabyte, not its whole length.
#pragma once

#include <cstddef>
#include <string>

namespace datenbild {

constexpr size_t kMostAnswersFileBytes = 1 << 20;
constexpr size_t kMostNumberLines = 300;

// Why the regular file `path` is no answers file, in German words for the
// refusal line, or "" when it may be one. A file that cannot be opened or
// is not a regular file gives "" here: the callers tell those apart.
std::string not_answers_file_reason(const std::string& path);

// Reads the answers file `path` whole for --defaults. False with the reason
// in German words when it cannot be read, is not a regular file (a device
// such as /dev/zero, a pipe: opened without waiting for a writer) or is no
// answers file by the rules above.
bool read_answers_file(const std::string& path, std::string& text, std::string& reason);

}  // namespace datenbild
