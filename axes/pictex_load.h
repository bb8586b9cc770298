// axes/pictex_load.h: how much PiCTeX must draw for a figure, and whether
// latex, pdflatex and lualatex can hold it.
//
// PiCTeX builds the whole picture in one box in TeX's main memory before it
// is set. What fills that memory is what it draws:
//
// - A line is a row of dots, one \fiverm "." every 0.4 pt (\plotsymbolspacing).
//   A polygon segment of length L gets max(1, floor(L / 0.4pt)) + 1 dots, so
//   at least two; a noisy file of many points is mostly such pairs. A
//   quadratic line puts its dots 0.4 pt apart along the whole curve, over the
//   arc length PiCTeX computes for each parabola through three points
//   (Simpson's rule on each half), not along the polygon.
// - A symbol of \multiput is one copy of its box.
// - A tick mark is a rule and a few boxes (the count comes from the tick
//   check, axes/pictex_limits.h).
//
// Typesetting runs (latex/tests/pictex_load.table, and the sweep in
// bench/pictex_load_sweep.sh) give the words each takes: a dot 36 in pdflatex
// and 53 in latex, a one-character math symbol ($\bullet$, $\circ$) 50 and
// 75, a tick mark 164 and 241. TeX Live gives latex and pdflatex 5,000,000
// words; LaTeX with babel and the usual packages keeps about 1,850,000 of
// them, so that about 86,000 dots or 62,000 symbols fit in pdflatex, 58,000
// dots or 41,000 symbols in latex ("TeX capacity exceeded" beyond).
// lualatex grows its memory as it needs and has no fixed limit: 10^6 noisy
// points take it about a minute and some gigabytes.
//
// The estimate is fed the points as the figure writes them, in millimetres
// of the picture (the written coordinate times the scale's unit), line by
// line; it keeps nothing but the counts and the last points of the line
// being drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace datenbild {

// What PiCTeX draws for a figure or for one series of it.
struct PictexLoad {
  uint64_t dots = 0;        // the dots of all lines
  uint64_t symbols = 0;     // the symbols of \multiput
  uint64_t tick_marks = 0;  // the marks of the axes
};

// Adds `part` to `whole` (a series to the figure); the counts saturate.
void pictex_load_add(PictexLoad& whole, const PictexLoad& part);

// The TeX engines a figure is typeset with.
enum class TexEngine : uint8_t { latex, pdflatex, lualatex };

// True when `engine` holds a picture that draws `load` in a document of
// LaTeX, babel and the usual packages. lualatex always does (its memory
// grows); for latex and pdflatex the words of the dots, symbols and marks
// must fit what the document leaves of the 5,000,000.
bool pictex_load_fits(const PictexLoad& load, TexEngine engine);

// The plot area of a line drawn with PiCTeX's bounds check
// (\inboundscheckon), in millimetres like the points: dots outside it are
// not drawn. left <= right and bottom <= top.
struct PictexArea {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// One line (\plot) while its points are written. Make it with
// pictex_line_start, then hand every point to pictex_line_point in the order
// written, the closing point of a quadratic line included.
struct PictexLine {
  bool quadratic = false;
  bool clipped = false;
  PictexArea area;
  uint64_t points = 0;
  // In scaled points (1/65536 pt), as TeX holds lengths: the point the line
  // has reached and, for a quadratic line, the middle point of the arc being
  // read.
  double last_x = 0;
  double last_y = 0;
  double middle_x = 0;
  double middle_y = 0;
  // Quadratic: how far along the curve the next dot stands from `last`.
  double next_dot = 0;
};

// A line for \setquadratic (`quadratic`) or \setlinear; `area` only for a
// line with the bounds check, nullptr without.
PictexLine pictex_line_start(bool quadratic, const PictexArea* area);

// The next point of `line`, at (x_mm, y_mm); adds the dots that PiCTeX draws
// up to it to `load`. A quadratic line draws an arc at every second point
// after the first (through the point before it); its first point gets the
// first dot. Points that are no finite number draw nothing.
void pictex_line_point(PictexLine& line, double x_mm, double y_mm, PictexLoad& load);

// The German warning line (no line end) when `figure` is beyond what latex
// or pdflatex holds, empty when both hold it: the estimate, what latex,
// pdflatex and lualatex hold, what TeX will say, and the remedies (--dpi,
// lualatex or pdflatex). `after_file`, when not empty, names the data file
// whose points took the figure so far.
std::string pictex_load_warning(const PictexLoad& figure, std::string_view after_file);

}  // namespace datenbild
