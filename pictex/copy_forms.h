// pictex/copy_forms.h: the two copies of the coordinate-system and axis lines
// and their number forms.
//
// The screen copy and the file copy hold the same lines and differ in their
// number forms (and in "andacross ", which only the file copy writes for a
// linear grid); keeping both sets of forms in one table makes the difference
// visible in one place instead of in two functions per line. The PiCTeX check
// reads the file copy's forms too, so that it judges the texts the figure
// really holds.
#pragma once

#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "platform/text_stream.h"

namespace datenbild {

// Which copy is written: the screen copy uses wide forms (8:5, 8:d) and never
// "andacross " in a linear tick part, the file copy the narrow forms PiCTeX
// reads (1:6, 1:d, 1:(d+2), 1:(d+3)) and "andacross " for a grid.
enum class CopyKind { screen, file };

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
