// tests/terminal_keys_test.cpp: the program at a terminal, typed at key by key.
//
// The program runs on the slave side of a pseudo-terminal; the test types on
// the master side and reads the screen from it. The slave stays open here as
// well, so that the terminal's settings can be compared before and after.
#include <gtest/gtest.h>

#include <fcntl.h>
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
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

struct TerminalSession {
  int master = -1;
  int slave = -1;
  pid_t child = -1;
  std::string screen;  // everything the program wrote so far
  size_t seen = 0;     // what expect() has matched up to
  int status = -1;
  bool ended = false;
  struct termios initial {};  // the terminal's settings before the program ran
};

bool start_session(TerminalSession& session, const fs::path& directory) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&session.master, &session.slave, nullptr, nullptr, &size) != 0) return false;
  if (::tcgetattr(session.slave, &session.initial) != 0) return false;
  // The program gets the slave only; the master is the test's keyboard.
  if (::fcntl(session.master, F_SETFD, FD_CLOEXEC) != 0) return false;
  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.directory = directory;
  setup.terminal = session.slave;
  session.child = start_child(setup);
  return session.child > 0;
}

// Reads what the program wrote, waiting at most `milliseconds`.
void read_screen(TerminalSession& session, int milliseconds) {
  struct pollfd pfd {
    session.master, POLLIN, 0
  };
  if (::poll(&pfd, 1, milliseconds) <= 0) return;
  char buffer[4096];
  ssize_t got = ::read(session.master, buffer, sizeof buffer);
  if (got > 0) session.screen.append(buffer, static_cast<size_t>(got));
}

// Waits until `text` appears on the screen behind what was matched before.
bool expect(TerminalSession& session, const std::string& text) {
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

void type(TerminalSession& session, const std::string& keys) {
  ssize_t written = ::write(session.master, keys.data(), keys.size());
  ASSERT_EQ(written, static_cast<ssize_t>(keys.size()));
}

// Waits for the program to end, reading its last output; false on timeout
// (the program is then killed).
bool wait_for_end(TerminalSession& session) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    ChildEnd end;
    if (reap_child(session.child, end)) {
      session.status = status_of(end);
      session.ended = true;
      read_screen(session, 0);
      return true;
    }
    read_screen(session, 50);
  }
  stop_child(session.child);
  session.ended = true;
  return false;
}

void close_session(TerminalSession& session) {
  if (!session.ended) stop_child(session.child);
  ::close(session.master);
  ::close(session.slave);
}

struct Answer {
  const char* prompt;  // the end of the prompt to wait for
  std::string keys;    // typed at it, Enter included
};

