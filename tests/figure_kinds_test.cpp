// tests/figure_kinds_test.cpp: every kind of figure the dialogue allows gives
// a complete document.
//
// Each axis linear or logarithmic, no second scale or a linear or logarithmic
// one, grids on and off; every figure gets one data file per scale, drawn with
// symbols and a polygon. The document must hold the whole frame, one
// coordinate system per scale, the axis lines of each call, a logarithmic
// tick part exactly where an axis is logarithmic, and both series.
#include <gtest/gtest.h>

#include <string>

#include "test_support/answers.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

enum class SecondScale { none, linear, logarithmic };

struct FigureKind {
  bool x_log;
  bool y_log;
  SecondScale second;
  bool x_grid;
  bool y_grid;

  std::string name() const {
    static const char* kSecond[] = {"no second scale", "second linear", "second log"};
    return std::string(x_log ? "log x, " : "linear x, ") + (y_log ? "log y, " : "linear y, ") +
           kSecond[static_cast<int>(second)] + (x_grid ? ", x grid" : "") +
           (y_grid ? ", y grid" : "");
  }
};

// The answers of one axis block; the limits keep the points of punkte.dat
// (x from 1 to 9, y from 2 to 50) inside every range.
AxisAnswers axis_answers(bool logarithmic, bool grid, const char* minimum, const char* maximum) {
  AxisAnswers axis;
  axis.minimum = minimum;
  axis.maximum = maximum;
  axis.logarithmic = logarithmic;
  axis.step = "2";
  axis.sub_step = "0.5";
  axis.decimals = "1";
  axis.grid = grid;
  return axis;
}

// One data file with symbols and a polygon, then the empty name that ends
// the series.
std::string series_answers() {
  SeriesAnswers series;
  series.file = "punkte.dat";
  series.symbol_text = "$\\bullet$";
  return series_block(series) + series_end();
}

std::string answers_for(const FigureKind& kind) {
  FigureAnswers figure;
  figure.x = axis_answers(kind.x_log, kind.x_grid, "1", "10");
  figure.left_y = axis_answers(kind.y_log, kind.y_grid, "1", "100");
  figure.second_scale = kind.second != SecondScale::none;
  figure.right_y = axis_answers(kind.second == SecondScale::logarithmic, kind.y_grid, "1", "1000");
  figure.label_bottom = "unten";
  figure.label_top = "oben";
  figure.label_right = "rechts";
  figure.label_left = "links";
  figure.caption = "Bild";
  figure.heading = "Kopf";
  figure.latex_label = "fig:bild";
  figure.language = "g";
  figure.save_file_name = "bild.sav";
  figure.save_comment = "Kommentar";
  std::string answers = figure_block("bild.tex", figure) + series_answers();
  if (figure.second_scale) answers += series_answers();
  return answers;
}

// Every line of the document ends with CR LF, and no CR or LF stands alone.
bool has_only_crlf_line_ends(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return ends_with(text, "\r\n");
}

TEST(FigureKindsTest, EveryKindOfFigureGivesACompleteDocument) {
  const std::string points = "Messreihe\r\nBEGIN\r\n1 2\r\n3 5\r\n5 20\r\n9 50\r\n";
  for (bool x_log : {false, true}) {
    for (bool y_log : {false, true}) {
      for (SecondScale second :
           {SecondScale::none, SecondScale::linear, SecondScale::logarithmic}) {
        for (bool x_grid : {false, true}) {
          for (bool y_grid : {false, true}) {
            const FigureKind kind{x_log, y_log, second, x_grid, y_grid};
            SCOPED_TRACE(kind.name());
            ScratchDirectory scratch;
            write_file(scratch.path / "punkte.dat", points);
            const ProgramRun run = run_datenbild(scratch.path, answers_for(kind));
            ASSERT_EQ(run.status, 0) << run.output;
            const std::string document = read_file(scratch.path / "bild.tex");

            const bool two = second != SecondScale::none;
            EXPECT_TRUE(starts_with(document, "\\begin{figure}[htb]\r\n\\originalTeX\r\n"));
            EXPECT_TRUE(
                ends_with(document, "\\caption{Bild \\label{fig:bild}}\r\n\\end{figure}\r\n"));
            EXPECT_TRUE(has_only_crlf_line_ends(document));
            EXPECT_EQ(count_of(document, "\\setcoordinatesystem units <"), two ? 2u : 1u);
            EXPECT_EQ(count_of(document, "\\setplotarea x from "), two ? 2u : 1u);
            EXPECT_EQ(count_of(document, "\\axis "), 4u);
            EXPECT_EQ(count_of(document, "\\axis right   "), 1u);

            // A logarithmic tick part for the bottom and top lines of a
            // logarithmic x axis, for the left and the right line of a
            // logarithmic y axis.
            size_t logged = (x_log ? 2 : 0) + (y_log ? (two ? 1 : 2) : 0);
            if (second == SecondScale::logarithmic) ++logged;
            EXPECT_EQ(count_of(document, " ticks logged  \r\n"), logged);
            // The grid shows on the numbered lines only.
            const size_t grids = (x_grid ? 1 : 0) + (y_grid ? (two ? 2 : 1) : 0);
            EXPECT_EQ(count_of(document, "andacross "), grids);

            EXPECT_EQ(count_of(document, "%Datei punkte.dat (Symbole)\r\n"), two ? 2u : 1u);
            EXPECT_EQ(count_of(document, "%Datei punkte.dat (Linie)\r\n"), two ? 2u : 1u);
            EXPECT_EQ(count_of(document, "\\setlinear\r\n\\plot \r\n"), two ? 2u : 1u);
            // Four points under \multiput and four under \plot per series.
            EXPECT_EQ(count_of(document, " %\r\n"), (two ? 2u : 1u) * (1 + 8));
            EXPECT_EQ(count_of(run.output, "Argumentfehler"), 0u);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace datenbild_tests
