// pictex/pictex_limits.cpp: which figures PiCTeX can typeset.
#include "pictex/pictex_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "numeric/number_readers.h"
#include "numeric/text_forms.h"
#include "pictex/axis_lines.h"
#include "pictex/copy_forms.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// TeX's integers run to 2^31 - 1, its lengths to 2^30 - 1 scaled points.
constexpr __int128 kTexIntegerEnd = __int128{1} << 31;
constexpr long double kTexLengthEnd = 1073741824.0L;
// Scaled points in one millimetre, as TeX converts "mm": 7227/2540 pt.
constexpr long double kScaledPointsPerMm = 65536.0L * 7227.0L / 2540.0L;
// PiCTeX's scale factor 10^k must be a TeX integer.
constexpr unsigned kMostTickPlaces = 9;
// The marks of one logarithmic tick line in one decade: numbered 1 2 3 5,
// unlabeled 4 6 7 8 9, short 1.2 ... 2.8 3.5 4.5.
constexpr uint64_t kLogMarksPerDecade = 20;

// The decimals of a written form: more than 18 are written as 18.
unsigned written_places(unsigned decimals) { return std::min(decimals, 18u); }

// A number as PiCTeX reads a written tick value with k places: its digits
// without the point, as a whole number of 10^-k. False when the text is no
// fixed-point number (scientific form, INF, NAN) or does not fit TeX's
// \multiply and \advance (the whole part times 10^k, then the fraction).
bool scaled_tick_value(Real value, unsigned places, __int128& scaled) {
  const std::string text = format_real(value, 1, places);
  std::string_view rest = text;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  __int128 whole = 0;
  size_t digits = 0;
  for (; digits < rest.size() && rest[digits] != '.'; ++digits) {
    if (rest[digits] < '0' || rest[digits] > '9') return false;
    whole = whole * 10 + (rest[digits] - '0');
    if (whole >= kTexIntegerEnd) return false;
  }
  if (digits == 0) return false;
  __int128 fraction = 0;
  __int128 factor = 1;
  for (size_t i = digits + 1; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    fraction = fraction * 10 + (rest[i] - '0');
    factor *= 10;
  }
  scaled = whole * factor;
  if (scaled >= kTexIntegerEnd) return false;
  scaled += fraction;
  if (scaled >= kTexIntegerEnd) return false;
  if (negative) scaled = -scaled;
  return true;
}

// PiCTeX's \!scaledown writes a tick value back as text: it takes the
// remainder r of |value| by 10^k, sets max(r, 1) * 10 and multiplies by 10
// while that is below 10^k. Up to 10^8 that stays below 10^9; for 10^9 it
// overflows where the remainder's leading digits stand for 2.147483648 or
// more (0.1 and 0.2 pass, 0.25 and 0.3 do not).
bool scaledown_overflows(__int128 value, unsigned places) {
  __int128 factor = 1;
  for (unsigned i = 0; i < places; ++i) factor *= 10;
  const __int128 remainder = (value < 0 ? -value : value) % factor;
  __int128 c = std::max<__int128>(remainder, 1) * 10;
  if (c >= kTexIntegerEnd) return true;
  while (factor > c) {
    c *= 10;
    if (c >= kTexIntegerEnd) return true;
  }
  return false;
}

// One linear tick line "from minimum to maximum by step" with `places`
// decimals, as PiCTeX's \ticksfrom counts it; adds its marks to `marks`.
PictexLimit check_tick_line(const AxisSettings& axis, Real step, unsigned places, uint64_t& marks) {
  const unsigned k = written_places(places);
  if (k > kMostTickPlaces) return PictexLimit::too_many_decimals;
  __int128 from = 0, to = 0, by = 0;
  if (!scaled_tick_value(axis.minimum, k, from) || !scaled_tick_value(axis.maximum, k, to) ||
      !scaled_tick_value(step, k, by)) {
    return PictexLimit::number_too_large;
  }
  if (from > to) return PictexLimit::none;  // the loop never starts
  if (by <= 0) return PictexLimit::endless_ticks;
  const __int128 count = (to - from) / by + 1;
  // Beyond the most marks the figure is refused anyway; below, every tick
  // goes through \!scaledown, which can overflow only with 9 places.
  if (k == kMostTickPlaces) {
    const __int128 written = std::min<__int128>(count, kPictexMaxTickMarks + 1);
    for (__int128 i = 0; i < written; ++i) {
      if (scaledown_overflows(from + i * by, k)) return PictexLimit::too_many_decimals;
    }
  }
  // The loop steps past the last tick; beyond 2^31 - 1 the count wraps round
  // and the loop never ends.
  if (from + (count - 1) * by + by >= kTexIntegerEnd) return PictexLimit::number_too_large;
  marks += static_cast<uint64_t>(std::min<__int128>(count, kTexIntegerEnd));
  return PictexLimit::none;
}

// The coordinate of a limit as the figure writes it: on a logarithmic axis
// the decimal logarithm, 0 for a limit <= 0 as lg gives. std::log10 stands
// for lg on purpose: lg would print its message for a limit <= 0 here, in a
// mere check, and its tiny difference from the true logarithm does not
// matter against TeX's largest length.
long double written_coordinate(const AxisSettings& axis, Real limit) {
  if (!axis.logarithmic) return limit;
  return limit > 0 ? std::log10(limit) : 0.0L;
}

// The unit as PiCTeX gets it: millimetres in the file copy's unit form.
long double written_unit_mm(Real unit) {
  return text_to_real(format_real(unit, kFileForms.unit.width, kFileForms.unit.decimals)).value;
}

