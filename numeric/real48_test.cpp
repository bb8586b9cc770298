// numeric/real48_test.cpp
#include "numeric/real48.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace datenbild {
namespace {

constexpr Real kUnit = 0x1p-39L;  // last kept bit of a value in [1, 2)

struct StoreCase {
  Real value;
  Real stored;
};

const StoreCase kStoreCases[] = {
    {1.0L, 1.0L},
    {0.0L, 0.0L},
    {-0.0L, 0.0L},
    // Only the first dropped bit counts: a half goes up even from an even
    // last bit, and ones behind a dropped 0 are lost.
    {1.0L + 0x1p-40L, 1.0L + kUnit},
    {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},
    {1.0L + 0x1p-41L, 1.0L},
    {-(1.0L + 0x1p-40L), -(1.0L + kUnit)},
    {2.0L - kUnit + 0x1p-40L, 2.0L},  // carry into the next power of two
    {0.1L, 0xCCCCCCCCCDp-43L},
    {1e38L, 646234853557.0L * 0x1p87L},
    // The low end of the range, judged on the rounded magnitude.
    {0x1p-128L, 0x1p-128L},
    {-0x1p-128L, -0x1p-128L},
    {0x1p-129L, 0.0L},
    {0x1p-128L - 0x1p-169L, 0x1p-128L},
    {0x1p-128L - 0x1p-168L, 0.0L},
    {1e-40L, 0.0L},
    {LDBL_TRUE_MIN, 0.0L},
    // Just below 2^127 - 2^86 the first dropped bit is 0.
    {std::nextafter(0x1p127L - 0x1p86L, 0.0L), 0x1p127L - 0x1p87L},
};

TEST(Real48Test, KeepsFortyBitsRoundedByTheFirstDroppedBit) {
  for (const StoreCase& c : kStoreCases) {
    Real stored = -12345;
    ASSERT_TRUE(to_real48(c.value, stored)) << static_cast<double>(c.value);
    EXPECT_EQ(stored, c.stored) << static_cast<double>(c.value);
  }
}

TEST(Real48Test, RejectsWhatReachesTwoToThe127) {
  const Real rejected[] = {
      0x1p127L - 0x1p86L, -(0x1p127L - 0x1p86L),
      0x1p127L,           1e39L,
      LDBL_MAX,           HUGE_VALL,
      -HUGE_VALL,         NAN,
  };
  for (Real x : rejected) {
    Real stored = 7;
    EXPECT_FALSE(to_real48(x, stored)) << static_cast<double>(x);
    EXPECT_EQ(stored, 7);
  }
}

TEST(Real48Test, StoreEndsTheRunWithError205) {
  const ErrorCause cause{"x-Achse", "zu groß"};
  EXPECT_EQ(store_real48(-2.5L, ErrorSite{1, 2}, cause), -2.5L);
  EXPECT_EXIT(store_real48(1e39L, ErrorSite{1, 2}, cause), ::testing::ExitedWithCode(205),
              "^datenbild: x-Achse: zu groß\n$");
}

}  // namespace
}  // namespace datenbild
