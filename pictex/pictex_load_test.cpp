// pictex/pictex_load_test.cpp

#include "pictex/pictex_load.h"

#include <gtest/gtest.h>

#include "platform/terminal/console.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace datenbild {
namespace {

struct Point {
  double x;
  double y;
};

// 0.4 pt in millimetres: one dot spacing.
constexpr double kSpacingMm = 0.4 * 25.4 / 72.27;

uint64_t line_dots(bool quadratic, const std::vector<Point>& points,
                   const PictexArea* area = nullptr) {
  PictexLoad load;
  PictexLine line = pictex_line_start(quadratic, area);
  for (const Point& p : points) pictex_line_point(line, p.x, p.y, load);
  return load.dots;
}

// Points along y = 0 from 0 to `length` mm, `count` of them evenly spaced.
std::vector<Point> straight(double length, int count) {
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) points.push_back({length * i / (count - 1), 0});
  return points;
}

TEST(PictexLoadLine, PolygonSegmentsTakeTheirLengthInDotsAndTwoAtLeast) {
  // 10 mm are 71.13 spacings: 71 steps, 72 dots, both ends included.
  EXPECT_EQ(line_dots(false, straight(10, 2)), 72u);
  // Two segments draw their common point twice.
  EXPECT_EQ(line_dots(false, straight(20, 3)), 144u);
  // A segment shorter than the spacing still gets both of its ends, and a
  // point on the point before it too.
  EXPECT_EQ(line_dots(false, {{0, 0}, {0.01, 0.01}}), 2u);
  EXPECT_EQ(line_dots(false, {{3, 3}, {3, 3}}), 2u);
  // A noisy trace of 1000 points 0.01 mm apart: two dots a segment.
  std::vector<Point> noisy;
  for (int i = 0; i < 1000; ++i) noisy.push_back({i * 0.01, (i % 2) * 0.02});
  EXPECT_EQ(line_dots(false, noisy), 2u * 999);
  // floor(length / spacing) steps, one dot more: short segments too.
  const struct {
    double spacings;
    uint64_t dots;
  } lengths[] = {{0.5, 2}, {1.5, 2}, {2.5, 3}, {3.5, 4}, {9.5, 10}};
  for (const auto& length : lengths) {
    SCOPED_TRACE(length.spacings);
    EXPECT_EQ(line_dots(false, {{0, 0}, {0, length.spacings * kSpacingMm}}), length.dots);
  }
  // The direction does not matter.
  EXPECT_EQ(line_dots(false, {{10, 0}, {0, 0}}), 72u);
  EXPECT_EQ(line_dots(false, {{0, 0}, {6, 8}}), line_dots(false, {{0, 0}, {10, 0}}));
}

TEST(PictexLoadLine, NoLineWithoutASecondPoint) {
  EXPECT_EQ(line_dots(false, {}), 0u);
  EXPECT_EQ(line_dots(false, {{1, 2}}), 0u);
  EXPECT_EQ(line_dots(true, {{1, 2}}), 0u);
  // A quadratic line draws an arc only when its end has come.
  EXPECT_EQ(line_dots(true, {{0, 0}, {5, 0}}), 0u);
}

TEST(PictexLoadLine, QuadraticLinesPutTheirDotsAlongTheWholeCurve) {
  // On a straight line the parabolas are the line itself: ceil(71.13) dots
  // for 10 mm, and the way to the next dot runs on into the next arc, so 20
  // mm are ceil(142.27), not twice 72 as for the polygon.
  EXPECT_EQ(line_dots(true, straight(10, 3)), 72u);
  EXPECT_EQ(line_dots(true, straight(20, 5)), 143u);
  EXPECT_EQ(line_dots(false, straight(20, 5)), 144u);
  // Through (0,0), (5,5), (10,0) the parabola is 14.789 mm long, 105.2
  // spacings; the polygon through the same points is 2 * 7.071 mm.
  const double parabola_dots = 14.789429 / kSpacingMm;
  const double dots = static_cast<double>(line_dots(true, {{0, 0}, {5, 5}, {10, 0}}));
  EXPECT_NEAR(dots, parabola_dots, 0.01 * parabola_dots);
  EXPECT_EQ(line_dots(false, {{0, 0}, {5, 5}, {10, 0}}), 102u);
}

