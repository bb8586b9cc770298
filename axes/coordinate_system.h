// axes/coordinate_system.h: coordinate system, plot area and axes of a scale.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/real.h"
#include "platform/text_stream.h"

namespace datenbild {

// Writes the \setcoordinatesystem and \setplotarea lines and the axis lines
// of one scale twice: the screen copy on the console (logarithmic tick parts
// through the console device stream, opened and closed in this call), then
// the file copy into `document`. The driver calls it once for the left scale
// and, with a second scale, once more for the right scale.
//
// The parameters, in their order:
//   document        the open output document; receives the file copy.
//   first_call      true for the left scale: the bottom, top and left axes
//                   and, without a second scale, the unlabeled right axis;
//                   false for the right scale: only its numbered right axis.
//   x_unit, y_unit  millimetres per coordinate unit (PlotScale): the x unit
//                   and the left y unit in the first call, the x unit and the
//                   right y unit in the second.
//   x_logarithmic, y_logarithmic
//                   whether each axis counts in decades; a coordinate is then
//                   lg of the value, computed anew where it is written, so lg
//                   reports a limit <= 0 at every place, in both copies.
//   second_scale    whether the figure has a right scale of its own.
//   x_grid, y_grid  grid lines across the plot from the numbered axes.
//   x_minimum ... y_sub_step
//                   the limits as typed (not their logarithms), main tick
//                   step and sub-step of each axis; steps are read only for
//                   a linear axis and are never tested.
//   x_decimals, y_decimals
//                   label decimals d of a linear axis's tick values.
//   label_bottom, label_top, label_right, label_left
//                   the edge labels, written unchanged inside "label {...}".
// "The y axis" is the left y axis in the first call and the right y axis in
// the second; the x parts are the same in both calls.
void write_coordinate_system(TextStream& document, bool first_call, Real x_unit, Real y_unit,
                             bool x_logarithmic, bool y_logarithmic, bool second_scale, bool x_grid,
                             bool y_grid, Real x_minimum, Real x_maximum, Real x_step,
                             Real x_sub_step, Real y_minimum, Real y_maximum, Real y_step,
                             Real y_sub_step, uint8_t x_decimals, uint8_t y_decimals,
                             std::string label_bottom, std::string label_top,
                             std::string label_right, std::string label_left);

}  // namespace datenbild
