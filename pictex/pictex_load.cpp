// pictex/pictex_load.cpp: how much PiCTeX must draw, and which TeX holds it.
#include "pictex/pictex_load.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/standard_error.h"

namespace datenbild {
namespace {

// TeX's lengths: 1 mm is 7227/2540 pt, 1 pt 65536 sp; .4pt is read as 26214 sp.
constexpr double kScaledPointsPerMm = 65536.0 * 7227.0 / 2540.0;
constexpr double kDotSpacing = 26214.0;
// PiCTeX inverts the arc length of a parabola quadratically only when its
// middle point lies between 2.7/8 and 5.3/8 of the arc (\!wmin, \!wmax);
// otherwise linearly in the arc length.
constexpr double kQuadraticInverseLow = 2.7 / 8;
constexpr double kQuadraticInverseHigh = 5.3 / 8;
// Far beyond any TeX, and exact in a double: the most dots one piece of a
// line counts.
constexpr double kMostDots = 1e15;
// A parabola whose points TeX can hold (lengths below 2^30 sp) is shorter
// than 10^6 spacings; the bounds check tests a longer one's dots no more,
// since TeX refuses its coordinates anyway ("Dimension too large").
constexpr double kMostDotsTested = 1e6;

// latex and pdflatex get TeX Live's main_memory; LaTeX with babel, the
// package and the usual packages (amsmath, graphicx, hyperref, fonts) used
// 1,852,000 to 1,870,000 words of it in the calibration runs before the
// picture's first dot.
constexpr uint64_t kMainMemoryWords = 5'000'000;
constexpr uint64_t kDocumentWords = 1'900'000;
constexpr uint64_t kPictureWords = kMainMemoryWords - kDocumentWords;

// The words a dot, a symbol, a rule and a tick mark take. latex runs the same
// engine as pdflatex but writes DVI, where the same boxes take half as much
// again.
struct EngineWords {
  TexEngine engine;
  const char* name;
  uint64_t dot;
  uint64_t symbol;
  uint64_t rule;
  uint64_t tick_mark;
};

constexpr EngineWords kFixedMemoryEngines[] = {
    {TexEngine::latex, "latex", 53, 75, 110, 241},
    {TexEngine::pdflatex, "pdflatex", 36, 50, 74, 164},
};

uint64_t saturated_sum(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

void add_dots(PictexLoad& load, double dots) {
  if (!(dots > 0)) return;
  load.dots = saturated_sum(load.dots, static_cast<uint64_t>(std::min(dots, kMostDots)));
}

// The picture's words in `words`' engine, as a fraction of what the
// document leaves for it (long double: the counts may be anything).
long double share_of_memory(const PictexLoad& load, const EngineWords& words) {
  const long double used = static_cast<long double>(load.dots) * words.dot +
                           static_cast<long double>(load.symbols) * words.symbol +
                           static_cast<long double>(load.rules) * words.rule +
                           static_cast<long double>(load.tick_marks) * words.tick_mark;
  return used / kPictureWords;
}

const EngineWords* fixed_memory(TexEngine engine) {
  for (const EngineWords& words : kFixedMemoryEngines) {
    if (words.engine == engine) return &words;
  }
  return nullptr;
}

bool inside(const PictexArea& area, double x, double y) {
  return !(x < area.left || x > area.right || y < area.bottom || y > area.top);
}

// The k in [0, n] with low <= start + k * step <= high, as [first, last];
// empty when first > last.
void steps_within(double start, double step, double low, double high, double n, double& first,
                  double& last) {
  if (step == 0) {
    const bool in = !(start < low || start > high);
    first = in ? 0 : 1;
    last = in ? n : 0;
    return;
  }
  double a = (low - start) / step;
  double b = (high - start) / step;
  if (step < 0) std::swap(a, b);
  first = std::max(0.0, std::ceil(a));
  last = std::min(n, std::floor(b));
}

// \!ljoin with \!linearsolid: npoints = max(1, arc length / spacing) in
// TeX's integer division, then npoints + 1 dots, the steps cut to whole
// scaled points.
// A segment with an end that is not finite draws nothing.
void draw_segment(const PictexLine& line, double x, double y, PictexLoad& load) {
  const double dx = x - line.last_x;
  const double dy = y - line.last_y;
  // Most segments of a long noisy file are shorter than two or three
  // spacings: their steps come from the squares, without a root. Those of a
  // longer one are cut to whole numbers by the conversion (they are
  // positive and below 2^63), which costs less than std::floor on every
  // point of a large file.
  const double square = dx * dx + dy * dy;
  // A finite square has finite ends; only the rare other one needs the ends
  // tested (finite ends far apart overflow the square, and count as too many
  // dots below).
  if (!std::isfinite(square) && !(std::isfinite(x) && std::isfinite(y) &&
                                  std::isfinite(line.last_x) && std::isfinite(line.last_y))) {
    return;
  }
  int64_t steps = 1;
  if (square >= 9 * kDotSpacing * kDotSpacing) {
    const double length = std::sqrt(square) / kDotSpacing;
    if (!(length < kMostDots)) {
      add_dots(load, kMostDots);
      return;
    }
    steps = static_cast<int64_t>(length);
  } else if (square >= 4 * kDotSpacing * kDotSpacing) {
    steps = 2;
  }
  if (!line.clipped) {
    load.dots = saturated_sum(load.dots, static_cast<uint64_t>(steps) + 1);
    return;
  }
  const double n = static_cast<double>(steps);
  double x_first = 0, x_last = 0, y_first = 0, y_last = 0;
  steps_within(line.last_x, std::trunc(dx / n), line.area.left, line.area.right, n, x_first,
               x_last);
  steps_within(line.last_y, std::trunc(dy / n), line.area.bottom, line.area.top, n, y_first,
               y_last);
  const double first = std::max(x_first, y_first);
  const double last = std::min(x_last, y_last);
  if (first <= last) add_dots(load, last - first + 1);
}

// One parabola of \!qjoin from the line's last point through its middle
// point to (x, y): x(t) = S + B t + C t^2 with x(1/2) the middle point.
struct Arc {
  double start_x, start_y;
  double b_x, b_y;
  double c_x, c_y;
  double half_length;  // Simpson's rule over [0, 1/2]
  double length;       // ... and over [0, 1]
};

Arc parabola(const PictexLine& line, double x, double y) {
  Arc arc{};
  arc.start_x = line.last_x;
  arc.start_y = line.last_y;
  const double first_x = line.middle_x - line.last_x, second_x = x - line.middle_x;
  const double first_y = line.middle_y - line.last_y, second_y = y - line.middle_y;
  arc.b_x = 3 * first_x - second_x;
  arc.b_y = 3 * first_y - second_y;
  arc.c_x = 2 * (second_x - first_x);
  arc.c_y = 2 * (second_y - first_y);
  // |x'(t)| at t = 0, 1/4, ..., 1.
  double speed[5];
  for (int i = 0; i < 5; ++i) {
    const double t = i / 4.0;
    const double along_x = arc.b_x + 2 * arc.c_x * t;
    const double along_y = arc.b_y + 2 * arc.c_y * t;
    // No std::hypot: it is slow, and lengths beyond TeX's overflow to
    // infinity here, which draw_arc counts as too many dots all the same.
    speed[i] = std::sqrt(along_x * along_x + along_y * along_y);
  }
  arc.half_length = (speed[0] + 4 * speed[1] + speed[2]) / 12;
  arc.length = arc.half_length + (speed[2] + 4 * speed[3] + speed[4]) / 12;
  return arc;
}

// Where PiCTeX sets the dots of one arc: dot k at the arc length next_dot +
// k * spacing, turned into the curve parameter by its inverse interpolation,
// t = v (beta + gamma v) of v = length / arc length. In the range of w that
// takes the quadratic inverse, dt/dv = beta + 2 gamma v stays above 0.27
// over [0, 1], so t grows with k.
struct DotPlacement {
  double next_dot;
  double length;
  double beta;
  double gamma;
};

double dot_parameter(const DotPlacement& dots, double k) {
  const double v = (dots.next_dot + k * kDotSpacing) / dots.length;
  return v * (dots.beta + dots.gamma * v);
}

double arc_coordinate(double start, double b, double c, double t) {
  return start + (b + c * t) * t;
}

bool dot_inside(const Arc& arc, const DotPlacement& dots, double k, const PictexArea& area) {
  const double t = dot_parameter(dots, k);
  return inside(area, arc_coordinate(arc.start_x, arc.b_x, arc.c_x, t),
                arc_coordinate(arc.start_y, arc.b_y, arc.c_y, t));
}

// What one coordinate of the arc reaches over a stretch of dots: the least
// and the most of start + b t + c t^2 for t in [t0, t1], widened by
// `slack`, which covers what rounding may move a dot's computed coordinate
// (a few units in the last place of |start| + |b| + |c|; 10^-12 of it is
// far more). A coordinate that stays at its start (b and c 0) is computed
// exactly, and gets no slack: a line along the edge of the area stays in it.
struct Reach {
  double low;
  double high;
};

Reach coordinate_reach(double start, double b, double c, double t0, double t1) {
  const double at_t0 = arc_coordinate(start, b, c, t0);
  const double at_t1 = arc_coordinate(start, b, c, t1);
  Reach reach{std::min(at_t0, at_t1), std::max(at_t0, at_t1)};
  if (c != 0) {
    const double vertex = -b / (2 * c);
    if (vertex > t0 && vertex < t1) {
      const double at_vertex = arc_coordinate(start, b, c, vertex);
      reach.low = std::min(reach.low, at_vertex);
      reach.high = std::max(reach.high, at_vertex);
    }
  }
  const double slack =
      b == 0 && c == 0 ? 0 : 1e-12 * (std::fabs(start) + std::fabs(b) + std::fabs(c));
  reach.low -= slack;
  reach.high += slack;
  return reach;
}

// Fewer dots than this are tested one by one where a stretch is not known to
// lie wholly inside or outside.
constexpr double kDotsTestedOneByOne = 16;

// The dots first..last (whole numbers) of the arc inside the area: a
// stretch whose reach lies wholly inside or wholly outside the area counts
// at once, any other is halved, down to stretches whose dots are tested one
// by one as PiCTeX places them. So the count is that of testing every dot,
// and an arc costs a few dozen stretches for each time it crosses an edge
// of the area, however many dots it has.
double dots_inside_stretch(const Arc& arc, const DotPlacement& dots, double first, double last,
                           const PictexArea& area) {
  if (last - first < kDotsTestedOneByOne) {
    double count = 0;
    for (double k = first; k <= last; ++k) {
      if (dot_inside(arc, dots, k, area)) ++count;
    }
    return count;
  }
  // Rounding moves a dot's parameter by far less than 10^-12 (t lies in [0, 1]).
  const double t0 = dot_parameter(dots, first) - 1e-12;
  const double t1 = dot_parameter(dots, last) + 1e-12;
  const Reach x = coordinate_reach(arc.start_x, arc.b_x, arc.c_x, t0, t1);
  const Reach y = coordinate_reach(arc.start_y, arc.b_y, arc.c_y, t0, t1);
  if (x.high < area.left || x.low > area.right || y.high < area.bottom || y.low > area.top) {
    return 0;
  }
  if (x.low >= area.left && x.high <= area.right && y.low >= area.bottom && y.high <= area.top) {
    return last - first + 1;
  }
  const double middle = std::floor((first + last) / 2);
  return dots_inside_stretch(arc, dots, first, middle, area) +
         dots_inside_stretch(arc, dots, middle + 1, last, area);
}

// The dots of the arc inside the area, at the curve parameters that
// PiCTeX's inverse interpolation gives for the arc lengths next_dot,
// next_dot + spacing, ... below the arc's length.
double dots_inside(const Arc& arc, double next_dot, double count, const PictexArea& area) {
  // A reversed area holds no dot (and no stretch would be known to lie
  // outside it).
  if (count < 1 || area.left > area.right || area.bottom > area.top) return 0;
  const double w = arc.length > 0 ? arc.half_length / arc.length : 0;
  const bool quadratic_inverse = w >= kQuadraticInverseLow && w <= kQuadraticInverseHigh;
  const double beta = quadratic_inverse ? (0.5 - w * w) / (w * (1 - w)) : 1;
  const DotPlacement dots{next_dot, arc.length, beta, 1 - beta};
  return dots_inside_stretch(arc, dots, 0, count - 1, area);
}

// \!qjoin: dots every spacing along the arc lengths of all arcs together;
// next_dot carries the way to the next dot from one arc into the next.
void draw_arc(PictexLine& line, double x, double y, PictexLoad& load) {
  const Arc arc = parabola(line, x, y);
  if (!(arc.length < kMostDots * kDotSpacing)) {
    add_dots(load, kMostDots);
    return;
  }
  double count = 0;
  if (line.next_dot < arc.length) count = std::ceil((arc.length - line.next_dot) / kDotSpacing);
  const bool tested = line.clipped && count <= kMostDotsTested;
  add_dots(load, tested ? dots_inside(arc, line.next_dot, count, line.area) : count);
  line.next_dot += count * kDotSpacing - arc.length;
}

// A limit of the plot area as the figure writes it: on a logarithmic axis
// its decimal logarithm, 0 for a limit <= 0 as lg gives (std::log10 stands
// for lg, whose message belongs to the lines that write the limit).
double written_coordinate(const AxisSettings& axis, Real limit) {
  if (!axis.logarithmic) return static_cast<double>(limit);
  return limit > 0 ? static_cast<double>(std::log10(limit)) : 0.0;
}

}  // namespace

PictexScale pictex_scale(const FigureSettings& settings, const PlotScale& scale, Side side) {
  const AxisSettings& y = y_axis(settings, side);
  PictexScale picture;
  picture.x_unit_mm = static_cast<double>(scale.x_unit);
  picture.y_unit_mm = static_cast<double>(y_unit(scale, side));
  picture.plot_area.left = written_coordinate(settings.x, settings.x.minimum) * picture.x_unit_mm;
  picture.plot_area.right = written_coordinate(settings.x, settings.x.maximum) * picture.x_unit_mm;
  picture.plot_area.bottom = written_coordinate(y, y.minimum) * picture.y_unit_mm;
  picture.plot_area.top = written_coordinate(y, y.maximum) * picture.y_unit_mm;
  return picture;
}

void pictex_load_add(PictexLoad& whole, const PictexLoad& part) {
  whole.dots = saturated_sum(whole.dots, part.dots);
  whole.symbols = saturated_sum(whole.symbols, part.symbols);
  whole.rules = saturated_sum(whole.rules, part.rules);
  whole.tick_marks = saturated_sum(whole.tick_marks, part.tick_marks);
}

bool pictex_load_fits(const PictexLoad& load, TexEngine engine) {
  const EngineWords* words = fixed_memory(engine);
  return words == nullptr || share_of_memory(load, *words) <= 1;
}

PictexLine pictex_line_start(bool quadratic, const PictexArea* area) {
  PictexLine line;
  line.quadratic = quadratic;
  line.clipped = area != nullptr;
  if (area != nullptr) {
    line.area.left = area->left * kScaledPointsPerMm;
    line.area.right = area->right * kScaledPointsPerMm;
    line.area.bottom = area->bottom * kScaledPointsPerMm;
    line.area.top = area->top * kScaledPointsPerMm;
  }
  return line;
}

void pictex_line_point(PictexLine& line, double x_mm, double y_mm, PictexLoad& load) {
  const double x = x_mm * kScaledPointsPerMm;
  const double y = y_mm * kScaledPointsPerMm;
  const uint64_t index = line.points++;
  if (index == 0) {
    // \!start: the first dot of a line stands on its first point; a polygon
    // draws it with its first segment, a quadratic line with its first arc.
  } else if (!line.quadratic) {
    draw_segment(line, x, y, load);
  } else if (index % 2 == 1) {
    line.middle_x = x;
    line.middle_y = y;
    return;
  } else if (std::isfinite(x) && std::isfinite(y) && std::isfinite(line.last_x) &&
             std::isfinite(line.last_y) && std::isfinite(line.middle_x) &&
             std::isfinite(line.middle_y)) {
    draw_arc(line, x, y, load);
  }
  line.last_x = x;
  line.last_y = y;
}

bool pictex_load_fits_as_paths(const PictexLoad& load, TexEngine engine) {
  PictexLoad without_dots = load;
  without_dots.dots = 0;
  return pictex_load_fits(without_dots, engine);
}

std::string pictex_load_warning(const PictexLoad& figure, std::string_view after_file) {
  std::string failing;
  std::string shares;
  bool pdflatex_fits = true;
  bool lines_are_the_load = true;
  for (const EngineWords& words : kFixedMemoryEngines) {
    if (pictex_load_fits(figure, words.engine)) continue;
    if (words.engine == TexEngine::pdflatex) pdflatex_fits = false;
    if (!pictex_load_fits_as_paths(figure, words.engine)) lines_are_the_load = false;
    const auto percent = static_cast<uint64_t>(
        std::min(share_of_memory(figure, words) * 100, static_cast<long double>(1e15)));
    failing += failing.empty() ? "" : " und ";
    failing += words.name;
    shares += shares.empty() ? "" : ", ";
    shares += std::string(words.name) + " " + std::to_string(percent) + " %";
  }
  if (failing.empty()) return "";

  std::string limits;
  for (const EngineWords& words : kFixedMemoryEngines) {
    // Rounded down to thousands: what the engine holds of each alone.
    const uint64_t dots = kPictureWords / words.dot / 1000 * 1000;
    const uint64_t symbols = kPictureWords / words.symbol / 1000 * 1000;
    limits += std::string(words.name) + " etwa " + std::to_string(dots) + " Linienpunkte oder " +
              std::to_string(symbols) + " Symbole, ";
  }
  std::string line = after_file.empty()
                         ? "Warnung: PiCTeX muss etwa "
                         : "Warnung: nach " + std::string(after_file) + " muss PiCTeX etwa ";
  line += std::to_string(figure.dots) + " Linienpunkte, " + std::to_string(figure.symbols) +
          " Symbole" +
          (figure.rules != 0 ? ", " + std::to_string(figure.rules) + " Striche (\\putrule)" : "") +
          " und " + std::to_string(figure.tick_marks) + " Teilstriche zeichnen – zu viel für " +
          failing + " (" + shares + " des Speichers; TeX: \"TeX capacity exceeded\"); es fassen " +
          limits + "lualatex hat keine feste Grenze; Abhilfe: --dpi 600" +
          (pdflatex_fits ? ", pdflatex" : "") +
          (lines_are_the_load ? ", lualatex oder \\datenbildset{lines=pdf}." : " oder lualatex.");
  return line;
}

void warn_pictex_load_after_file(const PictexLoad& figure, std::string_view name,
                                 PictexLoadTold& told) {
  const bool beyond_latex = !pictex_load_fits(figure, TexEngine::latex);
  const bool beyond_pdflatex = !pictex_load_fits(figure, TexEngine::pdflatex);
  if ((beyond_latex && !told.latex) || (beyond_pdflatex && !told.pdflatex)) {
    error_write_line(pictex_load_warning(figure, name));
  }
  told.latex = told.latex || beyond_latex;
  told.pdflatex = told.pdflatex || beyond_pdflatex;
}

void warn_pictex_load(const PictexLoad& figure) {
  const std::string warning = pictex_load_warning(figure, "");
  if (!warning.empty()) error_write_line(warning);
}

}  // namespace datenbild
