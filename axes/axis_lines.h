// axes/axis_lines.h: the \axis lines of one copy of a scale.
#pragma once

#include <string>

#include "axes/figure_settings.h"
#include "platform/text_stream.h"

namespace datenbild {

// Which copy of the coordinate-system and axis lines is written: the screen
// copy uses wide forms (8:5, 8:d) and never "andacross " in a linear tick
// part, the file copy the narrow forms PiCTeX reads (1:6, 1:d, 1:(d+2),
// 1:(d+3)) and "andacross " for a grid.
enum class CopyKind { screen, file };

// Writes the \axis lines of one call of write_coordinate_system to `lines`.
// First call: bottom and top (ticks of `x`), left (ticks of `y`) and, without
// a second scale, an unlabeled right axis with the ticks of `y`. Second call
// (`first_call` false): only the numbered right axis of `y`, the right scale.
// A position is the coordinate of the other axis's limit (lg of it when that
// axis is logarithmic, reported by lg for a limit <= 0). Logarithmic tick
// parts go to `ticks` through write_log_ticks; linear ones to `lines`.
// `step`, `sub_step` and `decimals` are read only for linear tick axes.
void write_axis_lines(TextStream& lines, TextStream& ticks, CopyKind copy, bool first_call,
                      bool second_scale, const AxisSettings& x, const AxisSettings& y,
                      const std::string& label_bottom, const std::string& label_top,
                      const std::string& label_right, const std::string& label_left);

}  // namespace datenbild
