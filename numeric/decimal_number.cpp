// numeric/decimal_number.cpp: the far scales of the number conversion.
#include "numeric/decimal_number.h"

#include <cmath>

namespace datenbild {

namespace {

using u128 = unsigned __int128;

// Beyond these decimal scales the result is certainly infinite or zero
// (the whole number has at most 38 digits).
constexpr int64_t kScaleCeiling = 5000;
constexpr int64_t kScaleFloor = -5100;
// The largest power of ten below the 80-bit range.
constexpr int kMostFinitePower = 4932;

// 10^(27 i) as the compiler rounds each literal: a power of ten beyond the
// exact ones is then one table entry times one exact power, so it is off by
// at most about one unit of the last bit.
constexpr Real kPow10Steps[] = {
    1e0L,    1e27L,   1e54L,   1e81L,   1e108L,  1e135L,  1e162L,  1e189L,  1e216L,  1e243L,
    1e270L,  1e297L,  1e324L,  1e351L,  1e378L,  1e405L,  1e432L,  1e459L,  1e486L,  1e513L,
    1e540L,  1e567L,  1e594L,  1e621L,  1e648L,  1e675L,  1e702L,  1e729L,  1e756L,  1e783L,
    1e810L,  1e837L,  1e864L,  1e891L,  1e918L,  1e945L,  1e972L,  1e999L,  1e1026L, 1e1053L,
    1e1080L, 1e1107L, 1e1134L, 1e1161L, 1e1188L, 1e1215L, 1e1242L, 1e1269L, 1e1296L, 1e1323L,
    1e1350L, 1e1377L, 1e1404L, 1e1431L, 1e1458L, 1e1485L, 1e1512L, 1e1539L, 1e1566L, 1e1593L,
    1e1620L, 1e1647L, 1e1674L, 1e1701L, 1e1728L, 1e1755L, 1e1782L, 1e1809L, 1e1836L, 1e1863L,
    1e1890L, 1e1917L, 1e1944L, 1e1971L, 1e1998L, 1e2025L, 1e2052L, 1e2079L, 1e2106L, 1e2133L,
    1e2160L, 1e2187L, 1e2214L, 1e2241L, 1e2268L, 1e2295L, 1e2322L, 1e2349L, 1e2376L, 1e2403L,
    1e2430L, 1e2457L, 1e2484L, 1e2511L, 1e2538L, 1e2565L, 1e2592L, 1e2619L, 1e2646L, 1e2673L,
    1e2700L, 1e2727L, 1e2754L, 1e2781L, 1e2808L, 1e2835L, 1e2862L, 1e2889L, 1e2916L, 1e2943L,
    1e2970L, 1e2997L, 1e3024L, 1e3051L, 1e3078L, 1e3105L, 1e3132L, 1e3159L, 1e3186L, 1e3213L,
    1e3240L, 1e3267L, 1e3294L, 1e3321L, 1e3348L, 1e3375L, 1e3402L, 1e3429L, 1e3456L, 1e3483L,
    1e3510L, 1e3537L, 1e3564L, 1e3591L, 1e3618L, 1e3645L, 1e3672L, 1e3699L, 1e3726L, 1e3753L,
    1e3780L, 1e3807L, 1e3834L, 1e3861L, 1e3888L, 1e3915L, 1e3942L, 1e3969L, 1e3996L, 1e4023L,
    1e4050L, 1e4077L, 1e4104L, 1e4131L, 1e4158L, 1e4185L, 1e4212L, 1e4239L, 1e4266L, 1e4293L,
    1e4320L, 1e4347L, 1e4374L, 1e4401L, 1e4428L, 1e4455L, 1e4482L, 1e4509L, 1e4536L, 1e4563L,
    1e4590L, 1e4617L, 1e4644L, 1e4671L, 1e4698L, 1e4725L, 1e4752L, 1e4779L, 1e4806L, 1e4833L,
    1e4860L, 1e4887L, 1e4914L,
};

// 10^n for 0 <= n <= 4932.
Real power_of_ten(int n) {
  return kPow10Steps[n / kMostExactPower] * kExactPowersOfTen[n % kMostExactPower];
}

// The scaling step: whole * 10^total for a positive whole number of at most
// 38 digits. False beyond the 80-bit range; below it the value is 0.
bool scale_by_power_of_ten(Real whole, int64_t total, Real& value) {
  if (total >= 0 && total <= kMostExactPower) {
    value = whole * kExactPowersOfTen[total];
  } else if (total < 0 && total >= -kMostExactPower) {
    value = whole / kExactPowersOfTen[-total];
  } else if (total > kScaleCeiling) {
    return false;
  } else if (total < kScaleFloor) {
    value = 0;
  } else if (total > 0) {
    // Only this branch can leave the range: the exact scales above and the
    // divisions below cannot.
    if (total > kMostFinitePower) return false;
    value = whole * power_of_ten(static_cast<int>(total));
    if (std::isinf(value)) return false;
  } else {
    // Far below 1: take out 10^4900 first so the divisor stays finite.
    int64_t rest = -total;
    if (rest > 4900) {
      whole /= power_of_ten(4900);
      rest -= 4900;
    }
    value = whole / power_of_ten(static_cast<int>(rest));
  }
  return true;
}

}  // namespace

size_t gather_long_mantissa(const char* mantissa, size_t size, DecimalNumber& number) {
  const unsigned char* const s = reinterpret_cast<const unsigned char*>(mantissa);
  // The digits as one whole number: the first 19 significant ones in `high`,
  // up to 19 more in `low`; later ones only move the decimal scale.
  uint64_t high = 0, low = 0;
  int high_digits = 0, low_digits = 0;
  int64_t scale = 0;
  size_t i = 0;
  auto take = [&](unsigned digit, bool fraction) {
    if (high_digits < kKeptDigits) {
      // Leading zeros leave `high` 0 and are not counted, but a zero behind
      // the point still lowers the scale.
      if (digit != 0 || high_digits != 0) {
        high = high * 10 + digit;
        ++high_digits;
      }
      scale -= fraction;
    } else if (low_digits < kKeptDigits) {
      low = low * 10 + digit;
      ++low_digits;
      scale -= fraction;
    } else {
      scale += !fraction;
    }
  };
  unsigned digit;
  while (i < size && (digit = static_cast<unsigned>(s[i] - '0')) < 10) {
    take(digit, false);
    ++i;
  }
  if (i < size && s[i] == '.') {
    ++i;
    while (i < size && (digit = static_cast<unsigned>(s[i] - '0')) < 10) {
      take(digit, true);
      ++i;
    }
  }
  number.high = high;
  number.low = low;
  number.low_digits = low_digits;
  number.scale = scale;
  return i;
}

bool decimal_to_real_far(const DecimalNumber& number, Real& value) {
  if (number.exponent >= kExponentLimit || number.exponent <= -kExponentLimit) return false;
  Real magnitude = 0;
  if (number.high != 0) {
    Real whole;
    if (number.low_digits == 0) {
      whole = static_cast<Real>(number.high);  // exact: below 10^19 < 2^64
    } else {
      u128 joined = number.high;
      for (int k = 0; k < number.low_digits; ++k) joined *= 10;
      joined += number.low;
      whole = static_cast<Real>(joined);
    }
    if (!scale_by_power_of_ten(whole, number.scale + number.exponent, magnitude)) return false;
  }
  value = number.negative ? -magnitude : magnitude;
  return true;
}

}  // namespace datenbild
