// platform/console.cpp: the console on a Linux terminal or a redirected
// stream: typed lines and keys, the character-by-character reading of the
// typed text, and the acting on signals.
#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/characters.h"
#include "platform/console_input.h"
#include "platform/document.h"
#include "platform/dos_errors.h"
#include "platform/keys.h"
#include "platform/terminal.h"

namespace datenbild {
namespace {

constexpr ErrorSite kConsoleWriteSite{0x0001, 0x0010};
constexpr ErrorSite kConsoleReadSite{0x0001, 0x0020};

TextStream& g_console = standard_output_stream();
bool g_in_terminal = false;

// The typed line being read character by character, and the one before it
// (Ctrl-D and Ctrl-F bring it back).
struct TypedText {
  std::string line;
  size_t pos = 0;
  bool open = false;
  std::string previous;
  // The second part of a two-part key code, left by a wait for a key.
  bool key_pending = false;
};
TypedText g_typed;

AnswerListener g_answer_listener = nullptr;

void tell_listener(AnswerKind kind, std::string_view answer) {
  if (g_answer_listener != nullptr) g_answer_listener(kind, answer);
}

void flush_console_quietly() { stream_flush_quietly(g_console); }

[[noreturn]] void end_of_console_input() {
  runtime_error(kErrorDiskRead, kConsoleReadSite, {kConsoleInputSubject, kReasonEndOfInput});
}

// Everything written so far goes out before the program waits for the
// keyboard: the screen shows it all, and a document that cannot be written
// ends the run now, not after the user has answered more questions.
void flush_before_waiting() {
  stream_flush(g_console);
  document_flush();
}

std::string edit_terminal_line() {
  LineEditor editor;
  editor.previous = g_typed.previous;
  ByteSource source = console_input_source();
  if (!edit_line(editor, source, g_console)) end_of_console_input();
  return editor.line;
}

// One redirected input line as a typed answer: echoed as the terminal would
// show it, so a transcript reads like the screen.
std::string read_redirected_answer() {
  std::string line;
  if (!console_input_read_line(line, kMaxTypedLine)) end_of_console_input();
  stream_write(g_console, line);
  stream_end_line(g_console);
  return line;
}

// Every typed line of the program is taken here.
std::string read_typed_line() {
  g_typed.key_pending = false;
  flush_before_waiting();
  std::string line = g_in_terminal ? edit_terminal_line() : read_redirected_answer();
  tell_listener(AnswerKind::line, line);
  g_typed.previous = line;
  return line;
}

}  // namespace

// ----- start-up and output --------------------------------------------------

void console_start() {
  stream_attach_fd(g_console, STDOUT_FILENO, kConsoleWriteSite);
  g_console.before_flush = console_check_break;
  const bool out_terminal = ::isatty(STDOUT_FILENO) == 1;
  g_in_terminal = ::isatty(STDIN_FILENO) == 1;
  screen_attach(g_console, out_terminal);
  console_input_start(console_check_break);
  terminal_start(g_in_terminal, out_terminal);
  set_console_exit_hook(flush_console_quietly);
  set_terminal_exit_hook(terminal_restore);
  std::atexit([] {
    flush_console_quietly();
    terminal_restore();
  });
}

TextStream& console_out() { return g_console; }

void console_flush() { stream_flush(g_console); }

void console_check_break() {
  if (const int signal_number = terminal_take_stop_signal(); signal_number != 0) {
    // A hang-up takes the terminal away: the console input has ended.
    if (signal_number == SIGHUP) end_of_console_input();
    terminate_program(128 + signal_number);
  }
  if (terminal_take_break()) {
    stream_write(g_console, "^C\r\n");
    terminate_program(255);
  }
}

TextStream& console_device_open() { return g_console; }
void console_device_close(TextStream& device) { stream_flush(device); }

// ----- keyboard -------------------------------------------------------------

std::string keyboard_read_line() { return read_typed_line(); }

// Every key press of the program is taken here; a two-part key leaves its
// second part pending.
void keyboard_wait_key() {
  flush_before_waiting();
  if (g_typed.key_pending) {
    g_typed.key_pending = false;
    tell_listener(AnswerKind::key, {});
    return;
  }
  if (!g_in_terminal) {
    std::string line;
    if (!console_input_read_line(line, kMaxTypedLine)) end_of_console_input();
    tell_listener(AnswerKind::key, line);
    return;
  }
  ByteSource source = console_input_source();
  const Key key = read_key(source);
  if (key.kind == KeyKind::end) end_of_console_input();
  g_typed.key_pending = key.kind == KeyKind::two_part;
  tell_listener(AnswerKind::key, key.bytes);
}

AnswerListener set_answer_listener(AnswerListener listener) {
  return std::exchange(g_answer_listener, listener);
}

// ----- the typed text, character by character -------------------------------

char console_peek() {
  if (!g_typed.open) {
    g_typed.line = read_typed_line();
    g_typed.pos = 0;
    g_typed.open = true;
  }
  return g_typed.pos < g_typed.line.size() ? g_typed.line[g_typed.pos] : '\r';
}

void console_advance() {
  console_peek();
  if (g_typed.pos < g_typed.line.size()) {
    ++g_typed.pos;
  } else {
    g_typed.open = false;
  }
}

void console_skip_line() {
  console_peek();
  g_typed.open = false;
}

std::string console_read_rest_of_line() {
  console_peek();
  std::string rest = g_typed.line.substr(g_typed.pos);
  // A UTF-8 letter is one of the kMaxTextLength characters.
  rest.erase(character_offset(rest, kMaxTextLength));
  g_typed.open = false;
  return rest;
}

// ----- tests ----------------------------------------------------------------

void console_use_memory(std::string_view text, std::string* output) {
  stream_attach_memory(g_console, output);
  g_console.before_flush = console_check_break;
  screen_attach(g_console, false);
  g_in_terminal = false;
  console_input_use_memory(text);
  g_typed = TypedText{};
  set_console_exit_hook(flush_console_quietly);
}

}  // namespace datenbild