// The axis's coordinates as lengths from 0: the ends, and the unit itself.
bool within_tex_lengths(const AxisSettings& axis, Real unit) {
  const long double unit_sp = std::fabs(written_unit_mm(unit)) * kScaledPointsPerMm;
  if (!(unit_sp < kTexLengthEnd)) return false;
  const long double farthest = std::max(std::fabs(written_coordinate(axis, axis.minimum)),
                                        std::fabs(written_coordinate(axis, axis.maximum)));
  return farthest * unit_sp < kTexLengthEnd;
}

// The marks of one logarithmic tick line.
uint64_t log_tick_marks(const AxisSettings& axis) {
  if (axis.minimum <= 0 || axis.maximum <= 0) return 0;
  // Whole decades as the tick lists have them; an end on a power of ten is
  // not a decade more.
  constexpr long double kSlack = 1e-9L;
  const long double decades =
      std::ceil(std::log10(axis.maximum) - kSlack) - std::floor(std::log10(axis.minimum) + kSlack);
  if (!(decades > 0)) return 0;
  return static_cast<uint64_t>(std::min(decades, 1e12L)) * kLogMarksPerDecade;
}

// One axis line as the file copy writes it: a linear tick part is two tick
// lines, main ticks by step and short ticks by sub-step; adds its marks.
PictexLimit check_axis_line(const AxisSettings& axis, TickVariant variant, uint64_t& marks) {
  if (axis.logarithmic) {
    marks += log_tick_marks(axis);
    return PictexLimit::none;
  }
  const TickForms forms = tick_forms(kFileForms, variant, axis.decimals);
  const PictexLimit limit = check_tick_line(axis, axis.step, forms.main.decimals, marks);
  if (limit != PictexLimit::none) return limit;
  return check_tick_line(axis, axis.sub_step, forms.short_ticks.decimals, marks);
}

struct Axis {
  const char* name;
  const AxisSettings& settings;
  Real unit;
  bool drawn;
};

}  // namespace

PictexVerdict check_pictex_limits(const FigureSettings& settings, const PlotScale& scale) {
  const Axis axes[] = {
      {"x-Achse", settings.x, scale.x_unit, true},
      {"linke y-Achse", settings.left_y, scale.left_y_unit, true},
      {"rechte y-Achse", settings.right_y, scale.right_y_unit, settings.second_scale},
  };
  PictexVerdict verdict;
  auto note = [&verdict](PictexLimit limit, const char* axis) {
    if (limit == PictexLimit::none || verdict.limit != PictexLimit::none) return;
    verdict.limit = limit;
    verdict.axis = axis;
  };
  // In TeX's order: the units and the plot area come before the axes.
  for (const Axis& axis : axes) {
    if (axis.drawn && !within_tex_lengths(axis.settings, axis.unit)) {
      note(PictexLimit::too_far_from_zero, axis.name);
    }
  }
  // The axis lines in the order written: those of x first, then those of each
  // y axis. After an axis's first broken line its further lines are not
  // counted; the other axes still are.
  bool broken[3] = {false, false, false};
  auto check_lines = [&](Side side) {
    for (const AxisLine& line : axis_lines(side, settings.second_scale)) {
      const size_t index = line.tick_axis == TickAxis::x ? 0 : side == Side::left ? 1 : 2;
      if (broken[index]) continue;
      const PictexLimit limit =
          check_axis_line(tick_axis_of(settings, side, line), line.variant, verdict.tick_marks);
      broken[index] = limit != PictexLimit::none;
      note(limit, axes[index].name);
    }
  };
  check_lines(Side::left);
  if (settings.second_scale) check_lines(Side::right);
  if (verdict.limit == PictexLimit::none && verdict.tick_marks > kPictexMaxTickMarks) {
    verdict.limit = PictexLimit::too_many_ticks;
  }
  return verdict;
}

std::string pictex_warning(const PictexVerdict& verdict) {
  const std::string start = "Warnung: PiCTeX kann diese Abbildung nicht setzen – ";
  const std::string on_axis = verdict.axis + ": ";
  const std::string units = "; Abhilfe: Daten in anderen Einheiten (z. B. kHz statt Hz)";
  switch (verdict.limit) {
    case PictexLimit::none:
      return "";
    case PictexLimit::too_many_decimals:
      return start + on_axis + "zu viele Dezimalstellen (TeX: \"Arithmetic overflow\")" +
             "; Abhilfe: weniger Dezimalstellen oder Daten in anderen Einheiten (z. B. ms statt "
             "s).";
    case PictexLimit::number_too_large:
      return start + on_axis +
             "Werte zu groß für Teilstriche mit diesen Dezimalstellen (TeX: \"Arithmetic "
             "overflow\")" +
             units + " oder weniger Dezimalstellen.";
    case PictexLimit::endless_ticks:
      return start + on_axis + "Schrittweite 0 oder kleiner (TeX endet nicht)" +
             "; Abhilfe: Schrittweiten größer als 0.";
    case PictexLimit::too_many_ticks:
      return start + std::to_string(verdict.tick_marks) + " Teilstriche, mehr als " +
             std::to_string(kPictexMaxTickMarks) +
             " (TeX: \"TeX capacity exceeded\"); Abhilfe: größere Schrittweiten.";
    case PictexLimit::too_far_from_zero:
      return start + on_axis +
             "Koordinaten über 5758 mm vom Nullpunkt (TeX: \"Dimension too large\")" + units +
             " oder um einen festen Wert verschoben.";
  }
  return "";
}

void warn_beyond_pictex_limits(const FigureSettings& settings, const PlotScale& scale) {
  const std::string warning = pictex_warning(check_pictex_limits(settings, scale));
  if (warning.empty()) return;
  console_flush();
  error_write_line(warning);
}

}  // namespace datenbild
