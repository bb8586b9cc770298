// series/scanner.h: taking numbers out of a data file, one at a time.
//
// Lenient by construction: between numbers every character that cannot begin
// one is passed over, line ends included; character classes decide where a
// number begins and ends. Every character read here is checked at once with
// io_check; after a failure the user is asked whether to quit (status 300).
// A number text that text_to_real rejects is reported on the console and the
// user is asked again (status 301; going on gives the value 0).
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "series/reading.h"

namespace datenbild {

// Comma, blank, semicolon, LF and CR. A tab is none: it is class `other`.
constexpr bool is_separator(unsigned char c) {
  return c == ',' || c == ' ' || c == ';' || c == '\n' || c == '\r';
}
constexpr bool is_point(unsigned char c) { return c == '.'; }
constexpr bool is_exponent_mark(unsigned char c) { return c == 'e' || c == 'E'; }
constexpr bool is_plus(unsigned char c) { return c == '+'; }
constexpr bool is_minus(unsigned char c) { return c == '-'; }

enum class CharClass : uint8_t { separator = 0, sign = 1, digit = 2, point = 3, other = 4 };
enum class SignMark : uint8_t { plus = 0, minus = 1, none = 2 };

// The class of `c` (e and E are `other` here: they count only inside a
// number); `sign` gets the sign that `c` carries.
constexpr CharClass classify_char(unsigned char c, SignMark& sign) {
  sign = is_minus(c) ? SignMark::minus : is_plus(c) ? SignMark::plus : SignMark::none;
  if (sign != SignMark::none) return CharClass::sign;
  if (is_separator(c)) return CharClass::separator;
  if (is_point(c)) return CharClass::point;
  if (is_digit(c)) return CharClass::digit;
  return CharClass::other;
}

// Reads characters, passing line ends, until one whose class is not `other`
// or until the end of the file; gives that character with its class and sign
// (class `other` at the end of the file, from the mark 26).
void read_significant_char(DataFile& file, SignMark& sign, unsigned char& ch,
                           CharClass& char_class);

// Gathers the rest of a number whose first digit `first_char` has been read
// (after a point when `point_first`), at most 255 characters of text, and
// converts it into `value`. An exponent is taken only with a sign right
// behind its mark. An end of line ends the number and is left unread; the
// separator or other character that ends it is consumed. A rejected text is
// reported; going on leaves `value` 0.
void collect_number(DataFile& file, bool point_first, unsigned char first_char, Real& value);

// Finds the next number and applies the sign standing before it: a separator
// cancels a pending sign, `other` characters leave it, of several signs the
// last counts. Returns false, with `value` 0, when the end of the file comes
// before any number.
bool read_number(DataFile& file, Real& value);

// The next number of the file into `value`; `at_end` tells whether the file
// is at its end afterwards. Already at the end on entry: `at_end` true and
// `value` unchanged. Returns whether a number was read, which a number that
// is the last thing in the file (at_end true after it) is too. A failure of
// its end-of-file tests ends the program with the run-time error report.
bool read_value(DataFile& file, Real& value, bool& at_end);

// read_value that also gives `value` taken apart for the number forms:
// `parts` is real_digits(value) afterwards. A number of at most 18
// significant digits and a decimal scale within 10^+-27, plain or with an
// exponent, is taken apart from its digits as it is read, which gives the
// same parts for less.
bool read_value(DataFile& file, Real& value, RealDigits& parts, bool& at_end);

// read_value with the parts, reading a comma right behind the digits a
// number begins with as its decimal point when a digit follows (21,26 is
// 21.26); every other comma separates as always.
bool read_value_decimal_comma(DataFile& file, Real& value, RealDigits& parts, bool& at_end);

// read_value with the parts in the reading `reading` chooses: with
// decimal_comma read_value_decimal_comma, else the one above. Inline, so
// that the default reading costs its callers one test and nothing more.
inline bool read_value(DataFile& file, Real& value, RealDigits& parts, bool& at_end,
                       const ReadingSettings& reading) {
  if (reading.decimal_comma) return read_value_decimal_comma(file, value, parts, at_end);
  return read_value(file, value, parts, at_end);
}

}  // namespace datenbild
