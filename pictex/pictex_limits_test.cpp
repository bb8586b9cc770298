// pictex/pictex_limits_test.cpp: the limits of PiCTeX on the settings of a
// figure. latex/tests/pictex_limits.sh typesets the same kinds of settings and
// shows that TeX refuses exactly those that are warned about.
#include "pictex/pictex_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "axes/scale.h"
#include "platform/terminal/console.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Runs figure settings through check_pictex_limits and compares the verdict, the count of marks
// and the German warning with what is expected. linear and logarithmic build axes, a Case joins
// them with the expected limit and axis, and check turns it into a figure, computes its scale and
// returns the verdict. The warning texts are tested on verdicts filled in by hand, so they do not
// depend on the arithmetic. The last test takes the whole path through warn_beyond_pictex_limits
// and captures standard error.
AxisSettings linear(Real minimum, Real maximum, Real step, Real sub_step, uint8_t decimals = 0) {
  return AxisSettings{.minimum = minimum,
                      .maximum = maximum,
                      .logarithmic = false,
                      .step = step,
                      .sub_step = sub_step,
                      .decimals = decimals,
                      .grid = false};
}

// No steps are given, because a logarithmic line is counted by its decades and its step and
// sub-step are not read.
AxisSettings logarithmic(Real minimum, Real maximum) {
  return AxisSettings{.minimum = minimum, .maximum = maximum, .logarithmic = true};
}

// One figure and the verdict expected for it. The last three fields have defaults, so a row may
// end after axis. An empty axis goes with none and also with too_many_ticks, which concerns the
// figure as a whole.
struct Case {
  const char* name;
  AxisSettings x;
  AxisSettings y;
  PictexLimit limit;
  const char* axis;
  // Sets the unit of the y axes: 60 mm over a range of 10 is 6 mm a unit, which decides how far a
  // coordinate lies from 0.
  Real height_mm = 60;
  bool second_scale = false;
  // Checked only when second_scale is true.
  AxisSettings right_y = {};
};

// The width stays at 100 mm, so kX gets 10 mm a unit and reaches 100 mm from 0, far below TeX's
// largest length. The scale must come from these same settings, as the length check multiplies
// their limits by its units.
PictexVerdict check(const Case& c) {
  FigureSettings settings;
  settings.x = c.x;
  settings.left_y = c.y;
  settings.second_scale = c.second_scale;
  settings.right_y = c.right_y;
  settings.width_mm = 100;
  settings.height_mm = c.height_mm;
  return check_pictex_limits(settings, compute_plot_scale(settings));
}

// An x axis that breaks no limit, so that a verdict in the rows using it comes from a y axis or
// from the total of marks.
const AxisSettings kX = linear(0, 10, 2, 1);

