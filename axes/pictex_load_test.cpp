// axes/pictex_load_test.cpp

#include "axes/pictex_load.h"

#include <gtest/gtest.h>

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
  const uint64_t huge = line_dots(false, {{0, 0}, {1e300, 0}, {0, 0}});
  EXPECT_GT(huge, uint64_t{1} << 40);
}

TEST(PictexLoad, AddingSeriesSumsTheirCountsAndSaturates) {
  PictexLoad figure{10, 20, 30};
  pictex_load_add(figure, PictexLoad{1, 2, 3});
  EXPECT_EQ(figure.dots, 11u);
  EXPECT_EQ(figure.symbols, 22u);
  EXPECT_EQ(figure.tick_marks, 33u);
  const uint64_t most = std::numeric_limits<uint64_t>::max();
  pictex_load_add(figure, PictexLoad{most, 0, 0});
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
      {"57,000 dots", {57000, 0, 0}, true, true},
      {"60,000 dots", {60000, 0, 0}, false, true},
      {"85,000 dots", {85000, 0, 0}, false, true},
      {"88,000 dots", {88000, 0, 0}, false, false},
      {"41,000 symbols", {0, 41000, 0}, true, true},
      {"61,000 symbols", {0, 61000, 0}, false, true},
      {"63,000 symbols", {0, 63000, 0}, false, false},
      {"18,000 tick marks", {0, 0, 18000}, false, true},
      {"12,000 tick marks", {0, 0, 12000}, true, true},
      // Half of pdflatex's room in dots, half in symbols, and a little more.
      {"43,000 dots, 31,000 symbols", {43000, 31000, 0}, false, true},
      {"44,000 dots, 31,000 symbols", {44000, 31000, 0}, false, false},
      {"10^9 dots", {1000000000, 0, 0}, false, false},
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
  EXPECT_EQ(pictex_load_warning({50000, 100, 200}, "mess.dat"), "");
}

TEST(PictexLoadWarning, NamesTheEnginesThatFailAndTheRemedies) {
  // Too much for latex only: pdflatex is a remedy.
  const std::string latex_only = pictex_load_warning({70000, 0, 110}, "");
  EXPECT_EQ(latex_only.rfind("Warnung: muss PiCTeX etwa 70000 Linienpunkte, 0 Symbole und 110 "
                             "Teilstriche setzen – zu viel für latex (",
                             0),
            0u)
      << latex_only;
  EXPECT_FALSE(contains(latex_only, "für latex und pdflatex"));
  EXPECT_TRUE(contains(latex_only, "Abhilfe: --dpi 600, pdflatex oder lualatex."));
  // Too much for both: 120 % of pdflatex's room, 175 % of latex's.
  const std::string both = pictex_load_warning({120000, 0, 0}, "schwingung.dat");
  EXPECT_EQ(both.rfind("Warnung: nach schwingung.dat muss PiCTeX etwa 120000 Linienpunkte", 0), 0u)
      << both;
  EXPECT_TRUE(contains(both, "zu viel für latex und pdflatex (latex 205 %, pdflatex 139 %"));
  EXPECT_TRUE(contains(both, "TeX capacity exceeded"));
  EXPECT_TRUE(contains(both, "latex etwa 58000 Linienpunkte oder 41000 Symbole"));
  EXPECT_TRUE(contains(both, "pdflatex etwa 86000 Linienpunkte oder 62000 Symbole"));
  EXPECT_TRUE(contains(both, "lualatex hat keine feste Grenze"));
  EXPECT_TRUE(contains(both, "Abhilfe: --dpi 600 oder lualatex."));
  EXPECT_FALSE(contains(both, "\n"));
}

}  // namespace
}  // namespace datenbild
