// pictex/page_fit_test.cpp: the width estimate of a figure with its labels and
// the decades too short for their labels. latex/tests/page_fit.sh typesets
// the README's figure, which the estimate lets pass, and shows what the keys
// the warnings name do on the page.
#include "pictex/page_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace datenbild {
namespace {

// Checks the estimate of the picture's width and the warning lines that follow from it. Most tests
// start from readme_figure, whose settings draw no warning, and change their own copy: the plot
// width, the left label, a second scale or the axes. scale_of then computes the scale from the
// changed settings, and the lines that page_fit_warnings returns are compared whole, by their
// start or by their number. warn_page_fit is not called here, so the tests cover the returned
// texts and not the output on standard error.
AxisSettings linear(Real minimum, Real maximum, uint8_t decimals = 0) {
  return AxisSettings{.minimum = minimum,
                      .maximum = maximum,
                      .logarithmic = false,
                      .step = 1,
                      .sub_step = 0.5,
                      .decimals = decimals,
                      .grid = false};
}

// The step, sub-step and decimals keep the defaults of AxisSettings; the tests using this axis
// vary only its range and the length it is drawn on.
AxisSettings logarithmic(Real minimum, Real maximum) {
  return AxisSettings{.minimum = minimum, .maximum = maximum, .logarithmic = true};
}

// The README's figure: 90 x 60 mm, time linear, voltage over three decades.
FigureSettings readme_figure() {
  FigureSettings settings;
  settings.x = linear(0, 10);
  settings.left_y = logarithmic(1, 1000);
  settings.label_bottom = "Zeit $t$ / ms";
  settings.label_left = "$U$ / mV";
  settings.width_mm = 90;
  settings.height_mm = 60;
  return settings;
}

// Call this after the last change to the settings: the scale holds the units for the sizes and
// ranges at the time of the call.
PlotScale scale_of(const FigureSettings& settings) { return compute_plot_scale(settings); }

TEST(ShownCharacters, CountsWhatTheLabelPrints) {
  struct Case {
    const char* label;
    size_t shown;
  };
  // The C++ escapes hide the real label: "\\\\" is two backslashes, which make one command and
  // count 1. In the third row C, =, 1, 0, two spaces, \, and \mu and F give 9. The quote of an
  // umlaut written as "a counts as a character of its own, hence 12 and not 11.
  const Case cases[] = {
      {"", 0},
      {"$U$ / mV", 6},
      {"$C = 10\\,\\mu$F", 9},
      {"Verst\"arkung", 12},
      {"Größe", 5},
      {"x^{2}_{i}", 3},
      {"\\\\", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_characters(c.label), c.shown) << c.label;
}

TEST(PageFit, TheReadmeFigureFitsAndItsDecadesHaveRoom) {
  const FigureSettings settings = readme_figure();
  const PictureWidth width = estimate_picture_width(settings);
  // Typeset, the picture is 115 mm wide (latex/tests/page_fit.sh).
  EXPECT_NEAR(width.plot_mm + width.left_mm + width.right_mm, 115, 8);
  EXPECT_TRUE(page_fit_warnings(settings, scale_of(settings), "entladung.tex").empty());
}

TEST(PageFit, AWideFigureIsToldToTakeTheLine) {
  FigureSettings settings = readme_figure();
  // The sides of this figure are estimated at 24 mm together, so 140 mm of plot area give the 164
  // mm in the text.
  settings.width_mm = 140;
  const std::vector<std::string> warnings =
      page_fit_warnings(settings, scale_of(settings), "entladung.tex");
  // ASSERT ends the test here when the count is wrong, before warnings[0] would read from an empty
  // vector.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "Warnung: das Bild wird mit seinen Beschriftungen etwa 164 mm breit (160 mm passen "
            "in eine Textzeile); \\datenbildinput[width=\\linewidth]{entladung} setzt es mit "
            "Beschriftungen in Textgröße auf die Zeilenbreite.");
}

TEST(PageFit, ALongLeftLabelCountsToo) {
  FigureSettings settings = readme_figure();
  // 110 mm plus the 24 mm of the sides is 134 mm, which leaves 26 mm to the limit; only the longer
  // label below uses that up.
  settings.width_mm = 110;
  EXPECT_TRUE(page_fit_warnings(settings, scale_of(settings), "a.tex").empty());
  // This label counts 53 characters against 6 before; 47 more at about 1.8 mm add some 85 mm.
  settings.label_left = "Spannung am Kondensator w\"ahrend der Entladung $U$ / mV";
  EXPECT_EQ(page_fit_warnings(settings, scale_of(settings), "a.tex").size(), 1u);
}

TEST(PageFit, ASecondScaleWithoutRoomIsNamed) {
  FigureSettings settings = readme_figure();
  // At this width the figure passes without a second scale, so the warning comes from the room
  // needed on the right.
  settings.width_mm = 110;
  settings.second_scale = true;
  settings.right_y = linear(-180, 180);
  settings.label_right = "Phase $\\varphi$ / Grad";
  const std::vector<std::string> warnings =
      page_fit_warnings(settings, scale_of(settings), "bode.tex");
  ASSERT_EQ(warnings.size(), 1u);
  // find returning 0 means that the line starts with this text. The estimated millimetres after it
  // are left open.
  EXPECT_EQ(warnings[0].find("Warnung: die zweite Skala braucht rechts etwa "), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find("bei 110 mm Breite"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("{bode}"), std::string::npos) << warnings[0];
}

TEST(PageFit, ShortDecadesWithLabelsAreNamedByAxis) {
  struct Case {
    const char* name;
    AxisSettings x;
    AxisSettings y;
    Real height_mm;
    const char* warned_axis;  // "" for none
  };
  // In the third row 20, 30 and 50 lie outside 10 to 15, so no labels can overlap. The last row
  // uses the 90 mm width of readme_figure, since height_mm acts only on the y axis.
  const Case cases[] = {
      // 60 mm for three decades: 20 mm each.
      {"three decades in 60 mm", linear(0, 10), logarithmic(1, 1000), 60, ""},
      // 40 mm for three decades: 13.3 mm.
      {"three decades in 40 mm", linear(0, 10), logarithmic(1, 1000), 40, "linke y-Achse"},
      // Decades without a 2, 3 or 5 inside the range.
      {"no intermediate label", linear(0, 10), logarithmic(10, 15), 10, ""},
      // 90 mm for seven decades: 12.9 mm.
      {"the x axis", logarithmic(1, 1e7), linear(0, 1), 60, "x-Achse"},
  };
  for (const Case& c : cases) {
    FigureSettings settings = readme_figure();
    settings.x = c.x;
    settings.left_y = c.y;
    settings.height_mm = c.height_mm;
    const std::vector<std::string> warnings =
        page_fit_warnings(settings, scale_of(settings), "f.tex");
    // warned_axis is a pointer, so it is turned into a string to compare its text and not its
    // address.
    if (std::string(c.warned_axis).empty()) {
      EXPECT_TRUE(warnings.empty()) << c.name << ": " << (warnings.empty() ? "" : warnings[0]);
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_EQ(warnings[0].find("Warnung: " + std::string(c.warned_axis) + ": eine Dekade ist nur "),
              0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find("\\datenbildinput[loglabels=decades]{f}"), std::string::npos)
        << warnings[0];
  }
}

}  // namespace
}  // namespace datenbild