TEST(PictexLoadLine, QuadraticNoiseOvershootsTheChords) {
  // A square wave 0.1 mm a step, 1 mm high (0 1 1 0 0 1 1 0 ...): each
  // parabola through three of its points swings out beyond the level it
  // reaches, 16 % longer than the polygon's two chords.
  std::vector<Point> zigzag;
  constexpr double kLevels[] = {0, 1, 1, 0};
  for (int i = 0; i < 201; ++i) zigzag.push_back({i * 0.1, kLevels[i % 4]});
  double chords = 0;
  for (size_t i = 1; i < zigzag.size(); ++i) {
    chords += std::hypot(zigzag[i].x - zigzag[i - 1].x, zigzag[i].y - zigzag[i - 1].y);
  }
  const auto dots = static_cast<double>(line_dots(true, zigzag));
  EXPECT_GT(dots, 1.12 * chords / kSpacingMm);
  EXPECT_LT(dots, 1.2 * chords / kSpacingMm);
}

TEST(PictexLoadLine, TheBoundsCheckDrawsOnlyTheDotsInsideTheArea) {
  const PictexArea everything{-100, 100, -100, 100};
  const PictexArea left_half{0, 10, -1, 1};
  const PictexArea elsewhere{50, 60, 50, 60};
  for (const bool quadratic : {false, true}) {
    SCOPED_TRACE(quadratic ? "quadratic" : "polygon");
    const std::vector<Point> line = straight(20, 5);
    const uint64_t all = line_dots(quadratic, line);
    EXPECT_EQ(line_dots(quadratic, line, &everything), all);
    EXPECT_EQ(line_dots(quadratic, line, &elsewhere), 0u);
    const auto half = static_cast<double>(line_dots(quadratic, line, &left_half));
    EXPECT_NEAR(half, all / 2.0, 2.0);
  }
  // A vertical segment through an area of the height of half of it.
  const PictexArea band{-1, 1, 0, 5};
  EXPECT_NEAR(static_cast<double>(line_dots(false, {{0, -5}, {0, 5}}, &band)), 72 / 2.0, 1.0);
}

TEST(PictexLoadLine, PointsThatAreNoNumberDrawNothingAroundThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(line_dots(false, {{0, 0}, {nan, 0}, {10, 0}, {20, 0}}), 72u);
  EXPECT_EQ(line_dots(false, {{0, 0}, {infinity, 0}}), 0u);
  EXPECT_EQ(line_dots(true, {{0, 0}, {nan, 1}, {10, 0}}), 0u);
  // Beyond any TeX: counted, and the count saturates instead of wrapping.
  for (const bool quadratic : {false, true}) {
    EXPECT_GT(line_dots(quadratic, {{0, 0}, {1e300, 0}, {0, 0}}), uint64_t{1} << 40);
  }
  // With the bounds check a polygon's dots in the area are found at once
  // (the first segment's eleven, 0.0994 mm apart in x up to 1 mm; the
  // second runs back above the area's top); a parabola of more dots than
  // TeX's lengths allow has them all counted, untested.
  const PictexArea area{0, 1, 0, 1};
  const std::vector<Point> far = {{0, 0}, {1e6, 1e6}, {0, 1}};
  EXPECT_EQ(line_dots(false, far, &area), 11u);
  EXPECT_EQ(line_dots(true, far, &area), line_dots(true, far));
}

