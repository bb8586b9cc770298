// numeric/powers_of_ten.h: the powers of ten that the number texts and the
// number forms share, one table each.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace datenbild {

// 10^0 to 10^19: every power of ten that 64 bits hold.
inline constexpr uint64_t kWholePowersOfTen[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// The least whole number of 19 digits: the number forms keep 18 digits, and
// a whole number from here on has one too many.
inline constexpr uint64_t kBeyond18Digits = kWholePowersOfTen[18];

// Up to 10^27 every power of ten is exact in 80 bits (5^27 < 2^64), so one
// multiplication or division by it rounds correctly.
inline constexpr int kMostExactPower = 27;
inline constexpr Real kExactPowersOfTen[kMostExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

}  // namespace datenbild
