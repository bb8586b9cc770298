// axes/coordinate_system.h: coordinate system, plot area and axes of a scale.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/real.h"
#include "platform/text_stream.h"

namespace datenbild {

// Writes the \setcoordinatesystem and \setplotarea lines and the axis lines
// of one scale twice: the screen copy on the console (logarithmic tick parts
// through the console device stream), then the file copy into `document`.
// First call: the left scale (bottom, top, left and, without a second scale,
// the unlabeled right axis); second call: the right scale's numbered right
// axis only. Every coordinate of a logarithmic axis is computed anew where it
// is written.
void write_coordinate_system(TextStream& document, bool first_call, Real x_unit, Real y_unit,
                             bool x_logarithmic, bool y_logarithmic, bool second_scale, bool x_grid,
                             bool y_grid, Real x_minimum, Real x_maximum, Real x_step,
                             Real x_sub_step, Real y_minimum, Real y_maximum, Real y_step,
                             Real y_sub_step, uint8_t x_decimals, uint8_t y_decimals,
                             std::string label_bottom, std::string label_top,
                             std::string label_right, std::string label_left);

}  // namespace datenbild
