// tests/pictex_load_program_test.cpp: the warning of the built program when
// a figure is more than latex or pdflatex can hold, and where it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/random.h"

namespace datenbild_tests {
namespace {

// A noisy trace over the default figure (x 0 to 10, y 0 to 100 on 120 x
// 80 mm): a slow sine of amplitude 30 with noise of +-3 in y, `points`
// points evenly spaced in x.
std::string noisy_trace(int points) {
  TestRandom random{20261220};
  std::string text = "Spur\nBEGIN\n";
  char line[64];
  for (int i = 0; i < points; ++i) {
    const double x = 10.0 * i / (points - 1);
    const double noise = static_cast<double>(random.next() % 6001) / 1000.0 - 3.0;
    std::snprintf(line, sizeof line, "%.6f %.6f\n", x, 50 + 30 * std::sin(x) + noise);
    text += line;
  }
  return text;
}

// `count` points inside the default figure, for symbols.
std::string symbol_points(int count) {
  std::string text = "BEGIN\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i % 10) + " 50\n";
  return text;
}

// The answers of a figure (the default one unless given) with the trace
// spur.dat as its one polygon.
std::string trace_answers(const FigureAnswers& figure = {}) {
  return figure_block("bild.tex", figure) + series_block(polygon_series("spur.dat")) + series_end();
}

// The program's standard output and standard error in one stream, in the
// order written, run in `directory` on `answers`.
std::string combined_output(const fs::path& directory, const std::string& answers) {
  write_file(directory / "answers.in", answers);
  const std::string command =
      "cd '" + directory.string() + "' && '" DATENBILD_BINARY "' <answers.in >combined.out 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return read_file(directory / "combined.out");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool starts_with(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PictexLoadProgramTest, AThirtyThousandPointPolygonWarnsAndNamesPdflatex) {
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(30000));
  const std::string answers = trace_answers();
  ArgumentsRun run;
  run.answers = answers;
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  ASSERT_EQ(result.status, 0);

  const std::vector<std::string> warnings = lines_of(result.errors);
  ASSERT_EQ(warnings.size(), 2u) << result.errors;
  EXPECT_TRUE(starts_with(warnings[0], "Warnung: nach spur.dat muss PiCTeX etwa ")) << warnings[0];
  EXPECT_TRUE(starts_with(warnings[1], "Warnung: PiCTeX muss etwa ")) << warnings[1];
  for (const std::string& warning : warnings) {
    EXPECT_TRUE(contains(warning, "zu viel für latex und pdflatex")) << warning;
    EXPECT_TRUE(contains(warning, "lualatex hat keine feste Grenze")) << warning;
    EXPECT_TRUE(contains(warning, "Abhilfe: --dpi 600, lualatex oder \\datenbildset{lines=pdf}."))
        << warning;
  }
  // Standard output and the document hold the figure alone, to its end.
  const std::string document = read_file(scratch.path / "bild.tex");
  for (const std::string* text : {&result.output, &document}) {
    EXPECT_FALSE(contains(*text, "Warnung"));
    EXPECT_TRUE(text->ends_with("\\end{figure}\r\n"));
  }
}

TEST(PictexLoadProgramTest, AThousandPointsAndTheExampleLeaveStandardErrorEmpty) {
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(1000));
  ArgumentsRun run;
  run.answers = figure_block("bild.tex") + series_block(polygon_series("spur.dat")) +
                series_block(symbols_series("spur.dat")) + series_end();
  ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");

  ScratchDirectory example;
  copy_case_files("typical", example.path);
  run.answers = case_answers("typical");
  result = run_with_arguments(example.path, run);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
}

TEST(PictexLoadProgramTest, WithDpiTheCountIsThatOfTheReducedSeries) {
  // 10^5 noisy points: far too much in full, a few thousand points and
  // rules at 600 dpi.
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(100000));
  ArgumentsRun run;
  run.answers = trace_answers();
  const ArgumentsResult full = run_with_arguments(scratch.path, run);
  EXPECT_EQ(full.status, 0);
  EXPECT_TRUE(contains(full.errors, "zu viel für latex und pdflatex")) << full.errors;
  run.arguments = {"--dpi", "600"};
  const ArgumentsResult reduced = run_with_arguments(scratch.path, run);
  EXPECT_EQ(reduced.status, 0);
  EXPECT_EQ(reduced.errors, "");
  EXPECT_TRUE(contains(read_file(scratch.path / "bild.tex"), "\\putrule"));
}

