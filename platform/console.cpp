// platform/console.cpp: the console on a Linux terminal or a redirected stream.
#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/characters.h"
#include "platform/dos_errors.h"

namespace datenbild {
namespace {

constexpr ErrorSite kConsoleWriteSite{0x0001, 0x0010};
constexpr ErrorSite kConsoleReadSite{0x0001, 0x0020};

TextStream g_console;

bool g_out_terminal = false;
bool g_in_terminal = false;
bool g_raw_active = false;
struct termios g_saved_termios;
bool g_cursor_hidden = false;
bool g_bright = false;

// Redirected input comes from standard input or, in tests, from a string.
bool g_memory_input = false;
std::string g_memory_text;
size_t g_memory_pos = 0;
char g_in_buffer[1 << 14];
size_t g_in_pos = 0;
size_t g_in_len = 0;
bool g_in_end = false;

// The typed line being read character by character, and the one before it
// (Ctrl-D and Ctrl-F bring it back).
std::string g_line;
size_t g_line_pos = 0;
bool g_line_open = false;
std::string g_previous_line;

// The second part of a two-part key code, left by a wait for a key.
bool g_key_pending = false;

AnswerListener g_answer_listener = nullptr;

void tell_listener(AnswerKind kind, std::string_view answer) {
  if (g_answer_listener != nullptr) g_answer_listener(kind, answer);
}

volatile sig_atomic_t g_break_requested = 0;
volatile sig_atomic_t g_hangup_signal = 0;

void on_break(int) { g_break_requested = 1; }
void on_hangup(int signal_number) { g_hangup_signal = signal_number; }

// ----- terminal modes -------------------------------------------------------

void restore_terminal() {
  if (g_out_terminal) {
    // Raw bytes: the console stream may be the thing that failed.
    std::string reset;
    if (g_bright) reset += "\x1b[22m";
    if (g_cursor_hidden) reset += "\x1b[?25h";
    if (!reset.empty()) {
      ssize_t ignored = ::write(STDOUT_FILENO, reset.data(), reset.size());
      (void)ignored;
    }
    g_bright = false;
    g_cursor_hidden = false;
  }
  if (g_raw_active) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_termios);
    g_raw_active = false;
  }
}

void flush_console_quietly() { stream_flush_quietly(g_console); }

void enter_raw_mode() {
  if (tcgetattr(STDIN_FILENO, &g_saved_termios) != 0) return;
  struct termios raw = g_saved_termios;
  // No canonical input and no echo: the line editor below does both. No
  // XON/XOFF so that Ctrl-S arrives; no IEXTEN so that Ctrl-V and Ctrl-O do.
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-Z is a key of the line editor (character 26), not a suspend.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) g_raw_active = true;
}

void install_signal_handlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting for a key returns, so Ctrl-C is noticed.
  action.sa_handler = on_break;
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = on_hangup;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  // A closed pipe on standard output is a failed write, reported as such.
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
}

[[noreturn]] void end_of_console_input() { runtime_error(kErrorDiskRead, kConsoleReadSite); }

// ----- raw input ------------------------------------------------------------

// One byte of standard input; false at its end. Ctrl-C is noticed here.
bool read_input_byte(unsigned char& byte) {
  if (g_memory_input) {
    if (g_memory_pos >= g_memory_text.size()) return false;
    byte = static_cast<unsigned char>(g_memory_text[g_memory_pos++]);
    return true;
  }
  while (g_in_pos >= g_in_len) {
    if (g_in_end) return false;
    ssize_t got = ::read(STDIN_FILENO, g_in_buffer, sizeof g_in_buffer);
    console_check_break();
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      record_system_error(errno);
      g_in_end = true;  // a terminal that went away ends the input
      return false;
    }
    if (got == 0) {
      g_in_end = true;
      return false;
    }
    g_in_pos = 0;
    g_in_len = static_cast<size_t>(got);
  }
  byte = static_cast<unsigned char>(g_in_buffer[g_in_pos++]);
  return true;
}

// Shows the next input byte without taking it, when one arrives within
// `milliseconds` (terminal only); false otherwise.
bool peek_input_byte(int milliseconds, unsigned char& byte) {
  if (g_in_pos >= g_in_len && !g_in_end) {
    struct pollfd pfd {
      STDIN_FILENO, POLLIN, 0
    };
    for (;;) {
      int ready = ::poll(&pfd, 1, milliseconds);
      console_check_break();
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      break;
    }
    unsigned char first;
    if (!read_input_byte(first)) return false;
    --g_in_pos;  // read_input_byte left it in the buffer
  }
  if (g_in_pos >= g_in_len) return false;
  byte = static_cast<unsigned char>(g_in_buffer[g_in_pos]);
  return true;
}

