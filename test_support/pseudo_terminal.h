// test_support/pseudo_terminal.h: the program at a pseudo-terminal, driven
// byte by byte, for the whole-program tests (which define DATENBILD_BINARY).
//
// The program runs on the slave side; the test writes key bytes on the
// master side and reads the program's bytes back. The slave side stays open
// in the test, so the terminal's settings can be compared before, during and
// after the run. Every wait is bounded by kPatience, a guard against a
// hanging program, not a timing assertion.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "test_support/child_process.h"
#include "test_support/files.h"

namespace datenbild_tests {

inline constexpr auto kPatience = std::chrono::seconds(20);

struct TerminalSession {
  int master = -1;
  int slave = -1;
  pid_t child = -1;
  std::string screen;  // everything the program wrote so far
  size_t seen = 0;     // what expect() has matched up to
  int status = -1;     // exit status, or -(signal) when a signal ended it
  bool ended = false;
  struct termios initial {};  // the terminal's settings before the program ran
};

struct SessionOptions {
  // Standard output and error go to this file instead of the terminal.
  fs::path output_file;
  // The terminal is the program's controlling terminal (a hang-up sends it
  // SIGHUP); otherwise it is only its standard input.
  bool controlling = true;
  // The program's arguments.
  std::vector<std::string> arguments;
  // The terminal's width.
  unsigned short columns = 80;
  // When >= 0, standard output goes here (standard error stays on the
  // terminal, unless output_file is given).
  int output = -1;
  // Standard error alone goes to this file.
  fs::path error_file;
  // Keys that wait in the terminal's input before the program starts, as
  // keys typed ahead do.
  std::string typed_ahead;
  // The program's TERM ("" unsets it).
  std::string term = "xterm";
  // Runs as user nobody where the tests run as root (child_process.h), so
  // that file permissions stop it; the directory must let nobody in.
  bool as_nobody = false;
};

inline bool start_session(TerminalSession& session, const fs::path& directory,
                          const SessionOptions& options = {}) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = options.columns;
  if (::openpty(&session.master, &session.slave, nullptr, nullptr, &size) != 0) return false;
  // The program gets the slave side as its streams only, the master not at all.
  if (::fcntl(session.master, F_SETFD, FD_CLOEXEC) != 0) return false;
  if (::fcntl(session.slave, F_SETFD, FD_CLOEXEC) != 0) return false;
  if (::tcgetattr(session.slave, &session.initial) != 0) return false;
  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.arguments = options.arguments;
  setup.as_nobody = options.as_nobody;
  setup.directory = directory;
  setup.terminal = session.slave;
  setup.controlling_terminal = options.controlling;
  // Faults and aborts end the program with a core dump: none is wanted.
  setup.core_file_size = 0;
  if (!options.output_file.empty()) {
    setup.output =
        ::open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (setup.output < 0) return false;
    setup.error = setup.output;
  }
  if (options.output >= 0) setup.output = options.output;
  int error_fd = -1;
  if (!options.error_file.empty()) {
    error_fd = ::open(options.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (error_fd < 0) return false;
    setup.error = error_fd;
  }
  if (!options.typed_ahead.empty()) {
    const ssize_t written =
        ::write(session.master, options.typed_ahead.data(), options.typed_ahead.size());
    if (written != static_cast<ssize_t>(options.typed_ahead.size())) return false;
  }
  // The child inherits the test's environment: TERM is set for it here.
  if (options.term.empty()) {
    ::unsetenv("TERM");
  } else {
    ::setenv("TERM", options.term.c_str(), 1);
  }
  session.child = start_child(setup);
  if (setup.output >= 0 && setup.output != options.output) ::close(setup.output);
  if (error_fd >= 0) ::close(error_fd);
  return session.child > 0;
}

// Reads what the program wrote, waiting at most `milliseconds`.
inline void read_screen(TerminalSession& session, int milliseconds) {
  if (session.master < 0) return;
  struct pollfd pfd {
    session.master, POLLIN, 0
  };
  if (::poll(&pfd, 1, milliseconds) <= 0) return;
  char buffer[4096];
  ssize_t got = ::read(session.master, buffer, sizeof buffer);
  if (got > 0) session.screen.append(buffer, static_cast<size_t>(got));
}

// Waits until `text` appears on the screen behind what was matched before.
inline bool expect(TerminalSession& session, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    size_t at = session.screen.find(text, session.seen);
    if (at != std::string::npos) {
      session.seen = at + text.size();
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    read_screen(session, 100);
  }
}

// Waits until the file `path` holds `text`.
inline bool expect_in_file(const fs::path& path, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (read_file(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::usleep(20000);
  }
  return true;
}

inline void type(TerminalSession& session, const std::string& keys) {
  ssize_t written = ::write(session.master, keys.data(), keys.size());
  ASSERT_EQ(written, static_cast<ssize_t>(keys.size()));
}

// Waits for the program to end, reading its last output; false on timeout
// (the program is then killed).
inline bool wait_for_end(TerminalSession& session) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    ChildEnd end;
    if (reap_child(session.child, end)) {
      session.status = status_of(end);
      session.ended = true;
      read_screen(session, 0);
      return true;
    }
    if (session.master >= 0) {
      read_screen(session, 50);
    } else {
      ::usleep(20000);
    }
  }
  stop_child(session.child);
  session.ended = true;
  return false;
}

inline void close_session(TerminalSession& session) {
  if (!session.ended) stop_child(session.child);
  if (session.master >= 0) ::close(session.master);
  if (session.slave >= 0) ::close(session.slave);
  session.master = session.slave = -1;
}

// Waits for the program to end (wait_for_end), then closes the terminal
// (close_session); false when the program did not end in time.
inline bool end_session(TerminalSession& session) {
  const bool ended = wait_for_end(session);
  close_session(session);
  return ended;
}

// The terminal's settings now, compared with those before the program ran.
inline void expect_settings_restored(const TerminalSession& session) {
  struct termios after {};
  ASSERT_EQ(::tcgetattr(session.slave, &after), 0);
  const struct termios& before = session.initial;
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  for (int index : {VMIN, VTIME, VINTR, VQUIT, VSUSP}) {
    EXPECT_EQ(after.c_cc[index], before.c_cc[index]) << "c_cc[" << index << "]";
  }
}

}  // namespace datenbild_tests
