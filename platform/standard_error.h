// platform/standard_error.h: the program's own channel, standard error.
//
// Warnings, refusals and the reasons behind a run-time error go here, one
// German line each, so that standard output keeps the console transcript and
// nothing of them reaches the document. A clean run writes nothing here.
//
// This is the lowest unit of the program: it knows no console. The console
// (platform/terminal/console.h) installs its quiet flush here when it
// starts, so that a line stands below what the program has shown so far.
#pragma once

#include <string_view>

namespace datenbild {

// Writes `line` and LF to standard error in one write, after the flush
// installed by set_error_line_flush (quietly, so that this may stand on a
// way out). A failure to write is ignored: there is no channel left to
// report it.
void error_write_line(std::string_view line);

// What runs in front of every line: the console's quiet flush. Null: nothing.
using ErrorLineFlush = void (*)();
void set_error_line_flush(ErrorLineFlush flush);

// Takes every line in place of standard error (tests, through
// test_support/seams.h); the flush still runs before it. Null gives standard
// error back. Returns the writer it replaces.
using ErrorLineWriter = void (*)(std::string_view line);
ErrorLineWriter set_error_line_writer(ErrorLineWriter writer);

}  // namespace datenbild
