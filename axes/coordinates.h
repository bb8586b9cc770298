// axes/coordinates.h: what the coordinate-system and axis lines share: the
// coordinate of a limit and the number forms of each copy. The driver's check
// of PiCTeX's limits reads the file copy's forms too, so that it judges the
// texts the figure really holds.
//
// The screen copy and the file copy hold the same lines and differ in their
// number forms (and in "andacross ", which only the file copy writes for a
// linear grid); keeping both sets of forms in one table makes the difference
// visible in one place instead of in two functions per line.
#pragma once

#include "axes/axis_lines.h"
#include "axes/figure_settings.h"
#include "numeric/log_power.h"
#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "platform/text_stream.h"

namespace datenbild {

// The coordinate of `limit` on `axis`: the limit itself on a linear axis, its
// decimal logarithm on a logarithmic one. Call it at the place where the value
// is written, after the text before it: lg reports a limit <= 0 on the console
// each time, and on the screen its message then stands behind that text.
inline Real coordinate(const AxisSettings& axis, Real limit) {
  return axis.logarithmic ? lg(limit) : limit;
}

// Form w:d: fixed notation with `decimals` decimals, right-aligned in at
// least `width` characters, never cut.
struct NumberForm {
  unsigned width;
  unsigned decimals;
};

inline void write_in_form(TextStream& out, Real value, NumberForm form) {
  write_real(out, value, form.width, form.decimals);
}

// The forms of one copy. Linear tick values are written in tick_width:(d +
// extra), d being the tick axis's label decimals; the sums are formed in
// unsigned so that decimals 254 and 255 do not wrap round (the forms take
// anything above 18 as 18).
struct CopyForms {
  NumberForm unit;      // the two units of "\setcoordinatesystem units <"
  NumberForm point;     // the pair of minima after "point at"
  NumberForm limit;     // the four limits of the plot-area line
  NumberForm position;  // an axis line's position after "shiftedto"
  unsigned tick_width;
  unsigned numbered_extra;   // main ticks of a numbered axis
  unsigned unlabeled_extra;  // main ticks of an unlabeled axis
  unsigned short_extra;      // short ticks, either variant
  bool writes_grid;          // "andacross " for the grid of a linear axis
};

// The screen copy is for reading: wide fields, the label decimals for every
// tick value, no grid. The file copy is what PiCTeX reads: narrow fields, and
// more decimals for the ticks it places without printing a number, so that a
// sub-step finer than the label decimals keeps its places.
inline constexpr CopyForms kScreenForms{
    .unit = {1, 5},
    .point = {1, 5},
    .limit = {8, 5},
    .position = {8, 5},
    .tick_width = 8,
    .numbered_extra = 0,
    .unlabeled_extra = 0,
    .short_extra = 0,
    .writes_grid = false,
};
inline constexpr CopyForms kFileForms{
    .unit = {1, 5},
    .point = {1, 6},
    .limit = {1, 6},
    .position = {1, 6},
    .tick_width = 1,
    .numbered_extra = 0,
    .unlabeled_extra = 2,
    .short_extra = 3,
    .writes_grid = true,
};

inline const CopyForms& forms_of(CopyKind copy) {
  return copy == CopyKind::screen ? kScreenForms : kFileForms;
}

}  // namespace datenbild
