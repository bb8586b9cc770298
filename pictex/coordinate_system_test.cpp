// pictex/coordinate_system_test.cpp

#include "pictex/coordinate_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "figure/figure_settings.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"
#include "test_support/axes_texts.h"
#include "test_support/seams.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::count_of;
using datenbild_tests::kDecades1To1000Numbered;
using datenbild_tests::kDecades1To1000Unlabeled;
using datenbild_tests::kLgMessage;
using datenbild_tests::typed_limit;

struct Copies {
  std::string screen;
  std::string file;
};

// One call as the driver makes it, with the edge labels B, T, R, L; `y` and
// `y_unit` are those of `side`.
Copies run_call(Side side, bool second_scale, Real x_unit, Real y_unit, const AxisSettings& x,
                const AxisSettings& y) {
  FigureSettings settings;
  settings.x = x;
  settings.second_scale = second_scale;
  settings.label_bottom = "B";
  settings.label_top = "T";
  settings.label_right = "R";
  settings.label_left = "L";
  PlotScale scale;
  scale.x_unit = x_unit;
  if (side == Side::left) {
    settings.left_y = y;
    scale.left_y_unit = y_unit;
  } else {
    settings.right_y = y;
    scale.right_y_unit = y_unit;
  }
  Copies copies;
  datenbild_tests::MemoryConsole console("", &copies.screen);
  auto doc = std::make_unique<TextStream>();
  stream_attach_memory(*doc, &copies.file);
  write_coordinate_system(*doc, side, scale, settings);
  stream_flush(*doc);
  console_flush();
  return copies;
}

//                            min  max  log    step sub   dec  grid
const AxisSettings kTime{0, 10, false, 2, 0.5L, 1, false};
const AxisSettings kTimeBackwards{10, 0, false, -2, -0.5L, 1, false};
const AxisSettings kLogY{1, 1000, true, 0, 0, 0, false};
const AxisSettings kLogYFromZero{0, 100, true, 0, 0, 0, false};
const AxisSettings kLogX{1, 1000, true, 0, 0, 0, false};
const AxisSettings kVoltage{0, 100, false, 20, 5, 1, false};
const AxisSettings kRight{0, 50, false, 10, 2, 0, true};

struct CallCase {
  const char* name;
  Side side;
  bool second_scale;
  Real x_unit;
  Real y_unit;
  const AxisSettings& x;
  const AxisSettings& y;
  std::string screen;
  std::string file;
};

