// numeric/number_readers_test.cpp
#include "numeric/number_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/decimal_number.h"
#include "platform/terminal/console.h"
#include "test_support/random.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

using datenbild_tests::TestRandom;

struct TextCase {
  std::string text;
  Real value;
  unsigned position;
};

const TextCase kTextCases[] = {
    {" 12", 12, 0},
    {"abc", 0, 1},
    {"-abc", 0, 2},
    {"1.5x", 0, 4},
    {"12 ", 0, 3},
    {"", 0, 1},
    {"   ", 0, 4},
    {"-", 0, 2},
    {"+", 0, 2},
    {"1E", 0, 3},
    {"1e+", 0, 4},
    {"1e+5.2", 0, 5},
    {"1Ex", 0, 3},
    {"1E5000", 0, 7},
    {"1E-4999", 0, 8},
    {"1,5", 0, 2},
    {"1.5.", 0, 4},
    {"e5", 0, 1},
    {".", 0, 0},
    {"5.", 5, 0},
    {".5", 0.5L, 0},
    {"+.5e-1", 0.05L, 0},
    {"0.1", 0.1L, 0},
    {"-2.5E3", -2500, 0},
    {"1e-5", 1e-5L, 0},
    {"0.000123", 0.000123L, 0},
    {"123.456", 123.456L, 0},
    {"1e00000000000000000005", 1e5L, 0},
    {"9223372036854775807", 9223372036854775807.0L, 0},
    {"1E4998", 0, 7},  // beyond the 80-bit range
    {"2e4932", 0, 7},
    {"1E-4998", 0, 0},  // below the smallest denormal: 0
};

TEST(NumberReadersTest, TextToRealPositionsAndValues) {
  for (const TextCase& c : kTextCases) {
    const TextToRealResult r = text_to_real(c.text);
    EXPECT_EQ(r.position, c.position) << '"' << c.text << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
  }
}

TEST(NumberReadersTest, TextToRealKeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(text_to_real("-0").value));
  EXPECT_FALSE(std::signbit(text_to_real("0").value));
}

// Plain texts (digits and at most one point, up to 19 digits) are converted
// in one pass; the value must be the general conversion's. A blank in front
// takes the text through the general conversion, and strtold rounds the exact
// value correctly, as one exact division does. Fixed seed: every run checks
// the same texts.
TEST(NumberReadersTest, PlainTextsGiveTheGeneralConversionsValue) {
  TestRandom generator{0x9E3779B97F4A7C15ULL};
  auto next = [&generator] { return generator.next(); };
  int plain = 0;
  for (int i = 0; i < 50000; ++i) {
    // 1 to 20 digits (20 is beyond the one-pass limit), the point anywhere
    // or missing, now and then leading zeros.
    const size_t digits = 1 + next() % 20;
    std::string text;
    for (size_t k = 0; k < digits; ++k) {
      const bool zero = k < 3 && next() % 4 == 0;
      text += static_cast<char>('0' + (zero ? 0 : next() % 10));
    }
    const size_t point = next() % (digits + 2);
    if (point <= digits) text.insert(point, ".");
    if (digits <= 19) ++plain;

    const TextToRealResult r = text_to_real(text);
    const TextToRealResult general = text_to_real(" " + text);
    ASSERT_EQ(r.position, 0u) << text;
    ASSERT_EQ(general.position, 0u) << text;
    ASSERT_EQ(r.value, general.value) << text;
    ASSERT_FALSE(std::signbit(r.value)) << text;
    if (digits <= 19) {
      ASSERT_EQ(r.value, std::strtold(text.c_str(), nullptr)) << text;
    }
    // Gathered into the record, the whole text is taken; its digits stay in
    // one whole number while at most 19 of them are significant, and the
    // record converts to the same value.
    DecimalNumber gathered;
    ASSERT_EQ(gather_number(text.data(), text.size(), gathered), text.size()) << text;
    std::string whole = text;
    if (point <= digits) whole.erase(point, 1);
    const size_t significant = whole.size() - std::min(whole.find_first_not_of('0'), whole.size());
    ASSERT_EQ(gathered.low_digits == 0, significant <= 19) << text;
    if (significant <= 19) {
      ASSERT_EQ(gathered.high, significant == 0 ? 0 : std::stoull(whole)) << text;
      ASSERT_EQ(gathered.scale, point <= digits ? -static_cast<int64_t>(digits - point) : 0)
          << text;
    }
    Real gathered_value = -1;
    ASSERT_TRUE(decimal_to_real(gathered, gathered_value)) << text;
    ASSERT_EQ(gathered_value, r.value) << text;
  }
  EXPECT_GT(plain, 40000);
  // Plain-looking texts that are not plain take the general way and its
  // positions.
  EXPECT_EQ(text_to_real("1.2.3").position, 4u);
  EXPECT_EQ(text_to_real("12a").position, 3u);
  EXPECT_EQ(text_to_real("00000000000000000001.5").value, 1.5L);
  // The record tells them apart: the whole text taken, digits and at most
  // one point, no sign, no exponent, every digit in `high`.
  auto is_plain = [](std::string_view text) {
    DecimalNumber number;
    const size_t taken = gather_number(text.data(), text.size(), number);
    return taken == text.size() && number.mantissa && text[0] != '+' && !number.negative &&
           !number.exponent_mark && text.find_first_of("0123456789") != text.npos &&
           number.low_digits == 0;
  };
  for (const char* text :
       {"", ".", "-1", "+1", " 1", "1e5", "1.2.3", "12a", "12345678901234567890"}) {
    EXPECT_FALSE(is_plain(text)) << '"' << text << '"';
  }
  for (const char* text : {"1", "0.5", "5.", "1234567890123456789", "001234567890123456789"}) {
    EXPECT_TRUE(is_plain(text)) << '"' << text << '"';
  }
  // A record beyond the range leaves the value untouched.
  for (const std::string& text : {std::string("1e5000"), std::string("1e-5000"),
                                  std::string("2e4932"), "1" + std::string(4999, '0')}) {
    DecimalNumber number;
    ASSERT_EQ(gather_number(text.data(), text.size(), number), text.size()) << text;
    Real untouched = 7;
    EXPECT_FALSE(decimal_to_real(number, untouched)) << text;
    EXPECT_EQ(untouched, 7) << text;
  }
}

