// platform/terminal.cpp: keyboard mode, restore on every way out, signals.
#include "platform/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace datenbild {
namespace {

bool g_output_terminal = false;
struct termios g_saved_termios;
// Read by the handlers of the fatal signals, which restore the terminal.
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_cursor_hidden = 0;
volatile sig_atomic_t g_bright = 0;

volatile sig_atomic_t g_break_requested = 0;
// SIGTERM, SIGQUIT or SIGHUP, to be acted on at the next console read or
// flush; 0 when none came.
volatile sig_atomic_t g_stop_signal = 0;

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

// Attributes off and the cursor visible again (`always`, or when the program
// changed them), and the modes saved at start-up. Only write and tcsetattr,
// which are async-signal-safe: the handlers of the fatal signals call this
// too, when the console stream may be half written and the flags may run
// ahead of what reached the terminal (hence `always` there).
void restore_terminal_state(bool always, int when) {
  if (g_output_terminal) {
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
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
  if (!at_terminal) return;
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

int terminal_wake_descriptor() { return g_wake_pipe[0]; }

void terminal_drain_wake() {
  if (g_wake_pipe[0] < 0) return;
  char drained[16];
  while (::read(g_wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

}  // namespace datenbild