TEST(PictexLoad, AddingSeriesSumsTheirCountsAndSaturates) {
  PictexLoad figure{10, 20, 30, 40};
  pictex_load_add(figure, PictexLoad{1, 2, 3, 4});
  EXPECT_EQ(figure.dots, 11u);
  EXPECT_EQ(figure.symbols, 22u);
  EXPECT_EQ(figure.rules, 33u);
  EXPECT_EQ(figure.tick_marks, 44u);
  const uint64_t most = std::numeric_limits<uint64_t>::max();
  pictex_load_add(figure, PictexLoad{most, 0, 0, 0});
  EXPECT_EQ(figure.dots, most);
}

struct FitCase {
  const char* name;
  PictexLoad load;
  bool latex;
  bool pdflatex;
};

TEST(PictexLoad, WhatEachEngineHolds) {
  const FitCase cases[] = {
      {"nothing", {}, true, true},
      {"57,000 dots", {57000, 0, 0, 0}, true, true},
      {"60,000 dots", {60000, 0, 0, 0}, false, true},
      {"85,000 dots", {85000, 0, 0, 0}, false, true},
      {"88,000 dots", {88000, 0, 0, 0}, false, false},
      {"41,000 symbols", {0, 41000, 0, 0}, true, true},
      {"61,000 symbols", {0, 61000, 0, 0}, false, true},
      {"63,000 symbols", {0, 63000, 0, 0}, false, false},
      {"18,000 tick marks", {0, 0, 0, 18000}, false, true},
      {"12,000 tick marks", {0, 0, 0, 12000}, true, true},
      {"28,000 rules", {0, 0, 28000, 0}, true, true},
      {"29,000 rules", {0, 0, 29000, 0}, false, true},
      {"41,000 rules", {0, 0, 41000, 0}, false, true},
      {"42,000 rules", {0, 0, 42000, 0}, false, false},
      // Half of pdflatex's room in dots, half in symbols, and a little more.
      {"43,000 dots, 31,000 symbols", {43000, 31000, 0, 0}, false, true},
      {"44,000 dots, 31,000 symbols", {44000, 31000, 0, 0}, false, false},
      {"10^9 dots", {1000000000, 0, 0, 0}, false, false},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictex_load_fits(c.load, TexEngine::latex), c.latex);
    EXPECT_EQ(pictex_load_fits(c.load, TexEngine::pdflatex), c.pdflatex);
    EXPECT_TRUE(pictex_load_fits(c.load, TexEngine::lualatex));
  }
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PictexLoadWarning, NothingForAFigureBothEnginesHold) {
  EXPECT_EQ(pictex_load_warning({}, ""), "");
  EXPECT_EQ(pictex_load_warning({50000, 100, 0, 200}, "mess.dat"), "");
}

TEST(PictexLoadWarning, NamesTheEnginesThatFailAndTheRemedies) {
  // Too much for latex only: pdflatex is a remedy.
  const std::string latex_only = pictex_load_warning({70000, 0, 0, 110}, "");
  EXPECT_EQ(latex_only.rfind("Warnung: PiCTeX muss etwa 70000 Linienpunkte, 0 Symbole und 110 "
                             "Teilstriche zeichnen – zu viel für latex (",
                             0),
            0u)
      << latex_only;
  EXPECT_FALSE(contains(latex_only, "für latex und pdflatex"));
  EXPECT_TRUE(contains(latex_only, "Abhilfe: --dpi 600, pdflatex oder lualatex."));
  // Too much for both: 120 % of pdflatex's room, 175 % of latex's.
  const std::string both = pictex_load_warning({120000, 0, 0, 0}, "schwingung.dat");
  EXPECT_EQ(both.rfind("Warnung: nach schwingung.dat muss PiCTeX etwa 120000 Linienpunkte", 0), 0u)
      << both;
  EXPECT_TRUE(contains(both, "zu viel für latex und pdflatex (latex 205 %, pdflatex 139 %"));
  EXPECT_TRUE(contains(both, "TeX capacity exceeded"));
  EXPECT_TRUE(contains(both, "latex etwa 58000 Linienpunkte oder 41000 Symbole"));
  EXPECT_TRUE(contains(both, "pdflatex etwa 86000 Linienpunkte oder 62000 Symbole"));
  EXPECT_TRUE(contains(both, "lualatex hat keine feste Grenze"));
  EXPECT_TRUE(contains(both, "Abhilfe: --dpi 600 oder lualatex."));
  EXPECT_FALSE(contains(both, "\n"));
  EXPECT_FALSE(contains(both, "Striche"));
  // The rules of a reduced series are named when there are any.
  const std::string rules = pictex_load_warning({30000, 0, 40000, 50}, "");
  EXPECT_TRUE(contains(rules,
                       "30000 Linienpunkte, 0 Symbole, 40000 Striche (\\putrule) und 50 "
                       "Teilstriche zeichnen"))
      << rules;
}

