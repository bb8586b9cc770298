// platform/terminal/terminfo.h: the terminal's own control sequences.
//
// The screen writes what the terminal says it understands: the sequences of
// the terminal that TERM names, from the terminfo database (ncurses' tinfo
// library), with their padding removed. A terminal that lacks one (dumb, as
// in Emacs shell buffers, or TERM unset or unknown to the database) gets
// nothing for it, so the texts go out plain. Built without the library, the
// ANSI sequences stand in, except for TERM unset, empty or dumb.
#pragma once

#include <string>

namespace datenbild {

struct TerminalSequences {
  std::string clear;          // clear the screen, cursor to the top left
  std::string move_template;  // the template of a cursor move (terminfo cup)
  std::string save;
  std::string restore;
  std::string hide;
  std::string show;
  std::string bold;
  std::string normal;  // all attributes off
  std::string alert;
};

// The sequences of the terminal on `fd`, as TERM names it.
TerminalSequences load_terminal_sequences(int fd);

// The move of the cursor to `column`, `row` (1-based), or "" when the
// terminal has no cursor addressing.
std::string cursor_address_sequence(const TerminalSequences& sequences, int column, int row);

}  // namespace datenbild