TEST(PictexLoadProgramTest, TheWarningsStandBehindTheFileAndBehindTheFiguresLastLine) {
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(30000));
  const std::string output = combined_output(scratch.path, trace_answers());
  const size_t after_file = output.find("Warnung: nach spur.dat");
  const size_t at_end = output.find("Warnung: PiCTeX muss");
  ASSERT_NE(after_file, std::string::npos) << output.substr(output.size() - 2000);
  ASSERT_NE(at_end, std::string::npos);
  // The first right behind the file's last point (its echo " 10.0000 ..."),
  // before the next question.
  const std::vector<std::string> before = lines_of(output.substr(0, after_file));
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(starts_with(before.back(), " 10.0000 ")) << before.back();
  const size_t next_question = output.find("Ende durch leere Eingabe !!", after_file);
  EXPECT_LT(next_question, at_end);
  // The second after the last line of the figure, and nothing behind it.
  EXPECT_LT(output.rfind("\\end{figure}\r\n"), at_end);
  EXPECT_TRUE(output.ends_with(output.substr(at_end)));
  EXPECT_EQ(lines_of(output.substr(at_end)).size(), 1u);
}

TEST(PictexLoadProgramTest, AFileWarnsWhenItTakesTheFigureBeyondOneMoreEngine) {
  // Symbols count exactly: latex holds about 41,000, pdflatex 62,000.
  ScratchDirectory scratch;
  const struct {
    const char* name;
    int count;
  } files[] = {{"a.dat", 1000}, {"b.dat", 44000}, {"c.dat", 20000}, {"d.dat", 100}};
  std::string answers = figure_block("bild.tex");
  for (const auto& file : files) {
    write_file(scratch.path / file.name, symbol_points(file.count));
    answers += series_block(symbols_series(file.name));
  }
  ArgumentsRun run;
  run.answers = answers + series_end();
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  ASSERT_EQ(result.status, 0);
  const std::vector<std::string> warnings = lines_of(result.errors);
  ASSERT_EQ(warnings.size(), 3u) << result.errors;
  EXPECT_TRUE(starts_with(warnings[0],
                          "Warnung: nach b.dat muss PiCTeX etwa 0 Linienpunkte, "
                          "45000 Symbole und "))
      << warnings[0];
  EXPECT_TRUE(contains(warnings[0], "zu viel für latex (latex ")) << warnings[0];
  EXPECT_TRUE(contains(warnings[0], "Abhilfe: --dpi 600, pdflatex oder lualatex.")) << warnings[0];
  EXPECT_TRUE(starts_with(warnings[1],
                          "Warnung: nach c.dat muss PiCTeX etwa 0 Linienpunkte, "
                          "65000 Symbole und "))
      << warnings[1];
  EXPECT_TRUE(contains(warnings[1], "zu viel für latex und pdflatex")) << warnings[1];
  EXPECT_TRUE(starts_with(warnings[2], "Warnung: PiCTeX muss etwa 0 Linienpunkte, 65100 Symbole"))
      << warnings[2];
}

// The default figure with the left y axis's short ticks `sub_step` apart.
FigureAnswers figure_with_sub_step(const std::string& sub_step) {
  FigureAnswers figure;
  figure.left_y.sub_step = sub_step;
  return figure;
}

TEST(PictexLoadProgramTest, TicksAloneTooMuchForLatexAreToldBeforeTheFirstFile) {
  // 0 to 100 by 0.014, left and right: some 14,300 marks, below the tick
  // check's 18,000 but beyond what latex holds.
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(100));
  const std::string output =
      combined_output(scratch.path, trace_answers(figure_with_sub_step("0.014")));
  const size_t first = output.find("Warnung: PiCTeX muss etwa ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, output.find("\\beginpicture"));
  const std::string warning = lines_of(output.substr(first)).front();
  EXPECT_TRUE(contains(warning, " Linienpunkte, 0 Symbole und 14")) << warning;
  EXPECT_TRUE(contains(warning, "zu viel für latex (")) << warning;
  EXPECT_FALSE(contains(output, "Warnung: nach"));
  // Once more at the end.
  EXPECT_LT(output.rfind("\\end{figure}\r\n"), output.rfind("Warnung: PiCTeX muss etwa "));
}

TEST(PictexLoadProgramTest, TheTickLimitWarningStandsAfterTheDialogueAndAgainAtTheEnd) {
  // Short ticks every 0.001 on 0 to 100: far beyond the tick check's count.
  ScratchDirectory scratch;
  write_file(scratch.path / "spur.dat", noisy_trace(100));
  const std::string output =
      combined_output(scratch.path, trace_answers(figure_with_sub_step("0.001")));
  const std::string warning_start = "Warnung: PiCTeX kann diese Abbildung nicht setzen";
  const size_t first = output.find(warning_start);
  const size_t last = output.rfind(warning_start);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(first, last);
  EXPECT_LT(first, output.find("\\beginpicture"));
  EXPECT_LT(output.rfind("\\end{figure}\r\n"), last);
  EXPECT_EQ(lines_of(output.substr(first)).front(), lines_of(output.substr(last)).front());
  // The tick check has said the figure is too large; the load does not say
  // it again.
  EXPECT_FALSE(contains(output, "Warnung: PiCTeX muss"));
  EXPECT_FALSE(contains(output, "Warnung: nach"));
}

}  // namespace
}  // namespace datenbild_tests
