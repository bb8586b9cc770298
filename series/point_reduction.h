// series/point_reduction.h: a data series reduced, as it is written, to what a
// print at a given resolution shows.
//
// A print at N dots per inch has device columns 25.4/N mm wide and rows as
// high; nothing finer reaches the paper. So a line keeps, per device column,
// only its first, lowest, highest and last point, in their order (the M4
// aggregation: the polyline through them covers the same pixels as the one
// through every point), and a column whose span (with the step from the
// column beside it) is so tall that PiCTeX's dots (0.4 pt apart) would fill
// it anyway becomes one vertical rule. Symbols keep
// one per device cell: a later symbol on a cell adds nothing to the print.
//
// Both reductions take the points one at a time, in the file's order, and
// hold one device column: memory does not grow with the file. Points are
// coordinates, as written (lg of the value on a logarithmic axis); the kept
// ones come back unchanged, so that they are written as the full series
// writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "axes/scale.h"
#include "figure/figure_settings.h"
#include "numeric/real.h"

namespace datenbild {

// The resolutions --dpi takes.
constexpr unsigned kFewestDpi = 50;
constexpr unsigned kMostDpi = 4800;

// PiCTeX's \plotsymbolspacing, 0.4 pt, in millimetres.
constexpr Real kDotSpacingMm = 0.4L * 25.4L / 72.27L;

// The device grid of one scale's picture.
struct PrintGrid {
  unsigned dpi = 0;    // 0: no reduction, every point is written
  Real pixel_mm = 0;   // 25.4 / dpi
  Real x_origin = 0;   // coordinate of the x minimum: the picture's left edge
  Real y_origin = 0;   // coordinate of the y minimum: its bottom edge
  Real x_unit_mm = 0;  // millimetres per coordinate unit (PlotScale), may be < 0
  Real y_unit_mm = 0;
  // The plot area in coordinates, low <= high: what clipping keeps.
  Real x_low = 0, x_high = 0, y_low = 0, y_high = 0;
  int64_t rows = 0;  // device rows of the picture's height
  // Device cells per coordinate unit (unit / pixel), from the fields above
  // by print_grid_cells; in double, which is plenty for a cell's index.
  double x_cells_per_unit = 0;
  double y_cells_per_unit = 0;
};

// The grid of the scale of `side` at `dpi` (0 for none). On a logarithmic
// axis a limit <= 0 counts as the coordinate 0, as lg gives it, but without
// lg's message: the grid is not part of what is written.
PrintGrid print_grid(unsigned dpi, const FigureSettings& settings, const PlotScale& scale,
                     Side side);

// Fills the cells per unit of `grid` from its units and pixel (print_grid
// does; a grid made field by field needs it).
void print_grid_cells(PrintGrid& grid);

// The device column of the coordinate x and the device row of y: which
// pixel they fall on, counted from the picture's lower left corner. A value
// that is no number falls on one column of its own (INT64_MIN).
int64_t device_column(const PrintGrid& grid, Real x);
int64_t device_row(const PrintGrid& grid, Real y);

// What a line writes, in order: a point of the \plot, or a vertical rule
// from (x, y) to (x, y_end), y <= y_end, which ends the \plot before it. The
// first point after a rule begins a new \plot (PiCTeX needs two points or
// more in one).
struct LineStep {
  enum class Kind : uint8_t { point, rule };
  Kind kind = Kind::point;
  Real x = 0;
  Real y = 0;
  Real y_end = 0;  // rules only
};

// The steps one call gives: the point that takes up the line again after a
// rule and the four points of a column, or one rule.
struct LineSteps {
  LineStep step[5];
  unsigned count = 0;
};

struct ColumnPoint {
  Real x = 0;
  Real y = 0;
  uint64_t index = 0;  // the point's place in the series
};

// A line being reduced: the column being gathered and the last point of the
// one before it.
struct LineReduction {
  PrintGrid grid;
  bool clipping = false;  // rules are cut to the plot area, as PiCTeX cuts dots
  bool gathering = false;
  int64_t column = 0;
  ColumnPoint first, lowest, highest, last;
  bool have_previous = false;
  int64_t previous_column = 0;
  Real previous_x = 0, previous_y = 0;
  bool after_rule = false;  // the column before became a rule
  uint64_t points_read = 0;
};

// Starts a line on `grid` (dpi > 0); `clipping` as the series asked.
void line_reduction_start(LineReduction& line, const PrintGrid& grid, bool clipping);

// Takes the next point; `out` gets the steps of a column that it closes.
void line_reduction_add(LineReduction& line, Real x, Real y, LineSteps& out);

// Closes the last column; `out` gets its steps.
void line_reduction_finish(LineReduction& line, LineSteps& out);

// Symbols being reduced: the rows of the current column that hold one.
struct SymbolReduction {
  PrintGrid grid;
  bool gathering = false;
  int64_t column = 0;
  std::vector<uint64_t> rows_taken;  // one bit a row of the picture
  std::vector<uint32_t> words_set;   // the words of rows_taken that are not 0
  // Beyond the picture only the last symbol's cell is remembered.
  bool have_outside = false;
  int64_t outside_row = 0;
  uint64_t points_read = 0;
  uint64_t points_written = 0;
};

void symbol_reduction_start(SymbolReduction& symbols, const PrintGrid& grid);

// Whether the point at (x, y) is drawn: true unless a symbol drawn before it
// in the same column stands on its cell.
bool symbol_reduction_keep(SymbolReduction& symbols, Real x, Real y);

}  // namespace datenbild
