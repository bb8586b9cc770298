// numeric/number_readers.h: turning typed and read texts into numbers.
#pragma once

#include <cstdint>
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
