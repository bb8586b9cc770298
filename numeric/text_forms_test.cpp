// numeric/text_forms_test.cpp
#include "numeric/text_forms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace datenbild {
namespace {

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
    {0x0000000000000001ULL, 0x8000, 1, 2, "-0.00"},           // denormal
    {0x4000000000000000ULL, 0x3fff, 1, 3, "0.500"},           // unnormal
    {0x0000000000000000ULL, 0x4004, 1, 1, "0.0"},             // unnormal zero
    {0x8000000000000000ULL, 0x7fff, 5, 2, "  INF"},
    {0x8000000000000000ULL, 0xffff, 1, 2, "-INF"},
    {0xc000000000000000ULL, 0xffff, 1, 2, "NAN"},
    {0x0000000000000000ULL, 0x7fff, 1, 2, "NAN"},             // pseudo-infinity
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

TEST(TextFormsTest, IntegerText) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"}, {-1, "-1"}, {42, "42"}, {2147483647, "2147483647"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(integer_text(c.value), c.text);
}

}  // namespace
}  // namespace datenbild
