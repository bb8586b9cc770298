// tests/fault_test.cpp: failing writes, creations, reads and console output.
//
// Whole runs of the built program where the platform itself fails (a full
// device, a file-size limit, a missing directory, a closed or broken
// standard output), and in-process runs of the data series with a data-file
// read that fails at a chosen byte. Each asserts the status, the report and
// what the document holds: everything written before the failure.
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>

#include "pictex/data_series.h"
#include "platform/data_file.h"
#include "platform/document.h"
#include "platform/error.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "test_support/fake_reads.h"
#include "test_support/fault_runner.h"
#include "test_support/files.h"
#include "test_support/seams.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

const std::regex kReport101("Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");

std::string full_answers() {
  return figure_answers("bild.tex") + series_answers("mess.dat") + series_end();
}

// The document of an undisturbed run of `answers`.
std::string reference_document(const std::string& answers) {
  ScratchDirectory scratch;
  write_file(scratch.path / "mess.dat", kMessDat);
  HostileRun run = hostile_run(scratch.path, answers);
  const HostileResult result = run_hostile(run);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 0) << result.output;
  return read_file(scratch.path / "bild.tex");
}

// The document is handed to its file before every wait for the keyboard, so
// the full device is reported at the first question after the head of the
// figure, before the data-file answer is taken.
TEST(FaultTest, DocumentOnAFullDeviceEndsWithError101AtTheNextQuestion) {
  ScratchDirectory scratch;
  write_file(scratch.path / "mess.dat", kMessDat);
  HostileRun run = hostile_run(
      scratch.path, figure_answers("/dev/full") + series_answers("mess.dat") + series_end());
  const HostileResult result = run_hostile(run);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_TRUE(std::regex_search(result.output, kReport101)) << result.output;
  const std::string question = "Daten -Datei (TechPlot-Format!!) : ";
  const size_t asked = result.output.find(question);
  ASSERT_NE(asked, std::string::npos) << result.output;
  EXPECT_TRUE(std::regex_match(result.output.substr(asked + question.size()), kReport101))
      << result.output;
}

TEST(FaultTest, DocumentBeyondTheFileSizeLimitKeepsWhatFitted) {
  const std::string answers = full_answers();
  const std::string reference = reference_document(answers);
  ASSERT_GT(reference.size(), 1000u);
  for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{1000}, rlim_t{reference.size() - 1}}) {
    SCOPED_TRACE(limit);
    ScratchDirectory scratch;
    write_file(scratch.path / "mess.dat", kMessDat);
    HostileRun run = hostile_run(scratch.path, answers);
    run.file_size = limit;
    const HostileResult result = run_hostile(run);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_TRUE(std::regex_search(result.output, kReport101)) << result.output;
    EXPECT_EQ(read_file(scratch.path / "bild.tex"), reference.substr(0, limit));
  }
}

TEST(FaultTest, FailedCreationEndsBeforeTheDialogue) {
  struct Case {
    const char* name;
    int status;
  } const cases[] = {
      {"fehlt/bild.tex", 3},  // a directory on the path is missing
      {".", 5},               // a directory is no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    HostileRun run = hostile_run(scratch.path, figure_answers(c.name) + series_end());
    const HostileResult result = run_hostile(run);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exit_status, c.status);
    char report[64];
    std::snprintf(report, sizeof report, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$",
                  c.status);
    EXPECT_TRUE(std::regex_search(result.output, std::regex(report))) << result.output;
    EXPECT_EQ(result.output.find("X-Achse : Minimum"), std::string::npos);
    EXPECT_TRUE(files_in(scratch.path).empty());
  }
}

TEST(FaultTest, ClosedStandardOutputEndsWithAnErrorStatus) {
  ScratchDirectory scratch;
  HostileRun run = hostile_run(scratch.path, full_answers());
  run.output = OutputMode::closed;
  write_file(scratch.path / "mess.dat", kMessDat);
  const HostileResult result = run_hostile(run);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_NE(result.exit_status, 0);
  EXPECT_FALSE(result.killed_by_time_limit);
  // The banner could not be shown, so the run ended before the name was read.
  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"mess.dat"});
}

TEST(FaultTest, UnreadPipeOnStandardOutputEndsWithError101) {
  ScratchDirectory scratch;
  HostileRun run = hostile_run(scratch.path, full_answers());
  run.output = OutputMode::unread_pipe;
  write_file(scratch.path / "mess.dat", kMessDat);
  const HostileResult result = run_hostile(run);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"mess.dat"});
}

TEST(FaultTest, PipeBrokenAtTheDataFilePromptKeepsTheDocumentSoFar) {
  const std::string reference = reference_document(full_answers());
  const size_t series = reference.find("%Datei mess.dat");
  ASSERT_NE(series, std::string::npos);

  ScratchDirectory scratch;
  write_file(scratch.path / "mess.dat", kMessDat);
  HostileRun run = hostile_run(scratch.path, figure_answers("bild.tex"));
  run.break_output_at = "Daten -Datei (TechPlot-Format!!) : ";
  run.more_answers = series_answers("mess.dat") + series_end();
  const HostileResult result = run_hostile(run);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_EQ(read_file(scratch.path / "bild.tex"), reference.substr(0, series));
}