TEST(PictexLoadWarning, AFileWarnsWhenItTakesTheFigureBeyondOneMoreEngine) {
  std::string console;
  console_use_memory("", &console);
  PictexLoadTold told;
  const struct {
    PictexLoad figure;
    const char* name;
    bool warns;
  } files[] = {
      {{40000, 0, 0, 100}, "a.dat", false}, {{70000, 0, 0, 100}, "b.dat", true},  // beyond latex
      {{80000, 0, 0, 100}, "c.dat", false},  // still only latex
      {{90000, 0, 0, 100}, "d.dat", true},   // beyond pdflatex too
      {{99000, 0, 0, 100}, "e.dat", false},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    testing::internal::CaptureStderr();
    warn_pictex_load_after_file(file.figure, file.name, told);
    const std::string error_output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error_output,
              file.warns ? pictex_load_warning(file.figure, file.name) + "\n" : std::string());
  }
  EXPECT_TRUE(told.latex);
  EXPECT_TRUE(told.pdflatex);

  testing::internal::CaptureStderr();
  warn_pictex_load({99000, 0, 0, 100});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            pictex_load_warning({99000, 0, 0, 100}, "") + "\n");
  testing::internal::CaptureStderr();
  warn_pictex_load({40000, 0, 0, 100});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(console, "");
}

AxisSettings axis(Real minimum, Real maximum, bool logarithmic) {
  AxisSettings a;
  a.minimum = minimum;
  a.maximum = maximum;
  a.logarithmic = logarithmic;
  return a;
}

TEST(PictexScale, TheUnitsAndThePlotAreaOfEachScaleInMillimetres) {
  FigureSettings settings;
  settings.x = axis(-10, 10, false);
  settings.left_y = axis(1, 1000, true);
  settings.second_scale = true;
  settings.right_y = axis(0, 50, false);
  PlotScale scale;
  scale.x_unit = 6;
  scale.left_y_unit = 20;
  scale.right_y_unit = 1.2L;
  std::string console;
  console_use_memory("", &console);

  const PictexScale left = pictex_scale(settings, scale, Side::left);
  EXPECT_DOUBLE_EQ(left.x_unit_mm, 6);
  EXPECT_DOUBLE_EQ(left.y_unit_mm, 20);
  EXPECT_DOUBLE_EQ(left.plot_area.left, -60);
  EXPECT_DOUBLE_EQ(left.plot_area.right, 60);
  EXPECT_DOUBLE_EQ(left.plot_area.bottom, 0);
  EXPECT_NEAR(left.plot_area.top, 60, 1e-9);

  const PictexScale right = pictex_scale(settings, scale, Side::right);
  EXPECT_DOUBLE_EQ(right.y_unit_mm, 1.2);
  EXPECT_DOUBLE_EQ(right.plot_area.bottom, 0);
  EXPECT_NEAR(right.plot_area.top, 60, 1e-9);

  // A logarithmic limit <= 0 stands at 0, quietly.
  settings.left_y = axis(0, 100, true);
  EXPECT_NEAR(pictex_scale(settings, scale, Side::left).plot_area.top, 40, 1e-9);
  EXPECT_DOUBLE_EQ(pictex_scale(settings, scale, Side::left).plot_area.bottom, 0);
  EXPECT_EQ(console, "");
}

}  // namespace
}  // namespace datenbild
