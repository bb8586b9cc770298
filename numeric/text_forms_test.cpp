// numeric/text_forms_test.cpp
#include "numeric/text_forms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "test_support/random.h"

namespace datenbild {
namespace {

using datenbild_tests::TestRandom;

struct FormCase {
  Real value;
  unsigned width;
  unsigned decimals;
  const char* text;
};

// The forms as the output document shows them; every byte counts.
const FormCase kFormCases[] = {
    {0.0L, 1, 3, "0.000"},
    {-0.0L, 1, 3, "-0.000"},
    {-0.001L, 1, 2, "-0.00"},
    {-0.4L, 1, 0, "-0"},
    {-0.6L, 1, 0, "-1"},
    {0.125L, 1, 2, "0.13"},
    {2.5L, 1, 0, "3"},
    {-2.5L, 1, 0, "-3"},
    {234.5L, 1, 0, "235"},
    {9.9999999L, 1, 2, "10.00"},
    {0.000009L, 1, 5, "0.00001"},
    {0.000004L, 1, 5, "0.00000"},
    {3.14159L, 8, 5, " 3.14159"},
    {100.0L, 8, 5, "100.00000"},
    {0.5L, 1, 25, "0.500000000000000000"},
    {0x1p120L, 1, 5, " 1.32922799578491587E+0036"},
    {-0x1p120L, 1, 5, "-1.32922799578491587E+0036"},
    // 22 digits: 18 significant ones, rounded, then zeros.
    {1234567890123456789012.0L, 1, 0, "1234567890123456790000"},
    {1.5L, 10, 2, "      1.50"},
    {-1.5L, 6, 1, "  -1.5"},
    {0.0L, 0, 0, "0"},
    {7.0L, 3, 0, "  7"},
    {0.05L, 1, 1, "0.1"},
    {0.04999L, 1, 1, "0.0"},
    {999.9996L, 8, 3, "1000.000"},
    {-12.345L, 8, 4, "-12.3450"},
    {0x1p64L, 1, 3, "18446744073709551600.000"},
    {1e35L, 1, 0, "100000000000000000000000000000000000"},
    {1e36L, 1, 2, " 1.00000000000000000E+0036"},
    {LDBL_MAX, 1, 0, " 1.18973149535723177E+4932"},
    {LDBL_TRUE_MIN, 1, 2, "0.00"},
    {0x1p-60L, 1, 18, "0.000000000000000001"},
    {0x1p-64L, 1, 18, "0.000000000000000000"},
    // 19 significant digits: the 18-digit rounding comes first.
    {1000000000000000005.0L, 1, 0, "1000000000000000010"},
    {0.1249999999999999999L, 1, 2, "0.13"},
};

TEST(TextFormsTest, FixedAndScientificForms) {
  for (const FormCase& c : kFormCases) {
    EXPECT_EQ(format_real(c.value, c.width, c.decimals), c.text)
        << "value " << static_cast<double>(c.value) << " form " << c.width << ":" << c.decimals;
  }
}

constexpr Real kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

Real real_from_bits(uint64_t significand, uint16_t sign_exponent) {
  unsigned char bytes[sizeof(Real)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  Real x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

struct BitsCase {
  uint64_t significand;
  uint16_t sign_exponent;
  unsigned width;
  unsigned decimals;
  const char* text;
};

// Bit patterns that reach every path of the conversion; the texts come from
// the exact decimal expansion of each pattern.
const BitsCase kBitsCases[] = {
    {0xa7c5ac471b478423ULL, 0x3fee, 1, 18, "0.000010000000000000"},  // wide product
    {0xd6bf94d5e57a42bcULL, 0xbfbf, 1, 18, "-0.000000000000000000"},
    {0x8ac7230489e80000ULL, 0x403e, 1, 2, "10000000000000000000.00"},  // division
    {0xc097ce7bc90715b3ULL, 0x4073, 1, 1, "125000000000000000000000000000000000.0"},
    {0xffffffffffffffffULL, 0x4075, 1, 0, "664613997892457936000000000000000000"},
    {0x8000000000000000ULL, 0x4076, 1, 0, "664613997892457936000000000000000000"},  // 2^119
    {0x8000000000000000ULL, 0xc077, 30, 0, "    -1.32922799578491587E+0036"},
    {0xd3c21bcecceda100ULL, 0x72c7, 1, 3, " 4.06044819837722402E+3913"},
    {0xffffffffffffffffULL, 0xfffe, 1, 0, "-1.18973149535723177E+4932"},
    {0xde0b6b3a763ffff6ULL, 0x403a, 1, 0, "999999999999999999"},
    {0x0000000000000001ULL, 0x8000, 1, 2, "-0.00"},  // denormal
    {0x4000000000000000ULL, 0x3fff, 1, 3, "0.500"},  // unnormal
    {0x0000000000000000ULL, 0x4004, 1, 1, "0.0"},    // unnormal zero
    {0x8000000000000000ULL, 0x7fff, 5, 2, "  INF"},
    {0x8000000000000000ULL, 0xffff, 1, 2, "-INF"},
    {0xc000000000000000ULL, 0xffff, 1, 2, "NAN"},
    {0x0000000000000000ULL, 0x7fff, 1, 2, "NAN"},  // pseudo-infinity
};

TEST(TextFormsTest, EveryBitPatternGivesItsText) {
  for (const BitsCase& c : kBitsCases) {
    const Real x = real_from_bits(c.significand, c.sign_exponent);
    EXPECT_EQ(format_real(x, c.width, c.decimals), c.text)
        << std::hex << c.significand << " " << c.sign_exponent;
  }
}

TEST(TextFormsTest, FormatIntoMatchesAndCapsTheWidth) {
  char out[kMaxRealText];
  size_t len = format_real_into(-3.25L, 9, 3, out);
  EXPECT_EQ(std::string(out, len), "   -3.250");
  len = format_real_into(-0x1p120L, 0, 5, out);
  EXPECT_EQ(std::string(out, len), "-1.32922799578491587E+0036");
  len = format_real_into(1.0L, 1000, 0, out);
  EXPECT_EQ(len, kMaxRealText);
  EXPECT_EQ(out[kMaxRealText - 1], '1');
  EXPECT_EQ(out[0], ' ');
  // The longest fixed text fits: sign, 36 integer digits, point, 18 decimals.
  len = format_real_into(-9.99e35L, 0, 30, out);
  EXPECT_EQ(len, 56u);
}

TEST(TextFormsTest, WideFieldsArePaddedInFull) {
  EXPECT_EQ(format_real(2.0L, 70, 1), std::string(67, ' ') + "2.0");
}

TEST(TextFormsTest, WritersGoToTheStream) {
  static TextStream stream;
  std::string sink;
  stream_attach_memory(stream, &sink);
  write_real(stream, 3.14159L, 8, 5);
  stream_write_char(stream, '|');
  write_real(stream, 1.0L, 70, 0);
  stream_write_char(stream, '|');
  write_integer(stream, -1);
  stream_write_char(stream, '|');
  write_integer(stream, 0);
  stream_write_char(stream, '|');
  write_integer(stream, INT32_MIN);
  stream_flush(stream);
  EXPECT_EQ(sink, " 3.14159|" + std::string(69, ' ') + "1|-1|0|-2147483648");
}

// The 18 digits and the power of ten that every form is made from.
TEST(TextFormsTest, RealDigitsTakesAValueApart) {
  const struct {
    Real value;
    RealDigits::Kind kind;
    bool negative;
    uint64_t digits;
    int power;
  } cases[] = {
      {0.0L, RealDigits::Kind::zero, false, 0, 0},
      {-0.0L, RealDigits::Kind::zero, true, 0, 0},
      {0x1p-65L, RealDigits::Kind::zero, false, 0, 0},  // too small to show
      {1.0L, RealDigits::Kind::finite, false, 100000000000000000ULL, 0},
      {-52.25L, RealDigits::Kind::finite, true, 522500000000000000ULL, 1},
      {0.001L, RealDigits::Kind::finite, false, 100000000000000000ULL, -3},
      {1e300L, RealDigits::Kind::finite, false, 100000000000000000ULL, 300},
      {9.9999999999999999999L, RealDigits::Kind::finite, false, 100000000000000000ULL, 1},
      {-HUGE_VALL, RealDigits::Kind::infinity, true, 0, 0},
  };
  for (const auto& c : cases) {
    const RealDigits parts = real_digits(c.value);
    EXPECT_EQ(parts.kind, c.kind) << static_cast<double>(c.value);
    EXPECT_EQ(parts.negative, c.negative) << static_cast<double>(c.value);
    if (c.kind == RealDigits::Kind::finite) {
      EXPECT_EQ(parts.digits, c.digits) << static_cast<double>(c.value);
      EXPECT_EQ(parts.power, c.power) << static_cast<double>(c.value);
    }
  }
  EXPECT_EQ(real_digits(std::nanl("")).kind, RealDigits::Kind::nan);
}

// The rules of form w:d followed step by step on the digit characters, as a
// slow reference for the arithmetic of format_digits_into.
std::string form_by_the_rules(const RealDigits& parts, unsigned width, unsigned decimals) {
  const int d = static_cast<int>(std::min(decimals, 18u));
  std::string g(18, '0');
  int power = 0;
  if (parts.kind == RealDigits::Kind::finite) {
    g = std::to_string(parts.digits);
    power = parts.power;
  }
  std::string text;
  if (power >= 36) {
    const std::string e = std::to_string(power);
    text = std::string(parts.negative ? "-" : " ") + g[0] + "." + g.substr(1) + "E+" +
           std::string(4 - e.size(), '0') + e;
  } else {
    const int keep = d + power + 1;
    if (keep < 0) {
      g.assign(18, '0');
    } else if (keep < 18) {
      const bool up = g[keep] >= '5';
      for (int i = keep; i < 18; ++i) g[i] = '0';
      int i = keep - 1;
      if (up) {
        while (i >= 0 && g[i] == '9') g[i--] = '0';
        if (i >= 0) {
          ++g[i];
        } else {
          g = "1" + std::string(17, '0');
          ++power;
        }
      }
    }
    // Digit of the place 10^p: g1 stands at 10^power.
    auto place = [&](int p) {
      const int index = power - p;
      return index >= 0 && index < 18 ? g[index] : '0';
    };
    if (parts.negative) text += '-';
    if (power < 0) {
      text += '0';
    } else {
      for (int p = power; p >= 0; --p) text += place(p);
    }
    if (d > 0) {
      text += '.';
      for (int j = 1; j <= d; ++j) text += place(-j);
    }
  }
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Values of every magnitude the fixed forms meet, many of them just beside a
// rounding boundary of some form; fixed seed, so every run checks the same.
TEST(TextFormsTest, FormsFollowTheRulesForRandomValues) {
  TestRandom generator{0x2545F4914F6CDD1DULL};
  auto next = [&generator] { return generator.next(); };
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    Real x;
    switch (i % 4) {
      case 0:  // any finite normal value from about 1e-22 to 1e40
        x = real_from_bits(next() | (uint64_t{1} << 63),
                           static_cast<uint16_t>(16383 - 72 + next() % 208));
        break;
      case 1:  // measured values: up to 9 digits, up to 9 decimals
        x = static_cast<Real>(next() % 1000000000) / kPowersOfTen[next() % 10];
        break;
      case 2:  // halves at some decimal place, and their neighbours
        x = (static_cast<Real>(next() % 100000) + 0.5L) / kPowersOfTen[next() % 10];
        if (next() % 3 == 0) x = std::nextafter(x, next() % 2 ? 0.0L : 1e40L);
        break;
      default:  // nines that carry into a new first digit
        x = (kPowersOfTen[next() % 19] - 1) / kPowersOfTen[next() % 19];
        break;
    }
    if (next() % 2) x = -x;
    const RealDigits parts = real_digits(x);
    for (unsigned decimals = 0; decimals <= 19; ++decimals) {
      const unsigned width = static_cast<unsigned>(next() % (kMaxRealText + 1));
      char out[kMaxRealText];
      const size_t len = format_digits_into(parts, width, decimals, out);
      ASSERT_EQ(std::string(out, len), form_by_the_rules(parts, width, decimals))
          << std::hexfloat << static_cast<double>(x) << " form " << width << ":" << decimals;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 20000 * 20);
}

// Taking a value apart once and writing several forms of it gives what each
// form gives on its own.
TEST(TextFormsTest, FormatDigitsIntoMatchesFormatReal) {
  const Real values[] = {0.0L,     -0.0L, 12.3456785L, -0.00004L,  99.99995L,
                         0x1p-70L, 5e17L, 1e36L,       -HUGE_VALL, std::nanl("")};
  for (const Real x : values) {
    const RealDigits parts = real_digits(x);
    for (const unsigned decimals : {0u, 4u, 5u, 6u, 18u}) {
      char out[kMaxRealText];
      const size_t len = format_digits_into(parts, 8, decimals, out);
      EXPECT_EQ(std::string(out, len), format_real(x, 8, decimals)) << static_cast<double>(x);
    }
  }
}

// Narrow fields of values of 1 or more, as the point lines write them, are
// cut by a shorter way; format_real always takes the general one. Both give
// the same text, carries out of the first digit and halves included.
TEST(TextFormsTest, NarrowFieldsEqualTheGeneralWay) {
  std::vector<Real> values = {1.0L,
                              9.9999995L,
                              99.99995L,
                              52.123456L,
                              123.456L,
                              999.9996L,
                              0.9999999L,
                              5e16L,
                              9.5L,
                              2.5L,
                              99999999999999999.0L,
                              12345678901234567.0L,
                              1.23456789012345678L};
  TestRandom generator{0x9E3779B97F4A7C15ULL};
  auto next = [&generator] { return generator.next(); };
  for (int i = 0; i < 3000; ++i) {
    const int power = static_cast<int>(next() % 18);
    // Up to 18 digits, a value of 1 or more with up to 17 decimals.
    const int digits = 1 + static_cast<int>(next() % 18);
    Real x = static_cast<Real>(next() % static_cast<uint64_t>(kPowersOfTen[digits]) + 1) /
             kPowersOfTen[next() % digits];
    if (i % 3 == 0) x = (kPowersOfTen[power + 1] - 1) / kPowersOfTen[next() % 19];  // nines
    if (i % 3 == 1) x = (static_cast<Real>(next() % 100000) + 0.5L) / kPowersOfTen[next() % 5];
    values.push_back(x);
  }
  for (const Real value : values) {
    for (const Real x : {value, -value}) {
      const RealDigits parts = real_digits(x);
      for (unsigned decimals = 0; decimals <= 18; ++decimals) {
        for (unsigned width = 0; width <= 17; ++width) {
          char out[kMaxRealText];
          const size_t len = format_digits_into(parts, width, decimals, out);
          ASSERT_EQ(std::string(out, len), format_real(x, width, decimals))
              << std::hexfloat << static_cast<double>(x) << " form " << width << ":" << decimals;
        }
      }
    }
  }
}

bool same_parts(const RealDigits& a, const RealDigits& b) {
  if (a.kind != b.kind || a.negative != b.negative) return false;
  return a.kind != RealDigits::Kind::finite || (a.digits == b.digits && a.power == b.power);
}

// A decimal number of up to 18 digits taken apart from its digits gives the
// parts of the 80-bit value nearest to it (whole / 10^decimals, one correctly
// rounded division), nines and powers of ten included.
TEST(TextFormsTest, DecimalDigitsAreThoseOfTheNearestValue) {
  TestRandom generator{0xD1B54A32D192ED03ULL};
  auto next = [&generator] { return generator.next(); };
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(next() % 18);
    const uint64_t limit = static_cast<uint64_t>(kPowersOfTen[digits]);
    uint64_t whole = next() % limit;
    if (i % 5 == 0) whole = limit - 1 - next() % 3;                                        // nines
    if (i % 5 == 1) whole = static_cast<uint64_t>(kPowersOfTen[digits - 1]) + next() % 3;  // 10^k
    const unsigned decimals = static_cast<unsigned>(next() % 19);
    const Real value = decimals == 0 ? static_cast<Real>(whole)
                                     : static_cast<Real>(whole) / kPowersOfTen[decimals];
    RealDigits parts;
    decimal_digits(whole, decimals, parts);
    ASSERT_TRUE(same_parts(parts, real_digits(value))) << whole << " / 10^" << decimals;
  }
  RealDigits parts = real_digits(-1.0L);
  decimal_digits(0, 3, parts);
  EXPECT_EQ(parts.kind, RealDigits::Kind::zero);
  EXPECT_FALSE(parts.negative);
  decimal_digits(52123456, 6, parts);
  EXPECT_EQ(parts.kind, RealDigits::Kind::finite);
  EXPECT_EQ(parts.digits, 521234560000000000ULL);
  EXPECT_EQ(parts.power, 1);
}

TEST(TextFormsTest, IntegerText) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-1, "-1"},
      {42, "42"},
      {2147483647, "2147483647"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(integer_text(c.value), c.text);
}

}  // namespace
}  // namespace datenbild
