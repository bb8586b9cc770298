// numeric/number_readers.h: turning typed and read texts into numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/real.h"

namespace datenbild {

// One real typed at the console: blanks, control characters and empty lines
// before it are skipped; a character 26 there gives 0 (and stays unread).
// The number is the run
// of characters above blank that follows (first 64 used); it must be a whole
// real by the syntax of text_to_real. The value is stored in the 6-byte form.
// A rejected run ends the program with error 106, a value the 6-byte form
// cannot hold with error 205. The rest of the line stays for the caller.
Real read_real();

// One signed 32-bit whole number typed at the console, by the same token rules
// (first 32 characters used): [+-] then decimal digits up to 2147483647, or
// '$' and hexadecimal digits that fit in 32 bits. Anything else ends the
// program with error 106.
int32_t read_whole_number();

// Why a typed number was not taken. A person at a terminal is told and asked
// again; an answers file ends the run as read_real and read_whole_number do.
enum class NumberRefusal {
  none,
  no_number,            // no digit where the number begins (letters, a lone point)
  decimal_comma,        // a comma where the point belongs (1,5)
  characters_behind,    // a number with other characters right behind it (1O, 2mm)
  exponent_incomplete,  // E without digits behind it (1E, 1e+)
  beyond_range,         // the number is beyond every real (1E5000): error 106
  too_large_to_store,   // beyond the 6-byte form (1E39): error 205
  not_whole,            // a whole number asked, something else typed (2.5, x)
  whole_too_large,      // beyond a signed 32-bit number
};

// What the reading of one typed number found.
struct NumberReading {
  NumberRefusal refusal = NumberRefusal::none;
  std::string text;  // the number's characters as typed (the first 64)
};

// As read_real and read_whole_number, but a refused answer does not end the
// run: the result is 0 and `reading` says why. The rest of the line stays for
// the caller.
Real read_real_or_refusal(NumberReading& reading);
int32_t read_whole_number_or_refusal(NumberReading& reading);

// The German line for standard error about a refused reading: the text as
// typed, what is wrong with it, and how to write the number, e.g.
//   datenbild: »1,5«: Dezimalkomma statt Dezimalpunkt. Bitte eine Zahl mit
//   Dezimalpunkt eingeben, z. B. 1.5
// (one line). REQUIRES: reading.refusal != none.
std::string number_refusal_line(const NumberReading& reading);

struct TextToRealResult {
  Real value;         // 0 when rejected
  unsigned position;  // 0 when accepted, else 1-based index of the first
                      // character not accepted (one past the end when the
                      // text stops too early or is out of range)
};

// Converts a data-file number text: leading blanks, [+-], digits [. digits],
// [E|e [+-] digits] with an exponent below 4999 in magnitude; nothing may
// follow. A misplaced character is reported before a range error. Computed in
// 80-bit arithmetic: correctly rounded for up to 19 digits and a decimal scale
// within 10^+-27, a few units of the last bit otherwise; digits past the 38th
// significant one only count for the scale. A result beyond the 80-bit range
// is an error; below it the value is 0. Allocates nothing. The text is read
// by gather_number and decimal_to_real (numeric/decimal_number.h), as the
// data-file scanner reads its numbers.
TextToRealResult text_to_real(std::string_view text);

}  // namespace datenbild
