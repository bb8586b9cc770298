// pictex/coordinate_system.h: coordinate system, plot area and axes of a scale.
#pragma once

#include "axes/scale.h"
#include "figure/figure_settings.h"
#include "platform/text_stream.h"

namespace datenbild {

// Writes the \setcoordinatesystem and \setplotarea lines and the axis lines
// of the scale of `side` twice: the screen copy on the console (logarithmic
// tick parts through the console device stream, opened and closed in this
// call), then the file copy into `document`. The driver calls it once for the
// left scale and, with a second scale, once more for the right scale.
//
// The scale of `side` is the x axis together with the y axis of that side
// (y_axis), with the units scale.x_unit and y_unit(scale, side). The left
// scale draws the frame: bottom, top and left axes and, without a second
// scale, the unlabeled right axis; the right scale adds only its numbered
// right axis (axis_lines in pictex/axis_lines.h). A coordinate on a
// logarithmic axis is lg of the value, computed anew where it is written, so
// lg reports a limit <= 0 at every place, in both copies. Edge labels are
// written unchanged inside "label {...}"; steps are read only for linear axes
// and are never tested.
void write_coordinate_system(TextStream& document, Side side, const PlotScale& scale,
                             const FigureSettings& settings);

}  // namespace datenbild
