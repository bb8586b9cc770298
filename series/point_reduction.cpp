// series/point_reduction.cpp: a data series reduced to what a print shows.
#include "series/point_reduction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace datenbild {
namespace {

constexpr int64_t kNoCell = std::numeric_limits<int64_t>::min();
// Cells beyond +-2^62 are all one: no picture is that large.
constexpr double kFarthestCell = 4611686018427387904.0;
// The rows a symbol column remembers bit by bit (a picture of 5.5 m at the
// highest resolution); symbols beyond them are compared with the last one.
constexpr int64_t kMostRows = int64_t{1} << 20;

// The coordinate of a limit as the picture places it, without lg's message.
Real quiet_coordinate(const AxisSettings& axis, Real limit) {
  if (!axis.logarithmic) return limit;
  return limit > 0 ? std::log10(limit) : 0.0L;
}

// Called for every point: double arithmetic, one product and one floor.
int64_t cell_of(Real offset, double cells_per_unit) {
  const double cells = std::floor(static_cast<double>(offset) * cells_per_unit);
  if (std::isnan(cells)) return kNoCell;
  return static_cast<int64_t>(std::clamp(cells, -kFarthestCell, kFarthestCell));
}

void emit(LineSteps& out, LineStep::Kind kind, Real x, Real y, Real y_end = 0) {
  out.step[out.count++] = LineStep{kind, x, y, y_end};
}

// The x coordinate of the middle of `column`.
Real column_middle(const PrintGrid& grid, int64_t column) {
  if (grid.x_unit_mm == 0) return grid.x_origin;  // a unit below the 6-byte form's least
  return grid.x_origin + (static_cast<Real>(column) + 0.5L) * grid.pixel_mm / grid.x_unit_mm;
}

// A column whose span PiCTeX would fill with dots becomes one rule over that
// span; otherwise its first, lowest, highest and last point, each once, in
// the order read. The step from the column next to it is part of the span:
// at the print's resolution a step between neighbours is a vertical run of
// pixels too. A step from farther away is a slanted segment and stays a line
// to the column's first point.
void close_column(LineReduction& line, LineSteps& out) {
  const PrintGrid& grid = line.grid;
  // Columns lie within +-2^62, or at INT64_MIN for no number: compared
  // without their difference, which overflows between the far ends.
  const bool neighbour = line.have_previous && line.column <= line.previous_column + 1 &&
                         line.previous_column <= line.column + 1;
  Real low = line.lowest.y;
  Real high = line.highest.y;
  if (neighbour) {
    low = std::min(low, line.previous_y);
    high = std::max(high, line.previous_y);
  }
  const bool tall = std::fabs((high - low) * grid.y_unit_mm) >= kDotSpacingMm;
  if (line.after_rule && (!tall || !neighbour)) {
    emit(out, LineStep::Kind::point, line.previous_x, line.previous_y);
    line.after_rule = false;
  }
  if (tall) {
    if (line.have_previous && !neighbour) {
      emit(out, LineStep::Kind::point, line.first.x, line.first.y);
    }
    const Real x = column_middle(grid, line.column);
    if (line.clipping) {
      low = std::max(low, grid.y_low);
      high = std::min(high, grid.y_high);
    }
    const bool shown = !line.clipping || (x >= grid.x_low && x <= grid.x_high && low <= high);
    if (shown) emit(out, LineStep::Kind::rule, x, low, high);
    line.after_rule = true;
  } else {
    ColumnPoint kept[] = {line.first, line.lowest, line.highest, line.last};
    std::sort(std::begin(kept), std::end(kept),
              [](const ColumnPoint& a, const ColumnPoint& b) { return a.index < b.index; });
    for (size_t i = 0; i < 4; ++i) {
      if (i > 0 && kept[i].index == kept[i - 1].index) continue;
      emit(out, LineStep::Kind::point, kept[i].x, kept[i].y);
    }
  }
  line.have_previous = true;
  line.previous_column = line.column;
  line.previous_x = line.last.x;
  line.previous_y = line.last.y;
  line.gathering = false;
}

void forget_rows(SymbolReduction& symbols) {
  for (uint32_t word : symbols.words_set) symbols.rows_taken[word] = 0;
  symbols.words_set.clear();
  symbols.have_outside = false;
}

}  // namespace

