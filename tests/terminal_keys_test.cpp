// tests/terminal_keys_test.cpp: the program at a terminal, byte by byte.
//
// The program runs on the slave side of a pseudo-terminal; the test writes
// key bytes on the master side and reads the program's bytes back. What this
// harness promises (the tmux script tests/terminal/run_terminal.sh promises
// what a person sees: screen, cursor, attributes, stty after the run):
// - raw bytes in: which line each sequence of key bytes gives the program
//   (line editor keys, escape sequences of any length, Alt+keys), read back
//   from the document;
// - the keyboard mode while the program runs, and the same settings after it
//   ends, compared field by field on the slave side, which stays open here;
// - signals: Ctrl-C, SIGTERM, SIGQUIT, a hang-up, aborts and fatal faults,
//   each with its status, the terminal restored and the document kept;
// - a terminal that goes away while the program waits for an answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_support/files.h"
#include "test_support/pseudo_terminal.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

struct Answer {
  const char* prompt;  // the end of the prompt (or echo) to wait for
  std::string keys;    // typed then
};

TEST(TerminalKeysTest, LineEditorKeysShapeTheAnswers) {
  const std::string long_label(126, 'r');
  std::string umlauts;
  for (int i = 0; i < 126; ++i) umlauts += "ö";
  const Answer answers[] = {
      // Esc alone clears the line: the test waits until the three characters
      // are erased before it types on, so that the next key does not follow
      // the ESC at once.
      {"PiCTeX-Datei                     : ", "abc\x1b"},
      // Backspace (both codes) and Ctrl-S remove one character, a UTF-8
      // letter counting as one.
      {"\b \b\b \b\b \b",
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
      // Function and cursor keys of any length and Alt+keys (ESC and a byte
      // right behind it: a letter, a UTF-8 letter, Enter, an Alt+cursor key
      // sent as ESC ESC [ A) are one key each, ignored in a line.
      {"Beschriftung Unterkante : ",
       "$t$\x1b[A \x1b[1;5Cin\x1bOP\x1bO1;2Q \x1b[15~s\x1b"
       "x\x1b\xc3\xb6\x1b\r\x1b\x1b[A\r"},
      // Ctrl-D brings back one character of the line before, Ctrl-F the rest
      // of it from the same position: "$t", then x, then " in s".
      {"Beschriftung Oberkante  : ", "\x04\x04x\x06\r"},
      // Keys beyond 126 characters are ignored until Enter.
      {"Beschriftung rechts     : ", long_label + "rrrrZ\r"},
      {"Beschriftung links      : ", umlauts + "öööx\r"},
      {"Breite des Bildes in mm = ", "120\r"},
      {"des Bildes in mm = ", "80\r"},
      // Ctrl-A clears the whole line; Ctrl-\ and the other control keys are
      // ignored.
      {"(\\caption) : ", "Kennlinie falsch\x01Kenn\x1clinie\x02\r"},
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
  ASSERT_TRUE(end_session(session)) << session.screen;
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

  ASSERT_TRUE(expect(session, "PiCTeX-Datei                     : ")) << session.screen;
  // The program is in its own keyboard mode while it waits for a line:
  // Ctrl-C and the terminal's suspend character (Ctrl-Z) are left to raise
  // a signal.
  struct termios during {};
  ASSERT_EQ(::tcgetattr(session.slave, &during), 0);
  EXPECT_EQ(during.c_lflag & ICANON, 0u);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u);
  EXPECT_EQ(during.c_cc[VQUIT], _POSIX_VDISABLE);
  EXPECT_EQ(during.c_cc[VSUSP], session.initial.c_cc[VSUSP]);
  EXPECT_NE(during.c_cc[VSUSP], _POSIX_VDISABLE);

  type(session, "abbruch.tex\r");
  ASSERT_TRUE(expect(session, "X-Achse : Minimum = ")) << session.screen;
  type(session, "12");
  ASSERT_TRUE(expect(session, "12")) << session.screen;
  type(session, "\x03");
  ASSERT_TRUE(wait_for_end(session)) << session.screen;
  EXPECT_EQ(session.status, 255);
  // The terminal turns the line end's LF into CR LF, hence no exact CR LF.
  EXPECT_TRUE(expect(session, "^C\r")) << session.screen;
  expect_settings_restored(session);
  close_session(session);
  // The document was created before the dialogue and holds no figure line.
  EXPECT_EQ(read_file(scratch.path / "abbruch.tex"), "");
}

// A data file whose second number cannot be read: the wait prompt follows
// its report.
constexpr const char* kBadDataFile = "BEGIN\r\n1 2\r\n1e+ 3\r\n";
constexpr const char* kWaitPrompt = "Weiter mit beliebiger Taste";

// Types the whole dialogue ahead (the line editor takes Enter as CR or LF)
// and waits until the wait prompt stands, with the cursor hidden.
void run_to_the_wait_prompt(TerminalSession& session, const fs::path& directory) {
  write_file(directory / "bad.dat", kBadDataFile);
  ASSERT_TRUE(start_session(session, directory));
  ASSERT_TRUE(expect(session, "PiCTeX-Datei                     : ")) << session.screen;
  SeriesAnswers series;
  series.file = "bad.dat";
  series.line = false;
  type(session, figure_answers("bild.tex") + series_block(series));
  ASSERT_TRUE(expect(session, "\x1b[?25l")) << session.screen;
  ASSERT_TRUE(expect(session, kWaitPrompt)) << session.screen;
}

TEST(TerminalKeysTest, SignalsAtTheWaitPromptRestoreTheTerminal) {
  struct Case {
    int signal_number;
    int status;          // exit status, or -(signal) for a death by the signal
    const char* report;  // on the screen before the end, or null
  } const cases[] = {
      {SIGTERM, 128 + SIGTERM, nullptr},
      {SIGQUIT, 128 + SIGQUIT, nullptr},
      // A hang-up takes the console input away.
      {SIGHUP, 100, "Runtime error 100 at 0001:0020."},
      // Nothing to go back to: restored in the handler, then the signal ends it.
      {SIGABRT, -SIGABRT, nullptr},
      {SIGSEGV, -SIGSEGV, nullptr},
      {SIGBUS, -SIGBUS, nullptr},
      {SIGFPE, -SIGFPE, nullptr},
      {SIGILL, -SIGILL, nullptr},
      // So do the other signals whose default ends a program.
      {SIGTRAP, -SIGTRAP, nullptr},
      {SIGSYS, -SIGSYS, nullptr},
      {SIGXCPU, -SIGXCPU, nullptr},
      {SIGXFSZ, -SIGXFSZ, nullptr},
      {SIGALRM, -SIGALRM, nullptr},
      {SIGUSR1, -SIGUSR1, nullptr},
      {SIGUSR2, -SIGUSR2, nullptr},
      {SIGVTALRM, -SIGVTALRM, nullptr},
      {SIGPROF, -SIGPROF, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal_number));
    ScratchDirectory scratch;
    TerminalSession session;
    run_to_the_wait_prompt(session, scratch.path);
    if (HasFatalFailure()) {
      close_session(session);
      return;
    }
    ASSERT_EQ(::kill(session.child, c.signal_number), 0);
    ASSERT_TRUE(wait_for_end(session)) << session.screen;
    EXPECT_EQ(session.status, c.status) << session.screen;
    if (c.report != nullptr) {
      EXPECT_TRUE(expect(session, c.report)) << session.screen;
    }
    // The cursor that the wait prompt hid is shown again.
    EXPECT_TRUE(expect(session, "\x1b[?25h")) << session.screen;
    expect_settings_restored(session);
    close_session(session);
    // The document was handed to its file before the program waited: to the
    // file beside its name, since the run did not finish.
    EXPECT_FALSE(fs::exists(scratch.path / "bild.tex"));
    const std::string document = read_file(scratch.path / "bild.tex.neu");
    EXPECT_EQ(document.substr(0, std::string(kDocumentHead).size()), kDocumentHead)
        << testing::PrintToString(files_in(scratch.path)) << "\n"
        << session.screen;
    EXPECT_TRUE(ends_with(document, "\\multiput {*} at  %\r\n  1.000000 2.000000 %\r\n"))
        << document;
  }
}

