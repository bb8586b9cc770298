// tests/program_test.cpp: whole runs of the program on answers files.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "platform/characters.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

using datenbild::character_count;

// One run to its successful end: `name` is the case directory that supplies both the answers and
// the expected.tex, and `document` is the file name given in those answers, looked up relative to
// the scratch directory.
struct DocumentCase {
  const char* name;
  const char* document;
};

const DocumentCase kDocumentCases[] = {
    {"typical", "figur.tex"},        // log y axis, series ended at once
    {"empty_texts", "leer.tex"},     // empty labels, caption, heading, comment
    {"one_data_file", "daten.tex"},  // linear axes, symbols and a quadratic line
    {"second_scale", "zwei.tex"},    // right scale with its own series loop
};

TEST(ProgramTest, WritesTheExpectedDocument) {
  for (const DocumentCase& c : kDocumentCases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    // The data files have to be in place before the run, since the program works inside this
    // directory and finds them by the bare names in the answers.
    copy_case_files(c.name, scratch.path);
    const ProgramRun run = run_datenbild(scratch.path, case_answers(c.name));
    EXPECT_EQ(run.status, 0) << run.output;
    // Both files are read in binary mode, so a changed line end fails the comparison just as
    // changed text does.
    EXPECT_EQ(read_file(scratch.path / c.document), read_file(case_path(c.name) / "expected.tex"));
    EXPECT_EQ(run.output.find("Runtime error"), std::string::npos);
  }
}

TEST(ProgramTest, ConsoleShowsBannerHeadAndSixTailLines) {
  const std::string title = "          Datei-Konverter Daten -->PiCTeX input ...  ";
  const std::string version = "                Version 1.0, 3.7.1991 ";
  const std::string prompt = "PiCTeX-Datei                     : ";

  ScratchDirectory scratch;
  const ProgramRun run = run_datenbild(scratch.path, case_answers("typical"));
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = split_lines(run.output);
  // Guards the fixed indices 0 to 7 below; a shorter output ends the test here instead of reading
  // past the vector.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], title);
  EXPECT_NE(lines[2].find("datenbild"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], version);
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], prompt + "figur.tex");  // the redirected console echoes the answer
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "X-Achse : Minimum = 0");
  // The widths of the banner and the first prompt, as the program wrote them.
  EXPECT_EQ(character_count(lines[1]), 53u);
  EXPECT_EQ(character_count(lines[3]), 38u);
  const std::string answer = "figur.tex";
  // Must hold before the subtraction below: without the echoed answer at the end of the line, the
  // remainder would not be the prompt, and a line shorter than the answer would wrap the unsigned
  // length.
  ASSERT_TRUE(ends_with(lines[5], answer)) << lines[5];
  EXPECT_EQ(character_count(std::string_view(lines[5]).substr(0, lines[5].size() - answer.size())),
            35u);

  EXPECT_NE(run.output.find("Messung 1\r\n"
                            "\\begin{figure}[htb]\r\n"
                            "\\originalTeX\r\n"
                            "\\[ %horizontal zentrierte Ausgabe an\r\n"
                            "\\beginpicture\r\n"
                            "\\setcoordinatesystem units <12.00000mm,26.66667mm> point at "),
            std::string::npos)
      << run.output;
  // The first two lines are the last data file question, answered with an empty line to end the
  // series; the six after them close the figure.
  const std::string tail =
      "Ende durch leere Eingabe !!\r\n"
      "Daten -Datei (TechPlot-Format!!) : \r\n"
      "\\endpicture\r\n"
      "\\]\r\n"
      "\\germanTeX\r\n"
      "\\selectlanguage{\\german}\r\n"
      "\\caption{Kennlinie \\label{fig:kl}}\r\n"
      "\\end{figure}\r\n";
  // Without this check a shorter output would make the unsigned difference wrap, and substr would
  // throw instead of reporting a failed expectation.
  ASSERT_GE(run.output.size(), tail.size());
  EXPECT_EQ(run.output.substr(run.output.size() - tail.size()), tail);
  // With a document file named, this line stays off the console; the run with an empty document
  // name below does find it on standard output.
  EXPECT_EQ(run.output.find("dontsavelinesandcurves"), std::string::npos);
  EXPECT_EQ(run.output.find("savelinesandcurves on"), std::string::npos);
  EXPECT_EQ(run.output.find("Nur Daten"), std::string::npos);
}

TEST(ProgramTest, SecondScaleNamesTheAxisBeforeEachSeries) {
  ScratchDirectory scratch;
  const ProgramRun run = run_datenbild(scratch.path, case_answers("second_scale"));
  ASSERT_EQ(run.status, 0);
  const std::string left = "%\\replot \"zwei.sav\"\r\n";  // not on the console
  EXPECT_EQ(run.output.find(left), std::string::npos);
  // The pattern runs on into the data file prompt, so it matches only when the notice stands
  // directly before the question it belongs to.
  const size_t left_notice = run.output.find(
      "\r\n\r\nNur Daten für die LINKE (!!) y- Achse jetzt !!!!\r\n"
      "Ende durch leere Eingabe !!\r\n");
  const size_t right_axes = run.output.find("\\setcoordinatesystem units <10.00000mm,50.00000mm>");
  const size_t right_notice = run.output.find(
      "\r\n\r\nNur Daten für die RECHTE (!!) y- Achse ab jetzt !!!!\r\n"
      "Ende durch leere Eingabe !!\r\n");
  // The positions must be known to be real before they are compared: npos is the largest size_t,
  // so a missing right notice would pass the "less than" check.
  ASSERT_NE(left_notice, std::string::npos) << run.output;
  ASSERT_NE(right_axes, std::string::npos) << run.output;
  ASSERT_NE(right_notice, std::string::npos) << run.output;
  // The left series are asked for before the right scale's coordinate system is set, and the right
  // series only after it.
  EXPECT_LT(left_notice, right_axes);
  EXPECT_LT(right_axes, right_notice);
  // One series file per scale was asked for, so each notice stands once.
  EXPECT_EQ(count_of(run.output, "LINKE"), 1u);
  EXPECT_EQ(count_of(run.output, "RECHTE"), 1u);
}

