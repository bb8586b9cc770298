// axes/scale.h: millimetres per coordinate unit of each axis.
#pragma once

#include "axes/figure_settings.h"
#include "numeric/real.h"

namespace datenbild {

// Units in the 6-byte real form; a unit of a logarithmic axis is a decade.
struct PlotScale {
  Real x_unit = 0;
  Real left_y_unit = 0;
  Real right_y_unit = 0;  // exactly 0 without a second scale
};

// Fills `scale` from the picture size and the spans of the axes in
// `settings` (max - min, or lg(max) - lg(min) on a logarithmic axis), in the
// order x, left y, right y. Nothing is clamped or tested for sign. A zero
// span ends the program with run-time error 200; a unit beyond the 6-byte
// form with 205.
void compute_plot_scale(PlotScale& scale, Real width_mm, Real height_mm, bool second_scale,
                        bool x_logarithmic, bool left_y_logarithmic, bool right_y_logarithmic,
                        const FigureSettings& settings);

}  // namespace datenbild
