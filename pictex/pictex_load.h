// pictex/pictex_load.h: how much PiCTeX must draw for a figure, and whether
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
// - A \putrule is one rule in a box (a reduced series draws a tall column
//   so).
// - A tick mark is a rule and a few boxes (the count comes from the tick
//   check, pictex/pictex_limits.h).
//
// Typesetting runs (latex/tests/pictex_load.table, and the sweep in
// bench/pictex_load_sweep.sh) give the words each takes: a dot 36 in pdflatex
// and 53 in latex, a one-character math symbol ($\bullet$, $\circ$) 50 and
// 75 (a plain letter 34 and 52), a \putrule 74 and 110, a tick mark 164 and
// 241. TeX Live gives latex and pdflatex 5,000,000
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

#include "axes/scale.h"
#include "figure/figure_settings.h"

namespace datenbild {

// What PiCTeX draws for a figure or for one series of it.
struct PictexLoad {
  uint64_t dots = 0;        // the dots of all lines
  uint64_t symbols = 0;     // the symbols of \multiput
  uint64_t rules = 0;       // the rules of \putrule
  uint64_t tick_marks = 0;  // the marks of the axes
};

// Adds `part` to `whole` (a series to the figure); the counts saturate.
void pictex_load_add(PictexLoad& whole, const PictexLoad& part);

// The TeX engines a figure is typeset with.
enum class TexEngine : uint8_t { latex, pdflatex, lualatex };

// True when `engine` holds a picture that draws `load` in a document of
// LaTeX, babel and the usual packages. lualatex always does (its memory
// grows); for latex and pdflatex the words of the dots, symbols, rules and
// marks must fit what the document leaves of the 5,000,000. A figure that
// is typeset for the user asks this of the run's whole load, to take
// lualatex where pdflatex would stop.
bool pictex_load_fits(const PictexLoad& load, TexEngine engine);

// The plot area of a line drawn with PiCTeX's bounds check
// (\inboundscheckon), in millimetres like the points: dots outside it are
// not drawn (a reversed area holds none, as in PiCTeX).
struct PictexArea {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// The picture of one y scale as PiCTeX sets it: millimetres per coordinate
// unit of x and of the scale's y, and the plot area from the axes' limits.
struct PictexScale {
  double x_unit_mm = 0;
  double y_unit_mm = 0;
  PictexArea plot_area;
};

// The picture of the y scale of `side`. The limits of a logarithmic axis
// count as their decimal logarithm, one <= 0 as 0, as the figure writes it
// (without lg's message: this is no place that writes them).
PictexScale pictex_scale(const FigureSettings& settings, const PlotScale& scale, Side side);

// One line (\plot) while its points are written. Make it with
// pictex_line_start, then hand every point to pictex_line_point in the order
// written, the closing point of a quadratic line included.
struct PictexLine {
  bool quadratic = false;
  bool clipped = false;
  PictexArea area;
  uint64_t points = 0;
  // In scaled points (1/65536 pt), as TeX holds lengths: the area, the point the line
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

// The engines a run has told the user its figure is too large for, so that
// a data file warns only when it takes the figure beyond one more (the axes'
// tick marks alone may have done so before the first file).
struct PictexLoadTold {
  bool latex = false;
  bool pdflatex = false;
};

// After the data file `name`, whose points `figure` (the run so far)
// includes, or before the first file with `name` empty: writes the warning (pictex_load_warning
// with `name`) as one line on standard error when the figure is beyond latex or pdflatex and `told`
// does not hold that yet; then notes it in `told`. Standard output and the
// document stay as they are.
void warn_pictex_load_after_file(const PictexLoad& figure, std::string_view name,
                                 PictexLoadTold& told);

// At the end of the run: the warning for the whole figure on standard error,
// when it is beyond latex or pdflatex; nothing when both hold it.
void warn_pictex_load(const PictexLoad& figure);

}  // namespace datenbild
