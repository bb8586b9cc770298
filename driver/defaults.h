// driver/defaults.h: last time's answers, for --defaults FILE.
//
// FILE is any answers file, the record of --record among them. Its lines are
// matched to the questions by walking the table of questions
// (driver/questions.h) as the dialogues run it, with the same conditions:
// a j/n, choice, language or save-name question takes lines until one it
// accepts, as it would from the answers file, and a data-file question
// takes lines until an empty one or one that names a data file (as a
// redirected run finds it: the file exists, or it exists with a column
// choice behind it), or one that names no file now and is followed by a
// line that neither names one nor is empty: a file gone since keeps its
// question, so that the user sees it and the answers behind it stay with
// theirs. Every line is noted under the key of its question
// (platform/terminal/console.h); a question that takes several lines keeps
// the last one. Nothing is run or read but FILE and the existence of the
// data files it names; the lines that a data file's reading would take (the
// wait and quit questions after a failed read or an unreadable number) are
// not told apart from the answers behind them.
//
// FILE must be an answers file (driver/answers_file.h): a regular file,
// read without waiting, of at most 1 MiB and with nothing of a data file.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "driver/options.h"

namespace datenbild {

// Reads FILE whole (so that it may also be the file of --record) and walks
// the questions over its lines. On success fills `answers` (key to answer)
// and returns true; when FILE cannot be read returns false with the line for
// standard error in `refusal`.
bool read_defaults(const std::string& path, const ProgramOptions& options,
                   std::map<std::string, std::string>& answers, std::string& refusal);

// The walk itself, over the text of an answers file; with `table` (--table)
// a data-file answer's columns are a table's (parse_table_column_choice).
std::map<std::string, std::string> match_answers(std::string_view text, bool table = false);

}  // namespace datenbild
