// axes/log_ticks.cpp: the tick part of an \axis line on a logarithmic scale.

#include "axes/log_ticks.h"

#include <cmath>
#include <cstdint>

#include "numeric/log_power.h"
#include "numeric/text_forms.h"

namespace datenbild {
namespace {

// One pass of a decade walk: the exponent, the decade as held for the
// comparisons (double) and as x_hoch_y gave it (written for 1 x decade).
struct Decade {
  int16_t n;
  double value;
  Real exact;
};

// The short ticks step by 0.2 of a decade; the constant is the 80-bit one,
// so 1 + 0.2 k rounds as the products below expect.
constexpr Real kShortStep = 0.2L;

// Products are formed in 80-bit arithmetic and held in double before they are
// compared or written; the limits are compared with the stored value.
double times(Real factor, double decade) {
  return static_cast<double>(factor * static_cast<Real>(decade));
}

bool within_ends(double value, Real minimum, Real maximum) {
  return minimum <= value && value <= maximum;
}

bool strictly_within(double value, Real minimum, Real maximum) {
  return minimum < value && value < maximum;
}

// Walks the decades from the one nearest a tenth of the minimum up to the
// first whose tenfold exceeds the maximum, calling `pass` for each. Every
// list walks by itself, so lg reports a bad minimum once per list.
template <typename Pass>
void walk_decades(Real minimum, Real maximum, Pass pass) {
  double position = static_cast<double>(minimum / 10);
  for (;;) {
    // lg misses a power of ten by a few parts in 10^12; the nearest whole
    // number (halves away from zero, as form 1:0 rounds) is the exponent.
    Decade decade;
    decade.n = static_cast<int16_t>(std::lround(lg(position)));
    decade.exact = x_hoch_y(10, decade.n);
    decade.value = static_cast<double>(decade.exact);
    pass(decade);
    position = times(10, decade.value);
    if (maximum < position) return;
  }
}

// Decimals of the positions of a pass: enough to show the decade itself.
uint8_t position_decimals(int16_t n) { return static_cast<uint8_t>(n < 0 ? -n : 0); }

// The short ticks reach one place further down (1.2 and so on).
uint8_t short_decimals(int16_t n) { return static_cast<uint8_t>(n > 0 ? 0 : -n + 1); }

void write_value(TextStream& stream, Real value, unsigned decimals) {
  write_real(stream, value, 1, decimals);
  stream_write_char(stream, ' ');
}

void write_label_list(TextStream& stream, Real minimum, Real maximum) {
  stream_write(stream, "withvalues ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    if (within_ends(decade.value, minimum, maximum)) {
      stream_write(stream, "$10^{");
      write_integer(stream, decade.n);
      stream_write(stream, "}$ ");
    }
    static constexpr struct {
      int factor;
      const char* label;
    } kLabels[] = {{2, "{\\small 2} "}, {3, "{\\small 3} "}, {5, "{\\small 5} "}};
    for (const auto& label : kLabels) {
      if (within_ends(times(label.factor, decade.value), minimum, maximum)) {
        stream_write(stream, label.label);
      }
    }
  });
  stream_write_line(stream, " /");
}

void write_labelled_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write(stream, " at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    const uint8_t d = position_decimals(decade.n);
    // The decade itself goes out as x_hoch_y gave it, before the rounding
    // to double; only its comparison uses the stored value.
    if (within_ends(decade.value, minimum, maximum)) {
      write_value(stream, decade.exact, d);
    }
    for (int factor : {2, 3, 5}) {
      const double value = times(factor, decade.value);
      if (within_ends(value, minimum, maximum)) write_value(stream, value, d);
    }
  });
  stream_write_line(stream, " /");
}

void write_unlabeled_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write_line(stream, " unlabeled at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    const uint8_t d = position_decimals(decade.n);
    for (int factor : {4, 6, 7, 8, 9}) {
      const double value = times(factor, decade.value);
      if (strictly_within(value, minimum, maximum)) {
        write_value(stream, value, d);
      }
    }
  });
  stream_write_line(stream, " /");
}

void write_short_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write_line(stream, " unlabeled short at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    const uint8_t e = short_decimals(decade.n);
    auto tick = [&](Real factor) {
      const double value = times(factor, decade.value);
      if (strictly_within(value, minimum, maximum)) {
        write_value(stream, value, e);
      }
    };
    for (int k = 1; k <= 9; ++k) tick(1 + kShortStep * k);
    tick(3.5L);
    tick(4.5L);
  });
  stream_write_line(stream, " /");
}

}  // namespace

void write_log_ticks(TextStream& stream, Real minimum, Real maximum, bool numbered, bool grid) {
  stream_write_line(stream, " ticks logged  ");
  if (grid) stream_write(stream, "andacross ");
  stream_write_line(stream, numbered ? "numbered " : "unlabeled ");
  if (numbered) write_label_list(stream, minimum, maximum);
  write_labelled_ticks(stream, minimum, maximum);
  write_unlabeled_ticks(stream, minimum, maximum);
  write_short_ticks(stream, minimum, maximum);
  stream_write_line(stream, " /");
}

}  // namespace datenbild
