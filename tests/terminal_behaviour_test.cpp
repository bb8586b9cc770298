// tests/terminal_behaviour_test.cpp: a terminal that behaves as Linux
// terminals do: Enter with no number, a document name that cannot be
// created, a pasted CR LF, Ctrl-Z, the echo of a long data file; and a signal
// while a data file's open blocks. Answers files keep what they always gave.
//
// The terminal cases run the program at a pseudo-terminal
// (test_support/pseudo_terminal.h); stop and continue through a real shell
// are in tests/terminal/job_control.sh.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_support/arguments_runner.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/pseudo_terminal.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

constexpr const char* kDocumentPrompt = "PiCTeX-Datei                     : ";
constexpr const char* kMinimumPrompt = "X-Achse : Minimum = ";
constexpr const char* kMaximumPrompt = "X-Achse : Maximum = ";

// `answers` (lines ended by LF) as keys: each line ended by Return.
std::string keys_of(std::string answers) {
  for (char& c : answers) {
    if (c == '\n') c = '\r';
  }
  return answers;
}

// figure_answers without its first line (the document's name).
std::string figure_after_the_name() {
  const std::string answers = figure_answers("bild.tex");
  return answers.substr(answers.find('\n') + 1);
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Enter alone at a number question asks it again, on a line of its own with
// its prompt, and the record does not keep the empty line.
TEST(TerminalBehaviourTest, EnterWithNoNumberAsksAgain) {
  ScratchDirectory scratch;
  const fs::path record = scratch.path / "antworten.txt";
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--record", record.string()};
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, "bild.tex\r");
  ASSERT_TRUE(expect(session, kMinimumPrompt)) << session.screen;
  type(session, "\r");
  ASSERT_TRUE(expect(session, std::string("\r\n") + kMinimumPrompt)) << session.screen;
  type(session, "   \r");
  ASSERT_TRUE(expect(session, std::string("\r\n") + kMinimumPrompt)) << session.screen;
  // The decimals question reads a whole number: the same there.
  type(session, "0\r10\rn\r2\r0.5\r");
  const std::string decimals = "X-Achse : Dezimalstellen der Beschriftung = ";
  ASSERT_TRUE(expect(session, decimals)) << session.screen;
  type(session, "\r");
  ASSERT_TRUE(expect(session, "\r\n" + decimals)) << session.screen;
  const std::string rest = figure_after_the_name();
  size_t line = 0;
  size_t from = 0;
  // The answers from the decimals question on (line 6 after the name).
  for (; line < 5; ++line) from = rest.find('\n', from) + 1;
  type(session, keys_of(rest.substr(from)) + "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(record), figure_answers("bild.tex") + "\n");
}

// A document name whose folder is missing, or cannot be written, is told why
// on standard error and asked for again; from an answers file the run ends
// with the report, as it always has.
TEST(TerminalBehaviourTest, ADocumentNameThatCannotBeCreatedIsAskedAgain) {
  ScratchDirectory scratch;
  fs::create_directory(scratch.path / "gesperrt");
  ::chmod((scratch.path / "gesperrt").c_str(), 0555);
  ::chmod(scratch.path.c_str(), 0777);
  const fs::path errors = scratch.path / "fehler.txt";
  TerminalSession session;
  SessionOptions options;
  options.error_file = errors;
  // As root every folder is writable: the program runs as nobody there.
  options.as_nobody = true;
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, "fehlt/bild.tex\r");
  // (The terminal turns each LF into CR LF: a line end reads CR CR LF.)
  ASSERT_TRUE(expect(session, std::string("fehlt/bild.tex\r\r\n") + kDocumentPrompt))
      << session.screen;
  ASSERT_TRUE(expect_in_file(errors, "datenbild: fehlt/bild.tex: der Ordner fehlt/ fehlt\n"))
      << read_file(errors);
  type(session, "gesperrt/bild.tex\r");
  ASSERT_TRUE(expect(session, std::string("gesperrt/bild.tex\r\r\n") + kDocumentPrompt))
      << session.screen;
  ASSERT_TRUE(expect_in_file(
      errors, "datenbild: gesperrt/bild.tex: der Ordner gesperrt/ ist nicht beschreibbar\n"))
      << read_file(errors);
  type(session, keys_of(figure_answers("bild.tex")) + "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  expect_well_formed(read_file(scratch.path / "bild.tex"));

  // Redirected: the missing folder ends the run with error 3.
  ScratchDirectory redirected;
  const ProgramRun run =
      run_datenbild(redirected.path, with_first_line(figure_answers("x"), "fehlt/bild.tex"));
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(ends_with(run.output, "Runtime error 003 at 0002:0010.\r\n")) << run.output;
}

// Text pasted from another system brings CR LF: each is one Enter, so the
// answers stay with their questions.
TEST(TerminalBehaviourTest, APastedCrLfIsOneEnter) {
  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_session(session, scratch.path));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  std::string pasted;
  for (const char c : figure_answers("bild.tex")) {
    if (c == '\n') {
      pasted += "\r\n";
    } else {
      pasted += c;
    }
  }
  type(session, pasted + "\r\n");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  const std::string document = read_file(scratch.path / "bild.tex");
  expect_well_formed(document);
  EXPECT_NE(document.find("\\caption{Messkurve \\label{fig:probe}}"), std::string::npos)
      << document;
  // Only one figure's worth of prompts: no answer was taken for another.
  EXPECT_EQ(count_of(session.screen, kMaximumPrompt), 1u) << session.screen;
}

