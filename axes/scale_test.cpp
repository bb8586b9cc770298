// axes/scale_test.cpp

#include "axes/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/text_forms.h"
#include "platform/terminal/console.h"
#include "test_support/axes_texts.h"
#include "test_support/seams.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::count_of;
using datenbild_tests::kLgMessage;

// The minimum comes first, so axis(10, 0) is an axis whose maximum lies below its minimum.
AxisSettings axis(Real minimum, Real maximum, bool logarithmic = false) {
  AxisSettings a;
  a.minimum = minimum;
  a.maximum = maximum;
  a.logarithmic = logarithmic;
  return a;
}

struct ScaleCase {
  const char* name;
  Real width, height;
  bool second_scale;
  AxisSettings x, left_y, right_y;
  // The units as the coordinate-system line writes them (form 1:5).
  const char* x_unit;
  // Height over the span of the left y axis: 80 mm over 1 to 1000 on a logarithmic axis is 80 / (3
  // - 0) = 26.66667 mm a decade.
  const char* left_y_unit;
  // Reads "0.00000" in the cases without a second scale, whatever limits right_y holds.
  const char* right_y_unit;
  // How many times lg's message must appear on the screen. A logarithmic axis starting at 0 gives
  // one, since only its minimum is refused.
  size_t lg_messages;
};

// In the case "logarithmic y from 0" the unit 40.00000 is 80 mm over a span of 2: lg(100) is 2,
// and the refused minimum counts as coordinate 0.
const ScaleCase kCases[] = {
    {"linear x, logarithmic y", 120, 80, false, axis(0, 10), axis(1, 1000, true), axis(0, 0),
     "12.00000", "26.66667", "0.00000", 0},
    {"maximum below minimum", 100, 80, false, axis(10, 0), axis(0, 100), axis(0, 0), "-10.00000",
     "0.80000", "0.00000", 0},
    {"logarithmic y from 0", 120, 80, false, axis(0, 10), axis(0, 100, true), axis(0, 0),
     "12.00000", "40.00000", "0.00000", 1},
    {"logarithmic x 1 to 1000", 150, 80, false, axis(1, 1000, true), axis(0, 100), axis(0, 0),
     "50.00000", "0.80000", "0.00000", 0},
    {"four decades", 120, 80, false, axis(0, 10), axis(0.01L, 100, true), axis(0, 0), "12.00000",
     "20.00000", "0.00000", 0},
    {"second scale", 120, 80, true, axis(0, 10), axis(0, 100), axis(0, 50), "12.00000", "0.80000",
     "1.60000", 0},
    {"second logarithmic scale from 0", 120, 80, true, axis(0, 10), axis(0, 100),
     axis(0, 1000, true), "12.00000", "0.80000", "26.66667", 1},
    // Without a second scale the right axis is never looked at: no lg call
    // even for a logarithmic right axis with bad limits.
    {"no second scale", 120, 80, false, axis(0, 10), axis(0, 100), axis(0, -5, true), "12.00000",
     "0.80000", "0.00000", 0},
};

TEST(PlotScaleTest, UnitsOfEachAxis) {
  for (const ScaleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string screen;
    datenbild_tests::MemoryConsole console("", &screen);
    FigureSettings settings;
    settings.x = c.x;
    settings.left_y = c.left_y;
    settings.right_y = c.right_y;
    settings.second_scale = c.second_scale;
    settings.width_mm = c.width;
    settings.height_mm = c.height;

    const PlotScale scale = compute_plot_scale(settings);
    // Console output may still be held back; without the flush the count of messages in `screen`
    // could come out too low.
    console_flush();

    EXPECT_EQ(format_real(scale.x_unit, 1, 5), c.x_unit);
    EXPECT_EQ(format_real(scale.left_y_unit, 1, 5), c.left_y_unit);
    EXPECT_EQ(format_real(scale.right_y_unit, 1, 5), c.right_y_unit);
    if (!c.second_scale) {
      // The text "0.00000" would also fit a tiny unit, so the exact zero is tested on the number
      // itself.
      EXPECT_EQ(scale.right_y_unit, 0);
      // Negative zero compares equal to 0, so its sign needs a test of its own.
      EXPECT_FALSE(std::signbit(scale.right_y_unit));
    }
    EXPECT_EQ(count_of(screen, kLgMessage), c.lg_messages);
  }
}

// 100 / (0 - 10) and 80 / 80 are whole numbers that fit in 40 bits, so storing them rounds nothing
// and plain equality holds.
TEST(PlotScaleTest, WholeUnitsAreExact) {
  FigureSettings settings;
  settings.x = axis(10, 0);
  settings.left_y = axis(0, 80);
  settings.width_mm = 100;
  settings.height_mm = 80;
  const PlotScale scale = compute_plot_scale(settings);
  EXPECT_EQ(scale.x_unit, -10);
  EXPECT_EQ(scale.left_y_unit, 1);
}

// The units are kept with 40 significant bits: 100/3 lies in [32, 64), so
// its last kept bit is worth 2^-34.
TEST(PlotScaleTest, UnitsAreStoredInTheSixByteForm) {
  FigureSettings settings;
  settings.x = axis(0, 3);
  settings.left_y = axis(0, 3);
  settings.width_mm = 100;
  settings.height_mm = 100;
  const PlotScale scale = compute_plot_scale(settings);
  const Real quotient = 100.0L / 3;
  // Scaling by 2^34 brings the last kept bit to the value 1, so rounding to a whole number drops
  // just the bits below it; the division then restores the magnitude without further rounding.
  const Real kept = std::nearbyint(std::ldexp(quotient, 34)) / std::ldexp(1.0L, 34);
  // Fails if the unit keeps the full quotient instead of the shorter stored form.
  EXPECT_NE(scale.x_unit, quotient);
  EXPECT_EQ(scale.x_unit, kept);
}

struct FailureCase {
  const char* name;
  bool second_scale;
  AxisSettings x, left_y, right_y;
  Real width;
  // The exit status equals the run-time error number: 200 for a zero span, 205 for a unit too
  // large to store.
  int status;
};

// Units are computed in the order x, left y, right y, so the axes before the failing one need
// usable limits, and the right axis is reached only with second_scale set. In the last case 1e30 /
// 1e-20 gives 1e50 mm a unit.
const FailureCase kFailures[] = {
    {"x minimum equals maximum", false, axis(5, 5), axis(0, 1), axis(0, 0), 100, 200},
    {"left y logarithmic with both limits <= 0", false, axis(0, 1), axis(0, -1, true), axis(0, 0),
     100, 200},
    {"right y minimum equals maximum", true, axis(0, 1), axis(0, 1), axis(3, 3), 100, 200},
    {"unit beyond the six-byte form", false, axis(0, 1e-20L), axis(0, 1), axis(0, 0), 1e30L, 205},
};

TEST(PlotScaleDeathTest, ZeroSpanOrHugeUnitEndsTheRun) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    FigureSettings settings;
    settings.x = c.x;
    settings.left_y = c.left_y;
    settings.right_y = c.right_y;
    settings.second_scale = c.second_scale;
    settings.width_mm = c.width;
    settings.height_mm = 80;
    // The statement runs in a child process, so the loop goes on after each exit. The empty
    // pattern accepts any text on standard error; only the status is compared.
    EXPECT_EXIT(compute_plot_scale(settings), ::testing::ExitedWithCode(c.status), "");
  }
}

}  // namespace
}  // namespace datenbild