// Far exponents and long digit strings: within a few units of the last bit.
TEST(NumberReadersTest, TextToRealFarScalesAndLongTexts) {
  const struct {
    std::string text;
    Real value;
  } cases[] = {
      {"1e4932", 1e4932L},
      {"1.1897314953572317e4932", 1.1897314953572317e4932L},
      {"3.6e-4930", 3.6e-4930L},
      {"1e-300", 1e-300L},
      {"1" + std::string(299, '0'), 1e299L},
      {"0." + std::string(299, '0') + "1", 1e-300L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"1." + std::string(5000, '0') + "1e-10", 1e-10L},
      {std::string(5000, '0') + "7", 7.0L},
  };
  for (const auto& c : cases) {
    const TextToRealResult r = text_to_real(c.text);
    ASSERT_EQ(r.position, 0u) << c.text.substr(0, 40);
    EXPECT_LT(std::fabs(r.value / c.value - 1), 1e-18L) << c.text.substr(0, 40);
  }
  // A whole number of 5000 digits overflows: one past the end.
  EXPECT_EQ(text_to_real("1" + std::string(4999, '0')).position, 5001u);
}

Real read_real_from(const std::string& input) {
  static std::string output;
  datenbild_tests::MemoryConsole console(input, &output);
  return read_real();
}

int32_t read_whole_from(const std::string& input) {
  static std::string output;
  datenbild_tests::MemoryConsole console(input, &output);
  return read_whole_number();
}

