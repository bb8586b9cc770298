// numeric/decimal_number.h: the one reading of a number text.
//
// A number text is [+-] digits [. digits] [E|e [+-] digits]. Reading it takes
// two steps, each written once: gather_number takes the characters apart
// into a DecimalNumber (the digits as one whole number, the place of the
// point, the exponent and the signs), and decimal_to_real turns that record
// into an 80-bit real. text_to_real (numeric/number_readers.h), the data-file
// scanner and the scanner's quick way through its buffer (series/scanner.cpp)
// all read numbers with these two functions; they differ only in which
// characters they hand over and in what they accept around the number.
//
// Both are inline: the scanner calls them for every number of a data file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numeric/powers_of_ten.h"
#include "numeric/real.h"

namespace datenbild {

// Up to this many significant digits are kept in each of the two whole
// numbers of a DecimalNumber: 19 digits stay below 10^19 < 2^64.
constexpr int kKeptDigits = 19;

// A written exponent must stay below this in magnitude.
constexpr int kExponentLimit = 4999;

// A number text taken apart. Its value is
//   (high * 10^low_digits + low) * 10^(scale + exponent), negated when `negative`.
struct DecimalNumber {
  uint64_t high = 0;             // the first 19 significant digits (leading zeros left out)
  uint64_t low = 0;              // up to 19 more; digits beyond those only move `scale`
  int low_digits = 0;            // digits in `low`
  int64_t scale = 0;             // minus the kept digits behind the point, plus the whole
                                 // digits beyond the 38th significant one
  int exponent = 0;              // as written; its magnitude stops growing at kExponentLimit
  bool negative = false;         // a minus sign in front
  bool mantissa = false;         // a digit or the point stands in front of the exponent
  bool exponent_mark = false;    // E or e was taken (only behind a mantissa)
  bool exponent_signed = false;  // a sign stands right behind the mark
  bool exponent_digits = false;  // the exponent has at least one digit
};

// The run of digits at s[i, end) appended to `whole` (whole * 10 + digit for
// each); returns where the run stops. Eight characters are looked at in one
// 64-bit word wherever eight remain before `end`: the first character that
// is no digit is found from the word's bits, and the digits in front of it
// are made one number by three multiplications, each joining neighbouring
// lanes (digits, then pairs, then quadruples).
[[gnu::always_inline]] inline size_t append_digit_run(const unsigned char* s, size_t i, size_t end,
                                                      uint64_t& whole) {
  constexpr uint64_t kZeros = 0x3030303030303030ULL;
  constexpr uint64_t kTopBits = 0x8080808080808080ULL;
  while (end - i >= 8) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // A byte's top bit is set in one of the two terms when it is below '0'
    // or above '9'. Borrows and carries run only toward later characters,
    // so the first such byte is flagged truly, and every byte before it is
    // a digit whose flag stays clear.
    const uint64_t beyond = ((word - kZeros) | (word + 0x4646464646464646ULL)) & kTopBits;
    const int count = beyond == 0 ? 8 : std::countr_zero(beyond) / 8;
    if (count == 0) return i;
    // The digits' values, the first in the lowest lane, moved up so that
    // zeros stand in front of them in the lanes left free.
    uint64_t lanes = (word - kZeros) << (8 * (8 - count));
    lanes = lanes * 10 + (lanes >> 8);  // pairs in every second lane
    lanes = (((lanes & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((lanes >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
            32;
    whole = whole * kWholePowersOfTen[count] + static_cast<uint32_t>(lanes);
    i += static_cast<size_t>(count);
    if (count < 8) return i;
  }
  unsigned digit;
  while (i < end && (digit = static_cast<unsigned>(s[i] - '0')) < 10) {
    whole = whole * 10 + digit;
    ++i;
  }
  return i;
}

// gather_number's way for a mantissa of more than 19 digits: takes the
// digits with at most one point at the start of mantissa[0, size) into high,
// low, low_digits and scale, and returns how many characters it took.
size_t gather_long_mantissa(const char* mantissa, size_t size, DecimalNumber& number);

// Gathers the number text at the start of text[0, size) into `number` and
// returns how many characters belong to it: an optional sign, digits with at
// most one point, and behind a mantissa an exponent mark with an optional
// sign and digits. It stops at the first character that cannot continue the
// number; blanks in front are not skipped. The text is a number by the
// syntax when `number.mantissa` holds, an exponent mark has digits behind it
// and nothing follows the characters taken.
[[gnu::always_inline]] inline size_t gather_number(const char* text, size_t size,
                                                   DecimalNumber& number) {
  const unsigned char* const s = reinterpret_cast<const unsigned char*>(text);
  number = DecimalNumber{};
  size_t i = 0;
  if (i < size && (s[i] == '+' || s[i] == '-')) {
    number.negative = s[i] == '-';
    ++i;
  }
  // The usual mantissa has at most 19 digits, leading zeros included: they
  // all go into `high` at once, which stays below 10^19. A longer one is
  // handed over as soon as it shows, and gathered again with care.
  const size_t mantissa_start = i;
  const size_t quick_end = size - i > kKeptDigits + 1 ? i + kKeptDigits + 1 : size;
  uint64_t high = 0;
  unsigned digit;
  while (i < quick_end && (digit = static_cast<unsigned>(s[i] - '0')) < 10) {
    high = high * 10 + digit;
    ++i;
  }
  size_t digits = i - mantissa_start;
  bool point = false;
  if (i < quick_end && s[i] == '.') {
    point = true;
    const size_t first_decimal = ++i;
    i = append_digit_run(s, i, quick_end, high);
    number.scale = -static_cast<int64_t>(i - first_decimal);
    digits += i - first_decimal;
  }
  number.mantissa = i > mantissa_start;
  if (digits > kKeptDigits ||
      (i < size && (static_cast<unsigned>(s[i] - '0') < 10 || (s[i] == '.' && !point)))) {
    i = mantissa_start + gather_long_mantissa(text + mantissa_start, size - mantissa_start, number);
  } else {
    number.high = high;
  }
  if (!number.mantissa || i == size || (s[i] | 0x20) != 'e') return i;

  number.exponent_mark = true;
  ++i;
  bool exponent_negative = false;
  if (i < size && (s[i] == '+' || s[i] == '-')) {
    exponent_negative = s[i] == '-';
    number.exponent_signed = true;
    ++i;
  }
  const size_t first_digit = i;
  int exponent = 0;
  // The usual exponent of two digits at once; any other goes digit by digit.
  if (size - i >= 3 && static_cast<unsigned>(s[i] - '0') < 10 &&
      static_cast<unsigned>(s[i + 1] - '0') < 10 && static_cast<unsigned>(s[i + 2] - '0') >= 10) {
    exponent = (s[i] - '0') * 10 + (s[i + 1] - '0');
    i += 2;
  }
  while (i < size && (digit = static_cast<unsigned>(s[i] - '0')) < 10) {
    if (exponent < kExponentLimit) exponent = exponent * 10 + static_cast<int>(digit);
    ++i;
  }
  number.exponent_digits = i > first_digit;
  number.exponent = exponent_negative ? -exponent : exponent;
  return i;
}

// True when every digit of `number` stands in `high` and its decimal scale
// (scale plus exponent) is a power of ten that an 80-bit real holds exactly:
// then one exact operation gives its value, and its digits are its own.
inline bool exact_scale(const DecimalNumber& number) {
  const int64_t total = number.scale + number.exponent;
  return number.low_digits == 0 && total >= -kMostExactPower && total <= kMostExactPower;
}

// decimal_to_real by its general way, which takes every record: the whole
// number of up to 38 digits, then the scaling step. decimal_to_real leaves
// to it what its quick case does not take (far scales, more than 19 digits,
// exponents out of range); on the quick case's records both give the same
// bits, since the general way does the same single exact operation there.
bool decimal_to_real_far(const DecimalNumber& number, Real& value);

// The value of `number` in 80-bit arithmetic, into `value`: the whole number
// of its digits times 10^(scale + exponent), negated after a minus sign (a
// zero keeps its sign). Correctly rounded for up to 19 significant digits and
// a decimal scale within 10^+-27, a few units of the last bit otherwise; a
// value below the 80-bit range is 0. False, `value` untouched, when the
// exponent's magnitude reaches kExponentLimit or the value lies beyond the
// 80-bit range.
//
// Plain numbers and numbers with an exponent take the same quick way when
// their digits fit 19 and their scale is exact: one exact operation on exact
// operands, so the form in which a value was written never changes its bits.
inline bool decimal_to_real(const DecimalNumber& number, Real& value) {
  if (!exact_scale(number) || number.exponent >= kExponentLimit ||
      number.exponent <= -kExponentLimit) {
    return decimal_to_real_far(number, value);
  }
  const int64_t total = number.scale + number.exponent;
  const Real whole = static_cast<Real>(number.high);  // exact: below 10^19 < 2^64
  const Real magnitude =
      total >= 0 ? whole * kExactPowersOfTen[total] : whole / kExactPowersOfTen[-total];
  value = number.negative ? -magnitude : magnitude;
  return true;
}

}  // namespace datenbild