// Ctrl-Z is the terminal's suspend key, never a character of the answer
// (where nobody can continue the program, as here with no shell, it does
// not stop).
TEST(TerminalBehaviourTest, CtrlZIsNoCharacterOfTheAnswer) {
  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_session(session, scratch.path));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, "bi");
  // The terminal drops what waits unread when Ctrl-Z comes, as Linux
  // terminals do: the keys before it are read first.
  ASSERT_TRUE(expect(session, "bi")) << session.screen;
  type(session, "\x1a");
  // Continued at once, the program shows the question again.
  ASSERT_TRUE(expect(session, std::string("\r\n") + kDocumentPrompt + "bi")) << session.screen;
  type(session, "ld.tex\r");
  ASSERT_TRUE(expect(session, kMinimumPrompt)) << session.screen;
  type(session, keys_of(figure_after_the_name()) + "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(session.screen.find("^Z"), std::string::npos) << session.screen;
  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"bild.tex"});
}

// A data file of 10^6 points: at a terminal one screenful of them is
// echoed, then a progress line counts the rest (points, percent of the file,
// seconds); redirected, every point is echoed.
TEST(TerminalBehaviourTest, ALongDataFileShowsAProgressLineAtATerminal) {
  constexpr int kPoints = 1000000;
  std::string data = "Lang\nBEGIN\n";
  data.reserve(5 * kPoints);
  for (int i = 0; i < kPoints; ++i) data += std::to_string(i % 10) + " 5\n";
  SeriesAnswers series;
  series.file = "lang.dat";
  series.line = false;
  const std::string answers = figure_answers("bild.tex") + series_block(series) + "\n";
  const std::string echoed_point = "   5.0000\r\n";

  ScratchDirectory scratch;
  write_file(scratch.path / "lang.dat", data);
  TerminalSession session;
  ASSERT_TRUE(start_session(session, scratch.path));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, keys_of(answers));
  ASSERT_TRUE(expect(session, "\r1000000 Punkte gelesen, 100 % der Datei, ")) << session.screen;
  // (The terminal turns each LF into CR LF: a line end reads CR CR LF.)
  ASSERT_TRUE(expect(session, " s\r\r\n /\r\r\n")) << session.screen;
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0);
  // One screen of 25 rows.
  EXPECT_EQ(count_of(session.screen, "   5.0000\r\r\n"), 25u);
  const std::string document = read_file(scratch.path / "bild.tex");
  EXPECT_EQ(count_of(document, " 5.000000 %\r\n"), static_cast<size_t>(kPoints));

  ScratchDirectory redirected;
  write_file(redirected.path / "lang.dat", data);
  const ProgramRun run = run_datenbild(redirected.path, answers);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count_of(run.output, echoed_point), static_cast<size_t>(kPoints));
  EXPECT_EQ(run.output.find("Punkte gelesen"), std::string::npos);
  EXPECT_EQ(read_file(redirected.path / "bild.tex"), document);
}

// Whether `pid` waits in an open call (of a FIFO that has no writer).
bool waits_in_open(pid_t pid) {
  const std::string call = read_file("/proc/" + std::to_string(pid) + "/syscall");
  return call.rfind(std::to_string(SYS_openat) + " ", 0) == 0;
}

// A FIFO put in the place of a data file between the question and the
// reading: its open blocks, and a signal then ends the run with the
// signal's status, not as a failed open.
TEST(TerminalBehaviourTest, ASignalWhileADataFileOpenBlocksGivesItsStatus) {
  ScratchDirectory scratch;
  write_file(scratch.path / "mess.dat", kMessDat);
  int to_program[2];
  ASSERT_EQ(::pipe2(to_program, O_CLOEXEC), 0);
  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.directory = scratch.path;
  setup.input = to_program[0];
  setup.output = ::open((scratch.path / "ausgabe.txt").c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  setup.error = setup.output;
  const pid_t child = start_child(setup);
  ::close(to_program[0]);
  ::close(setup.output);
  ASSERT_GT(child, 0);
  // Everything up to the symbol text, the last series question.
  SeriesAnswers series;
  series.file = "mess.dat";
  series.line = false;
  std::string answers = figure_answers("bild.tex") + series_block(series);
  answers.erase(answers.rfind('\n', answers.size() - 2) + 1);
  ASSERT_EQ(::write(to_program[1], answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
  ASSERT_TRUE(expect_in_file(scratch.path / "ausgabe.txt", "Plotsymbol (LaTeX-Text) : "));
  fs::remove(scratch.path / "mess.dat");
  ASSERT_EQ(::mkfifo((scratch.path / "mess.dat").c_str(), 0600), 0);
  ASSERT_EQ(::write(to_program[1], "*\n", 2), 2);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!waits_in_open(child) && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
  EXPECT_TRUE(waits_in_open(child));
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  const ChildEnd end = wait_for_child(child, std::chrono::steady_clock::now() + kPatience);
  ::close(to_program[1]);
  EXPECT_EQ(status_of(end), 128 + SIGTERM) << read_file(scratch.path / "ausgabe.txt");
}

}  // namespace
}  // namespace datenbild_tests
