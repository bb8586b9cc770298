// numeric/text_forms.h: the text forms of written numbers.
//
// Form w:d is the fixed notation of a real with d decimals (more than 18 are
// taken as 18), right-aligned in at least w characters and never cut. At most
// 18 significant digits are shown; places behind them are "0". Halves round
// away from zero. A value whose power of ten is 36 or more is written in the
// scientific form " 1.32922799578491587E+0036" instead. The integer form is
// the decimal digits with a leading "-" when negative.
//
// These forms are the file format of the output document: every byte counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "numeric/powers_of_ten.h"
#include "numeric/real.h"
#include "platform/text_stream.h"

namespace datenbild {

// Longest text a form can give: sign, 18 digits, point, 18 decimals, plus
// the zeros of a large fixed value; widths beyond this are padded blanks.
constexpr size_t kMaxRealText = 64;

// A real taken apart for the forms: its sign and, when it is finite and not
// too small to show, its 18 significant digits g1...g18 and the power of ten
// E of g1. Every form is a function of these alone, so a value written in
// several forms is taken apart once and then written by each form.
struct RealDigits {
  enum class Kind : uint8_t {
    zero,    // zero, or below 2^-64: every form shows it as zero
    finite,  // digits and power hold
    infinity,
    nan,
  };
  Kind kind;
  bool negative;    // the sign bit, of zeros and NaNs too
  uint64_t digits;  // finite: 10^17 <= digits < 10^18
  int power;        // finite: |value| is about digits * 10^(power - 17)
};

// Takes `value` apart (every bit pattern; denormals and unnormals by the
// value their bits stand for). By reference: the bits are read where the
// value lies, without a copy through the x87 registers.
RealDigits real_digits(const Real& value);

// The parts of the decimal number whole * 10^-decimals, for whole below
// 10^18 and at most 18 decimals, straight from its digits. For such a
// number the 80-bit value nearest to it lies so close that its rounding to 18
// digits gives the same digits back, so this equals real_digits of that value
// (zero for whole 0), and costs far less. The parts go into `parts`.
// Inline, and filled in place: the scanner calls it for every data number.
inline void decimal_digits(uint64_t whole, unsigned decimals, RealDigits& parts) {
  parts.negative = false;
  if (whole == 0) {
    parts.kind = RealDigits::Kind::zero;
    parts.digits = 0;
    parts.power = 0;
    return;
  }
  // The number of whole's digits: from its bit length, then one comparison.
  const int bits = 64 - __builtin_clzll(whole);
  int count = (bits * 1233) >> 12;  // about bits * log10 2, never above the digit count
  if (whole >= kWholePowersOfTen[count]) ++count;
  parts.kind = RealDigits::Kind::finite;
  parts.digits = whole * kWholePowersOfTen[18 - count];
  parts.power = count - 1 - static_cast<int>(decimals);
}

// Writes `parts` in form width:decimals into `out` (no NUL) and returns the
// length; the same text as format_real_into gives for the value. Width above
// kMaxRealText is taken as kMaxRealText. `out` must hold kMaxRealText
// characters (it may be written beyond the text, within those).
size_t format_digits_into(const RealDigits& parts, unsigned width, unsigned decimals, char* out);

// Writes the text of `value` in form width:decimals into `out` (no NUL) and
// returns its length, blanks of the width included; width above kMaxRealText
// is taken as kMaxRealText. Allocates nothing. Every bit pattern gives text:
// infinities are "INF" or "-INF", NaNs "NAN", padded like the other forms;
// denormals and unnormals are formatted by the value their bits stand for.
// `out` must hold kMaxRealText characters (it may be written beyond the
// text, within those).
size_t format_real_into(Real value, unsigned width, unsigned decimals, char* out);

// The text of `value` in form width:decimals (any width, padded in full).
std::string format_real(Real value, unsigned width, unsigned decimals);

// Writes `value` in form width:decimals to `stream` (any width, padded in full).
void write_real(TextStream& stream, Real value, unsigned width, unsigned decimals);

// Writes `value` in integer form to `stream`.
void write_integer(TextStream& stream, int32_t value);

// The integer form as text.
std::string integer_text(int64_t value);

}  // namespace datenbild