TEST(ProgramTest, ReplacesAnExistingDocument) {
  ScratchDirectory scratch;
  // The long filler makes leftovers visible: old bytes surviving behind the new text would break
  // the equality below.
  write_file(scratch.path / "figur.tex", std::string(20000, 'x') + "\r\nalter Inhalt\r\n");
  const ProgramRun run = run_datenbild(scratch.path, case_answers("typical"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(scratch.path / "figur.tex"),
            read_file(case_path("typical") / "expected.tex"));
}

TEST(ProgramTest, EmptyDocumentNameWritesTheDocumentToStandardOutput) {
  ScratchDirectory scratch;
  const ProgramRun run = run_datenbild(scratch.path, with_first_line(case_answers("typical"), ""));
  EXPECT_EQ(run.status, 0);
  // The runner keeps its input and output files beside the scratch directory, not in it, so an
  // empty listing means that the program created nothing.
  EXPECT_TRUE(files_in(scratch.path).empty());
  // Every line of the document stands on standard output, in order, among
  // the console's own lines.
  const std::vector<std::string> output = split_lines(run.output);
  // `at` only moves forward and steps past each match, so the document's lines must appear in
  // order, and a line occurring twice in the document needs two lines of output.
  size_t at = 0;
  for (const std::string& line : split_lines(read_file(case_path("typical") / "expected.tex"))) {
    while (at < output.size() && output[at] != line) ++at;
    ASSERT_LT(at, output.size()) << "missing: " << line;
    ++at;
  }
  // This is the document's wording; the console's own version of the line reads "%horizontal
  // zentrierte Ausgabe an".
  EXPECT_NE(run.output.find("\\[  %zentrierte Ausgabe an\r\n"), std::string::npos);
  EXPECT_NE(run.output.find("\\dontsavelinesandcurves\r\n"), std::string::npos);
}

TEST(ProgramTest, OnlyTheFirst79CharactersNameTheDocument) {
  const std::string name(100, 'd');
  ScratchDirectory scratch;
  const ProgramRun run =
      run_datenbild(scratch.path, with_first_line(case_answers("typical"), name));
  EXPECT_EQ(run.status, 0);
  // Comparing the whole listing also rules out a second file under the full name of 100
  // characters.
  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{name.substr(0, 79)});
  EXPECT_EQ(read_file(scratch.path / name.substr(0, 79)),
            read_file(case_path("typical") / "expected.tex"));
}

// A run that ends in a runtime error. `status` is checked twice, as the exit status and as the
// number in the report.
struct FailureCase {
  const char* name;
  int status;
  const char* document;  // created and left empty, or null when none is made
  // Whether the first x axis question was reached; false means that the run ended before it.
  bool dialogue_begun;
};

const FailureCase kFailureCases[] = {
    {"decimal_comma", 106, "komma.tex", true},   // 1,5 at a real prompt
    {"real_too_large", 205, "gross.tex", true},  // 1e39 beyond the 6-byte form
    {"missing_directory", 3, nullptr, false},    // document in a missing directory
    {"answers_run_out", 100, "kurz.tex", true},  // the input ends inside the dialogue
    {"zero_span", 200, "null.tex", true},        // x minimum equals x maximum
};

TEST(ProgramTest, FailuresEndWithTheRuntimeErrorReport) {
  for (const FailureCase& c : kFailureCases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    const ProgramRun run = run_datenbild(scratch.path, case_answers(c.name));
    // A run killed by a signal yields a negative status from the runner, so a crash cannot pass
    // for one of these codes.
    EXPECT_EQ(run.status, c.status);
    char report[64];
    // The number is padded to three digits, so status 3 is expected as "003". The address may be
    // any two groups of four hex digits, and the final $ requires the report to be the last thing
    // written.
    std::snprintf(report, sizeof report, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$",
                  c.status);
    EXPECT_TRUE(std::regex_search(run.output, std::regex(report))) << run.output;
    if (c.document != nullptr) {
      // No case files are copied in, so the document is the only file that may be there.
      EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{c.document});
      EXPECT_EQ(read_file(scratch.path / c.document), "");
    } else {
      EXPECT_TRUE(files_in(scratch.path).empty());
    }
    // Checks both directions: the question must appear when `dialogue_begun` is true and must be
    // absent when it is false.
    EXPECT_EQ(run.output.find("X-Achse : Minimum = ") != std::string::npos, c.dialogue_begun);
  }
}

}  // namespace
}  // namespace datenbild_tests
