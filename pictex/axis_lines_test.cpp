// pictex/axis_lines_test.cpp

#include "pictex/axis_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/terminal/console.h"
#include "platform/text_stream.h"
#include "test_support/axes_texts.h"
#include "test_support/seams.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::count_of;
using datenbild_tests::kDecades1To1000NumberedGrid;
using datenbild_tests::kDecades1To1000Unlabeled;
using datenbild_tests::kLgMessage;

//                            min  max  log    step sub   dec  grid
const AxisSettings kTime{0, 10, false, 2, 0.5L, 1, true};
// With one label decimal, the file copy writes the step 20 as 20.0 on the numbered left line and
// as 20.000 on the unlabeled right line, and the sub-step 5 as 5.0000 on both, which is d, d + 2
// and d + 3 decimals.
const AxisSettings kVoltage{0, 100, false, 20, 5, 1, false};
// Grid on and no label decimals: the file copy has to write "andacross " and the screen copy has
// to leave it out, so the two second-call cases differ in more than field widths.
const AxisSettings kRight{0, 50, false, 10, 2, 0, true};
// The sub-step 0.5 is finer than the zero label decimals. The file copy keeps it as 0.500 through
// its three extra decimals, while the screen copy rounds it to 1.
const AxisSettings kTimeNoDecimals{0, 10, false, 2, 0.5L, 0, false};
const AxisSettings kVoltageNoDecimals{0, 100, false, 20, 5, 0, false};
// In 8 bits 255 + 2 would become 1 and 255 + 3 would become 2, giving short but plausible numbers.
// Summed in unsigned they are 257 and 258, which the forms take as 18 decimals. The steps 0.5 and
// 0.25 are exact in binary, so no rounding digits show up in so long a text.
const AxisSettings kUnitX255{0, 1, false, 0.5L, 0.25L, 255, false};
// The neighbouring edge of the same wrap: 254 + 2 would become 0 and 254 + 3 would become 1, while
// 254 by itself still fits.
const AxisSettings kUnitY254{0, 1, false, 0.5L, 0.25L, 254, false};
// Positions on this axis are lg 1 = 0 and lg 1000 = 3. Steps and decimals stay 0 because
// logarithmic tick parts don't read them.
const AxisSettings kLogDecades{1, 1000, true, 0, 0, 0, true};
// The minimum 0 has no logarithm, so lg reports it and the position comes out as 0. The maximum is
// sound and gives lg 100 = 2, the position of the top line.
const AxisSettings kLogFromZero{0, 100, true, 0, 0, 0, true};

// These are macros rather than constants because the expected lines splice them between adjacent
// string literals, which the compiler joins only when every piece is a literal. Each has 18
// decimals, the most the forms write.
#define Z18 "0.000000000000000000"
#define ONE18 "1.000000000000000000"
#define HALF18 "0.500000000000000000"
#define QUARTER18 "0.250000000000000000"

// One element per axis line, in the order bottom, top, left, right. The comma after each "\r\n"
// literal separates the elements; without it two lines would fuse, and joining four would read
// past the end of the array.
const char* const kExampleFile[] = {
    "\\axis bottom shiftedto y=0.000000 label {$t$ in s}  ticks andacross "
    "numbered  from 0.0 to 10.0 by 2.0 unlabeled short from 0.0000 to 10.0000 "
    "by 0.5000 /\r\n",
    "\\axis top    shiftedto y=100.000000 label {}  ticks unlabeled  from "
    "0.000 to 10.000 by 2.000 unlabeled short from 0.0000 to 10.0000 by "
    "0.5000 /\r\n",
    "\\axis left   shiftedto x=0.000000 label {$U$ in V}  ticks numbered  from "
    "0.0 to 100.0 by 20.0 unlabeled short from 0.0000 to 100.0000 by 5.0000 "
    "/\r\n",
    "\\axis right   shiftedto x=10.000000 label {}  ticks unlabeled  from 0.000 "
    "to 100.000 by 20.000 unlabeled short from 0.0000 to 100.0000 by 5.0000 "
    "/\r\n",
};

