// platform/standard_error.h: the program's own channel, standard error.
//
// Warnings, refusals and the reasons behind a run-time error go here, one
// German line each, so that standard output keeps the console transcript and
// nothing of them reaches the document. A clean run writes nothing here.
#pragma once

#include <string_view>

namespace datenbild {

// Writes `line` and LF to standard error in one write. What the console
// holds is flushed first (quietly, so that this may stand on a way out), so
// that at a terminal the line stands below what the program has shown so
// far. A failure to write is ignored: there is no channel left to report it.
void error_write_line(std::string_view line);

// A line that shows how long work goes on, at a terminal only (standard error
// is one; elsewhere nothing is written): each call writes `line` over the one
// before, from the line's start, with no line end. error_write_line and
// error_end_progress_line erase it first, so that it never stays.
void error_show_progress_line(std::string_view line);
void error_end_progress_line();

}  // namespace datenbild
