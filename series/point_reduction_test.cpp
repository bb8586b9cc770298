// series/point_reduction_test.cpp
#include "series/point_reduction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numeric/text_forms.h"
#include "platform/terminal/console.h"
#include "test_support/print_grid.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// A step as text: "p x y" or "r x y y_end", 3 decimals.
std::string text_of(const LineStep& step) {
  std::string text = step.kind == LineStep::Kind::point ? "p " : "r ";
  text += format_real(step.x, 1, 3) + " " + format_real(step.y, 1, 3);
  if (step.kind == LineStep::Kind::rule) text += " " + format_real(step.y_end, 1, 3);
  return text;
}

struct Point {
  Real x;
  Real y;
};

// Every step of the line through `points`, in order.
std::vector<std::string> reduce_line(const std::vector<Point>& points, bool clipping = false,
                                     const PrintGrid& grid = datenbild_tests::small_print_grid()) {
  LineReduction line;
  line_reduction_start(line, grid, clipping);
  std::vector<std::string> steps;
  LineSteps out;
  for (const Point& point : points) {
    line_reduction_add(line, point.x, point.y, out);
    for (unsigned i = 0; i < out.count; ++i) steps.push_back(text_of(out.step[i]));
  }
  line_reduction_finish(line, out);
  for (unsigned i = 0; i < out.count; ++i) steps.push_back(text_of(out.step[i]));
  return steps;
}

using Steps = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::vector<Point> points;
  bool clipping;
  Steps steps;
};

const LineCase kLineCases[] = {
    {"many points in a column keep first, lowest, highest, last in their order",
     {{0.01L, 0.5L},
      {0.02L, 0.55L},
      {0.03L, 0.47L},
      {0.04L, 0.52L},
      {0.05L, 0.58L},
      {0.06L, 0.51L}},
     false,
     {"p 0.010 0.500", "p 0.030 0.470", "p 0.050 0.580", "p 0.060 0.510"}},
    {"the highest before the lowest",
     {{0.01L, 0.5L}, {0.02L, 0.6L}, {0.03L, 0.55L}, {0.04L, 0.49L}, {0.05L, 0.52L}},
     false,
     {"p 0.010 0.500", "p 0.020 0.600", "p 0.040 0.490", "p 0.050 0.520"}},
    {"a column of one point, and first as lowest",
     {{0.05L, 0.5L}, {0.15L, 0.45L}, {0.16L, 0.48L}, {0.17L, 0.46L}},
     false,
     {"p 0.050 0.500", "p 0.150 0.450", "p 0.160 0.480", "p 0.170 0.460"}},
    {"columns left empty between points",
     {{0.05L, 0.5L}, {0.06L, 0.52L}, {2.05L, 0.55L}, {7.0L, 0.54L}},
     false,
     {"p 0.050 0.500", "p 0.060 0.520", "p 2.050 0.550", "p 7.000 0.540"}},
    {"a tall column becomes a rule in its middle; the line takes up at its last point",
     {{0.01L, 0.5L}, {0.11L, 0.5L}, {0.12L, 1.5L}, {0.13L, 0.2L}, {0.14L, 0.6L}, {0.25L, 0.62L}},
     false,
     {"p 0.010 0.500", "r 0.150 0.200 1.500", "p 0.140 0.600", "p 0.250 0.620"}},
    {"the step from the column before makes a column tall",
     {{0.05L, 0.5L}, {0.15L, 2.5L}, {0.25L, 2.52L}},
     false,
     {"p 0.050 0.500", "r 0.150 0.500 2.500", "p 0.150 2.500", "p 0.250 2.520"}},
    {"a step from a column farther away stays a line",
     {{0.05L, 0.5L}, {0.35L, 2.5L}, {0.45L, 2.52L}},
     false,
     {"p 0.050 0.500", "p 0.350 2.500", "p 0.450 2.520"}},
    {"a tall column farther away: a line to its first point, then the rule",
     {{0.05L, 0.5L}, {0.31L, 3}, {0.32L, 0.2L}, {0.45L, 0.5L}},
     false,
     {"p 0.050 0.500", "p 0.310 3.000", "r 0.350 0.200 3.000", "r 0.450 0.200 0.500"}},
    {"after a rule, a column farther away takes up the line at the rule's last point",
     {{0.05L, 0}, {0.15L, 3}, {0.55L, 3.01L}},
     false,
     {"p 0.050 0.000", "r 0.150 0.000 3.000", "p 0.150 3.000", "p 0.550 3.010"}},
    {"rules one after the other",
     {{0.05L, 0}, {0.15L, 3}, {0.25L, 0}},
     false,
     {"p 0.050 0.000", "r 0.150 0.000 3.000", "r 0.250 0.000 3.000"}},
    {"clipping cuts a rule to the plot area",
     {{0.05L, 5}, {0.15L, 12}, {0.16L, -3}},
     true,
     {"p 0.050 5.000", "r 0.150 0.000 10.000"}},
    {"clipping drops a rule beyond the plot area; the line takes up at its last point",
     {{0.05L, 11}, {0.15L, 13}, {0.25L, 13.01L}},
     true,
     {"p 0.050 11.000", "p 0.150 13.000", "p 0.250 13.010"}},
    {"without clipping a rule beyond the plot area stays",
     {{0.05L, 11}, {0.15L, 13}},
     false,
     {"p 0.050 11.000", "r 0.150 11.000 13.000"}},
    {"x going back gathers a column anew",
     {{0.05L, 0.5L}, {0.15L, 0.5L}, {0.06L, 0.52L}},
     false,
     {"p 0.050 0.500", "p 0.150 0.500", "p 0.060 0.520"}},
    {"no points, no steps", {}, false, {}},
};

