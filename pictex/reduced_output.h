// pictex/reduced_output.h: the document lines of a series reduced to a
// print's resolution (series/point_reduction.h).
//
// A reduced line is written as pieces: "\plot ", its points and "/", with a
// "\putrule from x y to x y_end" between two pieces where a device column
// became a rule. PiCTeX needs two points or more in a \plot, and an odd
// number for \setquadratic: a piece of one point is left out (the rule beside
// it covers it), and a quadratic piece of an even count gets the closing
// point that the full line gets. Points and rule ends are written in form 8:6
// like every point line. A rule stands for the dots PiCTeX would have set in
// its column: it is as wide as the dot (the period of cmr5, 0.61111 pt high
// and as wide) and the column together, set with \linethickness before the
// section's first rule and put back to PiCTeX's 0.4 pt after its last. After
// the section one comment line counts what the file held and what was drawn.
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "pictex/pictex_load.h"
#include "platform/text_stream.h"
#include "series/point_reduction.h"

namespace datenbild {

// A quadratic line of an even number of points, reduced or not, ends with a
// closing point: the last one times this factor, which gives \setquadratic
// the odd number of points it needs.
constexpr Real kClosingPointFactor = 1.00001L;

struct ReducedLine {
  LineReduction reduction;
  bool quadratic = false;
  // The piece being written: its first point waits until a second one comes.
  bool have_waiting = false;
  Real waiting_x = 0, waiting_y = 0;
  uint64_t piece_points = 0;
  Real last_x = 0, last_y = 0;
  uint64_t points_written = 0;  // data points in the document
  uint64_t rules_written = 0;
  // When set, what PiCTeX draws for the pieces and rules written is added
  // here, on `picture`; each piece is a line of its own for PiCTeX.
  PictexLoad* pictex_load = nullptr;
  PictexScale picture;
  PictexLine pictex_piece;
};

// The thickness of the rules at `dpi`, in points.
Real rule_thickness_pt(unsigned dpi);

// Starts a line on `grid` (dpi > 0) for \setquadratic or \setlinear, with
// rules cut to the plot area when `clipping`. Writes nothing yet: the
// "\plot " line comes with the first piece. Counts nothing until the caller
// sets pictex_load and picture.
void reduced_line_start(ReducedLine& line, const PrintGrid& grid, bool quadratic, bool clipping);

// The next point of the line, in coordinates; writes what a closed device
// column gives.
void reduced_line_point(ReducedLine& line, Real x, Real y, TextStream& document);

// Writes the last column, closes the last piece and writes the count line
// "% <read> Punkte in der Datei, <drawn> gezeichnet und <rules> Striche
// (--dpi <N>)".
void reduced_line_finish(ReducedLine& line, TextStream& document);

// The count line of a symbol section: "% <read> Punkte in der Datei,
// <drawn> gezeichnet (--dpi <N>)".
void write_reduced_symbols_count(const SymbolReduction& symbols, TextStream& document);

}  // namespace datenbild
