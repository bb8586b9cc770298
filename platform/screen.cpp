// platform/screen.cpp: ANSI/VT100 sequences on a terminal, nothing elsewhere.
#include "platform/screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/terminal.h"

namespace datenbild {
namespace {

TextStream* g_console = nullptr;
bool g_is_terminal = false;

// Sequences are dropped unless the output is a terminal, so redirected output gets none of them.
void write_control(std::string_view sequence) {
  if (g_is_terminal && g_console != nullptr) stream_write(*g_console, sequence);
}

}  // namespace

void screen_attach(TextStream& console, bool is_terminal) {
  g_console = &console;
  g_is_terminal = is_terminal;
}

int screen_rows() {
  if (!g_is_terminal) return 25;
  struct winsize size;
  // A terminal can report success with 0 rows; that counts as unknown, and the middle row is then
  // 25 / 2 = 12.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return 25;
  return size.ws_row;
}

int screen_bottom_row() { return screen_rows(); }
int screen_middle_row() { return screen_rows() / 2; }

void screen_clear() { write_control("\x1b[2J\x1b[H"); }

void screen_goto(int column, int row) {
  if (!g_is_terminal) return;
  char sequence[32];
  // The sequence takes the row first: column 5, row 12 gives ESC[12;5H. Two ints of at most 11
  // characters each, 4 fixed characters and the end zero fit in 32.
  const int size = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
  write_control(std::string_view(sequence, static_cast<size_t>(size)));
}

void screen_save_cursor() {
  // The literal is split because "\x1b7" would be read as a single hex escape.
  write_control(
      "\x1b"
      "7");
}
void screen_restore_cursor() {
  write_control(
      "\x1b"
      "8");
}

void screen_set_cursor_visible(bool visible) {
  if (!g_is_terminal) return;
  write_control(visible ? "\x1b[?25h" : "\x1b[?25l");
  // Noted so that terminal_restore knows whether the cursor must be shown again.
  terminal_note_cursor_hidden(!visible);
}

bool screen_cursor_visible() { return !terminal_cursor_hidden(); }

void screen_set_bright(bool bright) {
  if (!g_is_terminal) return;
  write_control(bright ? "\x1b[1m" : "\x1b[22m");
  terminal_note_bright(bright);
}

}  // namespace datenbild
