// fuzz/text_to_real_fuzz.cpp: text_to_real on arbitrary text.
//
// Beside "nothing undefined happens" the target holds the conversion to its
// contract: the error position agrees with an independent reading of the
// syntax, a rejected text gives 0, and an accepted one gives the value that
// strtold finds, to 80-bit accuracy, wherever no intermediate of the
// whole-number-times-power computation leaves the range of the type. The
// quick way of decimal_to_real gives the bits of its general way on every
// record gathered from the text.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "numeric/decimal_number.h"
#include "numeric/number_readers.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// What the syntax alone says about a text.
struct Reading {
  unsigned position = 0;  // 0: the syntax accepts it
  bool exponent_too_big = false;
  size_t start = 0;             // first character after the leading blanks
  size_t mantissa_end = 0;      // where the exponent mark stands, or the end
  long significant_digits = 0;  // of the whole number, leading zeros left out
  long fraction_digits = 0;
  long exponent = 0;  // up to 99999, enough to tell "too big"
};

Reading read_syntax(std::string_view t) {
  Reading r;
  const size_t n = t.size();
  size_t i = 0;
  while (i < n && t[i] == ' ') ++i;
  r.start = i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  bool mantissa = false;
  bool leading = true;
  while (i < n && digit(t[i])) {
    if (t[i] != '0') leading = false;
    if (!leading) ++r.significant_digits;
    mantissa = true;
    ++i;
  }
  if (i < n && t[i] == '.') {
    mantissa = true;
    ++i;
    while (i < n && digit(t[i])) {
      if (t[i] != '0') leading = false;
      if (!leading) ++r.significant_digits;
      ++r.fraction_digits;
      ++i;
    }
  }
  if (!mantissa) {
    r.position = static_cast<unsigned>(i + 1);
    return r;
  }
  r.mantissa_end = i;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i == n) {
      r.position = static_cast<unsigned>(n + 1);
      return r;
    }
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') {
      negative = t[i] == '-';
      ++i;
      if (i == n) {
        r.position = static_cast<unsigned>(n + 1);
        return r;
      }
    }
    long magnitude = 0;
    while (i < n && digit(t[i])) {
      if (magnitude < 100000) magnitude = magnitude * 10 + (t[i] - '0');
      ++i;
    }
    r.exponent_too_big = magnitude >= 4999;
    r.exponent = negative ? -magnitude : magnitude;
  }
  if (i < n) {
    r.position = static_cast<unsigned>(i + 1);
    return r;
  }
  if (r.exponent_too_big) r.position = static_cast<unsigned>(n + 1);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const datenbild::TextToRealResult result = datenbild::text_to_real(text);
  const Reading expected = read_syntax(text);

  datenbild::DecimalNumber gathered;
  datenbild::gather_number(text.data() + expected.start, size - expected.start, gathered);
  long double quick = 7, general = 7;
  const bool quick_ok = datenbild::decimal_to_real(gathered, quick);
  FUZZ_CHECK(quick_ok == datenbild::decimal_to_real_far(gathered, general));
  FUZZ_CHECK(std::memcmp(&quick, &general, 10) == 0);

  FUZZ_CHECK(result.position <= size + 1);
  if (result.position != 0) FUZZ_CHECK(result.value == 0);
  if (expected.position != 0) {
    FUZZ_CHECK(result.position == expected.position);
    return 0;
  }
  // The syntax accepts the text: only a value beyond the range may reject it,
  // and then at one past the end.
  if (result.position != 0) FUZZ_CHECK(result.position == size + 1);
  if (result.position == 0) FUZZ_CHECK(std::isfinite(result.value));

  // strtold knows no lone point ("." or "-.e5" is 0 here).
  if (expected.significant_digits == 0) {
    if (result.position == 0) FUZZ_CHECK(result.value == 0);
    return 0;
  }
  const std::string number(text.substr(expected.start));
  errno = 0;
  const long double reference = std::strtold(number.c_str(), nullptr);
  const long double magnitude = std::fabs(reference);

  // Where the whole number, the power of ten or the result leaves
  // [1e-4900, 1e4900], the computation may differ legitimately from an exact
  // one (underflow to 0, intermediate overflow); only clear overflow binds.
  const long power = expected.exponent - expected.fraction_digits;
  const long whole = expected.significant_digits - 1;
  if (std::isinf(reference) || magnitude > LDBL_MAX / 1.0001L) {
    // Clearly beyond the range (read ten decades lower, the value still
    // stands above the largest real by more than the error of the
    // computation): it must be rejected.
    const std::string lowered =
        std::string(text.substr(expected.start, expected.mantissa_end - expected.start)) + "e" +
        std::to_string(expected.exponent - 10);
    const long double scaled = std::fabs(std::strtold(lowered.c_str(), nullptr));
    if (whole <= 4900 && power >= -4900 && scaled > LDBL_MAX / 1e10L * 1.0001L) {
      FUZZ_CHECK(result.position == size + 1);
    }
    return 0;
  }
  const bool comfortable = whole <= 4900 && power >= -4900 && power <= 4900 &&
                           magnitude >= 1e-4900L && magnitude <= 1e4900L;
  if (!comfortable) return 0;
  FUZZ_CHECK(result.position == 0);
  FUZZ_CHECK(std::signbit(result.value) == std::signbit(reference));
  FUZZ_CHECK(std::fabs(result.value - reference) <= magnitude * 1e-15L);
  return 0;
}