// Positions are 8:5 here, so 0 gets one leading blank, 10.00000 fills the field exactly and
// 100.00000 runs one character over instead of being cut. Both main and short ticks use 8:1, and
// the bottom line has no "andacross " although the grid of kTime is on.
const char* const kExampleScreen[] = {
    "\\axis bottom shiftedto y= 0.00000 label {$t$ in s}  ticks numbered  from "
    "     0.0 to     10.0 by      2.0 unlabeled short from      0.0 to     "
    "10.0 by      0.5 /\r\n",
    "\\axis top    shiftedto y=100.00000 label {}  ticks unlabeled  from      "
    "0.0 to     10.0 by      2.0 unlabeled short from      0.0 to     10.0 by "
    "     0.5 /\r\n",
    "\\axis left   shiftedto x= 0.00000 label {$U$ in V}  ticks numbered  from "
    "     0.0 to    100.0 by     20.0 unlabeled short from      0.0 to    "
    "100.0 by      5.0 /\r\n",
    "\\axis right   shiftedto x=10.00000 label {}  ticks unlabeled  from      "
    "0.0 to    100.0 by     20.0 unlabeled short from      0.0 to    100.0 by "
    "     5.0 /\r\n",
};

// `count` may be smaller than the array: 3 drops the unlabeled right line, which is just what a
// left call with a second scale leaves to the right one. It must not exceed the array's length, as
// nothing checks it.
std::string join(const char* const* lines, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += lines[i];
  return text;
}

// The ticks for limits 0 to 100: since the lower end counts as lg = 0, the walk starts at 1 and
// covers the two decades up to 100. It must be defined above kCases, whose last row copies it
// during initialization.
const std::string kLogFromZeroNumberedGrid =
    " ticks logged  \r\n"
    "andacross numbered \r\n"
    "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
    "{\\small 2} {\\small 3} {\\small 5} $10^{2}$  /\r\n"
    " at 1 2 3 5 10 20 30 50 100  /\r\n"
    " unlabeled at \r\n"
    "4 6 7 8 9 40 60 70 80 90  /\r\n"
    " unlabeled short at \r\n"
    "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 "
    "12 14 16 18 20 22 24 26 28 35 45  /\r\n"
    " /\r\n";

// The settings of one call: `y` is the y axis of `side`.
FigureSettings settings_of(Side side, bool second_scale, const AxisSettings& x,
                           const AxisSettings& y, const std::string& bottom, const std::string& top,
                           const std::string& right, const std::string& left) {
  // Only the y axis of `side` is filled in; the other keeps its default values, so an expected
  // text can match only if the writer picks the axis by side.
  FigureSettings settings;
  settings.x = x;
  (side == Side::left ? settings.left_y : settings.right_y) = y;
  settings.second_scale = second_scale;
  // The four labels are all strings, so the compiler won't notice two swapped arguments. The
  // parameter order is bottom, top, right, left.
  settings.label_bottom = bottom;
  settings.label_top = top;
  settings.label_right = right;
  settings.label_left = left;
  return settings;
}

// Rows are filled by position, so a new field belongs at the end or in every row. The axes are
// held by reference and must be objects that outlive the table, such as the constants above, not
// temporaries.
struct AxisLinesCase {
  const char* name;
  CopyKind copy;
  Side side;
  bool second_scale;
  const AxisSettings& x;
  const AxisSettings& y;
  // First-call rows with a second scale pass "R" although no right line is expected, so a label
  // written too early would show up as a difference.
  const char* label_right;
  std::string expected_lines;
  std::string expected_ticks;
  // Counted on the console, where lg reports, not in the two streams. In the last row it is 5: one
  // for the bottom position and four for the walks of the numbered left ticks.
  size_t lg_messages;
};

