// tests/run_time_errors_test.cpp: what a run-time error says on standard
// error, and runs started without a standard stream.
//
// Behind the report "Runtime error NNN at SSSS:OOOO." on standard output
// comes one German line on standard error naming what failed (the file as
// the user named it, the console, an axis) and why. Standard output keeps
// the report as its last line, as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "test_support/arguments_runner.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

struct ErrorCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string answers;
  int status;
  std::string errors;  // standard error, whole
  bool as_nobody = false;
};

// The answers of a whole figure with one data file, the document `name`.
std::string figure_with(const std::string& name, const std::string& data_file) {
  return figure_answers(name) + series_answers(data_file) + "\n";
}

TEST(RunTimeErrorTest, TheLineOnStandardErrorNamesWhatFailedAndWhy) {
  const std::string input = "datenbild: Konsole (Standardeingabe): ";
  std::string equal_limits = figure_with("bild.tex", "mess.dat");
  equal_limits.replace(equal_limits.find("\n0\n10\n"), 6, "\n5\n5\n");
  const ErrorCase cases[] = {
      {"a missing directory",
       {},
       case_answers("missing_directory"),
       3,
       "datenbild: fehlt/figur.tex: Suchweg nicht gefunden\n"},
      {"a directory as the document",
       {},
       figure_with(".", "mess.dat"),
       5,
       "datenbild: .: ist ein Verzeichnis\n"},
      {"a full device",
       {},
       figure_with("/dev/full", "mess.dat"),
       101,
       "datenbild: /dev/full: Datenträger voll\n"},
      {"a data file that cannot be read",
       {},
       figure_with("bild.tex", "geheim.dat"),
       5,
       "datenbild: geheim.dat: Zugriff verweigert\n",
       true},
      {"the record on a full device",
       {"--record", "/dev/full"},
       case_answers("typical"),
       101,
       "datenbild: --record /dev/full: Datenträger voll\n"},
      {"the answers run out",
       {},
       case_answers("answers_run_out"),
       100,
       input + "Ende der Eingabe\n"},
      {"a decimal comma", {}, case_answers("decimal_comma"), 106, input + "„1,5“ ist keine Zahl\n"},
      {"letters for a whole number",
       {},
       "bild.tex\n0\n10\nn\n2\n0.5\nzwei\n",
       106,
       input + "„zwei“ ist keine Zahl\n"},
      {"a whole number out of range",
       {},
       "bild.tex\n0\n10\nn\n2\n0.5\n99999999999\n",
       106,
       input + "„99999999999“ ist zu groß (höchstens 2147483647)\n"},
      {"a real beyond the 6-byte form",
       {},
       case_answers("real_too_large"),
       205,
       input + "„1e39“ ist zu groß (Betrag höchstens 1.7e38)\n"},
      {"equal limits of the x axis",
       {},
       equal_limits,
       200,
       "datenbild: x-Achse: Minimum gleich Maximum (Division durch null)\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    fs::permissions(scratch.path, fs::perms::all);  // nobody may work here
    write_file(scratch.path / "mess.dat", kMessDat);
    write_file(scratch.path / "geheim.dat", kMessDat);
    fs::permissions(scratch.path / "geheim.dat", fs::perms::none);
    ArgumentsRun run;
    run.arguments = c.arguments;
    run.answers = c.answers;
    run.as_nobody = c.as_nobody;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors, c.errors);
    // The report stays the last line of standard output.
    char report[64];
    std::snprintf(report, sizeof report, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$",
                  c.status);
    EXPECT_TRUE(std::regex_search(result.output, std::regex(report))) << result.output;
  }
}

// Without one of its standard streams the program gets /dev/null there, so
// that nothing it opens takes the stream's number: a closed input ends with
// 100 at the first question, a closed output with 101 at the first write.
TEST(RunTimeErrorTest, AClosedStandardStreamEndsTheRunAsAFailedReadOrWrite) {
  const std::string answers = figure_with("bild.tex", "mess.dat");
  {
    ScratchDirectory scratch;
    ArgumentsRun run;
    run.answers = answers;
    run.closed_stream = STDIN_FILENO;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 100);
    EXPECT_TRUE(ends_with(result.output,
                          "PiCTeX-Datei                     : Runtime error 100 at 0001:0020.\r\n"))
        << result.output;
    EXPECT_EQ(result.errors, "datenbild: Konsole (Standardeingabe): Ende der Eingabe\n");
    EXPECT_TRUE(files_in(scratch.path).empty());
  }
  {
    ScratchDirectory scratch;
    write_file(scratch.path / "mess.dat", kMessDat);
    ArgumentsRun run;
    run.answers = answers;
    run.closed_stream = STDOUT_FILENO;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 101);
    EXPECT_EQ(result.errors,
              "datenbild: Konsole (Standardausgabe): nicht zum Schreiben geöffnet\n");
    // The banner could not be shown: the run ended before the name was read.
    EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"mess.dat"});
  }
}

}  // namespace
}  // namespace datenbild_tests