const CallCase kCalls[] = {
    // 120 by 80 mm, linear x 0..10, logarithmic y 1..1000: the tick parts of
    // the screen copy pass through the console device stream, in order.
    {"linear x, logarithmic y, first call", Side::left, false, 12, 26.6666666668L, kTime, kLogY,
     "\\setcoordinatesystem units <12.00000mm,26.66667mm> point at 0.00000 "
     "0.00000\r\n"
     "\\setplotarea x from  0.00000 to 10.00000, y from  0.00000 to  "
     "3.00000\r\n"
     "\\axis bottom shiftedto y= 0.00000 label {B}  ticks numbered  from      "
     "0.0 to     10.0 by      2.0 unlabeled short from      0.0 to     10.0 "
     "by      0.5 /\r\n"
     "\\axis top    shiftedto y= 3.00000 label {T}  ticks unlabeled  from     "
     " 0.0 to     10.0 by      2.0 unlabeled short from      0.0 to     10.0 "
     "by      0.5 /\r\n"
     "\\axis left   shiftedto x= 0.00000 label {L} " +
         kDecades1To1000Numbered + "\\axis right   shiftedto x=10.00000 label {R} " +
         kDecades1To1000Unlabeled,
     "\\setcoordinatesystem units <12.00000mm,26.66667mm> point at 0.000000 "
     "0.000000\r\n"
     "\\setplotarea x from 0.000000 to 10.000000, y from 0.000000 to "
     "3.000000\r\n"
     "\\axis bottom shiftedto y=0.000000 label {B}  ticks numbered  from 0.0 "
     "to 10.0 by 2.0 unlabeled short from 0.0000 to 10.0000 by 0.5000 /\r\n"
     "\\axis top    shiftedto y=3.000000 label {T}  ticks unlabeled  from "
     "0.000 to 10.000 by 2.000 unlabeled short from 0.0000 to 10.0000 by "
     "0.5000 /\r\n"
     "\\axis left   shiftedto x=0.000000 label {L} " +
         kDecades1To1000Numbered + "\\axis right   shiftedto x=10.000000 label {R} " +
         kDecades1To1000Unlabeled},
    // A negative unit and limits keep their signs; with a second scale the
    // first call leaves the right axis to the second.
    {"x backwards, first call with a second scale", Side::left, true, -10, 0.8L, kTimeBackwards,
     kVoltage,
     "\\setcoordinatesystem units <-10.00000mm,0.80000mm> point at 10.00000 "
     "0.00000\r\n"
     "\\setplotarea x from 10.00000 to  0.00000, y from  0.00000 to "
     "100.00000\r\n"
     "\\axis bottom shiftedto y= 0.00000 label {B}  ticks numbered  from     "
     "10.0 to      0.0 by     -2.0 unlabeled short from     10.0 to      0.0 "
     "by     -0.5 /\r\n"
     "\\axis top    shiftedto y=100.00000 label {T}  ticks unlabeled  from    "
     " 10.0 to      0.0 by     -2.0 unlabeled short from     10.0 to      0.0 "
     "by     -0.5 /\r\n"
     "\\axis left   shiftedto x=10.00000 label {L}  ticks numbered  from      "
     "0.0 to    100.0 by     20.0 unlabeled short from      0.0 to    100.0 "
     "by      5.0 /\r\n",
     "\\setcoordinatesystem units <-10.00000mm,0.80000mm> point at 10.000000 "
     "0.000000\r\n"
     "\\setplotarea x from 10.000000 to 0.000000, y from 0.000000 to "
     "100.000000\r\n"
     "\\axis bottom shiftedto y=0.000000 label {B}  ticks numbered  from 10.0 "
     "to 0.0 by -2.0 unlabeled short from 10.0000 to 0.0000 by -0.5000 /\r\n"
     "\\axis top    shiftedto y=100.000000 label {T}  ticks unlabeled  from "
     "10.000 to 0.000 by -2.000 unlabeled short from 10.0000 to 0.0000 by "
     "-0.5000 /\r\n"
     "\\axis left   shiftedto x=10.000000 label {L}  ticks numbered  from 0.0 "
     "to 100.0 by 20.0 unlabeled short from 0.0000 to 100.0000 by 5.0000 "
     "/\r\n"},
    // The right scale: its unit, minimum and limits, and its numbered axis.
    {"second call", Side::right, true, 12, 1.6L, kTime, kRight,
     "\\setcoordinatesystem units <12.00000mm,1.60000mm> point at 0.00000 "
     "0.00000\r\n"
     "\\setplotarea x from  0.00000 to 10.00000, y from  0.00000 to "
     "50.00000\r\n"
     "\\axis right   shiftedto x=10.00000 label {R}  ticks numbered  from     "
     "   0 to       50 by       10 unlabeled short from        0 to       50 "
     "by        2 /\r\n",
     "\\setcoordinatesystem units <12.00000mm,1.60000mm> point at 0.000000 "
     "0.000000\r\n"
     "\\setplotarea x from 0.000000 to 10.000000, y from 0.000000 to "
     "50.000000\r\n"
     "\\axis right   shiftedto x=10.000000 label {R}  ticks andacross "
     "numbered  from 0 to 50 by 10 unlabeled short from 0.000 to 50.000 by "
     "2.000 /\r\n"},
};

TEST(CoordinateSystemTest, WritesTheScreenCopyThenTheFileCopy) {
  for (const CallCase& c : kCalls) {
    SCOPED_TRACE(c.name);
    const Copies copies = run_call(c.side, c.second_scale, c.x_unit, c.y_unit, c.x, c.y);
    EXPECT_EQ(copies.screen, c.screen);
    EXPECT_EQ(copies.file, c.file);
  }
}

