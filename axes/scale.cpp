// axes/scale.cpp: millimetres per coordinate unit of each axis.

#include "axes/scale.h"

#include "numeric/log_power.h"
#include "numeric/real48.h"
#include "platform/error.h"

namespace datenbild {
namespace {

// Call sites of the scale computation (segment 3: coordinate system and axes).
constexpr ErrorSite kSiteXSpan{0x0003, 0x0010};
constexpr ErrorSite kSiteLeftYSpan{0x0003, 0x0011};
constexpr ErrorSite kSiteRightYSpan{0x0003, 0x0012};
constexpr ErrorSite kSiteXUnit{0x0003, 0x0018};
constexpr ErrorSite kSiteLeftYUnit{0x0003, 0x0019};
constexpr ErrorSite kSiteRightYUnit{0x0003, 0x001A};

Real span(const AxisSettings& axis, bool logarithmic) {
  if (!logarithmic) return axis.maximum - axis.minimum;
  // The maximum's logarithm first: the order shows in lg's messages.
  Real upper = lg(axis.maximum);
  Real lower = lg(axis.minimum);
  return upper - lower;
}

// The quotient in 80-bit arithmetic, kept in the 6-byte form of the units.
// A zero span has no quotient; nothing of the figure is written yet, so the
// run ends here rather than writing an infinite unit.
Real unit(Real length_mm, Real axis_span, ErrorSite span_site, ErrorSite unit_site) {
  if (axis_span == 0) runtime_error(kErrorDivisionByZero, span_site);
  return store_real48(length_mm / axis_span, unit_site);
}

}  // namespace

void compute_plot_scale(PlotScale& scale, Real width_mm, Real height_mm, bool second_scale,
                        bool x_logarithmic, bool left_y_logarithmic, bool right_y_logarithmic,
                        const FigureSettings& settings) {
  scale.x_unit = unit(width_mm, span(settings.x, x_logarithmic), kSiteXSpan, kSiteXUnit);
  scale.left_y_unit =
      unit(height_mm, span(settings.left_y, left_y_logarithmic), kSiteLeftYSpan, kSiteLeftYUnit);
  if (second_scale) {
    scale.right_y_unit = unit(height_mm, span(settings.right_y, right_y_logarithmic),
                              kSiteRightYSpan, kSiteRightYUnit);
  } else {
    scale.right_y_unit = 0;  // the dialogue never asked for the right limits
  }
}

}  // namespace datenbild