PrintGrid print_grid(unsigned dpi, const FigureSettings& settings, const PlotScale& scale,
                     Side side) {
  PrintGrid grid;
  if (dpi == 0) return grid;
  const AxisSettings& x = settings.x;
  const AxisSettings& y = y_axis(settings, side);
  grid.dpi = dpi;
  grid.pixel_mm = 25.4L / dpi;
  grid.x_origin = quiet_coordinate(x, x.minimum);
  grid.y_origin = quiet_coordinate(y, y.minimum);
  grid.x_unit_mm = scale.x_unit;
  grid.y_unit_mm = y_unit(scale, side);
  const Real x_end = quiet_coordinate(x, x.maximum);
  const Real y_end = quiet_coordinate(y, y.maximum);
  grid.x_low = std::min(grid.x_origin, x_end);
  grid.x_high = std::max(grid.x_origin, x_end);
  grid.y_low = std::min(grid.y_origin, y_end);
  grid.y_high = std::max(grid.y_origin, y_end);
  const Real rows = std::ceil(std::fabs(settings.height_mm) / grid.pixel_mm);
  grid.rows = rows < static_cast<Real>(kMostRows) ? static_cast<int64_t>(rows) : kMostRows;
  print_grid_cells(grid);
  return grid;
}

void print_grid_cells(PrintGrid& grid) {
  grid.x_cells_per_unit = static_cast<double>(grid.x_unit_mm / grid.pixel_mm);
  grid.y_cells_per_unit = static_cast<double>(grid.y_unit_mm / grid.pixel_mm);
}

int64_t device_column(const PrintGrid& grid, Real x) {
  return cell_of(x - grid.x_origin, grid.x_cells_per_unit);
}

int64_t device_row(const PrintGrid& grid, Real y) {
  return cell_of(y - grid.y_origin, grid.y_cells_per_unit);
}

void line_reduction_start(LineReduction& line, const PrintGrid& grid, bool clipping) {
  line = LineReduction{};
  line.grid = grid;
  line.clipping = clipping;
}

void line_reduction_add(LineReduction& line, Real x, Real y, LineSteps& out) {
  out.count = 0;
  const int64_t column = device_column(line.grid, x);
  if (line.gathering && column != line.column) close_column(line, out);
  const ColumnPoint point{x, y, line.points_read++};
  if (!line.gathering) {
    line.gathering = true;
    line.column = column;
    line.first = line.lowest = line.highest = point;
  }
  // The first of equal values is kept: it comes earliest.
  if (y < line.lowest.y) line.lowest = point;
  if (y > line.highest.y) line.highest = point;
  line.last = point;
}

void line_reduction_finish(LineReduction& line, LineSteps& out) {
  out.count = 0;
  if (line.gathering) close_column(line, out);
}

void symbol_reduction_start(SymbolReduction& symbols, const PrintGrid& grid) {
  symbols = SymbolReduction{};
  symbols.grid = grid;
  symbols.rows_taken.assign(static_cast<size_t>((grid.rows + 63) / 64), 0);
}

bool symbol_reduction_keep(SymbolReduction& symbols, Real x, Real y) {
  ++symbols.points_read;
  const int64_t column = device_column(symbols.grid, x);
  if (!symbols.gathering || column != symbols.column) {
    forget_rows(symbols);
    symbols.gathering = true;
    symbols.column = column;
  }
  const int64_t row = device_row(symbols.grid, y);
  if (row >= 0 && row < symbols.grid.rows) {
    const auto word = static_cast<uint32_t>(row / 64);
    const uint64_t bit = uint64_t{1} << (row % 64);
    uint64_t& bits = symbols.rows_taken[word];
    if (bits & bit) return false;
    if (bits == 0) symbols.words_set.push_back(word);
    bits |= bit;
  } else {
    if (symbols.have_outside && symbols.outside_row == row) return false;
    symbols.have_outside = true;
    symbols.outside_row = row;
  }
  ++symbols.points_written;
  return true;
}

}  // namespace datenbild
