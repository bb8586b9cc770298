// test_support/print_grid.h: the small print grid of the tests of the
// reduction of a line to the print's resolution.
#pragma once

#include "series/point_reduction.h"

namespace datenbild_tests {

// 254 dpi: a device pixel is 0.1 mm. With 1 mm a unit on both axes a column
// is 0.1 units wide, and PiCTeX's dots (0.4 pt, 0.1406 mm) fill a span from
// 0.15 units on. Both axes run from 0 to 10.
inline datenbild::PrintGrid small_print_grid() {
  datenbild::PrintGrid grid;
  grid.dpi = 254;
  grid.pixel_mm = 0.1L;
  grid.x_unit_mm = 1;
  grid.y_unit_mm = 1;
  grid.x_high = 10;
  grid.y_high = 10;
  grid.rows = 100;
  datenbild::print_grid_cells(grid);
  return grid;
}

}  // namespace datenbild_tests
