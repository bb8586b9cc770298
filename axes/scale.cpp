// axes/scale.cpp: millimetres per coordinate unit of each axis.

#include "axes/scale.h"

#include <string_view>

#include "numeric/real48.h"
#include "platform/dos_errors.h"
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

Real span(const AxisSettings& axis) {
  // The maximum's logarithm first: the order shows in lg's messages.
  const Real upper = coordinate(axis, axis.maximum);
  const Real lower = coordinate(axis, axis.minimum);
  return upper - lower;
}

// The quotient in 80-bit arithmetic, kept in the 6-byte form of the units.
// A zero span has no quotient; nothing of the figure is written yet, so the
// run ends here rather than writing an infinite unit. `axis` names the axis
// on standard error.
Real unit(Real length_mm, Real axis_span, ErrorSite span_site, ErrorSite unit_site,
          std::string_view axis) {
  if (axis_span == 0) runtime_error(kErrorDivisionByZero, span_site, {axis, kReasonZeroSpan});
  return store_real48(length_mm / axis_span, unit_site, {axis, kReasonScaleTooLarge});
}

}  // namespace

PlotScale compute_plot_scale(const FigureSettings& settings) {
  PlotScale scale;
  scale.x_unit = unit(settings.width_mm, span(settings.x), kSiteXSpan, kSiteXUnit, "x-Achse");
  scale.left_y_unit = unit(settings.height_mm, span(settings.left_y), kSiteLeftYSpan,
                           kSiteLeftYUnit, "linke y-Achse");
  // Without a second scale the dialogue never asked for the right limits and
  // right_y_unit stays 0.
  if (settings.second_scale) {
    scale.right_y_unit = unit(settings.height_mm, span(settings.right_y), kSiteRightYSpan,
                              kSiteRightYUnit, "rechte y-Achse");
  }
  return scale;
}

}  // namespace datenbild