TEST(FaultTest, PipeBrokenWhilePointsAreEchoedKeepsEveryWrittenLine) {
  std::string data = "BEGIN\r\n";
  for (int i = 0; i < 20000; ++i) data += std::to_string(i) + " " + std::to_string(2 * i) + "\r\n";
  SeriesAnswers series;
  series.file = "mess.dat";
  AnswerSteps steps = series_steps(series);
  steps.pop_back();  // the symbol text, typed after the break
  const std::string before_symbol = figure_answers("bild.tex") + typed_lines(steps);
  const std::string rest = series.symbol_text + "\n" + series_end();

  ScratchDirectory whole;
  write_file(whole.path / "mess.dat", data);
  const HostileResult complete = run_hostile(hostile_run(whole.path, before_symbol + rest));
  ASSERT_EQ(complete.exit_status, 0);
  const std::string reference = read_file(whole.path / "bild.tex");

  ScratchDirectory scratch;
  write_file(scratch.path / "mess.dat", data);
  HostileRun run = hostile_run(scratch.path, before_symbol);
  run.break_output_at = "Plotsymbol (LaTeX-Text) : ";
  run.more_answers = rest;
  const HostileResult result = run_hostile(run);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.exit_status, 101);
  const std::string document = read_file(scratch.path / "bild.tex");
  EXPECT_LT(document.size(), reference.size());
  EXPECT_EQ(document, reference.substr(0, document.size()));
  EXPECT_TRUE(ends_with(document, "\r\n"));
  EXPECT_NE(document.find("\\multiput {*} at  %\r\n  0.000000 0.000000 %\r\n"), std::string::npos);
}

// ----- a data-file read that fails at a chosen byte (in-process) ------------

std::string g_dump_directory;
std::string g_console_text;

// Ends the run as exit() would, leaving the console text behind for the test.
void dump_console_and_exit(int status) {
  write_file(fs::path(g_dump_directory) / "console.txt", g_console_text);
  ::_exit(status);
}

// The file is drawn with the symbol "*"; `keys` answers the wait and the
// quit question.
void plot_with_failing_read(const fs::path& directory, uint64_t fail_at, const std::string& keys) {
  using namespace datenbild;
  g_dump_directory = directory.string();
  const fs::path data = directory / "daten.dat";
  write_file(data, "BEGIN\r\n1 2\r\n-3 4\r\n");
  // The run ends through dump_console_and_exit, inside a death test's child.
  datenbild_tests::MemoryConsole console(keys, &g_console_text);
  datenbild_tests::ScopedExitFunction exit_function(dump_console_and_exit);
  datenbild_tests::ScopedOsVersion os_version(6);
  TextStream& document = create_document((directory / "bild.tex").string());
  datenbild_tests::FailingReads failing(fail_at, EIO, 1);
  SeriesOptions options;
  options.symbols = true;
  options.symbol_text = "*";
  plot_data_file(SeriesTarget{}, data.string(), options, document);
  close_document(document);
  console_flush();
  dump_console_and_exit(0);
}

constexpr const char* kReadFaultReport =
    "NANUNANA!!!\r\n"
    "I/O-Fehler 100 --> Read fault\r\n"
    "I/O-Fehler-Klasse Media failure - storage medium\r\n"
    "I/O-Fehler-Locus  Random Access block device\r\n"
    "Weiter mit beliebiger Taste                           "
    "Programm wirklich beenden (j/n) ? ";

TEST(FaultTest, DataFileReadFailingAtAChosenByte) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* what;
    uint64_t fail_at;  // byte 13 is the digit behind "-", byte 12 the "-"
    const char* keys;  // the wait and the quit question
    int status;
    bool reported;       // report, wait prompt and quit question shown
    const char* points;  // the document behind the \multiput line
  } const cases[] = {
      {"quit", 13, "\nj\n", 300 & 255, true, "  1.000000 2.000000 %\r\n"},
      {"go on", 13, "\nn\n", 0, true, "  1.000000 2.000000 %\r\n  -3.000000 4.000000 %\r\n /\r\n"},
      // Met first by the end-of-file test before a number: ends on the spot.
      {"on the spot", 12, "", 100, false, "  1.000000 2.000000 %\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    EXPECT_EXIT(plot_with_failing_read(scratch.path, c.fail_at, c.keys),
                ::testing::ExitedWithCode(c.status), "");
    const std::string console = read_file(scratch.path / "console.txt");
    const std::string document = read_file(scratch.path / "bild.tex");
    const std::string data = (scratch.path / "daten.dat").string();
    EXPECT_EQ(document, "%Datei " + data +
                            " (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
                            "\\multiput {*} at  %\r\n" +
                            c.points);
    EXPECT_EQ(console.find(kReadFaultReport) != std::string::npos, c.reported) << console;
    if (c.reported) {
      const std::string answer = c.status == 0 ? "n\r\n" : "j\r\n";
      EXPECT_NE(console.find(std::string(kReadFaultReport) + answer), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace datenbild_tests
