// axes/log_tick_walk.h: the walk over the decades of a logarithmic axis,
// and which of its values lie on the axis.
//
// The tick lists of a logarithmic axis (pictex/log_ticks.h writes them) each
// walk the decades anew from the one nearest a tenth of the minimum up to
// the first whose tenfold exceeds the maximum. Labels and labelled ticks
// take the values with minimum <= v <= maximum (within_ends), so that the
// two lists always pair up; a value within a relative 2^-39 of an end counts
// as that end. The unlabeled and short lists take minimum < v < maximum
// (strictly_within), compared exactly.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/log_power.h"
#include "numeric/real.h"

namespace datenbild {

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
inline double decade_times(Real factor, double decade) {
  return static_cast<double>(factor * static_cast<Real>(decade));
}

// How close a list value must come to an axis end to count as that end. A
// typed end reaches the axes through the 6-byte form, rounded to 40
// significant bits: it lies within half a unit of the 40th bit, a relative
// 2^-40, of the number typed. The list value stands for the same number with
// the much smaller errors of x_hoch_y and of the double it is held in (some
// 2^-52). So an end and a list value for the same decade, or for 2, 3 or 5
// times it, differ by less than 2^-40 + 2^-52 relative; 2^-39 holds that with
// room to spare, and is still ten orders of magnitude finer than the gap
// between any two values of the lists (the closest, 2.8 and 3 times a decade,
// lie 7 % apart), so no other value is ever taken for an end.
constexpr Real kEndTolerance = 0x1p-39L;

inline bool agrees_with_end(double value, Real end) {
  return std::fabs(static_cast<Real>(value) - end) < kEndTolerance * std::fabs(end);
}

// The labels and the labelled ticks take the ends in, so that an axis from 1
// to 100 carries 10^0 and 10^2 and PiCTeX pairs every label with its own
// tick; both lists use this one test. An end typed as 0.1 is stored a little
// above the double 0.1, so "at or beyond the end" alone would drop it.
inline bool within_ends(double value, Real minimum, Real maximum) {
  return (minimum <= value || agrees_with_end(value, minimum)) &&
         (value <= maximum || agrees_with_end(value, maximum));
}

inline bool strictly_within(double value, Real minimum, Real maximum) {
  return minimum < value && value < maximum;
}

// Walks the decades from the one nearest a tenth of the minimum up to the
// first whose tenfold exceeds the maximum (and is not taken for it), calling
// `pass` for each. Every list walks by itself, so lg reports a bad minimum
// once per list.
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
    position = decade_times(10, decade.value);
    // A maximum typed as a decade may be stored a little below the decade
    // the walk reaches; the walk still makes that pass, or that end would
    // lose its label and its tick. The pass adds nothing to the strict
    // lists: their smallest value, 1.2 times the decade, lies beyond.
    if (maximum < position && !agrees_with_end(position, maximum)) return;
  }
}

// Decimals of the positions of a pass: enough to show the decade itself.
inline uint8_t position_decimals(int16_t n) { return static_cast<uint8_t>(n < 0 ? -n : 0); }

// The short ticks reach one place further down (1.2 and so on).
inline uint8_t short_decimals(int16_t n) { return static_cast<uint8_t>(n > 0 ? 0 : -n + 1); }

}  // namespace datenbild