TEST(PictexLimitsTest, FindsTheFirstLimitThatTheSettingsBreak) {
  // Rows stand in pairs around a limit where they can. "past the last tick": the short step 1000
  // is 1000000 in 10^-3, the last tick 2147000000, and one step more is 2148000000, beyond 2^31 -
  // 1 = 2147483647. "ticks by 0.3": in 10^-9 the tick 0.3 is 300000000, and ten times that
  // overflows, while 0.2 gives 2000000000 and passes. "reversed range": the line ends before its
  // step is looked at. "18,040 marks": y has 2 * (2 + 9001) = 18006, and x adds 34.
  const Case cases[] = {
      {"plain axes", kX, linear(0, 25, 5, 1), PictexLimit::none, ""},
      {"0 to 20000", kX, linear(0, 20000, 5000, 1000), PictexLimit::none, ""},
      // Short ticks count in 10^-3: 4e9 is beyond 2^31.
      {"0 to 4e6", kX, linear(0, 4e6, 1e6, 1e5), PictexLimit::number_too_large, "linke y-Achse"},
      {"0 to 2e6", kX, linear(0, 2e6, 1e5, 1e4), PictexLimit::none, ""},
      {"0 to 3e6", kX, linear(0, 3e6, 1e5, 1e4), PictexLimit::number_too_large, "linke y-Achse"},
      // 2147480000 fits, but the step past the last tick does not.
      {"past the last tick", kX, linear(0, 2147480, 1e6, 1000), PictexLimit::number_too_large,
       "linke y-Achse"},
      {"negative end fits", kX, linear(-2147483, 0, 1e6, 1000), PictexLimit::none, ""},
      {"negative end too far", kX, linear(-2147484, 0, 1e6, 1000), PictexLimit::number_too_large,
       "linke y-Achse"},
      // Decimals 1: short ticks in 10^-4.
      {"decimals 1 fit", kX, linear(0, 214, 100, 10, 1), PictexLimit::none, ""},
      {"decimals 1 too large", kX, linear(0, 214749, 1e5, 100, 1), PictexLimit::number_too_large,
       "linke y-Achse"},
      // With 6 decimals short ticks have 9 places: 0.1 and 0.2 are written
      // back, 0.3 overflows.
      {"decimals 6, whole ticks", kX, linear(0, 1, 1, 1, 6), PictexLimit::none, ""},
      {"decimals 6, ticks by 0.1", kX, linear(0, 0.2, 0.1, 0.1, 6), PictexLimit::none, ""},
      {"decimals 6, ticks by 0.3", kX, linear(0, 2, 0.5, 0.1, 6), PictexLimit::too_many_decimals,
       "linke y-Achse"},
      {"decimals 7", kX, linear(0, 1, 0.5, 0.1, 7), PictexLimit::too_many_decimals,
       "linke y-Achse"},
      {"decimals 255 are written as 18", kX, linear(0, 1, 0.5, 0.1, 255),
       PictexLimit::too_many_decimals, "linke y-Achse"},
      {"no sub-step", kX, linear(0, 10, 2, 0), PictexLimit::endless_ticks, "linke y-Achse"},
      // 0.0001 written with 3 places is 0.000.
      {"sub-step written as 0", kX, linear(0, 10, 2, 0.0001), PictexLimit::endless_ticks,
       "linke y-Achse"},
      {"negative step", kX, linear(0, 10, -2, 1), PictexLimit::endless_ticks, "linke y-Achse"},
      {"reversed range has no ticks", kX, linear(10, 0, 2, 1), PictexLimit::none, ""},
      {"x axis first", linear(0, 4e6, 1e6, 1e5), linear(0, 4e6, 1e6, 1e5),
       PictexLimit::number_too_large, "x-Achse"},
      // 2 * 9001 short marks and the rest of the frame.
      {"18,040 marks", kX, linear(0, 9000, 9000, 1), PictexLimit::too_many_ticks, ""},
      {"10,040 marks", kX, linear(0, 5000, 5000, 1), PictexLimit::none, ""},
      // 6 mm a unit: 910 is 5460 mm from 0, 960 is 5760 mm.
      {"offset 900", kX, linear(900, 910, 2, 1), PictexLimit::none, ""},
      {"offset 950", kX, linear(950, 960, 2, 1), PictexLimit::too_far_from_zero, "linke y-Achse"},
      {"offset 1000 on 200 mm", kX, linear(1000, 1010, 2, 1), PictexLimit::too_far_from_zero,
       "linke y-Achse", 200},
      // 60 mm / 1e-6 is a unit beyond any TeX length.
      {"unit too large", kX, linear(0, 1e-6, 1e-6, 1e-6, 6), PictexLimit::too_far_from_zero,
       "linke y-Achse"},
      {"log 1 to 1e6", kX, logarithmic(1, 1e6), PictexLimit::none, ""},
      {"log 1e20 to 1e21", kX, logarithmic(1e20, 1e21), PictexLimit::none, ""},
      // Decade 96 on 60 mm a decade: 5760 mm.
      {"log 1e95 to 1e96", kX, logarithmic(1e95, 1e96), PictexLimit::too_far_from_zero,
       "linke y-Achse"},
      {"log 1e-96 to 1e-95", kX, logarithmic(1e-96, 1e-95), PictexLimit::too_far_from_zero,
       "linke y-Achse"},
      {"right scale", kX, linear(0, 25, 5, 1), PictexLimit::number_too_large, "rechte y-Achse", 60,
       true, linear(0, 4e6, 1e6, 1e5)},
      // Without a second scale the right settings are not drawn.
      {"right settings unused", kX, linear(0, 25, 5, 1), PictexLimit::none, "", 60, false,
       linear(0, 4e6, 1e6, 1e5)},
  };
  for (const Case& c : cases) {
    const PictexVerdict verdict = check(c);
    // EXPECT lets the loop go on after a failure, so one run shows every wrong row by its name.
    EXPECT_EQ(verdict.limit, c.limit) << c.name;
    EXPECT_EQ(verdict.axis, c.axis) << c.name;
  }
}