TEST(TerminalKeysTest, LineEditorKeysShapeTheAnswers) {
  const std::string long_label(126, 'r');
  std::string umlauts;
  for (int i = 0; i < 126; ++i) umlauts += "ö";
  const Answer answers[] = {
      // Esc clears, Backspace (both codes) and Ctrl-S remove one character, a
      // UTF-8 letter counting as one.
      {"PiCTeX-Datei                     : ",
       "abc\x1b"
       "fiq\x08"
       "g\xc3\xa4\x7f"
       "ur.tey\x13"
       "x\r"},
      {"X-Achse : Minimum = ", "0\r"},
      {"X-Achse : Maximum = ", "10\r"},
      {"x-Achse logarithmisch (j/n) ? ", "n\r"},
      {"X-Achse : Schrittweite = ", "2\r"},
      {"Sub-Unterteilungen = ", "0.5\r"},
      {"Dezimalstellen der Beschriftung = ", "1\r"},
      {"(Gitter) (j/n) ? ", "n\r"},
      {"y-Achse : Minimum = ", "1\r"},
      {"y-Achse : Maximum = ", "1000\r"},
      {"(linke) y-Achse logarithmisch (j/n) ? ", "j\r"},
      {"(Gitter) (j/n) ? ", "n\r"},
      {"rechter y-Achse (j/n) ? ", "n\r"},
      {"Beschriftung Unterkante : ", "$t$ in s\r"},
      // Ctrl-D brings back one character of the line before, Ctrl-F the rest
      // of it from the same position: "$t", then x, then " in s".
      {"Beschriftung Oberkante  : ", "\x04\x04x\x06\r"},
      // Keys beyond 126 characters are ignored until Enter.
      {"Beschriftung rechts     : ", long_label + "rrrrZ\r"},
      {"Beschriftung links      : ", umlauts + "öööx\r"},
      {"Breite des Bildes in mm = ", "120\r"},
      {"des Bildes in mm = ", "80\r"},
      // Ctrl-A clears the whole line.
      {"(\\caption) : ", "Kennlinie falsch\x01Kennlinie\r"},
      {"des Bildes            : ", "Widerstand\r"},
      {"LaTeX-Label des Bildes : ", "fig:kl\r"},
      {"u=USenglish ? ", "g\r"},
      {"bzw. \\replot = ", "werte.sav\r"},
      {"Kommentar im Save-File = ", "Messung 1\r"},
      {"Daten -Datei (TechPlot-Format!!) : ", "\r"},
  };

  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_session(session, scratch.path));
  for (const Answer& answer : answers) {
    ASSERT_TRUE(expect(session, answer.prompt)) << "no prompt " << answer.prompt << "\n"
                                                << session.screen;
    type(session, answer.keys);
  }
  ASSERT_TRUE(wait_for_end(session)) << session.screen;
  close_session(session);
  EXPECT_EQ(session.status, 0) << session.screen;

  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"figur.tex"});
  const std::string document = read_file(scratch.path / "figur.tex");
  const std::string expected_lines[] = {
      "\\savelinesandcurves on \"werte.sav\"\r\n\\writesavefile {Messung 1}\r\n",
      "\\axis bottom shiftedto y=0.000000 label {$t$ in s}  ticks",
      "\\axis top    shiftedto y=3.000000 label {$tx in s}  ticks",
      "\\axis left   shiftedto x=0.000000 label {" + umlauts + "}  ticks logged",
      "\\axis right   shiftedto x=10.000000 label {" + long_label + "}  ticks logged",
      "\\plotheading {Widerstand}\r\n",
      "\\caption{Kennlinie \\label{fig:kl}}\r\n",
  };
  for (const std::string& line : expected_lines) {
    EXPECT_NE(document.find(line), std::string::npos) << line << "\n" << document;
  }
}

TEST(TerminalKeysTest, CtrlCEndsWithStatus255AndRestoresTheTerminal) {
  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_session(session, scratch.path));
  const struct termios& before = session.initial;

  ASSERT_TRUE(expect(session, "PiCTeX-Datei                     : ")) << session.screen;
  // The program is in its own keyboard mode while it waits for a line.
  struct termios during {};
  ASSERT_EQ(::tcgetattr(session.slave, &during), 0);
  EXPECT_EQ(during.c_lflag & ICANON, 0u);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);

  type(session, "abbruch.tex\r");
  ASSERT_TRUE(expect(session, "X-Achse : Minimum = ")) << session.screen;
  type(session, "12");
  ASSERT_TRUE(expect(session, "12")) << session.screen;
  type(session, "\x03");
  ASSERT_TRUE(wait_for_end(session)) << session.screen;
  EXPECT_EQ(session.status, 255);
  // The terminal turns the line end's LF into CR LF, hence no exact CR LF.
  EXPECT_TRUE(expect(session, "^C\r")) << session.screen;

  struct termios after {};
  ASSERT_EQ(::tcgetattr(session.slave, &after), 0);
  close_session(session);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VSUSP], before.c_cc[VSUSP]);
  // The document was created before the dialogue and holds no figure line.
  EXPECT_EQ(read_file(scratch.path / "abbruch.tex"), "");
}

}  // namespace
}  // namespace datenbild_tests
