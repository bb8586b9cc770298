// platform/terminal/terminal.cpp: keyboard mode, restore on every way out, signals.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace datenbild {
namespace {

bool g_output_terminal = false;
struct termios g_saved_termios;
struct termios g_keyboard_termios;
// The keyboard mode is wanted (it was set at start), whether or not a stop
// has given the terminal back for the while.
volatile sig_atomic_t g_keyboard_wanted = 0;
// A continue after a stop came: the console shows its question again.
volatile sig_atomic_t g_continued = 0;
// Read by the handlers of the fatal signals, which restore the terminal.
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_cursor_hidden = 0;
volatile sig_atomic_t g_bright = 0;

volatile sig_atomic_t g_break_requested = 0;
// SIGTERM, SIGQUIT or SIGHUP, to be acted on at the next console read or
// flush; 0 when none came.
volatile sig_atomic_t g_stop_signal = 0;

int g_wake_pipe[2] = {-1, -1};

volatile sig_atomic_t g_at_prompt = 0;
// The status of the first signal that ends the run, for the watchdog.
volatile sig_atomic_t g_ending_status = 0;
void (*g_last_moment)() = nullptr;

void on_watchdog(int);

// Starts the watchdog of the first signal that ends the run. Only
// sigaction and setitimer: called from the handlers.
void start_watchdog(int status) {
  if (g_ending_status != 0) return;
  g_ending_status = status;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_watchdog;
  sigaction(SIGALRM, &action, nullptr);
  struct itimerval timer {};
  timer.it_value.tv_sec = kLastMomentMilliseconds / 1000;
  timer.it_value.tv_usec = (kLastMomentMilliseconds % 1000) * 1000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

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
  start_watchdog(255);
}
void on_stop(int signal_number) {
  g_stop_signal = signal_number;
  wake_the_reader();
  // A hang-up takes the console input away: error 100.
  start_watchdog(signal_number == SIGHUP ? 100 : 128 + signal_number);
}

void open_wake_pipe() {
  if (g_wake_pipe[0] >= 0) return;
  if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
}

// The screen's undo sequences, NUL-ended.
constexpr size_t kUndoRoom = 64;
char g_undo_bright[kUndoRoom] = "";
char g_undo_cursor[kUndoRoom] = "";

void keep_sequence(char (&room)[kUndoRoom], std::string_view sequence) {
  const size_t size = sequence.size() < kUndoRoom ? sequence.size() : 0;
  for (size_t i = 0; i < size; ++i) room[i] = sequence[i];
  room[size] = 0;
}

// The attributes that the screen set, put back to normal with raw bytes
// (the handlers call this too; the flags stay as the program wants them).
void write_attribute_reset(bool always) {
  if (!g_output_terminal) return;
  char reset[2 * kUndoRoom];
  size_t size = 0;
  auto add = [&](const char* sequence) {
    for (; *sequence != 0; ++sequence) reset[size++] = *sequence;
  };
  if (always || g_bright != 0) add(g_undo_bright);
  if (always || g_cursor_hidden != 0) add(g_undo_cursor);
  if (size > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, reset, size);
    (void)ignored;
  }
}

void write_raw(const char* text) {
  size_t size = 0;
  while (text[size] != 0) ++size;
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text, size);
}

// The run did not get to a safe point in time.
void on_watchdog(int) {
  const int status = g_ending_status;
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  if (g_last_moment != nullptr) g_last_moment();
  if (g_output_terminal) {
    if (status == 255) {
      write_raw("^C\r\n");
    } else if (g_at_prompt != 0) {
      write_raw("\r\n");
    }
  }
  write_attribute_reset(false);
  if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags);
  if (g_raw_active != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  _exit(status);
}

// Attributes off and the cursor visible again (`always`, or when the program
// changed them), and the modes saved at start-up. Only write and tcsetattr,
// which are async-signal-safe: the handlers of the fatal signals call this
// too, when the console stream may be half written and the flags may run
// ahead of what reached the terminal (hence `always` there).
void restore_terminal_state(bool always, int when) {
  // Raw bytes: the console stream may be the thing that failed.
  write_attribute_reset(always);
  g_bright = 0;
  g_cursor_hidden = 0;
  g_keyboard_wanted = 0;
  if (g_raw_active != 0) {
    ::tcsetattr(STDIN_FILENO, when, &g_saved_termios);
    g_raw_active = 0;
  }
}

