// axes/axis_lines.cpp: the \axis lines of one copy of a scale.

#include "axes/axis_lines.h"

#include "axes/log_ticks.h"
#include "numeric/log_power.h"
#include "numeric/text_forms.h"

namespace datenbild {
namespace {

// Each head is one literal, blanks included: "right" is followed by three
// blanks, one more than would line it up with the others.
constexpr const char* kHeadBottom = "\\axis bottom shiftedto y=";
constexpr const char* kHeadTop = "\\axis top    shiftedto y=";
constexpr const char* kHeadLeft = "\\axis left   shiftedto x=";
constexpr const char* kHeadRight = "\\axis right   shiftedto x=";

enum class Ticks { numbered, unlabeled };

struct AxisLine {
  const char* head;
  const AxisSettings& position_axis;  // the axis whose limit places the line
  Real position_limit;
  const std::string& label;
  const AxisSettings& tick_axis;
  Ticks variant;
  bool grid;
};

// The coordinate of the limit, computed where it is written: lg reports a
// limit <= 0 once for every place.
Real coordinate(const AxisSettings& axis, Real limit) {
  return axis.logarithmic ? lg(limit) : limit;
}

// "<minimum> to <maximum> by <step>", the shape of both tick ranges.
void write_range(TextStream& out, const AxisSettings& axis, Real step, unsigned width,
                 unsigned decimals) {
  write_real(out, axis.minimum, width, decimals);
  stream_write(out, " to ");
  write_real(out, axis.maximum, width, decimals);
  stream_write(out, " by ");
  write_real(out, step, width, decimals);
}

// The screen copy shows every tick value alike and never draws a grid.
void write_linear_screen_ticks(TextStream& out, const AxisSettings& axis, Ticks variant) {
  const unsigned d = axis.decimals;
  stream_write(out,
               variant == Ticks::numbered ? " ticks numbered  from " : " ticks unlabeled  from ");
  write_range(out, axis, axis.step, 8, d);
  stream_write(out, " unlabeled short from ");
  write_range(out, axis, axis.sub_step, 8, d);
  stream_write_line(out, " /");
}

void write_linear_file_ticks(TextStream& out, const AxisSettings& axis, Ticks variant, bool grid) {
  // Formed in unsigned, not 8-bit: decimals 254 and 255 must not wrap round
  // to 0, 1 or 2 (the forms take anything above 18 as 18).
  const unsigned d = axis.decimals;
  if (variant == Ticks::numbered) {
    stream_write(out, grid ? " ticks andacross numbered  from " : " ticks numbered  from ");
    write_range(out, axis, axis.step, 1, d);
  } else {
    stream_write(out, " ticks unlabeled  from ");
    write_range(out, axis, axis.step, 1, d + 2);
  }
  stream_write(out, " unlabeled short from ");
  write_range(out, axis, axis.sub_step, 1, d + 3);
  stream_write_line(out, " /");
}

void write_axis_line(TextStream& lines, TextStream& ticks, CopyKind copy, const AxisLine& line) {
  stream_write(lines, line.head);
  const Real position = coordinate(line.position_axis, line.position_limit);
  if (copy == CopyKind::screen) {
    write_real(lines, position, 8, 5);
  } else {
    write_real(lines, position, 1, 6);
  }
  stream_write(lines, " label {");
  stream_write(lines, line.label);
  stream_write(lines, "} ");
  const AxisSettings& axis = line.tick_axis;
  if (axis.logarithmic) {
    write_log_ticks(ticks, axis.minimum, axis.maximum, line.variant == Ticks::numbered, line.grid);
  } else if (copy == CopyKind::screen) {
    write_linear_screen_ticks(lines, axis, line.variant);
  } else {
    write_linear_file_ticks(lines, axis, line.variant, line.grid);
  }
}

}  // namespace

void write_axis_lines(TextStream& lines, TextStream& ticks, CopyKind copy, bool first_call,
                      bool second_scale, const AxisSettings& x, const AxisSettings& y,
                      const std::string& label_bottom, const std::string& label_top,
                      const std::string& label_right, const std::string& label_left) {
  if (!first_call) {
    write_axis_line(lines, ticks, copy,
                    {kHeadRight, x, x.maximum, label_right, y, Ticks::numbered, y.grid});
    return;
  }
  // The top and the unnumbered right axis repeat the ticks of the bottom and
  // left ones to close the frame; a grid is drawn once, from the numbered side.
  const AxisLine frame[] = {
      {kHeadBottom, y, y.minimum, label_bottom, x, Ticks::numbered, x.grid},
      {kHeadTop, y, y.maximum, label_top, x, Ticks::unlabeled, false},
      {kHeadLeft, x, x.minimum, label_left, y, Ticks::numbered, y.grid},
      {kHeadRight, x, x.maximum, label_right, y, Ticks::unlabeled, false},
  };
  // With a second scale the right axis is the right scale's, drawn numbered
  // in the second call.
  const int count = second_scale ? 3 : 4;
  for (int i = 0; i < count; ++i) write_axis_line(lines, ticks, copy, frame[i]);
}

}  // namespace datenbild