TEST(CoordinateSystemTest, LogarithmicXGivesDecadeCoordinates) {
  const Copies copies = run_call(Side::left, false, 50, 0.8L, kLogX, kVoltage);
  const std::string file_head =
      "\\setcoordinatesystem units <50.00000mm,0.80000mm> point at 0.000000 "
      "0.000000\r\n"
      "\\setplotarea x from 0.000000 to 3.000000, y from 0.000000 to "
      "100.000000\r\n";
  const std::string screen_head =
      "\\setcoordinatesystem units <50.00000mm,0.80000mm> point at 0.00000 "
      "0.00000\r\n"
      "\\setplotarea x from  0.00000 to  3.00000, y from  0.00000 to "
      "100.00000\r\n";
  EXPECT_EQ(copies.file.substr(0, file_head.size()), file_head);
  EXPECT_EQ(copies.screen.substr(0, screen_head.size()), screen_head);
}

// lg reports a limit <= 0 at every place its coordinate is written, in both
// copies; on the screen the message stands behind the text of its line and
// the value follows on the next line.
TEST(CoordinateSystemTest, BadLogarithmicLimitIsReportedAtEveryPlace) {
  const Copies copies = run_call(Side::left, false, 12, 40, kTime, kLogYFromZero);
  const std::string message = kLgMessage;
  const std::string screen_head =
      "\\setcoordinatesystem units <12.00000mm,40.00000mm> point at 0.00000 " + message +
      "0.00000\r\n" + "\\setplotarea x from  0.00000 to 10.00000, y from " + message +
      " 0.00000 to  2.00000\r\n" + "\\axis bottom shiftedto y=" + message +
      " 0.00000 label {B}  ticks numbered  from ";
  const std::string file_head =
      "\\setcoordinatesystem units <12.00000mm,40.00000mm> point at 0.000000 "
      "0.000000\r\n"
      "\\setplotarea x from 0.000000 to 10.000000, y from 0.000000 to "
      "2.000000\r\n"
      "\\axis bottom shiftedto y=0.000000 label {B}  ticks numbered  from ";
  EXPECT_EQ(copies.screen.substr(0, screen_head.size()), screen_head);
  EXPECT_EQ(copies.file.substr(0, file_head.size()), file_head);
  EXPECT_EQ(count_of(copies.file, "Argumentfehler"), 0u);
  // Per copy: point, plot area, bottom position, four walks of the numbered
  // left ticks, three of the unlabeled right ticks.
  EXPECT_EQ(count_of(copies.screen, message), 20u);
}

// Decade ends as typed, on the left y axis and then on the x axis: in each
// copy the numbered axis carries both end labels and both end ticks, and the
// unlabeled axis of the frame the same ticks.
TEST(CoordinateSystemTest, TypedDecadeEndsAreLabelledInBothCopies) {
  for (const datenbild_tests::TypedDecadeEnds& c : datenbild_tests::kTypedDecadeEnds) {
    const AxisSettings decades{
        typed_limit(c.minimum), typed_limit(c.maximum), true, 0, 0, 0, false};
    const std::string ticks = std::string(c.ticks) + "\r\n";
    const std::string numbered =
        " ticks logged  \r\nnumbered \r\n" + std::string(c.labels) + "\r\n" + ticks;
    const std::string unlabeled = " ticks logged  \r\nunlabeled \r\n" + ticks;
    for (bool on_x : {false, true}) {
      SCOPED_TRACE(std::string(c.minimum) + " to " + c.maximum + (on_x ? " on x" : " on y"));
      const Copies copies = on_x ? run_call(Side::left, false, 40, 0.8L, decades, kVoltage)
                                 : run_call(Side::left, false, 12, 20, kTime, decades);
      for (const std::string* copy : {&copies.screen, &copies.file}) {
        EXPECT_EQ(count_of(*copy, numbered), 1u);
        EXPECT_EQ(count_of(*copy, unlabeled), 1u);
        EXPECT_EQ(count_of(*copy, "Argumentfehler"), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace datenbild
