// numeric/decimal_number_test.cpp
#include "numeric/decimal_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/characters.h"
#include "test_support/random.h"

namespace datenbild {
namespace {

using datenbild_tests::TestRandom;

DecimalNumber gathered(const std::string& text, size_t& taken) {
  DecimalNumber number;
  taken = gather_number(text.data(), text.size(), number);
  return number;
}

// The digits of the mantissa among the characters taken: those in front of
// the exponent mark, leading zeros included.
size_t mantissa_digits(const std::string& text, size_t taken) {
  size_t count = 0;
  for (size_t i = 0; i < taken && (text[i] | 0x20) != 'e'; ++i) count += is_digit(text[i]);
  return count;
}

TEST(DecimalNumberTest, GatheringTakesTheTextApart) {
  struct Case {
    std::string text;
    size_t taken;
    uint64_t high;
    int64_t scale;
    int exponent;
    size_t digits;
    bool negative, mantissa, mark, exponent_signed, exponent_digits;
  };
  const Case cases[] = {
      {"52.123456", 9, 52123456, -6, 0, 8, false, true, false, false, false},
      {"-0.000123", 9, 123, -6, 0, 7, true, true, false, false, false},
      {"+5.", 3, 5, 0, 0, 1, false, true, false, false, false},
      {".5", 2, 5, -1, 0, 1, false, true, false, false, false},
      {".", 1, 0, 0, 0, 0, false, true, false, false, false},
      {"-", 1, 0, 0, 0, 0, true, false, false, false, false},
      {"", 0, 0, 0, 0, 0, false, false, false, false, false},
      {"e5", 0, 0, 0, 0, 0, false, false, false, false, false},
      {"4.629121e+01", 12, 4629121, -6, 1, 7, false, true, true, true, true},
      {"1.000000E-03 7", 12, 1000000, -6, -3, 7, false, true, true, true, true},
      {"-2.5e3", 6, 25, -1, 3, 2, true, true, true, false, true},
      {"1e", 2, 1, 0, 0, 1, false, true, true, false, false},
      {"1e+", 3, 1, 0, 0, 1, false, true, true, true, false},
      {"1Ex", 2, 1, 0, 0, 1, false, true, true, false, false},
      {"1e+5.2", 4, 1, 0, 5, 1, false, true, true, true, true},
      {"1.2.3", 3, 12, -1, 0, 2, false, true, false, false, false},
      {"1,5", 1, 1, 0, 0, 1, false, true, false, false, false},
      // The exponent's magnitude stops growing once it reaches the limit.
      {"1e-123456", 9, 1, 0, -12345, 1, false, true, true, true, true},
      {"1e00000000000000000005", 22, 1, 0, 5, 1, false, true, true, false, true},
      // 19 digits, leading zeros included, at once; 20 with care.
      {"1234567890.123456789", 20, 1234567890123456789ULL, -9, 0, 19, false, true, false, false,
       false},
      {"0001234567890123456789", 22, 1234567890123456789ULL, 0, 0, 22, false, true, false, false,
       false},
  };
  for (const Case& c : cases) {
    size_t taken;
    const DecimalNumber n = gathered(c.text, taken);
    EXPECT_EQ(taken, c.taken) << c.text;
    EXPECT_EQ(n.high, c.high) << c.text;
    EXPECT_EQ(n.low_digits, 0) << c.text;
    EXPECT_EQ(n.scale, c.scale) << c.text;
    EXPECT_EQ(n.exponent, c.exponent) << c.text;
    EXPECT_EQ(mantissa_digits(c.text, taken), c.digits) << c.text;
    EXPECT_EQ(n.negative, c.negative) << c.text;
    EXPECT_EQ(n.mantissa, c.mantissa) << c.text;
    EXPECT_EQ(n.exponent_mark, c.mark) << c.text;
    EXPECT_EQ(n.exponent_signed, c.exponent_signed) << c.text;
    EXPECT_EQ(n.exponent_digits, c.exponent_digits) << c.text;
  }
}

// A run of digits of every length from 0 to 20, stopped by every byte that
// is no digit, at every distance from the end of the text: the words of
// eight characters give what one digit at a time gives.
TEST(DecimalNumberTest, DigitRunsEqualTheirDigitByDigitValue) {
  TestRandom random{0x5eed0d16u};
  for (size_t length = 0; length <= 20; ++length) {
    for (unsigned stop = 0; stop < 256; ++stop) {
      if (stop >= '0' && stop <= '9') continue;
      std::string text;
      for (size_t k = 0; k < length; ++k) text += static_cast<char>('0' + random.next() % 10);
      text += static_cast<char>(stop);
      text += "12345678";  // digits behind the stop must not count
      for (size_t end = 0; end <= text.size(); ++end) {
        const auto* s = reinterpret_cast<const unsigned char*>(text.data());
        uint64_t expected_whole = 7;
        size_t expected_end = 0;
        while (expected_end < end && s[expected_end] >= '0' && s[expected_end] <= '9') {
          expected_whole = expected_whole * 10 + (s[expected_end] - '0');
          ++expected_end;
        }
        uint64_t whole = 7;
        ASSERT_EQ(append_digit_run(s, 0, end, whole), expected_end)
            << text << " end " << end << " stop " << stop;
        ASSERT_EQ(whole, expected_whole) << text << " end " << end << " stop " << stop;
      }
    }
  }
  // Leading zeros and a start inside the text.
  const std::string text = "x00000000001234567e";
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  uint64_t whole = 0;
  EXPECT_EQ(append_digit_run(s, 1, text.size(), whole), text.size() - 1);
  EXPECT_EQ(whole, 1234567u);
}

// The two-digit exponent taken at once, and its neighbours that are not.
TEST(DecimalNumberTest, ExponentsOfEveryLengthNearTheEndOfTheText) {
  struct Case {
    std::string text;
    size_t taken;
    int exponent;
    bool exponent_digits;
  };
  const Case cases[] = {
      {"1e+05", 5, 5, true},      {"1e+05 ", 5, 5, true},   {"1e-99,", 5, -99, true},
      {"1e+0", 4, 0, true},       {"1e+7x", 4, 7, true},    {"1e+123", 6, 123, true},
      {"1e+123 ", 6, 123, true},  {"1e+12.5", 5, 12, true}, {"1e+12e3", 5, 12, true},
      {"1e+4999", 7, 4999, true}, {"1e+", 3, 0, false},     {"1e+ 12", 3, 0, false},
  };
  for (const Case& c : cases) {
    size_t taken;
    const DecimalNumber n = gathered(c.text, taken);
    EXPECT_EQ(taken, c.taken) << c.text;
    EXPECT_EQ(n.exponent, c.exponent) << c.text;
    EXPECT_EQ(n.exponent_digits, c.exponent_digits) << c.text;
  }
}

TEST(DecimalNumberTest, LongMantissasKeep38DigitsAndScaleByTheRest) {
  size_t taken;
  // 19 in high, 19 in low, the two whole digits beyond only move the scale.
  const std::string whole =
      "1234567890123456789"
      "9876543210987654321"
      "55";
  DecimalNumber n = gathered(whole, taken);
  EXPECT_EQ(taken, whole.size());
  EXPECT_EQ(n.high, 1234567890123456789ULL);
  EXPECT_EQ(n.low, 9876543210987654321ULL);
  EXPECT_EQ(n.low_digits, 19);
  EXPECT_EQ(n.scale, 2);
  // Dropped digits behind the point do not lower the scale.
  n = gathered("0.000" + whole + "e-7", taken);
  EXPECT_EQ(n.high, 1234567890123456789ULL);
  EXPECT_EQ(n.scale, -3 - 38);
  EXPECT_EQ(n.exponent, -7);
  EXPECT_EQ(taken, 5 + whole.size() + 3);
  EXPECT_EQ(mantissa_digits("0.000" + whole + "e-7", taken), 3 + whole.size() + 1);
}

// An exponent-form text of random shape: a sign or none, 1 to 25 mantissa
// digits with the point anywhere or missing, E or e, a sign or none on the
// exponent, and the exponent `exponent`.
std::string exponent_text(TestRandom& random, int exponent) {
  auto next = [&random] { return random.next(); };
  std::string text;
  const int sign = static_cast<int>(next() % 3);
  if (sign != 0) text += sign == 1 ? '-' : '+';
  const size_t digits = 1 + next() % 25;
  std::string mantissa;
  for (size_t k = 0; k < digits; ++k) {
    const bool zero = k == 0 && next() % 8 == 0;
    mantissa += static_cast<char>('0' + (zero ? 0 : next() % 10));
  }
  const size_t point = next() % (digits + 2);
  if (point <= digits) mantissa.insert(point, ".");
  text += mantissa;
  text += next() % 2 ? 'e' : 'E';
  if (exponent < 0) {
    text += '-';
  } else if (next() % 4 != 0) {
    text += '+';
  }
  std::string written = std::to_string(exponent < 0 ? -exponent : exponent);
  if (next() % 8 == 0) written.insert(0, next() % 3 + 1, '0');
  return text + written;
}

// Both ways of the conversion, the quick one and the general one, give the
// same bits for every exponent the data-file scanner accepts, for mantissas
// of 1 to 25 digits with and without a point and for signs on both parts;
// where the quick way applies (at most 19 digits, an exact scale) the value
// is the correctly rounded one that strtold finds. Fixed seed.
TEST(DecimalNumberTest, QuickAndGeneralConversionAgreeOnExponentTexts) {
  TestRandom random{0x2545F4914F6CDD1DULL};
  int quick = 0;
  for (int exponent = -(kExponentLimit - 1); exponent < kExponentLimit; ++exponent) {
    for (int repeat = 0; repeat < 3; ++repeat) {
      const int written =
          repeat == 0 ? exponent : exponent / (1 + static_cast<int>(random.next() % 200));
      const std::string text = exponent_text(random, written);
      size_t taken;
      const DecimalNumber n = gathered(text, taken);
      ASSERT_EQ(taken, text.size()) << text;
      ASSERT_EQ(n.exponent, written) << text;
      Real fast = -7, general = -7;
      const bool fast_ok = decimal_to_real(n, fast);
      const bool general_ok = decimal_to_real_far(n, general);
      ASSERT_EQ(fast_ok, general_ok) << text;
      ASSERT_EQ(fast, general) << text;
      ASSERT_EQ(std::signbit(fast), std::signbit(general)) << text;
      const int64_t total = n.scale + n.exponent;
      if (fast_ok && n.low_digits == 0 && total >= -kMostExactPower && total <= kMostExactPower) {
        ++quick;
        ASSERT_EQ(fast, std::strtold(text.c_str(), nullptr)) << text;
      }
    }
  }
  EXPECT_GT(quick, 1000);
}

// Texts whose exact value lies halfway between two neighbouring reals round
// to the one with the even significand, on both ways. The quick way meets
// halves only in a product: w * 10^k = (2^64 + t) * 2^k with t odd, that is
// w = (2^64 + t) / 5^k; longer mantissas meet them as m + 1/2 and 2^64 + t.
TEST(DecimalNumberTest, TextsThatRoundAtAHalf) {
  using u128 = unsigned __int128;
  const u128 two64 = u128{1} << 64;
  std::vector<std::string> texts;
  for (int k = 1; k <= kMostExactPower; ++k) {
    u128 five = 1;
    for (int j = 0; j < k; ++j) five *= 5;
    // The least odd t with 5^k dividing 2^64 + t, and two more.
    u128 t = (five - two64 % five) % five;
    if (t % 2 == 0) t += five;
    for (int j = 0; j < 3; ++j, t += 2 * five) {
      const uint64_t w = static_cast<uint64_t>((two64 + t) / five);
      const std::string digits = std::to_string(w);
      texts.push_back(digits + "e+" + std::to_string(k));
      texts.push_back("-" + digits.substr(0, 1) + "." + digits.substr(1) + "E+" +
                      std::to_string(k + static_cast<int>(digits.size()) - 1));
    }
  }
  TestRandom random{0x853C49E6748FEA9BULL};
  for (int i = 0; i < 200; ++i) {
    const uint64_t m = (random.next() | 0x8000000000000000ULL);
    const std::string digits = std::to_string(m);
    texts.push_back(digits + ".5");
    texts.push_back(digits + "5e-1");
    texts.push_back(std::to_string(m >> 1 | 0x8000000000000000ULL) + ".50e+0");
    const uint64_t odd = random.next() | 1;
    // 2^64 + odd as 20 digits, halfway between two reals 2 apart.
    u128 value = two64 + (odd & 0xFFFFFF);
    std::string twenty;
    while (value != 0) {
      twenty.insert(twenty.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
      value /= 10;
    }
    texts.push_back(twenty);
    texts.push_back(twenty.substr(0, 1) + "." + twenty.substr(1) + "e+19");
  }
  int halves = 0;
  for (const std::string& text : texts) {
    size_t taken;
    const DecimalNumber n = gathered(text, taken);
    ASSERT_EQ(taken, text.size()) << text;
    Real fast = 0, general = 0;
    ASSERT_TRUE(decimal_to_real(n, fast)) << text;
    ASSERT_TRUE(decimal_to_real_far(n, general)) << text;
    ASSERT_EQ(fast, general) << text;
    const int64_t total = n.scale + n.exponent;
    if (n.low_digits == 0 && total >= -kMostExactPower && total <= kMostExactPower) {
      ++halves;
      ASSERT_EQ(fast, std::strtold(text.c_str(), nullptr)) << text;
    }
  }
  EXPECT_GT(halves, 20);
  // Two of them by hand: 2^65 + 18 lies halfway between 2^65 + 16 and
  // 2^65 + 20 and goes to the even significand, 2^65 + 16.
  size_t taken;
  Real value = 0;
  ASSERT_TRUE(decimal_to_real(gathered("3689348814741910325e+1", taken), value));
  EXPECT_EQ(value, 0x1p65L + 16);
  ASSERT_TRUE(decimal_to_real(gathered("18446744073709551617", taken), value));
  EXPECT_EQ(value, 0x1p64L);
}

TEST(DecimalNumberTest, RangeOfTheConversion) {
  const struct {
    std::string text;
    bool accepted;
    Real value;
  } cases[] = {
      {"1e4998", false, 0},  // beyond the 80-bit range
      {"1e4999", false, 0},  // the exponent itself is too large
      {"0e4999", false, 0},
      {"0e4998", true, 0},
      {"1e-4998", true, 0},  // below the smallest denormal
      {"1.1e+4932", true, 1.1e+4932L},
      {"-3.6e-4930", true, -3.6e-4930L},
      {"1.2e+4932", false, 0},
      {"-0.0e+00", true, -0.0L},
  };
  for (const auto& c : cases) {
    size_t taken;
    Real value = 7;
    EXPECT_EQ(decimal_to_real(gathered(c.text, taken), value), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
      if (c.value == 0) {
        EXPECT_EQ(value, 0) << c.text;
      } else {
        EXPECT_LT(std::fabs(value / c.value - 1), 1e-18L) << c.text;
      }
    } else {
      EXPECT_EQ(value, 7) << c.text;
    }
  }
}

}  // namespace
}  // namespace datenbild