TEST(NumberReadersTest, ReadRealTakesOneTypedNumber) {
  const struct {
    std::string input;
    Real value;
  } cases[] = {
      {"  42\n", 42},
      {"\n\n7\n", 7},
      {"3 4\n", 3},
      {".\n", 0},
      {"1e-40\n", 0},
      {"\x1a\n", 0},
      {"\t-2.5\n", -2.5L},
      {"0.1\n", 0xCCCCCCCCCDp-43L},  // 40 bits, last one rounded up
      // Only 64 characters of a run count; the 'x' behind them is dropped.
      {"1." + std::string(62, '0') + "x\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(read_real_from(c.input), c.value) << c.input;
}

TEST(NumberReadersTest, ReadRealLeavesWhatFollows) {
  std::string output;
  datenbild_tests::MemoryConsole console(
      "3 4\n" + std::string("1.") + std::string(70, '5') + " 9\n", &output);
  EXPECT_EQ(read_real(), 3);
  EXPECT_EQ(read_real(), 4);
  EXPECT_NEAR(static_cast<double>(read_real()), 1.5555555555, 1e-9);
  EXPECT_EQ(read_real(), 9);
  EXPECT_EQ(console_peek(), '\r');
}

TEST(NumberReadersTest, ReadRealRejectsWithError106) {
  for (const char* input : {"1,5\n", "abc\n", "1E\n", "1e5000\n", "-\n", "1.5.\n"}) {
    EXPECT_EXIT(read_real_from(input), ::testing::ExitedWithCode(106), "") << input;
  }
}

TEST(NumberReadersTest, ReadRealOutOfTheSixByteRangeIsError205) {
  EXPECT_EXIT(read_real_from("1e39\n"), ::testing::ExitedWithCode(205), "");
  EXPECT_EXIT(read_real_from("-1.7015e38\n"), ::testing::ExitedWithCode(205), "");
}

TEST(NumberReadersTest, ARefusedNumberSaysWhyInsteadOfEndingTheRun) {
  const struct {
    std::string input;
    bool whole;
    NumberRefusal refusal;
    std::string line;
  } cases[] = {
      {"1,5\n", false, NumberRefusal::decimal_comma,
       "datenbild: »1,5«: Dezimalkomma statt Dezimalpunkt. Bitte eine Zahl mit Dezimalpunkt "
       "eingeben, z. B. 1.5"},
      {",5\n", false, NumberRefusal::decimal_comma, ""},
      {"abc\n", false, NumberRefusal::no_number,
       "datenbild: »abc«: keine Zahl. Bitte eine Zahl mit Dezimalpunkt eingeben, z. B. 1.5"},
      {"1O mm\n", false, NumberRefusal::characters_behind,
       "datenbild: »1O«: Zeichen hinter der Zahl. Bitte eine Zahl mit Dezimalpunkt eingeben, "
       "z. B. 1.5"},
      {"1e+\n", false, NumberRefusal::exponent_incomplete,
       "datenbild: »1e+«: Exponent ohne Ziffern. Bitte den Exponenten mit Ziffern schreiben, "
       "z. B. 1.5E3"},
      {"1e5000\n", false, NumberRefusal::beyond_range,
       "datenbild: »1e5000«: Zahl zu groß. Bitte eine Zahl bis höchstens 1.7E38 eingeben"},
      {"-1e39\n", false, NumberRefusal::too_large_to_store,
       "datenbild: »-1e39«: Zahl zu groß. Bitte eine Zahl bis höchstens 1.7E38 eingeben"},
      {"2.5\n", true, NumberRefusal::not_whole,
       "datenbild: »2.5«: keine ganze Zahl. Bitte eine ganze Zahl eingeben, z. B. 2"},
      {"$1G\n", true, NumberRefusal::not_whole, ""},
      {"-\n", true, NumberRefusal::not_whole, ""},
      {"2147483648\n", true, NumberRefusal::whole_too_large,
       "datenbild: »2147483648«: Zahl zu groß. Bitte eine ganze Zahl von -2147483647 bis "
       "2147483647 eingeben"},
      {"$100000000\n", true, NumberRefusal::whole_too_large, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string output;
    datenbild_tests::MemoryConsole console(c.input, &output);
    NumberReading reading;
    if (c.whole) {
      EXPECT_EQ(read_whole_number_or_refusal(reading), 0);
    } else {
      EXPECT_EQ(read_real_or_refusal(reading), 0);
    }
    EXPECT_EQ(reading.refusal, c.refusal);
    if (!c.line.empty()) {
      EXPECT_EQ(number_refusal_line(reading), c.line);
    }
  }
  // An accepted number has no refusal, and the rest of its line stays.
  std::string output;
  datenbild_tests::MemoryConsole console("2.5 mm\n", &output);
  NumberReading reading;
  EXPECT_EQ(read_real_or_refusal(reading), 2.5L);
  EXPECT_EQ(reading.refusal, NumberRefusal::none);
  EXPECT_EQ(console_read_rest_of_line(), " mm");
}

TEST(NumberReadersTest, ReadingPastTheInputEndsTheRun) {
  EXPECT_EXIT(read_real_from("\n\n"), ::testing::ExitedWithCode(100), "");
}

TEST(NumberReadersTest, ReadWholeNumber) {
  const struct {
    std::string input;
    int32_t value;
  } cases[] = {
      {"3\n", 3},
      {"300\n", 300},  // the caller keeps the low 8 bits of a decimals answer
      {"-1\n", -1},
      {"$10\n", 16},
      {"  $ff\n", 255},
      {"$FFFFFFFF\n", -1},
      {"$80000000\n", INT32_MIN},
      {"-$10\n", -16},
      {"+2147483647\n", 2147483647},
      {"\n0042 7\n", 42},
      {"\x1a\n", 0},
      {std::string(31, '0') + "7x\n", 7},  // only 32 characters count
  };
  for (const auto& c : cases) EXPECT_EQ(read_whole_from(c.input), c.value) << c.input;
}

TEST(NumberReadersTest, ReadWholeNumberRejectsWithError106) {
  for (const char* input : {"2147483648\n", "-2147483648\n", "$100000000\n", "$\n", "-\n", "+$\n",
                            "1.5\n", "12a\n", "$g\n", "1e3\n"}) {
    EXPECT_EXIT(read_whole_from(input), ::testing::ExitedWithCode(106), "") << input;
  }
}

}  // namespace
}  // namespace datenbild
