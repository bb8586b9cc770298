// pictex/reduced_output_test.cpp
#include "pictex/reduced_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "test_support/print_grid.h"

namespace datenbild {
namespace {

// Runs points through the reducer into a text stream held in memory and compares the whole text,
// CR LF ends and count line included. The shared test grid has 254 dpi and columns 0.1 units wide,
// so 0.11 and 0.12 lie in column 1, whose middle is 0.15. One helper gives the text written
// without load counting; the other reads text back and counts dots and rules anew, a second figure
// to hold against the counts kept while writing.
struct Point {
  Real x;
  Real y;
};

std::string write_line(const std::vector<Point>& points, bool quadratic) {
  std::string text;
  auto document = std::make_unique<TextStream>();
  stream_attach_memory(*document, &text);
  ReducedLine line;
  reduced_line_start(line, datenbild_tests::small_print_grid(), quadratic, false);
  for (const Point& point : points) reduced_line_point(line, point.x, point.y, *document);
  reduced_line_finish(line, *document);
  stream_flush(*document);
  return text;
}

// What PiCTeX draws for `text` as written: every \plot a line of its own,
// every \putrule a rule, 1 mm a unit.
PictexLoad load_of_text(const std::string& text, bool quadratic) {
  PictexLoad load;
  PictexLine line;
  size_t start = 0;
  while (start < text.size()) {
    // Relies on a CR LF after each row, the last one included, as the writer leaves it.
    const size_t end = text.find("\r\n", start);
    const std::string row = text.substr(start, end - start);
    start = end + 2;
    if (row == "\\plot ") {
      // A fresh line for each piece, so that no dots are counted across the gap between two
      // pieces.
      line = pictex_line_start(quadratic, nullptr);
    } else if (row.rfind("\\putrule", 0) == 0) {
      ++load.rules;
    } else if (!row.empty() && row.back() == '%' && row[0] != '%') {
      // Point rows end in %, closing points too; "/", \linethickness and the count line do not.
      double x = 0, y = 0;
      if (std::sscanf(row.c_str(), "%lf %lf", &x, &y) == 2) pictex_line_point(line, x, y, load);
    }
  }
  return load;
}

TEST(ReducedOutputTest, WhatPiCTeXDrawsIsCountedAsTheLinesAreWritten) {
  const std::vector<Point> points = {{0.01L, 0.5L},  {0.02L, 0.52L}, {0.11L, 3}, {0.12L, 0.4L},
                                     {0.25L, 0.41L}, {0.31L, 2},     {0.33L, 1}, {0.45L, 1.5L}};
  for (const bool quadratic : {false, true}) {
    SCOPED_TRACE(quadratic ? "quadratic" : "polygon");
    std::string text;
    auto document = std::make_unique<TextStream>();
    stream_attach_memory(*document, &text);
    ReducedLine line;
    reduced_line_start(line, datenbild_tests::small_print_grid(), quadratic, false);
    PictexLoad load;
    // Set after reduced_line_start, which clears it; 1 mm a unit matches load_of_text, which takes
    // coordinates as millimetres.
    line.pictex_load = &load;
    line.picture.x_unit_mm = 1;
    line.picture.y_unit_mm = 1;
    for (const Point& point : points) reduced_line_point(line, point.x, point.y, *document);
    reduced_line_finish(line, *document);
    stream_flush(*document);
    // The same text as without counting, and the count of that text.
    EXPECT_EQ(text, write_line(points, quadratic));
    const PictexLoad written = load_of_text(text, quadratic);
    // The checks against zero keep two counts of nothing from passing as equal.
    EXPECT_GT(load.rules, 0u);
    EXPECT_EQ(load.rules, written.rules);
    EXPECT_GT(load.dots, 0u);
    EXPECT_EQ(load.dots, written.dots);
  }
}

// (0.11, 3) remains only as the rule's top, so 4 of 5 points are drawn; (0.12, 0.4) is both the
// rule's foot and the start of the second piece.
TEST(ReducedOutputTest, ALineIsWrittenAsPiecesBetweenRules) {
  // Column 0: two points; column 1 tall (a rule, 0.61111 pt + 72.27 / 254 pt
  // wide); column 2 one point, with the last point of column 1 it makes a
  // piece of two.
  EXPECT_EQ(
      write_line({{0.01L, 0.5L}, {0.02L, 0.52L}, {0.11L, 3}, {0.12L, 0.4L}, {0.25L, 0.41L}}, false),
      "\\plot \r\n"
      "  0.010000 0.500000 %\r\n"
      "  0.020000 0.520000 %\r\n"
      "/\r\n"
      "\\linethickness=0.89564pt\r\n"
      "\\putrule from 0.150000 0.400000 to 0.150000 3.000000\r\n"
      "\\plot \r\n"
      "  0.120000 0.400000 %\r\n"
      "  0.250000 0.410000 %\r\n"
      "/\r\n"
      "\\linethickness=0.4pt\r\n"
      "% 5 Punkte in der Datei, 4 gezeichnet und 1 Striche (--dpi 254)\r\n");
}

// (0.05, 0) is still waiting when the first rule closes the piece, so it is dropped and not
// counted as drawn. \linethickness is set once for both rules.
TEST(ReducedOutputTest, APieceOfOnePointIsLeftOut) {
  // One point, then two rules: no \plot at all.
  EXPECT_EQ(write_line({{0.05L, 0}, {0.15L, 3}, {0.25L, 0}}, false),
            "\\linethickness=0.89564pt\r\n"
            "\\putrule from 0.150000 0.000000 to 0.150000 3.000000\r\n"
            "\\putrule from 0.250000 0.000000 to 0.250000 3.000000\r\n"
            "\\linethickness=0.4pt\r\n"
            "% 3 Punkte in der Datei, 0 gezeichnet und 2 Striche (--dpi 254)\r\n");
  // Zero is an even count, yet an empty quadratic line gets no closing point, and without a rule
  // there is no \linethickness line.
  EXPECT_EQ(write_line({}, true),
            "% 0 Punkte in der Datei, 0 gezeichnet und 0 Striche (--dpi 254)\r\n");
}

// The first piece has two points and gets a closing one: 0.02 * 1.00001 = 0.0200002 is written as
// 0.020000, 0.52 * 1.00001 = 0.5200052 as 0.520005. The second has three and gets none. The count
// is 2 + 3 = 5, without the closing point.
TEST(ReducedOutputTest, AQuadraticPieceGetsAnOddCount) {
  EXPECT_EQ(write_line({{0.01L, 0.5L},
                        {0.02L, 0.52L},
                        {0.11L, 3},
                        {0.12L, 0.4L},
                        {0.25L, 0.41L},
                        {0.35L, 0.42L}},
                       true),
            "\\plot \r\n"
            "  0.010000 0.500000 %\r\n"
            "  0.020000 0.520000 %\r\n"
            "0.020000 0.520005 %\r\n"
            "/\r\n"
            "\\linethickness=0.89564pt\r\n"
            "\\putrule from 0.150000 0.400000 to 0.150000 3.000000\r\n"
            "\\plot \r\n"
            "  0.120000 0.400000 %\r\n"
            "  0.250000 0.410000 %\r\n"
            "  0.350000 0.420000 %\r\n"
            "/\r\n"
            "\\linethickness=0.4pt\r\n"
            "% 6 Punkte in der Datei, 5 gezeichnet und 1 Striche (--dpi 254)\r\n");
}

// The two points lie so close together that the grid keeps one symbol for both: 2 read, 1 drawn.
TEST(ReducedOutputTest, SymbolsCountWhatWasDrawn) {
  SymbolReduction symbols;
  symbol_reduction_start(symbols, datenbild_tests::small_print_grid());
  symbol_reduction_keep(symbols, 0.01L, 0.51L);
  symbol_reduction_keep(symbols, 0.02L, 0.52L);
  std::string text;
  auto document = std::make_unique<TextStream>();
  stream_attach_memory(*document, &text);
  write_reduced_symbols_count(symbols, *document);
  stream_flush(*document);
  EXPECT_EQ(text, "% 2 Punkte in der Datei, 1 gezeichnet (--dpi 254)\r\n");
}

}  // namespace
}  // namespace datenbild
