// numeric/real48.cpp: entering the 6-byte real form.
#include "numeric/real48.h"

#include <cmath>

namespace datenbild {

namespace {

constexpr int kKeptBits = 40;
constexpr int kDroppedBits = 64 - kKeptBits;
// Powers of two the form can hold: 1.f * 2^(exponent - 129), exponent 1..255.
constexpr int kLowestPower = -128;
constexpr int kPowerLimit = 127;

}  // namespace

bool to_real48(Real x, Real& stored) {
  const RealBits bits = real_bits(x);
  const int field = bits.sign_exponent & kRealExponentMask;
  if (field == kRealExponentMask) return false;  // infinity or NaN
  uint64_t m = bits.significand;
  if (m == 0) {
    stored = 0;
    return true;
  }
  // Denormals (field 0) scale like field 1; unnormals are normalised here.
  const int lead = __builtin_clzll(m);
  m <<= lead;
  int power = (field == 0 ? 1 : field) - kRealExponentBias - lead;

  // Only the first dropped bit decides, as the 6-byte conversion always did:
  // no ties-to-even, no sticky bits.
  uint64_t kept = (m >> kDroppedBits) + ((m >> (kDroppedBits - 1)) & 1);
  if (kept >> kKeptBits) {
    kept >>= 1;
    ++power;
  }
  // Both range limits are judged on the rounded magnitude.
  if (power >= kPowerLimit) return false;
  if (power < kLowestPower) {
    stored = 0;
    return true;
  }
  const Real magnitude = std::ldexp(static_cast<Real>(kept), power - (kKeptBits - 1));
  stored = (bits.sign_exponent & 0x8000) ? -magnitude : magnitude;
  return true;
}

Real store_real48(Real x, ErrorSite site, const ErrorCause& cause) {
  Real stored;
  if (!to_real48(x, stored)) runtime_error(kErrorFloatOverflow, site, cause);
  return stored;
}

}  // namespace datenbild