bool is_utf8_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Removes the last character (all bytes of a UTF-8 letter) and returns the
// screen columns it took.
size_t drop_last_character(std::string& text) {
  if (text.empty()) return 0;
  const size_t start = last_character_start(text);
  // Ctrl-Z is shown as ^Z, two columns wide.
  const size_t columns = text[start] == 26 ? 2 : 1;
  text.erase(start);
  return columns;
}

// ----- the terminal line editor ---------------------------------------------

enum class KeyKind { character, control, sequence, end };

struct Key {
  KeyKind kind;
  std::string bytes;  // the character (UTF-8 letters whole) or control code
};

// Reads one key from the terminal: a character, a control key, or a
// function or cursor key sent as an escape sequence.
Key read_terminal_key() {
  unsigned char byte;
  if (!read_input_byte(byte)) return {KeyKind::end, {}};
  if (byte == 0x1B) {
    unsigned char next;
    if (!peek_input_byte(40, next) || (next != '[' && next != 'O')) {
      return {KeyKind::control, "\x1b"};
    }
    read_input_byte(next);
    std::string sequence = "\x1b";
    sequence += static_cast<char>(next);
    if (next == 'O') {
      if (read_input_byte(byte)) sequence += static_cast<char>(byte);
      return {KeyKind::sequence, sequence};
    }
    while (read_input_byte(byte)) {
      sequence += static_cast<char>(byte);
      if (byte >= 0x40 && byte <= 0x7E) break;
    }
    return {KeyKind::sequence, sequence};
  }
  if (byte < 0x20 || byte == 0x7F)
    return {KeyKind::control, std::string(1, static_cast<char>(byte))};
  std::string character(1, static_cast<char>(byte));
  size_t length = utf8_sequence_length(byte);
  unsigned char more;
  while (character.size() < length && peek_input_byte(40, more)) {
    if (!is_utf8_continuation(more)) break;
    read_input_byte(more);
    character += static_cast<char>(more);
  }
  return {KeyKind::character, character};
}

void echo(std::string_view text) {
  stream_write(g_console, text);
  stream_flush(g_console);
}

void echo_erase(size_t columns) {
  std::string erase;
  for (size_t i = 0; i < columns; ++i) erase += "\b \b";
  echo(erase);
}

void echo_character(std::string_view character) {
  echo(character == "\x1a" ? std::string_view("^Z") : character);
}

std::string edit_terminal_line() {
  std::string line;
  size_t length = 0;  // in characters
  auto append = [&](std::string_view character) {
    if (length >= kMaxTypedLine) return false;
    line += character;
    ++length;
    echo_character(character);
    return true;
  };
  for (;;) {
    Key key = read_terminal_key();
    switch (key.kind) {
      case KeyKind::end:
        end_of_console_input();
      case KeyKind::sequence:
        break;  // cursor and function keys do nothing in a line
      case KeyKind::character:
        append(key.bytes);
        break;
      case KeyKind::control:
        switch (key.bytes[0]) {
          case '\r':
          case '\n':
            echo("\r\n");
            g_previous_line = line;
            return line;
          case 0x08:  // Backspace
          case 0x7F:
          case 0x13:  // Ctrl-S
            if (length > 0) {
              echo_erase(drop_last_character(line));
              --length;
            }
            break;
          case 0x1B:  // Esc
          case 0x01:  // Ctrl-A
            while (length > 0) {
              echo_erase(drop_last_character(line));
              --length;
            }
            break;
          case 0x04:    // Ctrl-D: one character of the previous line
          case 0x06: {  // Ctrl-F: the rest of it
            size_t from = character_offset(g_previous_line, length);
            while (from < g_previous_line.size()) {
              const size_t end = character_end(g_previous_line, from);
              if (!append(std::string_view(g_previous_line).substr(from, end - from))) break;
              from = end;
              if (key.bytes[0] == 0x04) break;
            }
            break;
          }
          case 0x1A:  // Ctrl-Z is kept as character 26
            append(key.bytes);
            break;
          default:
            break;  // other control keys are ignored
        }
        break;
    }
  }
}

// ----- redirected input -----------------------------------------------------

// Enough bytes for kMaxTypedLine characters of up to four bytes and a CR:
// the rest of a longer input line is read and dropped, so that a line of
// any length costs no more memory than this.
constexpr size_t kMaxRedirectedLineBytes = 4 * kMaxTypedLine + 1;

// One input line without its LF (and a CR before it), cut to kMaxTypedLine
// characters; false at the end of the input.
bool read_redirected_line(std::string& line) {
  line.clear();
  unsigned char byte;
  bool any = false;
  bool ended = false;
  while (read_input_byte(byte)) {
    any = true;
    if (byte == '\n') {
      ended = true;
      break;
    }
    if (line.size() < kMaxRedirectedLineBytes) line += static_cast<char>(byte);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.erase(character_offset(line, kMaxTypedLine));
  return any || ended;
}

std::string read_typed_line() {
  g_key_pending = false;
  stream_flush(g_console);
  if (g_in_terminal) {
    std::string line = edit_terminal_line();
    tell_listener(AnswerKind::line, line);
    return line;
  }
  std::string line;
  if (!read_redirected_line(line)) end_of_console_input();
  tell_listener(AnswerKind::line, line);
  // Echoed as the terminal would show it, so a transcript reads like the screen.
  stream_write(g_console, line);
  stream_end_line(g_console);
  g_previous_line = line;
  return line;
}

void write_control(std::string_view sequence) {
  if (g_out_terminal) stream_write(g_console, sequence);
}

}  // namespace

