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

// The dots of the arc inside the area, at the curve parameters that
// PiCTeX's inverse interpolation gives for the arc lengths next_dot,
// next_dot + spacing, ... below the arc's length.
double dots_inside(const Arc& arc, double next_dot, double count, const PictexArea& area) {
  const double w = arc.length > 0 ? arc.half_length / arc.length : 0;
  const bool quadratic_inverse = w >= kQuadraticInverseLow && w <= kQuadraticInverseHigh;
  const double beta = quadratic_inverse ? (0.5 - w * w) / (w * (1 - w)) : 1;
  const double gamma = 1 - beta;
  double inside_count = 0;
  for (double k = 0; k < count; ++k) {
    const double v = (next_dot + k * kDotSpacing) / arc.length;
    const double t = v * (beta + gamma * v);
    const double x = arc.start_x + (arc.b_x + arc.c_x * t) * t;
    const double y = arc.start_y + (arc.b_y + arc.c_y * t) * t;
    if (inside(area, x, y)) ++inside_count;
  }
  return inside_count;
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

std::string pictex_load_warning(const PictexLoad& figure, std::string_view after_file) {
  std::string failing;
  std::string shares;
  bool pdflatex_fits = true;
  for (const EngineWords& words : kFixedMemoryEngines) {
    if (pictex_load_fits(figure, words.engine)) continue;
    if (words.engine == TexEngine::pdflatex) pdflatex_fits = false;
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
          (pdflatex_fits ? ", pdflatex" : "") + " oder lualatex.";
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
