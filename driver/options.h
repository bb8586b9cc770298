// driver/options.h: the command line, read before the run begins.
//
// Everything about a figure is asked in the dialogue; the command line only
// chooses what the program does: run the dialogue (no arguments), run it and
// keep the answers (--record FILE or --record=FILE), draw the data series at
// the resolution of a print (--dpi N or --dpi=N), read the data files as
// instruments and spreadsheets write them (--decimal-comma, --begin-optional,
// --columns X:Y, each off by default), typeset the finished figure (--pdf),
// or print the usage text (--help) or the version (--version) and end. Any
// other argument is refused
// before anything is asked or created, so that a mistyped option never
// starts a dialogue that would then run for nothing.
//
// Parsing is a pure function of the arguments; main() acts on the result.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "series/reading.h"

namespace datenbild {

enum class ProgramAction {
  run,      // the dialogue, with the answers recorded when record_file is set
  help,     // print help_text() on standard output, status 0
  version,  // print version_text() on standard output, status 0
  refuse,   // print `refusal` on standard error, status 2
};

struct ProgramOptions {
  ProgramAction action = ProgramAction::run;
  std::string record_file;  // FILE of --record; empty when not given
  // FILE of --defaults: at a terminal each line question opens with its
  // answer from FILE (driver/defaults.h); empty when not given.
  std::string defaults_file;
  ReadingSettings reading;  // --decimal-comma, --begin-optional, --columns X:Y
  bool pdf = false;         // --pdf: typeset the finished figure (driver/pdf_output.h)
  unsigned dpi = 0;         // N of --dpi (kFewestDpi to kMostDpi); 0: every point drawn
  std::string refusal;      // one line without line end, naming the argument
};

// Reads the arguments after the program name. Every argument is checked,
// even behind --help or --version: a wrong one refuses the whole line. Of
// --help and --version the first one given is taken.
ProgramOptions parse_options(std::span<const std::string_view> arguments);

// The usage text of --help, German like the dialogue, lines ended by LF.
std::string_view help_text();

// "datenbild " and the version, with LF.
std::string version_text();

}  // namespace datenbild
