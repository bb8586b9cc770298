// axes/scale.h: coordinates, and millimetres per coordinate unit of each axis.
#pragma once

#include "figure/figure_settings.h"
#include "numeric/log_power.h"
#include "numeric/real.h"

namespace datenbild {

// Units in the 6-byte real form; a unit of a logarithmic axis is a decade.
struct PlotScale {
  Real x_unit = 0;
  Real left_y_unit = 0;
  Real right_y_unit = 0;  // exactly 0 without a second scale
};

// The unit of the y scale of `side`: left_y_unit or right_y_unit.
inline Real y_unit(const PlotScale& scale, Side side) {
  return side == Side::left ? scale.left_y_unit : scale.right_y_unit;
}

// The coordinate of `value` on `axis`: the value itself on a linear axis, its
// decimal logarithm on a logarithmic one. Call it at the place where the value
// is written, after the text before it: lg reports a value <= 0 on the console
// each time, and on the screen its message then stands behind that text.
inline Real coordinate(const AxisSettings& axis, Real value) {
  return axis.logarithmic ? lg(value) : value;
}

// The units of the picture: the width over the span of x, the height over
// the span of the left y axis and, with a second scale, of the right one (a
// span is coordinate(maximum) - coordinate(minimum), the maximum first), in
// the order x, left y, right y. Nothing is clamped or tested for sign. A zero
// span ends the program with run-time error 200; a unit beyond the 6-byte
// form with 205.
PlotScale compute_plot_scale(const FigureSettings& settings);

}  // namespace datenbild
