// numeric/log_power.cpp: decimal logarithm and power for the logarithmic axes.
#include "numeric/log_power.h"

#include <cmath>
#include <cstdint>

#include "platform/terminal/console.h"

namespace datenbild {

namespace {

// 0.4342944819 as the 80-bit value with significand DE5BD8A93001D3D5. The
// literal 0.4342944819L rounds to a neighbouring bit pattern, so the factor
// is built from its bits; the axes' positions depend on this exact value.
constexpr Real kLgFactor = static_cast<Real>(0xDE5BD8A93001D3D5ULL) * 0x1p-65L;

// Only exponents that a signed 16-bit whole number holds with its magnitude
// count as whole; -32768 has no 16-bit magnitude and fails like 40000.
constexpr Real kLargestWholeExponent = 32767;

}  // namespace

Real lg_factor() { return kLgFactor; }

Real lg(Real x) {
  if (x > 0) return std::log(x) * kLgFactor;
  console_write_line("Argumentfehler: lg(x): x <= 0 !!!");
  return 0;
}

Real x_hoch_y(Real x, Real y) {
  if (x == 0 && y == 0) {
    console_write_line("x_hoch_y(x,y): x = 0 und y = 0");
    return 0;
  }
  if (x > 0) return std::exp(y * std::log(x));
  if (!(std::fabs(y) <= kLargestWholeExponent) || std::trunc(y) != y) {
    console_write_line("x_hoch_y(x,y): nur ganzzahlige Exponenten zulässig bei x<0");
    return 0;
  }
  if (x == 0) return 0;
  const int n = static_cast<int>(y);
  const Real power = std::exp(y * std::log(std::fabs(x)));
  return (n % 2 != 0) ? -power : power;
}

}  // namespace datenbild
