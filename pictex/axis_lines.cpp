// pictex/axis_lines.cpp: the \axis lines of one copy of a scale.

#include "pictex/axis_lines.h"

#include "axes/scale.h"
#include "pictex/log_ticks.h"

namespace datenbild {
namespace {

// Each head is one literal, blanks included: "right" is followed by three
// blanks, one more than would line it up with the others. The top and the
// unnumbered right axis repeat the ticks of the bottom and left ones to close
// the frame; a grid is drawn once, from the numbered side.
constexpr AxisLine kLeftScaleLines[] = {
    {"\\axis bottom shiftedto y=", Edge::bottom, TickAxis::x, TickVariant::numbered, true},
    {"\\axis top    shiftedto y=", Edge::top, TickAxis::x, TickVariant::unlabeled, false},
    {"\\axis left   shiftedto x=", Edge::left, TickAxis::y, TickVariant::numbered, true},
    {"\\axis right   shiftedto x=", Edge::right, TickAxis::y, TickVariant::unlabeled, false},
};
// With a second scale the right axis is the right scale's, drawn numbered.
constexpr AxisLine kRightScaleLines[] = {
    {"\\axis right   shiftedto x=", Edge::right, TickAxis::y, TickVariant::numbered, true},
};

const std::string& edge_label(const FigureSettings& settings, Edge edge) {
  switch (edge) {
    case Edge::bottom:
      return settings.label_bottom;
    case Edge::top:
      return settings.label_top;
    case Edge::left:
      return settings.label_left;
    case Edge::right:
      break;
  }
  return settings.label_right;
}

// "<minimum> to <maximum> by <step>", the shape of both tick ranges.
void write_range(TextStream& out, const AxisSettings& axis, Real step, NumberForm form) {
  write_in_form(out, axis.minimum, form);
  stream_write(out, " to ");
  write_in_form(out, axis.maximum, form);
  stream_write(out, " by ");
  write_in_form(out, step, form);
}

void write_linear_ticks(TextStream& out, const CopyForms& forms, const AxisSettings& axis,
                        TickVariant variant, bool grid) {
  const TickForms tick = tick_forms(forms, variant, axis.decimals);
  if (variant == TickVariant::numbered) {
    stream_write(out, grid && forms.writes_grid ? " ticks andacross numbered  from "
                                                : " ticks numbered  from ");
  } else {
    stream_write(out, " ticks unlabeled  from ");
  }
  write_range(out, axis, axis.step, tick.main);
  stream_write(out, " unlabeled short from ");
  write_range(out, axis, axis.sub_step, tick.short_ticks);
  stream_write_line(out, " /");
}

void write_axis_line(TextStream& lines, TextStream& ticks, CopyKind copy, Side side,
                     const FigureSettings& settings, const AxisLine& line) {
  const CopyForms& forms = forms_of(copy);
  const AxisSettings& axis = tick_axis_of(settings, side, line);
  const AxisSettings& other = line.tick_axis == TickAxis::x ? y_axis(settings, side) : settings.x;
  const bool at_maximum = line.edge == Edge::top || line.edge == Edge::right;
  stream_write(lines, line.head);
  write_in_form(lines, coordinate(other, at_maximum ? other.maximum : other.minimum),
                forms.position);
  stream_write(lines, " label {");
  stream_write(lines, edge_label(settings, line.edge));
  stream_write(lines, "} ");
  const bool grid = line.grid && axis.grid;
  if (axis.logarithmic) {
    write_log_ticks(ticks, axis.minimum, axis.maximum, line.variant == TickVariant::numbered, grid);
  } else {
    write_linear_ticks(lines, forms, axis, line.variant, grid);
  }
}

}  // namespace

std::span<const AxisLine> axis_lines(Side side, bool second_scale) {
  if (side == Side::right) return kRightScaleLines;
  // With a second scale there is no right line in the left scale's call.
  return std::span(kLeftScaleLines).first(second_scale ? 3 : 4);
}

const AxisSettings& tick_axis_of(const FigureSettings& settings, Side side, const AxisLine& line) {
  return line.tick_axis == TickAxis::x ? settings.x : y_axis(settings, side);
}

TickForms tick_forms(const CopyForms& forms, TickVariant variant, uint8_t decimals) {
  const unsigned d = decimals;
  const unsigned main_extra =
      variant == TickVariant::numbered ? forms.numbered_extra : forms.unlabeled_extra;
  return {{forms.tick_width, d + main_extra}, {forms.tick_width, d + forms.short_extra}};
}

void write_axis_lines(TextStream& lines, TextStream& ticks, CopyKind copy, Side side,
                      const FigureSettings& settings) {
  for (const AxisLine& line : axis_lines(side, settings.second_scale)) {
    write_axis_line(lines, ticks, copy, side, settings, line);
  }
}

}  // namespace datenbild
