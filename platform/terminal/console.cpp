// platform/terminal/console.cpp: the console on a Linux terminal or a redirected
// stream: typed lines and keys, the character-by-character reading of the
// typed text, and the acting on signals.
#include "platform/terminal/console.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/characters.h"
#include "platform/document.h"
#include "platform/dos_errors.h"
#include "platform/standard_error.h"
#include "platform/terminal/console_input.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"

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

// Which question a typed line answers: the context the dialogue set (which
// data file of which scale) and the question's text, control sequences
// left out, so that it reads the same at a terminal and redirected.
struct Questions {
  std::string context;
  std::string key;  // of the line being read, or of the last one
  // The answers that open the line editor, by key (--defaults).
  std::map<std::string, std::string> defaults;
};
Questions g_questions;

// `text` without escape sequences and control characters.
std::string plain_text(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == kEscape) {
      if (at + 1 < text.size() && text[at + 1] == '[') {
        at += 2;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) < 0x40 ||
                                    static_cast<unsigned char>(text[at]) > 0x7E)) {
          ++at;
        }
      } else {
        ++at;  // ESC 7, ESC 8, ESC ( B: one byte behind the ESC
        if (at < text.size() && text[at] == '(') ++at;
      }
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;
    plain += static_cast<char>(c);
  }
  return plain;
}

// What stands on the screen while the program waits at a terminal: the
// text on the cursor's line (the question), and the line being edited
// (null while a key is waited for). Shown again after a stop.
struct Waiting {
  bool active = false;
  std::string question;
  const LineEditor* editor = nullptr;
};
Waiting g_waiting;

// The text behind the last line end that the console holds: the question
// just written, escape sequences included.
std::string text_on_the_cursor_line() {
  const std::string_view held(g_console.buffer, g_console.used);
  const size_t end = held.rfind('\n');
  return std::string(end == std::string_view::npos ? held : held.substr(end + 1));
}

// Notes which question the line about to be read answers.
void note_the_question() {
  g_questions.key = g_questions.context + "\x1f" + plain_text(text_on_the_cursor_line());
}

// Notes the question before the console's text goes out for a wait at the
// terminal; the line editor, when one runs, is noted once it starts.
void begin_waiting() {
  if (!g_in_terminal) return;
  terminal_note_at_prompt(true);
  g_waiting.active = true;
  g_waiting.question = text_on_the_cursor_line();
  g_waiting.editor = nullptr;
}
void end_waiting() {
  terminal_note_at_prompt(false);
  g_waiting = Waiting{};
}

// The watchdog's last moment: what the console and the document hold goes
// out as far as it can without waiting.
void write_streams_at_once() {
  stream_write_at_once(g_console);
  document_write_at_once();
}

// After a stop the shell's lines stand below the question: it is shown
// again on a new line, with what was typed, and the cursor as it was.
void show_the_question_again() {
  if (!g_waiting.active) return;
  std::string shown = "\r\n" + g_waiting.question;
  if (g_waiting.editor != nullptr) shown += line_editor_shown(*g_waiting.editor);
  if (terminal_cursor_hidden()) screen_set_cursor_visible(false);
  stream_write(g_console, shown);
  stream_flush(g_console);
}

AnswerListener g_answer_listener = nullptr;

void tell_listener(AnswerKind kind, std::string_view answer) {
  if (g_answer_listener != nullptr) g_answer_listener(kind, answer);
}

// Whether the last byte the console wrote ended a line; noted before every
// flush, so that a way out at a terminal can begin its report on a line of
// its own instead of behind a prompt.
bool g_line_open = false;

void note_line_end() {
  if (g_console.used > 0) g_line_open = g_console.buffer[g_console.used - 1] != '\n';
}

void flush_console_quietly() {
  note_line_end();
  stream_flush_quietly(g_console);
}

// On every way out: at a terminal the report or the shell's prompt that
// follows starts on a line of its own; redirected, the transcript stays as
// it always was.
void flush_console_at_exit() {
  flush_console_quietly();
  if (g_in_terminal && g_line_open) {
    stream_write(g_console, "\r\n");
    g_line_open = false;
    stream_flush_quietly(g_console);
  }
}

// Every checked flush of the console: the line end noted, then the signals.
void before_console_flush() {
  note_line_end();
  console_check_break();
}