// The expected texts are written out in full rather than built from the tables in copy_forms.h, so
// a changed width or decimal count there fails here.
const AxisLinesCase kCases[] = {
    {"example, file copy", CopyKind::file, Side::left, false, kTime, kVoltage, "",
     join(kExampleFile, 4), "", 0},
    {"example, screen copy", CopyKind::screen, Side::left, false, kTime, kVoltage, "",
     join(kExampleScreen, 4), "", 0},
    {"first call with a second scale, file copy", CopyKind::file, Side::left, true, kTime, kVoltage,
     "R", join(kExampleFile, 3), "", 0},
    {"first call with a second scale, screen copy", CopyKind::screen, Side::left, true, kTime,
     kVoltage, "R", join(kExampleScreen, 3), "", 0},
    {"second call, file copy", CopyKind::file, Side::right, true, kTime, kRight, "R",
     "\\axis right   shiftedto x=10.000000 label {R}  ticks andacross numbered "
     " from 0 to 50 by 10 unlabeled short from 0.000 to 50.000 by 2.000 /\r\n",
     "", 0},
    {"second call, screen copy", CopyKind::screen, Side::right, true, kTime, kRight, "R",
     "\\axis right   shiftedto x=10.00000 label {R}  ticks numbered  from     "
     "   0 to       50 by       10 unlabeled short from        0 to       50 "
     "by        2 /\r\n",
     "", 0},
    {"decimals 0, file copy", CopyKind::file, Side::left, false, kTimeNoDecimals,
     kVoltageNoDecimals, "",
     "\\axis bottom shiftedto y=0.000000 label {$t$ in s}  ticks numbered  "
     "from 0 to 10 by 2 unlabeled short from 0.000 to 10.000 by 0.500 /\r\n"
     "\\axis top    shiftedto y=100.000000 label {}  ticks unlabeled  from "
     "0.00 to 10.00 by 2.00 unlabeled short from 0.000 to 10.000 by 0.500 "
     "/\r\n"
     "\\axis left   shiftedto x=0.000000 label {$U$ in V}  ticks numbered  "
     "from 0 to 100 by 20 unlabeled short from 0.000 to 100.000 by 5.000 /\r\n"
     "\\axis right   shiftedto x=10.000000 label {}  ticks unlabeled  from "
     "0.00 to 100.00 by 20.00 unlabeled short from 0.000 to 100.000 by 5.000 "
     "/\r\n",
     "", 0},
    {"decimals 0, screen copy", CopyKind::screen, Side::left, true, kTimeNoDecimals,
     kVoltageNoDecimals, "",
     "\\axis bottom shiftedto y= 0.00000 label {$t$ in s}  ticks numbered  "
     "from        0 to       10 by        2 unlabeled short from        0 to  "
     "     10 by        1 /\r\n"
     "\\axis top    shiftedto y=100.00000 label {}  ticks unlabeled  from     "
     "   0 to       10 by        2 unlabeled short from        0 to       10 "
     "by        1 /\r\n"
     "\\axis left   shiftedto x= 0.00000 label {$U$ in V}  ticks numbered  "
     "from        0 to      100 by       20 unlabeled short from        0 to  "
     "    100 by        5 /\r\n",
     "", 0},
    // d + 2 and d + 3 must not wrap round in 8 bits; the forms stop at 18.
    {"decimals 255 and 254, file copy", CopyKind::file, Side::left, true, kUnitX255, kUnitY254, "",
     "\\axis bottom shiftedto y=0.000000 label {$t$ in s}  ticks numbered  "
     "from " Z18 " to " ONE18 " by " HALF18 " unlabeled short from " Z18 " to " ONE18
     " by " QUARTER18 " /\r\n"
     "\\axis top    shiftedto y=1.000000 label {}  ticks unlabeled  from " Z18 " to " ONE18
     " by " HALF18 " unlabeled short from " Z18 " to " ONE18 " by " QUARTER18 " /\r\n"
     "\\axis left   shiftedto x=0.000000 label {$U$ in V}  ticks numbered  "
     "from " Z18 " to " ONE18 " by " HALF18 " unlabeled short from " Z18 " to " ONE18
     " by " QUARTER18 " /\r\n",
     "", 0},
    {"decimals 255, screen copy", CopyKind::screen, Side::right, true, kUnitX255, kUnitX255, "",
     "\\axis right   shiftedto x= 1.00000 label {}  ticks numbered  from " Z18 " to " ONE18
     " by " HALF18 " unlabeled short from " Z18 " to " ONE18 " by " QUARTER18 " /\r\n",
     "", 0},
    // Positions follow the other axis's flag, tick parts the tick axis's.
    {"logarithmic x, linear y, file copy", CopyKind::file, Side::left, false, kLogDecades, kVoltage,
     "",
     "\\axis bottom shiftedto y=0.000000 label {$t$ in s} "
     "\\axis top    shiftedto y=100.000000 label {} "
     "\\axis left   shiftedto x=0.000000 label {$U$ in V}  ticks numbered  "
     "from 0.0 to 100.0 by 20.0 unlabeled short from 0.0000 to 100.0000 by "
     "5.0000 /\r\n"
     "\\axis right   shiftedto x=3.000000 label {}  ticks unlabeled  from "
     "0.000 to 100.000 by 20.000 unlabeled short from 0.0000 to 100.0000 by "
     "5.0000 /\r\n",
     kDecades1To1000NumberedGrid + kDecades1To1000Unlabeled, 0},
    {"logarithmic x, linear y, screen copy", CopyKind::screen, Side::left, false, kLogDecades,
     kVoltage, "",
     "\\axis bottom shiftedto y= 0.00000 label {$t$ in s} "
     "\\axis top    shiftedto y=100.00000 label {} "
     "\\axis left   shiftedto x= 0.00000 label {$U$ in V}  ticks numbered  "
     "from      0.0 to    100.0 by     20.0 unlabeled short from      0.0 to "
     "   100.0 by      5.0 /\r\n"
     "\\axis right   shiftedto x= 3.00000 label {}  ticks unlabeled  from     "
     " 0.0 to    100.0 by     20.0 unlabeled short from      0.0 to    100.0 "
     "by      5.0 /\r\n",
     kDecades1To1000NumberedGrid + kDecades1To1000Unlabeled, 0},
    // A logarithmic y from 0: lg reports at the bottom position and once per
    // walk of the numbered left ticks; the position is written as 0.
    {"logarithmic y from 0, second scale", CopyKind::file, Side::left, true, kTime, kLogFromZero,
     "",
     "\\axis bottom shiftedto y=0.000000 label {$t$ in s}  ticks andacross "
     "numbered  from 0.0 to 10.0 by 2.0 unlabeled short from 0.0000 to "
     "10.0000 by 0.5000 /\r\n"
     "\\axis top    shiftedto y=2.000000 label {}  ticks unlabeled  from "
     "0.000 to 10.000 by 2.000 unlabeled short from 0.0000 to 10.0000 by "
     "0.5000 /\r\n"
     "\\axis left   shiftedto x=0.000000 label {$U$ in V} ",
     kLogFromZeroNumberedGrid, 5},
};