// The terminal goes away while the program waits for the name of a data
// file: the run ends with error 100, its report written where standard
// output goes on a line of its own, the reason "Terminal getrennt", and the
// document beside its name keeps what was written before.
TEST(TerminalKeysTest, ATerminalThatGoesAwayEndsWithError100) {
  struct Case {
    const char* what;
    bool controlling;
  } const cases[] = {
      {"hang-up of the controlling terminal", true},
      {"a read that fails on a terminal that is gone", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const fs::path output = scratch.path / "ausgabe.txt";
    TerminalSession session;
    SessionOptions options;
    options.output_file = output;
    options.controlling = c.controlling;
    ASSERT_TRUE(start_session(session, scratch.path, options));
    ASSERT_TRUE(expect_in_file(output, "PiCTeX-Datei                     : "));
    type(session, figure_answers("bild.tex"));
    const std::string prompt = "Daten -Datei (TechPlot-Format!!) : ";
    ASSERT_TRUE(expect_in_file(output, prompt)) << read_file(output);
    ::close(session.master);
    ::close(session.slave);
    session.master = session.slave = -1;
    ASSERT_TRUE(wait_for_end(session)) << read_file(output);
    EXPECT_EQ(session.status, 100);
    // Standard error goes to the same file: the reason follows the report,
    // which stands on a line of its own, not behind the prompt, and the line
    // that names the unfinished document follows the reason.
    EXPECT_TRUE(ends_with(read_file(output), prompt +
                                                 "\r\nRuntime error 100 at 0001:0020.\r\n"
                                                 "datenbild: Konsole (Standardeingabe): Terminal "
                                                 "getrennt\n"
                                                 "datenbild: Lauf nicht beendet: bild.tex ist wie "
                                                 "zuvor, das Begonnene steht in bild.tex.neu\n"))
        << read_file(output);
    EXPECT_FALSE(fs::exists(scratch.path / "bild.tex"));
    const std::string document = read_file(scratch.path / "bild.tex.neu");
    EXPECT_EQ(document.substr(0, std::string(kDocumentHead).size()), kDocumentHead);
    EXPECT_TRUE(ends_with(document, "%\\replot \"probe.sav\"\r\n")) << document;
    close_session(session);
  }
}

}  // namespace
}  // namespace datenbild_tests
