// numeric/real.h: the program's real type.
#pragma once

namespace datenbild {

// All arithmetic runs in 80-bit extended precision (64-bit significand),
// rounding to nearest: x87 long double on x86-64 Linux.
using Real = long double;

static_assert(sizeof(Real) >= 10, "Real must be the 80-bit extended type");

}  // namespace datenbild
