// platform/console.cpp: the console on a Linux terminal or a redirected stream.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/characters.h"
#include "platform/document.h"
#include "platform/dos_errors.h"

namespace datenbild {
namespace {

constexpr ErrorSite kConsoleWriteSite{0x0001, 0x0010};
constexpr ErrorSite kConsoleReadSite{0x0001, 0x0020};

constexpr unsigned char kEscape = 0x1B;

// The bytes of one key come from the terminal together; a person cannot
// press the next key this soon. So a byte that follows within this time
// belongs to the key before it, and an ESC with nothing behind it for this
// long is the Esc key itself (terminal programs wait about as long).
constexpr int kKeyBytesWithinMilliseconds = 40;

TextStream& g_console = standard_output_stream();

bool g_out_terminal = false;
bool g_in_terminal = false;
struct termios g_saved_termios;
// Read by the handlers of the fatal signals, which restore the terminal.
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_cursor_hidden = 0;
volatile sig_atomic_t g_bright = 0;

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
// SIGTERM, SIGQUIT or SIGHUP, to be acted on at the next console read or
// flush; 0 when none came.
volatile sig_atomic_t g_stop_signal = 0;

// The handlers also write a byte into this pipe, which every wait for input
// watches beside standard input: a signal that comes after the last check of
// the flags but before the wait begins still ends the wait at once.
int g_wake_pipe[2] = {-1, -1};

void wake_the_reader() {
  if (g_wake_pipe[1] < 0) return;
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_wake_pipe[1], &byte, 1);
  errno = saved;
}

void on_break(int) {
  g_break_requested = 1;
  wake_the_reader();
}
void on_stop(int signal_number) {
  g_stop_signal = signal_number;
  wake_the_reader();
}

void open_wake_pipe() {
  if (g_wake_pipe[0] >= 0) return;
  if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
}

// Waits until standard input can be read (true) or `milliseconds` pass
// (false; -1 waits for ever). A signal ends the wait and is acted on here.
bool wait_for_input(int milliseconds) {
  struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
  const nfds_t count = g_wake_pipe[0] >= 0 ? 2 : 1;
  for (;;) {
    console_check_break();
    const int ready = ::poll(watched, count, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (count == 2 && (watched[1].revents & POLLIN) != 0) {
      char drained[16];
      while (::read(g_wake_pipe[0], drained, sizeof drained) > 0) {
      }
      continue;
    }
    // An error or hang-up on standard input is left for the read to report.
    return ready != 0;
  }
}

// ----- terminal modes -------------------------------------------------------

// Gives the terminal back as it was found: attributes off and the cursor
// visible again (`always`, or when the program changed them), and the modes
// saved at start-up. Only write and tcsetattr, which are async-signal-safe:
// the handlers of the fatal signals call this too, when the console stream
// may be half written and its flags may run ahead of what reached the
// terminal (hence `always` there).
void restore_terminal_state(bool always, int when) {
  if (g_out_terminal) {
    // Raw bytes: the console stream may be the thing that failed.
    char reset[16];
    size_t size = 0;
    auto add = [&](const char* sequence) {
      for (; *sequence != 0; ++sequence) reset[size++] = *sequence;
    };
    if (always || g_bright != 0) add("\x1b[22m");
    if (always || g_cursor_hidden != 0) add("\x1b[?25h");
    if (size > 0) {
      ssize_t ignored = ::write(STDOUT_FILENO, reset, size);
      (void)ignored;
    }
    g_bright = 0;
    g_cursor_hidden = 0;
  }
  if (g_raw_active != 0) {
    ::tcsetattr(STDIN_FILENO, when, &g_saved_termios);
    g_raw_active = 0;
  }
}

void restore_terminal() { restore_terminal_state(false, TCSADRAIN); }

// An abort, a fault or any other signal that ends the program at once cannot
// go back to a safe point: the terminal is restored here and the signal, back
// at its default, ends the program as it would have without this handler (a
// core dump included).
void on_fatal_signal(int signal_number) {
  restore_terminal_state(true, TCSANOW);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  sigaction(signal_number, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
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
  // Ctrl-Z is a key of the line editor (character 26), not a suspend, and
  // Ctrl-\ a control key like the others, not a quit: only Ctrl-C stops.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) g_raw_active = 1;
}

// The handler of a stack overflow needs a stack of its own.
alignas(16) char g_signal_stack[1 << 16];

void install_signal_handlers(bool at_terminal) {
  open_wake_pipe();
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting for a key returns, so the signal is noticed.
  action.sa_handler = on_break;
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = on_stop;
  for (int signal_number : {SIGTERM, SIGQUIT, SIGHUP}) sigaction(signal_number, &action, nullptr);
  // A closed pipe on standard output is a failed write, reported as such.
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
  if (!at_terminal) return;
  // Only a terminal has anything to restore.
  stack_t stack;
  std::memset(&stack, 0, sizeof stack);
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  if (sigaltstack(&stack, nullptr) == 0) action.sa_flags = SA_ONSTACK;
  action.sa_handler = on_fatal_signal;
  // Aborts and faults, and every other signal whose default ends the
  // program; one that came ignored stays ignored (a file-size limit, say,
  // then fails the write instead).
  for (int signal_number : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
                            SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF}) {
    struct sigaction found;
    if (sigaction(signal_number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

[[noreturn]] void end_of_console_input() { runtime_error(kErrorDiskRead, kConsoleReadSite); }

// Everything written so far goes out before the program waits for the
// keyboard: the screen shows it all, and a document that cannot be written
// ends the run now, not after the user has answered more questions.
void flush_before_waiting() {
  stream_flush(g_console);
  document_flush();
}

// ----- raw input ------------------------------------------------------------

// One byte of standard input; false at its end, and when the terminal is
// gone (the read fails). Signals are noticed here.
bool read_input_byte(unsigned char& byte) {
  if (g_memory_input) {
    if (g_memory_pos >= g_memory_text.size()) return false;
    byte = static_cast<unsigned char>(g_memory_text[g_memory_pos++]);
    return true;
  }
  while (g_in_pos >= g_in_len) {
    if (g_in_end) return false;
    wait_for_input(-1);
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
    if (!wait_for_input(milliseconds)) return false;
    unsigned char first;
    if (!read_input_byte(first)) return false;
    --g_in_pos;  // read_input_byte left it in the buffer
  }
  if (g_in_pos >= g_in_len) return false;
  byte = static_cast<unsigned char>(g_in_buffer[g_in_pos]);
  return true;
}

// Takes the next input byte into `code` when it arrives at once and `wanted`
// accepts it.
template <typename Wanted>
bool take_byte_at_once(std::string& code, Wanted wanted) {
  unsigned char byte;
  if (!peek_input_byte(kKeyBytesWithinMilliseconds, byte) || !wanted(byte)) return false;
  read_input_byte(byte);
  code += static_cast<char>(byte);
  return true;
}

// Removes the last character (all bytes of a UTF-8 letter) and returns the
// screen columns it took.
size_t drop_last_character(std::string& text) {
  if (text.empty()) return 0;
  const size_t start = last_character_start(text);
  // Ctrl-Z is shown as ^Z, two columns wide.
  const size_t columns = static_cast<unsigned char>(text[start]) == kEndOfFileMark ? 2 : 1;
  text.erase(start);
  return columns;
}

// ----- the terminal line editor ---------------------------------------------

enum class KeyKind { character, control, two_part, end };

struct Key {
  KeyKind kind;
  // The character (UTF-8 letters whole), the control code, or every byte of
  // a two-part key.
  std::string bytes;
};

bool is_sequence_byte(unsigned char byte) { return byte >= 0x20 && byte < 0x40; }
bool is_sequence_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_sequence_introducer(unsigned char byte) { return byte == '[' || byte == 'O'; }

// The rest of a UTF-8 letter whose lead byte is the last byte of `code`.
void take_letter_rest(std::string& code) {
  const size_t length =
      code.size() - 1 + utf8_sequence_length(static_cast<unsigned char>(code.back()));
  while (code.size() < length && take_byte_at_once(code, is_utf8_continuation)) {
  }
}

// The rest of a function or cursor key behind its ESC [ or ESC O: parameter
// and intermediate bytes up to the final byte, however many of them come.
void take_sequence_rest(std::string& code) {
  while (take_byte_at_once(code, is_sequence_byte)) {
  }
  take_byte_at_once(code, is_sequence_final);
}

// The key that begins with an ESC: the Esc key alone; a function or cursor
// key (ESC [ ... or ESC O ...); or an Alt+key, ESC and the key's own bytes
// (a letter, a control key, or ESC again with a cursor key behind it).
Key read_escape_key() {
  std::string code(1, static_cast<char>(kEscape));
  auto any_byte = [](unsigned char) { return true; };
  if (!take_byte_at_once(code, any_byte)) return {KeyKind::control, code};
  unsigned char next = static_cast<unsigned char>(code.back());
  if (next == kEscape && take_byte_at_once(code, is_sequence_introducer)) {
    next = static_cast<unsigned char>(code.back());
  }
  if (is_sequence_introducer(next)) {
    take_sequence_rest(code);
  } else {
    take_letter_rest(code);
  }
  return {KeyKind::two_part, code};
}

// Reads one key from the terminal: a character, a control key, or a key with
// a two-part code (function, cursor and Alt+keys).
Key read_terminal_key() {
  unsigned char byte;
  if (!read_input_byte(byte)) return {KeyKind::end, {}};
  if (byte == kEscape) return read_escape_key();
  std::string code(1, static_cast<char>(byte));
  if (byte < 0x20 || byte == 0x7F) return {KeyKind::control, code};
  take_letter_rest(code);
  return {KeyKind::character, code};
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
  const bool end_mark =
      character.size() == 1 && static_cast<unsigned char>(character[0]) == kEndOfFileMark;
  echo(end_mark ? std::string_view("^Z") : character);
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
      case KeyKind::two_part:
        break;  // cursor, function and Alt+keys do nothing in a line
      case KeyKind::character:
        append(key.bytes);
        break;
      case KeyKind::control:
        switch (key.bytes[0]) {
          case '\r':
          case '\n':
            echo("\r\n");
            return line;
          case 0x08:  // Backspace
          case 0x7F:
          case 0x13:  // Ctrl-S
            if (length > 0) {
              echo_erase(drop_last_character(line));
              --length;
            }
            break;
          case kEscape:  // the Esc key alone
          case 0x01:     // Ctrl-A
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
          case kEndOfFileMark:  // Ctrl-Z is kept as character 26
            append(key.bytes);
            break;
          default:
            break;  // other control keys, Ctrl-\ among them, are ignored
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

// One redirected input line as a typed answer: echoed as the terminal would
// show it, so a transcript reads like the screen.
std::string read_redirected_answer() {
  std::string line;
  if (!read_redirected_line(line)) end_of_console_input();
  stream_write(g_console, line);
  stream_end_line(g_console);
  return line;
}

// Every typed line of the program is taken here.
std::string read_typed_line() {
  g_key_pending = false;
  flush_before_waiting();
  std::string line = g_in_terminal ? edit_terminal_line() : read_redirected_answer();
  tell_listener(AnswerKind::line, line);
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
  g_console.before_flush = console_check_break;
  g_out_terminal = ::isatty(STDOUT_FILENO) == 1;
  g_in_terminal = ::isatty(STDIN_FILENO) == 1;
  install_signal_handlers(g_in_terminal || g_out_terminal);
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
  if (g_stop_signal != 0) {
    const int signal_number = g_stop_signal;
    g_stop_signal = 0;
    // A hang-up takes the terminal away: the console input has ended.
    if (signal_number == SIGHUP) end_of_console_input();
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
  g_cursor_hidden = visible ? 0 : 1;
}

bool screen_cursor_visible() { return g_cursor_hidden == 0; }

void screen_set_bright(bool bright) {
  if (!g_out_terminal) return;
  write_control(bright ? "\x1b[1m" : "\x1b[22m");
  g_bright = bright ? 1 : 0;
}

// ----- keyboard -------------------------------------------------------------

std::string keyboard_read_line() { return read_typed_line(); }

// Every key press of the program is taken here; a two-part key leaves its
// second part pending.
void keyboard_wait_key() {
  flush_before_waiting();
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
  const Key key = read_terminal_key();
  if (key.kind == KeyKind::end) end_of_console_input();
  g_key_pending = key.kind == KeyKind::two_part;
  tell_listener(AnswerKind::key, key.bytes);
}

AnswerListener set_answer_listener(AnswerListener listener) {
  return std::exchange(g_answer_listener, listener);
}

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
  // A UTF-8 letter is one of the kMaxTextLength characters.
  rest.erase(character_offset(rest, kMaxTextLength));
  g_line_open = false;
  return rest;
}

// ----- tests ----------------------------------------------------------------

void console_use_memory(std::string_view text, std::string* output) {
  stream_attach_memory(g_console, output);
  g_console.before_flush = console_check_break;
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
