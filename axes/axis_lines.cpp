// axes/axis_lines.cpp: the \axis lines of one copy of a scale.

#include "axes/axis_lines.h"

#include "axes/coordinates.h"
#include "axes/log_ticks.h"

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

// "<minimum> to <maximum> by <step>", the shape of both tick ranges.
void write_range(TextStream& out, const AxisSettings& axis, Real step, NumberForm form) {
  write_in_form(out, axis.minimum, form);
  stream_write(out, " to ");
  write_in_form(out, axis.maximum, form);
  stream_write(out, " by ");
  write_in_form(out, step, form);
}

void write_linear_ticks(TextStream& out, const CopyForms& forms, const AxisSettings& axis,
                        Ticks variant, bool grid) {
  const unsigned d = axis.decimals;
  if (variant == Ticks::numbered) {
    stream_write(out, grid && forms.writes_grid ? " ticks andacross numbered  from "
                                                : " ticks numbered  from ");
    write_range(out, axis, axis.step, {forms.tick_width, d + forms.numbered_extra});
  } else {
    stream_write(out, " ticks unlabeled  from ");
    write_range(out, axis, axis.step, {forms.tick_width, d + forms.unlabeled_extra});
  }
  stream_write(out, " unlabeled short from ");
  write_range(out, axis, axis.sub_step, {forms.tick_width, d + forms.short_extra});
  stream_write_line(out, " /");
}

void write_axis_line(TextStream& lines, TextStream& ticks, CopyKind copy, const AxisLine& line) {
  const CopyForms& forms = forms_of(copy);
  stream_write(lines, line.head);
  write_in_form(lines, coordinate(line.position_axis, line.position_limit), forms.position);
  stream_write(lines, " label {");
  stream_write(lines, line.label);
  stream_write(lines, "} ");
  const AxisSettings& axis = line.tick_axis;
  if (axis.logarithmic) {
    write_log_ticks(ticks, axis.minimum, axis.maximum, line.variant == Ticks::numbered, line.grid);
  } else {
    write_linear_ticks(lines, forms, axis, line.variant, line.grid);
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