TEST(PointReductionTest, LinesKeepWhatEachDeviceColumnShows) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(reduce_line(c.points, c.clipping), c.steps) << c.name;
  }
}

// A rising line of a million points over 10 mm at 254 dpi: 100 columns, each
// a rule or at most five points, however many points the file holds.
TEST(PointReductionTest, ALongLineShrinksToItsColumns) {
  LineReduction line;
  line_reduction_start(line, datenbild_tests::small_print_grid(), false);
  LineSteps out;
  uint64_t steps = 0;
  constexpr int kPoints = 1000000;
  for (int i = 0; i < kPoints; ++i) {
    const Real x = 10.0L * i / kPoints;
    line_reduction_add(line, x, (i % 7) * 0.01L, out);
    steps += out.count;
  }
  line_reduction_finish(line, out);
  steps += out.count;
  EXPECT_EQ(line.points_read, static_cast<uint64_t>(kPoints));
  EXPECT_LE(steps, 100u * 4);
  EXPECT_GE(steps, 100u);
}

// 1 mm a unit, 300 dpi; the y axis is the right one.
FigureSettings two_scales(bool logarithmic) {
  FigureSettings settings;
  settings.x = {.minimum = logarithmic ? 10.0L : 0.0L, .maximum = 1000, .logarithmic = logarithmic};
  settings.left_y = {.minimum = 0, .maximum = 50};
  settings.second_scale = true;
  settings.right_y = {
      .minimum = logarithmic ? 0.01L : -5.0L, .maximum = 100, .logarithmic = logarithmic};
  settings.width_mm = 120;
  settings.height_mm = 80;
  return settings;
}

TEST(PointReductionTest, TheGridIsThatOfTheScale) {
  FigureSettings settings = two_scales(false);
  const PlotScale scale{.x_unit = 0.12L, .left_y_unit = 1.6L, .right_y_unit = 80.0L / 105};
  const PrintGrid left = print_grid(300, settings, scale, Side::left);
  const PrintGrid right = print_grid(300, settings, scale, Side::right);
  EXPECT_EQ(left.y_unit_mm, 1.6L);
  EXPECT_EQ(right.y_unit_mm, 80.0L / 105);
  EXPECT_EQ(right.y_origin, -5);
  EXPECT_EQ(right.y_low, -5);
  EXPECT_EQ(right.y_high, 100);
  // 80 mm at 300 dpi: 945 rows and a bit.
  EXPECT_EQ(left.rows, 945);
  // A pixel is 25.4 / 300 mm: on the left scale 0.0529 units of y, on the
  // right 0.1111.
  EXPECT_EQ(device_row(left, 0.05L), 0);
  EXPECT_EQ(device_row(left, 0.06L), 1);
  EXPECT_EQ(device_row(right, -5 + 0.11L), 0);
  EXPECT_EQ(device_row(right, -5 + 0.12L), 1);
  EXPECT_EQ(device_row(right, -5.01L), -1);
  EXPECT_EQ(device_column(left, 0.7L), 0);
  EXPECT_EQ(device_column(left, 0.71L), 1);
  EXPECT_EQ(print_grid(0, settings, scale, Side::left).dpi, 0u);
}

TEST(PointReductionTest, LogarithmicAxesCountInDecades) {
  std::string screen;
  datenbild_tests::MemoryConsole console("", &screen);
  FigureSettings settings = two_scales(true);
  // 60 mm a decade of x (10 to 1000), 20 mm a decade of y (0.01 to 100).
  const PlotScale scale{.x_unit = 60, .left_y_unit = 1.6L, .right_y_unit = 20};
  const PrintGrid grid = print_grid(254, settings, scale, Side::right);
  EXPECT_NEAR(grid.x_origin, 1, 1e-15);
  EXPECT_NEAR(grid.y_origin, -2, 1e-15);
  EXPECT_NEAR(grid.x_high, 3, 1e-15);
  // lg 20 = 1.30103: 18.06 mm from the left edge, column 180.
  EXPECT_EQ(device_column(grid, 1.30103L), 180);
  EXPECT_EQ(device_row(grid, -2 + 0.0049L), 0);
  EXPECT_EQ(device_row(grid, -2 + 0.0051L), 1);

  // A limit <= 0 counts as 0, as lg gives it, and says nothing.
  settings.right_y.minimum = 0;
  EXPECT_EQ(print_grid(254, settings, scale, Side::right).y_origin, 0);
  console_flush();
  EXPECT_EQ(screen, "");
}

TEST(PointReductionTest, SymbolsKeepOnePerDeviceCell) {
  SymbolReduction symbols;
  symbol_reduction_start(symbols, datenbild_tests::small_print_grid());
  const struct {
    Real x, y;
    bool kept;
  } points[] = {
      {0.01L, 0.51L, true},    // column 0, row 5
      {0.02L, 0.55L, false},   // the same cell
      {0.03L, 0.61L, true},    // row 6
      {0.04L, 0.52L, false},   // row 5 again, in the same column
      {0.15L, 0.52L, true},    // column 1 starts afresh
      {0.16L, 12, true},       // beyond the picture
      {0.17L, 12.05L, false},  // the same cell beyond it
      {0.18L, 0.51L, false},   // row 5 of column 1 is still taken
      {0.19L, 13, true},       // another cell beyond the picture
      {0.195L, 12.01L, true},  // beyond the picture only the last cell counts
      {0.05L, 0.51L, true},    // back in column 0: gathered anew
  };
  for (const auto& p : points) {
    EXPECT_EQ(symbol_reduction_keep(symbols, p.x, p.y), p.kept) << p.x << " " << p.y;
  }
  EXPECT_EQ(symbols.points_read, 11u);
  EXPECT_EQ(symbols.points_written, 7u);
}

}  // namespace
}  // namespace datenbild