// Both ends of a range count, so 0 to 25 by 1 gives 25 / 1 + 1 = 26 marks. Only tick_marks is
// compared here; the limit and axis in these rows just fill the fields. From 1 to 1000 there are
// three decades, 60 marks a line, and the end on a power of ten adds no fourth decade.
TEST(PictexLimitsTest, CountsTheTickMarksOfEveryLine) {
  // x: 6 numbered, 11 short, 6 unlabeled, 11 short; y the same with 0..25
  // by 5 (6) and by 1 (26).
  EXPECT_EQ(check({"", kX, linear(0, 25, 5, 1), PictexLimit::none, ""}).tick_marks, 34u + 64u);
  // A logarithmic line: 20 marks a decade, on the left and the right.
  EXPECT_EQ(check({"", kX, logarithmic(1, 1000), PictexLimit::none, ""}).tick_marks,
            34u + 2 * 3 * 20u);
}

TEST(PictexLimitsTest, WarningNamesTheAxisWhatTeXSaysAndTheRemedy) {
  // A fresh verdict has the limit none, which gives an empty text; the caller takes that as
  // nothing to write.
  PictexVerdict verdict;
  EXPECT_EQ(pictex_warning(verdict), "");

  verdict.limit = PictexLimit::number_too_large;
  verdict.axis = "linke y-Achse";
  EXPECT_EQ(pictex_warning(verdict),
            "Warnung: PiCTeX kann diese Abbildung nicht setzen – linke y-Achse: Werte zu groß "
            "für Teilstriche mit diesen Dezimalstellen (TeX: \"Arithmetic overflow\"); Abhilfe: "
            "Daten in anderen Einheiten (z. B. kHz statt Hz) oder weniger Dezimalstellen.");

  // The count in the text comes from the verdict and the 18000 from kPictexMaxTickMarks. The axis
  // is empty and no "axis: " part appears.
  verdict = {PictexLimit::too_many_ticks, "", 40040};
  EXPECT_EQ(pictex_warning(verdict),
            "Warnung: PiCTeX kann diese Abbildung nicht setzen – 40040 Teilstriche, mehr als "
            "18000 (TeX: \"TeX capacity exceeded\"); Abhilfe: größere Schrittweiten.");

  // With the three limits above, these cover each value of PictexLimit. Their wording is left
  // open; only the start with the axis, a remedy and the single line are required.
  const PictexLimit others[] = {PictexLimit::too_many_decimals, PictexLimit::endless_ticks,
                                PictexLimit::too_far_from_zero};
  for (PictexLimit limit : others) {
    verdict = {limit, "x-Achse", 0};
    const std::string line = pictex_warning(verdict);
    EXPECT_EQ(line.find("Warnung: PiCTeX kann diese Abbildung nicht setzen – x-Achse: "), 0u)
        << line;
    EXPECT_NE(line.find("Abhilfe: "), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

TEST(PictexLimitsTest, WarnsOnStandardErrorOnly) {
  FigureSettings settings;
  settings.x = kX;
  // Short ticks are counted in 10^-3, so 4e6 becomes 4e9, beyond 2^31.
  settings.left_y = linear(0, 4e6, 1e6, 1e5);
  settings.width_mm = 100;
  settings.height_mm = 60;
  PlotScale scale = compute_plot_scale(settings);

  // Declared before memory_console, which is given its address, so the string is destroyed after
  // the console that refers to it.
  std::string console;
  datenbild_tests::MemoryConsole memory_console("", &console);
  testing::internal::CaptureStderr();
  warn_beyond_pictex_limits(settings, scale);
  const std::string error_output = testing::internal::GetCapturedStderr();
  // The text has no line end of its own; exactly one is added in writing, and nothing else may
  // appear.
  EXPECT_EQ(error_output, pictex_warning(check_pictex_limits(settings, scale)) + "\n");
  EXPECT_NE(error_output.find("linke y-Achse"), std::string::npos);
  // The warning path flushes the console but must add no text to it.
  EXPECT_EQ(console, "");

  settings.left_y = linear(0, 25, 5, 1);
  // The old scale belongs to the range up to 4e6, so it is computed again for the new one.
  scale = compute_plot_scale(settings);
  // The first capture ended when its text was fetched, so a new one starts for the figure that
  // must stay silent.
  testing::internal::CaptureStderr();
  warn_beyond_pictex_limits(settings, scale);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace datenbild
