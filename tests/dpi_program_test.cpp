// tests/dpi_program_test.cpp: the built program with --dpi, against the same
// run without it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/figure_run.h"
#include "test_support/files.h"

namespace datenbild_tests {
namespace {

// One run in a fresh folder that holds `data` as mess.dat.
FigureRun run_figure(const std::vector<std::string>& arguments, const std::string& data,
                     const FigureAnswers& figure, const SeriesAnswers& series) {
  return datenbild_tests::run_figure({{"mess.dat", data}}, arguments, figure, {series});
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The point lines ("  x y %") of the document, in order.
std::vector<std::string> point_lines(const std::string& document) {
  std::vector<std::string> points;
  for (const std::string& line : lines_of(document)) {
    if (line.starts_with("  ") && line.ends_with(" %\r")) points.push_back(line);
  }
  return points;
}

size_t count_starting(const std::string& document, const std::string& start) {
  size_t count = 0;
  for (const std::string& line : lines_of(document)) count += line.starts_with(start);
  return count;
}

// 1000 points from x = 0 to 1 in steps of 0.001, y near 50: on 120 mm for x
// from 0 to 10 a print at 254 dpi has columns 0.1 mm = 1/120 unit wide, so
// the points fill 120 columns.
std::string slow_data() {
  std::string data = "Probe 7\r\nBEGIN\r\n";
  for (int i = 0; i < 1000; ++i) {
    data += std::to_string(i / 1000.0) + " " + std::to_string(50 + (i % 3) * 0.01) + "\r\n";
  }
  return data;
}

TEST(DpiProgramTest, KeepsWhatThePrintShowsAndShowsEveryPoint) {
  const FigureAnswers figure;
  const SeriesAnswers series{.file = "mess.dat", .symbols = true, .line = true};
  const FigureRun full = run_figure({}, slow_data(), figure, series);
  const FigureRun reduced = run_figure({"--dpi", "254"}, slow_data(), figure, series);
  ASSERT_EQ(full.result.status, 0);
  ASSERT_EQ(reduced.result.status, 0);
  EXPECT_EQ(reduced.result.errors, "");
  // The console shows every point, as without --dpi.
  EXPECT_EQ(reduced.result.output, full.result.output);

  // Every point written is one of the full series, as the full series
  // writes it, and in the same order within each section.
  const std::vector<std::string> all = point_lines(full.document);
  const std::vector<std::string> kept = point_lines(reduced.document);
  ASSERT_EQ(all.size(), 2000u);
  const std::set<std::string> known(all.begin(), all.end());
  for (const std::string& line : kept) EXPECT_TRUE(known.count(line)) << line;
  // One symbol a cell (y stays in one row), at most four points a column.
  const std::string symbols_count = "% 1000 Punkte in der Datei, ";
  ASSERT_EQ(count_starting(reduced.document, symbols_count), 2u);
  size_t symbol_lines = 0;
  size_t line_lines = 0;
  bool in_line = false;
  for (const std::string& line : lines_of(reduced.document)) {
    if (line.starts_with("%Datei mess.dat (Linie)")) in_line = true;
    if (line.starts_with("  ") && line.ends_with(" %\r")) ++(in_line ? line_lines : symbol_lines);
  }
  EXPECT_GE(symbol_lines, 120u);
  EXPECT_LE(symbol_lines, 122u);
  EXPECT_GE(line_lines, 120u);
  EXPECT_LE(line_lines, 4u * 122);
  EXPECT_NE(reduced.document.find("% 1000 Punkte in der Datei, " + std::to_string(symbol_lines) +
                                  " gezeichnet (--dpi 254)\r\n"),
            std::string::npos);
  EXPECT_NE(reduced.document.find("% 1000 Punkte in der Datei, " + std::to_string(line_lines) +
                                  " gezeichnet und 0 Striche (--dpi 254)\r\n"),
            std::string::npos);
  // The header comments as always, in both sections.
  EXPECT_EQ(count_starting(reduced.document, "%% Probe 7"), 2u);
  EXPECT_EQ(count_starting(full.document, "%% Probe 7"), 2u);
}

// y jumping between 10 and 90 every point: every column is as tall as the
// plot, one rule each, cut to the plot area with clipping (and reaching half
// its width beyond, as a line of its width would).
TEST(DpiProgramTest, TallColumnsBecomeRulesCutByClipping) {
  std::string data = "BEGIN\r\n";
  for (int i = 0; i < 2000; ++i) {
    data += std::to_string(i / 1000.0) + (i % 2 ? " 150" : " -20") + "\r\n";
  }
  const FigureAnswers figure;
  const SeriesAnswers series{.file = "mess.dat", .symbols = false, .line = true, .clipping = true};
  const FigureRun reduced = run_figure({"--dpi=254"}, data, figure, series);
  ASSERT_EQ(reduced.result.status, 0);
  const size_t rules = count_starting(reduced.document, "\\putrule from ");
  EXPECT_GE(rules, 239u);
  EXPECT_LE(rules, 241u);
  for (const std::string& line : lines_of(reduced.document)) {
    if (!line.starts_with("\\putrule from ")) continue;
    std::istringstream in(line.substr(14));
    long double x = 0, y = 0, x_end = 0, y_end = 0;
    std::string to;
    in >> x >> y >> to >> x_end >> y_end;
    EXPECT_EQ(to, "to");
    EXPECT_EQ(x, x_end);
    // Cut to the plot area, then half the rule's width (0.44782 pt at 254
    // dpi) beyond it: 0.15739 mm on the y unit of 0.8 mm.
    EXPECT_NEAR(y, -0.196738L, 1e-6L) << line;
    EXPECT_NEAR(y_end, 100.196738L, 1e-6L) << line;
  }
  EXPECT_EQ(count_starting(reduced.document, "\\inboundscheckon"), 1u);
  EXPECT_EQ(count_starting(reduced.document, "\\inboundscheckoff"), 1u);
  EXPECT_EQ(count_starting(reduced.document, "\\linethickness=0.4pt"), 1u);
  EXPECT_NE(reduced.document.find("% 2000 Punkte in der Datei, 0 gezeichnet und " +
                                  std::to_string(rules) + " Striche (--dpi 254)\r\n"),
            std::string::npos);

  // Without clipping the rules reach the points outside the plot, and half
  // their width beyond.
  SeriesAnswers unclipped = series;
  unclipped.clipping = false;
  const FigureRun wide = run_figure({"--dpi", "254"}, data, figure, unclipped);
  EXPECT_NE(wide.document.find("-20.196738 to "), std::string::npos);
  EXPECT_NE(wide.document.find(" 150.196738\r\n"), std::string::npos);
}

TEST(DpiProgramTest, BadResolutionsAreRefusedBeforeTheDialogue) {
  for (const char* dpi : {"0", "49", "4801", "600.5", "x"}) {
    ScratchDirectory scratch;
    ArgumentsRun run;
    run.arguments = {"--dpi", dpi};
    run.answers = figure_block("bild.tex") + series_end();
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 2) << dpi;
    EXPECT_EQ(result.output, "") << dpi;
    EXPECT_EQ(result.errors, "datenbild: --dpi braucht eine ganze Zahl von 50 bis 4800, nicht \"" +
                                 std::string(dpi) + "\" (Hilfe: datenbild --help)\n");
    EXPECT_TRUE(files_in(scratch.path).empty()) << dpi;
  }
}

}  // namespace
}  // namespace datenbild_tests
