// platform/terminal/terminfo.cpp: terminfo's strings, or ANSI where the build has no
// terminfo library. <term.h> defines many short macros (columns, lines,
// bell, ...): it stays in this file.
#include "platform/terminal/terminfo.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef DATENBILD_HAVE_TERMINFO
#include <term.h>
#endif

namespace datenbild {
namespace {

#ifdef DATENBILD_HAVE_TERMINFO

// Padding ("$<5>", "$<2*/>") asks a slow terminal for a delay; a terminal
// emulator needs none, and writing pad characters would only add bytes.
std::string without_padding(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '$' && at + 1 < text.size() && text[at + 1] == '<') {
      const size_t end = text.find('>', at);
      if (end != std::string_view::npos) {
        at = end;
        continue;
      }
    }
    plain += text[at];
  }
  return plain;
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  // (char*)-1: no string capability of that name; null: the terminal lacks it.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return without_padding(value);
}

#else

bool term_is_plain() {
  const char* term = std::getenv("TERM");
  return term == nullptr || *term == 0 || std::string_view(term) == "dumb";
}

#endif

}  // namespace

TerminalSequences load_terminal_sequences([[maybe_unused]] int fd) {
  TerminalSequences sequences;
#ifdef DATENBILD_HAVE_TERMINFO
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) return sequences;
  sequences.clear = capability("clear");
  sequences.move_template = capability("cup");
  sequences.save = capability("sc");
  sequences.restore = capability("rc");
  sequences.hide = capability("civis");
  sequences.show = capability("cnorm");
  sequences.bold = capability("bold");
  sequences.normal = capability("sgr0");
  sequences.alert = capability("bel");
#else
  if (term_is_plain()) {
    sequences.alert = std::string(1, '\a');
    return sequences;
  }
  sequences = TerminalSequences{
      "\x1b[H\x1b[2J",
      "\x1b[%i%p1%d;%p2%dH",
      "\x1b"
      "7",
      "\x1b"
      "8",
      "\x1b[?25l",
      "\x1b[?25h",
      "\x1b[1m",
      "\x1b[m",
      "\a",
  };
#endif
  return sequences;
}

std::string cursor_address_sequence(const TerminalSequences& sequences, int column, int row) {
  if (sequences.move_template.empty()) return "";
#ifdef DATENBILD_HAVE_TERMINFO
  const char* moved = tiparm(sequences.move_template.c_str(), row - 1, column - 1);
  return moved == nullptr ? "" : without_padding(moved);
#else
  char moved[32];
  const int size = std::snprintf(moved, sizeof moved, "\x1b[%d;%dH", row, column);
  return std::string(moved, static_cast<size_t>(size));
#endif
}

}  // namespace datenbild
