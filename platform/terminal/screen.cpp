// platform/terminal/screen.cpp: the terminal's own sequences (platform/terminal/terminfo.h) on
// a terminal, nothing elsewhere.
#include "platform/terminal/screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string_view>

#include "platform/terminal/terminal.h"
#include "platform/terminal/terminfo.h"

namespace datenbild {
namespace {

// Set together by screen_attach and used by the functions below. The stream is not owned, so it
// must outlive the calls that write to it.
TextStream* g_console = nullptr;
bool g_is_terminal = false;
TerminalSequences g_sequences;

void write_control(std::string_view sequence) {
  if (g_is_terminal && g_console != nullptr && !sequence.empty()) {
    stream_write(*g_console, sequence);
  }
}

// The terminal's size, or 0 in a field it does not tell.
struct winsize terminal_size() {
  struct winsize size {};
  if (!g_is_terminal || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return size;
}

}  // namespace

// Must run before the other screen functions have any effect. The undo sequences are handed on
// here, so that the terminal can be restored without this stream; off a terminal they are empty.
void screen_attach(TextStream& console, bool is_terminal) {
  g_console = &console;
  g_is_terminal = is_terminal;
  g_sequences = is_terminal ? load_terminal_sequences(STDOUT_FILENO) : TerminalSequences{};
  terminal_set_attribute_undo(g_sequences.normal, g_sequences.show);
}

// Asks the terminal on each call, so a resized window is noticed. Zero means unknown and gives 25,
// whose middle row is 25 / 2 = 12.
int screen_rows() {
  const int rows = terminal_size().ws_row;
  return rows == 0 ? 25 : rows;
}

int screen_columns() {
  const int columns = terminal_size().ws_col;
  return columns == 0 ? 80 : columns;
}

int screen_bottom_row() { return screen_rows(); }
int screen_middle_row() { return screen_rows() / 2; }

void screen_clear() { write_control(g_sequences.clear); }

void screen_goto(int column, int row) {
  if (!g_is_terminal) return;
  write_control(cursor_address_sequence(g_sequences, column, row));
}

void screen_save_cursor() { write_control(g_sequences.save); }
void screen_restore_cursor() { write_control(g_sequences.restore); }

void screen_set_cursor_visible(bool visible) {
  if (!g_is_terminal) return;
  write_control(visible ? g_sequences.show : g_sequences.hide);
  // Noted as hidden only if a hiding sequence exists; otherwise the cursor is still visible and
  // there is nothing to undo.
  terminal_note_cursor_hidden(!visible && !g_sequences.hide.empty());
}

bool screen_cursor_visible() { return !terminal_cursor_hidden(); }

void screen_set_bright(bool bright) {
  if (!g_is_terminal) return;
  write_control(bright ? g_sequences.bold : g_sequences.normal);
  // Bright is noted only when the terminal has a bold sequence, so the restore does not reset what
  // was never set.
  terminal_note_bright(bright && !g_sequences.bold.empty());
}

bool screen_is_plain_terminal() { return g_is_terminal && g_sequences.move_template.empty(); }

std::string_view screen_bell() { return g_is_terminal ? g_sequences.alert : std::string_view(); }

}  // namespace datenbild
