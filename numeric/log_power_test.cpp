// numeric/log_power_test.cpp
#include "numeric/log_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/text_forms.h"
#include "platform/terminal/console.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Expected console texts end in CR LF, so a line counts as written only with its line end.
const std::string kLgMessage = "Argumentfehler: lg(x): x <= 0 !!!\r\n";
const std::string kZeroZeroMessage = "x_hoch_y(x,y): x = 0 und y = 0\r\n";
// The umlaut is spelled as its two UTF-8 bytes, which pins the bytes the console receives.
const std::string kWholeMessage =
    "x_hoch_y(x,y): nur ganzzahlige Exponenten zul\xC3\xA4ssig bei x<0\r\n";

// Runs `f` on a console that writes into a string; gives what it wrote.
template <typename F>
std::string console_text_of(F f) {
  // The string is shared by all calls made with the same callable type, so it is cleared before
  // each run; otherwise an earlier message would be counted again.
  static std::string output;
  output.clear();
  datenbild_tests::MemoryConsole console("", &output);
  f();
  // Flushing comes before the return, since the result is copied while the console still exists.
  console_flush();
  return output;
}

TEST(LogPowerTest, FactorIsTheTenDigitConstantBitForBit) {
  const RealBits bits = real_bits(lg_factor());
  EXPECT_EQ(bits.significand, 0xDE5BD8A93001D3D5ULL);
  EXPECT_EQ(bits.sign_exponent, 0x3FFD);  // 2^-2, positive
  // The exact reciprocal of ln 10 is slightly larger than the ten-digit constant, so the two must
  // differ.
  EXPECT_NE(lg_factor(), 1 / std::log(10.0L));
  EXPECT_EQ(format_real(lg_factor(), 1, 18), "0.434294481900000000");
}

TEST(LogPowerTest, LgFallsShortOfTheTrueLogarithm) {
  // The shortfall grows with the logarithm: about 7.5e-12 for 10 and three times that for 1000.
  // Five decimals hide it, fourteen show it.
  const struct {
    Real x;
    unsigned decimals;
    const char* text;
  } cases[] = {
      {1, 18, "0.000000000000000000"}, {10, 5, "1.00000"},
      {10, 14, "0.99999999999251"},    {1000, 14, "2.99999999997754"},
      {0.01L, 12, "-1.999999999985"},
  };
  for (const auto& c : cases) {
    std::string value_text;
    const std::string messages =
        console_text_of([&] { value_text = format_real(lg(c.x), 1, c.decimals); });
    EXPECT_EQ(value_text, c.text) << static_cast<double>(c.x);
    EXPECT_EQ(messages, "");
  }
  EXPECT_EQ(lg(1), 0);
}

TEST(LogPowerTest, LgOfZeroOrBelowReportsOnceAndGivesZero) {
  for (Real x : {0.0L, -5.0L}) {
    // Starts at 1 so that the expected 0 can only come from lg.
    Real result = 1;
    EXPECT_EQ(console_text_of([&] { result = lg(x); }), kLgMessage);
    EXPECT_EQ(result, 0);
  }
}

// The rows cover both ends of the exponent rule: 32767 passes, -32768 is refused. For x = 0 a
// whole exponent gives 0 silently, even -2, while 0.5 gives the message.
TEST(LogPowerTest, PowerResultsAndMessages) {
  const struct {
    Real x, y;
    Real result;
    const std::string* message;
  } cases[] = {
      {10, 0, 1, nullptr},
      {10, 3, 1000, nullptr},
      {10, -2, 0.01L, nullptr},
      {2, 0.5L, std::sqrt(2.0L), nullptr},
      {-2, 3, -8, nullptr},
      {-2, 2, 4, nullptr},
      {-2, -1, -0.5L, nullptr},
      {-2, 15, -32768, nullptr},
      {-1, 32767, -1, nullptr},
      {0, 2, 0, nullptr},
      {0, -2, 0, nullptr},
      {-2, 0.5L, 0, &kWholeMessage},
      {0, 0.5L, 0, &kWholeMessage},
      {-2, 40000, 0, &kWholeMessage},
      {-2, -32768, 0, &kWholeMessage},
      {0, 0, 0, &kZeroZeroMessage},
  };
  for (const auto& c : cases) {
    Real result = 12345;
    const std::string messages = console_text_of([&] { result = x_hoch_y(c.x, c.y); });
    EXPECT_EQ(messages, c.message ? *c.message : "")
        << static_cast<double>(c.x) << "^" << static_cast<double>(c.y);
    // An expected 0 cannot be a divisor, so it is compared exactly; other results are checked by
    // their ratio.
    if (c.result == 0) {
      EXPECT_EQ(result, 0);
    } else {
      // Within 80-bit rounding of e^(y ln x).
      EXPECT_LT(std::fabs(result / c.result - 1), 1e-17L)
          << static_cast<double>(c.x) << "^" << static_cast<double>(c.y);
    }
  }
  // The exponent 0 makes the argument of exp exactly 0, so here the result must be exactly 1, not
  // just close.
  EXPECT_EQ(x_hoch_y(10, 0), 1);
}

}  // namespace
}  // namespace datenbild