TEST(AxisLinesTest, WritesTheLinesOfEachCall) {
  for (const AxisLinesCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string screen;
    // Catches what lg reports during the call. `screen` is declared before it and so is destroyed
    // after it.
    datenbild_tests::MemoryConsole console("", &screen);
    // Two separate streams show where each part went: with a logarithmic x, the bottom and top
    // heads stand in `lines` without a line end, and their tick parts are found in `ticks`.
    auto lines = std::make_unique<TextStream>();
    auto ticks = std::make_unique<TextStream>();
    std::string lines_text, ticks_text;
    stream_attach_memory(*lines, &lines_text);
    stream_attach_memory(*ticks, &ticks_text);

    write_axis_lines(
        *lines, *ticks, c.copy, c.side,
        settings_of(c.side, c.second_scale, c.x, c.y, "$t$ in s", "", c.label_right, "$U$ in V"));
    // Text may still be held in the streams and in the console, so all three are flushed before
    // the strings are compared.
    stream_flush(*lines);
    stream_flush(*ticks);
    console_flush();

    EXPECT_EQ(lines_text, c.expected_lines);
    EXPECT_EQ(ticks_text, c.expected_ticks);
    EXPECT_EQ(count_of(screen, kLgMessage), c.lg_messages);
  }
}

// With one stream for both, as in the file copy, each logarithmic tick part
// directly follows the head, position and label of its own line.
TEST(AxisLinesTest, LogarithmicTickPartsCloseTheirOwnLine) {
  std::string screen;
  datenbild_tests::MemoryConsole console("", &screen);
  auto doc = std::make_unique<TextStream>();
  std::string text;
  stream_attach_memory(*doc, &text);

  // kTime gives the position x = 10, and the logarithmic axis goes to right_y, which the right
  // side reads. Of the four distinct labels only "right edge" may appear, since this call writes a
  // single line.
  write_axis_lines(*doc, *doc, CopyKind::file, Side::right,
                   settings_of(Side::right, true, kTime, kLogDecades, "b", "t", "right edge", "l"));
  stream_flush(*doc);

  EXPECT_EQ(text, "\\axis right   shiftedto x=10.000000 label {right edge} " +
                      kDecades1To1000NumberedGrid);
}

}  // namespace
}  // namespace datenbild