// Sets the keyboard mode again after a stop; the shell may have left the
// terminal in its own line mode. Only tcsetattr: called from handlers.
void resume_keyboard_mode() {
  if (g_keyboard_wanted == 0) return;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &g_keyboard_termios) == 0) g_raw_active = 1;
}

void on_continue(int) {
  const int saved = errno;
  resume_keyboard_mode();
  g_continued = 1;
  wake_the_reader();
  errno = saved;
}

// Ctrl-Z is a key of the line editor, so a stop comes from outside (kill
// -TSTP): the terminal is given back as it was found, the program stops, and
// when it is continued the keyboard mode is set again. Where nobody could
// continue it (an orphaned process group) the stop does not happen and the
// program goes straight on.
void on_suspend(int signal_number) {
  const int saved = errno;
  write_attribute_reset(false);
  if (g_raw_active != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
    g_raw_active = 0;
  }
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  struct sigaction ours;
  sigaction(signal_number, &action, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal_number);
  // Continued (or never stopped).
  sigprocmask(SIG_BLOCK, &unblock, nullptr);
  sigaction(signal_number, &ours, nullptr);
  on_continue(SIGCONT);
  errno = saved;
}

// An abort, a fault or any other signal that ends the program at once cannot
// go back to a safe point: the terminal is restored here and the signal, back
// at its default, ends the program as it would have without this handler (a
// core dump included).
void on_fatal_signal(int signal_number) {
  if (g_output_terminal && g_at_prompt != 0) write_raw("\r\n");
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

void enter_keyboard_mode() {
  if (tcgetattr(STDIN_FILENO, &g_saved_termios) != 0) return;
  struct termios raw = g_saved_termios;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  // TCSANOW, not TCSAFLUSH: keys typed or pasted ahead of the first prompt
  // are answers too.
  g_keyboard_termios = raw;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    g_raw_active = 1;
    g_keyboard_wanted = 1;
  }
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
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
  if (!at_terminal) return;
  action.sa_handler = on_suspend;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = on_continue;
  sigaction(SIGCONT, &action, nullptr);
  stack_t stack;
  std::memset(&stack, 0, sizeof stack);
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  if (sigaltstack(&stack, nullptr) == 0) action.sa_flags = SA_ONSTACK;
  action.sa_handler = on_fatal_signal;
  // One that came ignored stays ignored (a file-size limit, say, then fails
  // the write instead).
  for (int signal_number : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
                            SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF}) {
    struct sigaction found;
    if (sigaction(signal_number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void terminal_start(bool input_is_terminal, bool output_is_terminal) {
  g_output_terminal = output_is_terminal;
  install_signal_handlers(input_is_terminal || output_is_terminal);
  if (input_is_terminal) enter_keyboard_mode();
}

void terminal_restore() { restore_terminal_state(false, TCSADRAIN); }

void terminal_set_attribute_undo(std::string_view normal, std::string_view show_cursor) {
  keep_sequence(g_undo_bright, normal);
  keep_sequence(g_undo_cursor, show_cursor);
}

void terminal_note_bright(bool bright) { g_bright = bright ? 1 : 0; }
void terminal_note_cursor_hidden(bool hidden) { g_cursor_hidden = hidden ? 1 : 0; }
bool terminal_cursor_hidden() { return g_cursor_hidden != 0; }

int terminal_take_stop_signal() {
  const int signal_number = g_stop_signal;
  g_stop_signal = 0;
  return signal_number;
}

bool terminal_take_break() {
  if (g_break_requested == 0) return false;
  g_break_requested = 0;
  return true;
}

void terminal_set_last_moment(void (*last_moment)()) { g_last_moment = last_moment; }

void terminal_note_at_prompt(bool at_prompt) { g_at_prompt = at_prompt ? 1 : 0; }
bool terminal_at_prompt() { return g_at_prompt != 0; }

bool terminal_take_continued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

int terminal_wake_descriptor() { return g_wake_pipe[0]; }

void terminal_drain_wake() {
  if (g_wake_pipe[0] < 0) return;
  char drained[16];
  while (::read(g_wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

}  // namespace datenbild