// At a terminal the input ends only when the terminal goes away (Ctrl-D is
// a key there): a hang-up, or a read that fails or finds nothing.
[[noreturn]] void end_of_console_input() {
  runtime_error(kErrorDiskRead, kConsoleReadSite,
                {kConsoleInputSubject, g_in_terminal ? kReasonTerminalGone : kReasonEndOfInput});
}

// Everything written so far goes out before the program waits for the
// keyboard: the screen shows it all, and a document that cannot be written
// ends the run now, not after the user has answered more questions. The
// document goes first, so that a question on the screen means the document
// holds everything before it (a failed write still shows below the
// question: every way out flushes the console before its report).
void flush_before_waiting() {
  document_flush();
  stream_flush(g_console);
}

std::string edit_terminal_line() {
  LineEditor editor;
  editor.previous = g_typed.previous;
  editor.bell = screen_bell();
  // Last time's answer stands in the line, ready to be taken or changed.
  if (const auto found = g_questions.defaults.find(g_questions.key);
      found != g_questions.defaults.end()) {
    line_editor_apply(editor, Key{KeyKind::character, found->second}, g_console);
  }
  ByteSource source = console_input_source();
  g_waiting.editor = &editor;
  const bool ended = edit_line(editor, source, g_console);
  end_waiting();
  if (!ended) end_of_console_input();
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
  note_the_question();
  begin_waiting();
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
  g_console.before_flush = before_console_flush;
  const bool out_terminal = ::isatty(STDOUT_FILENO) == 1;
  g_in_terminal = ::isatty(STDIN_FILENO) == 1;
  screen_attach(g_console, out_terminal);
  console_input_start(console_check_break);
  terminal_start(g_in_terminal, out_terminal);
  terminal_set_last_moment(write_streams_at_once);
  set_console_exit_hook(flush_console_at_exit);
  set_error_line_flush(flush_console_quietly);
  set_terminal_exit_hook(terminal_restore);
  std::atexit([] {
    flush_console_quietly();
    terminal_restore();
  });
}

TextStream& console_out() { return g_console; }

void console_flush() { stream_flush(g_console); }

void console_check_break() {
  if (terminal_take_continued()) show_the_question_again();
  if (const int signal_number = terminal_take_stop_signal(); signal_number != 0) {
    // A hang-up takes the terminal away: the console input has ended.
    if (signal_number == SIGHUP) end_of_console_input();
    // The shell's prompt comes on a line of its own.
    if (terminal_at_prompt()) stream_write(g_console, "\r\n");
    terminate_program(128 + signal_number);
  }
  if (terminal_take_break()) {
    stream_write(g_console, "^C\r\n");
    terminate_program(255);
  }
}

bool console_break_pending() { return terminal_signal_pending(); }

void console_note_child_group(int group) { terminal_note_child_group(group); }

TextStream& console_device_open() { return g_console; }
void console_device_close(TextStream& device) { stream_flush(device); }

// ----- keyboard -------------------------------------------------------------

std::string keyboard_read_line() { return read_typed_line(); }

// Every key press of the program is taken here; a two-part key leaves its
// second part pending.
void keyboard_wait_key() {
  begin_waiting();
  flush_before_waiting();
  if (g_typed.key_pending) {
    end_waiting();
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
  end_waiting();
  if (key.kind == KeyKind::end) end_of_console_input();
  g_typed.key_pending = key.kind == KeyKind::two_part;
  tell_listener(AnswerKind::key, key.bytes);
}

AnswerListener set_answer_listener(AnswerListener listener) {
  return std::exchange(g_answer_listener, listener);
}

bool console_at_terminal() { return g_in_terminal; }

void console_set_question_context(std::string_view context) { g_questions.context.assign(context); }

const std::string& console_question_key() { return g_questions.key; }

void console_set_defaults(std::map<std::string, std::string> answers) {
  g_questions.defaults = std::move(answers);
}

const std::map<std::string, std::string>& console_defaults() { return g_questions.defaults; }

void console_withdraw_line() { tell_listener(AnswerKind::withdrawn, g_typed.line); }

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
  g_questions = Questions{};
  set_console_exit_hook(flush_console_quietly);
  set_error_line_flush(flush_console_quietly);
}

}  // namespace datenbild
