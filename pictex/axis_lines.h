// pictex/axis_lines.h: the \axis lines of one copy of a scale, and the table of
// which lines a figure has.
//
// The table is the one description of the lines: the writer walks it, and
// the PiCTeX check (pictex/pictex_limits.h) walks it to judge the tick lines
// the figure really holds.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "figure/figure_settings.h"
#include "pictex/copy_forms.h"
#include "platform/text_stream.h"

namespace datenbild {

// The edge an axis line stands on. It names the edge label, and the position:
// the other axis's minimum for bottom and left, its maximum for top and right.
enum class Edge : uint8_t { bottom, top, left, right };

enum class TickAxis : uint8_t { x, y };
enum class TickVariant : uint8_t { numbered, unlabeled };

struct AxisLine {
  const char* head;  // "\axis <edge> shiftedto <other axis>=", blanks included
  Edge edge;
  TickAxis tick_axis;  // x for bottom and top, y for left and right
  TickVariant variant;
  bool grid;  // the tick axis's grid flag is drawn from this line
};

// The lines that the call of write_coordinate_system for `side` writes, in
// their order. Left: bottom and top (ticks of x), left (ticks of the left y
// axis) and, without a second scale, an unlabeled right line with the ticks
// of the left y axis. Right (second scale only): the numbered right line of
// the right y axis.
std::span<const AxisLine> axis_lines(Side side, bool second_scale);

// The settings of the line's tick axis: x, or the y axis of `side`.
const AxisSettings& tick_axis_of(const FigureSettings& settings, Side side, const AxisLine& line);

// The forms of a linear tick part in `copy`: main ticks by step and short
// ticks by sub-step, from the tick axis's label decimals d.
struct TickForms {
  NumberForm main;
  NumberForm short_ticks;
};
TickForms tick_forms(const CopyForms& forms, TickVariant variant, uint8_t decimals);

// Writes the \axis lines of axis_lines(side, settings.second_scale) to
// `lines`. A position is the coordinate of the other axis's limit (lg of it
// when that axis is logarithmic, reported by lg for a limit <= 0).
// Logarithmic tick parts go to `ticks` through write_log_ticks; linear ones
// to `lines`. `step`, `sub_step` and `decimals` are read only for linear tick
// axes.
void write_axis_lines(TextStream& lines, TextStream& ticks, CopyKind copy, Side side,
                      const FigureSettings& settings);

}  // namespace datenbild
