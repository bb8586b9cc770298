// numeric/real.h: the program's real type.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace datenbild {

// All arithmetic runs in 80-bit extended precision (64-bit significand),
// rounding to nearest: x87 long double on x86-64 Linux.
using Real = long double;

static_assert(sizeof(Real) >= 10, "Real must be the 80-bit extended type");
static_assert(LDBL_MANT_DIG == 64, "Real must carry a 64-bit significand");

// The two fields of an 80-bit real as they lie in memory: the significand
// with its explicit leading bit, and sign bit plus 15-bit biased exponent.
// The number formats work on these fields so that every bit pattern,
// unnormals and pseudo-denormals included, has a defined meaning.
struct RealBits {
  uint64_t significand;
  uint16_t sign_exponent;
};

inline RealBits real_bits(Real x) {
  RealBits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8,
              sizeof bits.sign_exponent);
  return bits;
}

constexpr int kRealExponentBias = 16383;
constexpr uint16_t kRealExponentMask = 0x7FFF;

}  // namespace datenbild
