// pictex/pictex_limits.h: which figures PiCTeX can typeset, told before TeX
// finds out.
//
// PiCTeX computes in TeX's fixed-point arithmetic, and the figure's settings
// can ask for more than it holds. These are its limits, found by typesetting
// runs over ranges, steps, decimals and picture sizes (latex/tests holds the
// table that shows it), with the text that TeX stops with:
//
// - A linear tick line "from A to B by S" with k decimals is counted in
//   whole numbers of 10^-k: PiCTeX needs 10^k, and A, B, S and the last tick
//   plus S scaled so, below 2^31. Short ticks carry decimals + 3 places, so
//   the values must stay below about 2.1 * 10^(6 - decimals) (4e6 with
//   decimals 0 does not: "Arithmetic overflow"; past the last tick the count
//   wraps and TeX never ends). More than 6 decimals never typeset; with 6,
//   writing a tick back overflows unless its fraction's leading digits are
//   below 2.147483648 (0.1 and 0.2 pass, 0.3 does not): in practice only
//   whole ticks.
// - A step S that is 0 or less, as written, never ends ("TeX capacity
//   exceeded").
// - Every tick mark takes about 164 words of TeX's main memory (5,000,000 in
//   TeX Live's latex and pdflatex, a good 3,000,000 of them left by LaTeX):
//   more than 18,000 marks in one figure do not fit ("TeX capacity
//   exceeded"). lualatex grows its memory and has no such limit.
// - Every coordinate is a length from the coordinate 0, not from the axis's
//   minimum: |coordinate| times the unit (the written millimetres per unit;
//   a decade on a logarithmic axis) must stay below TeX's largest length,
//   16383.99998pt = 5758.3 mm ("Dimension too large"). An axis from 1000 to
//   1010 on 60 mm is 6060 mm from 0.
//
// The remedy is the same for most: data in other units (kHz for Hz), or
// shifted by a fixed value, so that the axis numbers stay small.
#pragma once

#include <cstdint>
#include <string>

#include "axes/scale.h"
#include "figure/figure_settings.h"

namespace datenbild {

enum class PictexLimit : uint8_t {
  none,               // PiCTeX typesets the figure
  too_many_decimals,  // a tick line with more than 9 places, or 9 that overflow
  number_too_large,   // a scaled tick value at or beyond 2^31, or a tick value
                      // written as no plain number (INF, NAN, exponent form)
  endless_ticks,      // a step of 0 or less over a range that has ticks
  too_many_ticks,     // more than kPictexMaxTickMarks marks in the figure
  too_far_from_zero,  // a coordinate length beyond TeX's largest length
};

// The most tick marks one figure may have in latex and pdflatex.
constexpr uint64_t kPictexMaxTickMarks = 18000;

// The first limit that the figure breaks: first the lengths from 0 of all
// axes, in the order x, left y, right y, then each axis's tick lines, the
// axes in the same order and an axis's lines in the order written; last the
// count of marks. `axis` names that axis in German ("x-Achse", "linke
// y-Achse", "rechte y-Achse"; empty for none and for the count of marks,
// which is the figure's). `tick_marks` is the count of marks of all axes (a
// logarithmic line counted at 20 a decade).
struct PictexVerdict {
  PictexLimit limit = PictexLimit::none;
  std::string axis;
  uint64_t tick_marks = 0;
};

// Checks the settings after the dialogue and the scale, on the texts that
// the figure writes for them (the same forms and decimals). Writes nothing.
PictexVerdict check_pictex_limits(const FigureSettings& settings, const PlotScale& scale);

// The German warning line for `verdict` (no line end), empty for none: what
// PiCTeX cannot do, what TeX will say, and the remedy.
std::string pictex_warning(const PictexVerdict& verdict);

// Writes the warning, when there is one, as one line on standard error, after
// flushing the console so that it stands behind the dialogue. Standard output
// and the document stay as they are.
void warn_beyond_pictex_limits(const FigureSettings& settings, const PlotScale& scale);

}  // namespace datenbild