// ----- start-up and output --------------------------------------------------

void console_start() {
  stream_attach_fd(g_console, STDOUT_FILENO, kConsoleWriteSite);
  g_console.is_console = true;
  g_out_terminal = ::isatty(STDOUT_FILENO) == 1;
  g_in_terminal = ::isatty(STDIN_FILENO) == 1;
  install_signal_handlers();
  if (g_in_terminal) enter_raw_mode();
  set_console_exit_hook(flush_console_quietly);
  set_terminal_exit_hook(restore_terminal);
  std::atexit([] {
    flush_console_quietly();
    restore_terminal();
  });
}

TextStream& console_out() { return g_console; }

void console_flush() { stream_flush(g_console); }

void console_check_break() {
  if (g_hangup_signal != 0) {
    int signal_number = g_hangup_signal;
    g_hangup_signal = 0;
    terminate_program(128 + signal_number);
  }
  if (g_break_requested != 0) {
    g_break_requested = 0;
    stream_write(g_console, "^C\r\n");
    terminate_program(255);
  }
}

TextStream& console_device_open() { return g_console; }
void console_device_close(TextStream& device) { stream_flush(device); }

// ----- the screen -----------------------------------------------------------

bool screen_is_terminal() { return g_out_terminal; }

int screen_rows() {
  if (!g_out_terminal) return 25;
  struct winsize size;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return 25;
  return size.ws_row;
}

int screen_bottom_row() { return screen_rows(); }
int screen_middle_row() { return screen_rows() / 2; }

void screen_clear() { write_control("\x1b[2J\x1b[H"); }

void screen_goto(int column, int row) {
  if (!g_out_terminal) return;
  char sequence[32];
  int size = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
  stream_write(g_console, std::string_view(sequence, static_cast<size_t>(size)));
}

void screen_save_cursor() {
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
  if (!g_out_terminal) return;
  write_control(visible ? "\x1b[?25h" : "\x1b[?25l");
  g_cursor_hidden = !visible;
}

bool screen_cursor_visible() { return !g_cursor_hidden; }

void screen_set_bright(bool bright) {
  if (!g_out_terminal) return;
  write_control(bright ? "\x1b[1m" : "\x1b[22m");
  g_bright = bright;
}

// ----- keyboard -------------------------------------------------------------

std::string keyboard_read_line() { return read_typed_line(); }

void keyboard_wait_key() {
  stream_flush(g_console);
  if (g_key_pending) {
    g_key_pending = false;
    tell_listener(AnswerKind::key, {});
    return;
  }
  if (!g_in_terminal) {
    std::string line;
    if (!read_redirected_line(line)) end_of_console_input();
    tell_listener(AnswerKind::key, line);
    return;
  }
  Key key = read_terminal_key();
  if (key.kind == KeyKind::end) end_of_console_input();
  g_key_pending = key.kind == KeyKind::sequence;
  tell_listener(AnswerKind::key, key.bytes);
}

void set_answer_listener(AnswerListener listener) { g_answer_listener = listener; }

// ----- the typed text, character by character -------------------------------

char console_peek() {
  if (!g_line_open) {
    g_line = read_typed_line();
    g_line_pos = 0;
    g_line_open = true;
  }
  return g_line_pos < g_line.size() ? g_line[g_line_pos] : '\r';
}

void console_advance() {
  console_peek();
  if (g_line_pos < g_line.size()) {
    ++g_line_pos;
  } else {
    g_line_open = false;
  }
}

void console_skip_line() {
  console_peek();
  g_line_open = false;
}

std::string console_read_rest_of_line() {
  console_peek();
  std::string rest = g_line.substr(g_line_pos);
  // Texts hold at most 255 characters; a UTF-8 letter is one of them.
  rest.erase(character_offset(rest, 255));
  g_line_open = false;
  return rest;
}

// ----- tests ----------------------------------------------------------------

void console_use_memory(std::string_view text, std::string* output) {
  stream_attach_memory(g_console, output);
  g_console.is_console = true;
  g_out_terminal = false;
  g_in_terminal = false;
  g_memory_input = true;
  g_memory_text.assign(text);
  g_memory_pos = 0;
  g_line.clear();
  g_line_pos = 0;
  g_line_open = false;
  g_previous_line.clear();
  g_key_pending = false;
  set_console_exit_hook(flush_console_quietly);
}

}  // namespace datenbild
