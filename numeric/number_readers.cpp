// numeric/number_readers.cpp: typed answers and data-file texts as numbers.
#include "numeric/number_readers.h"

#include <cmath>

#include "numeric/real48.h"
#include "platform/console.h"
#include "platform/error.h"

namespace datenbild {

namespace {

using u128 = unsigned __int128;

constexpr ErrorSite kReadRealSyntaxSite{0x0005, 0x0010};
constexpr ErrorSite kReadRealRangeSite{0x0005, 0x0018};
constexpr ErrorSite kReadWholeSyntaxSite{0x0005, 0x0020};

constexpr size_t kRealRun = 64;
constexpr size_t kWholeRun = 32;
constexpr unsigned char kEndOfInput = 26;

// Up to 27 every power of ten is exact in 80 bits (5^27 < 2^64), so one
// multiplication or division by it rounds correctly.
constexpr int kExactPowers = 27;
constexpr Real kPow10Exact[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

// The written exponent must stay below this in magnitude.
constexpr int kExponentLimit = 4999;
// Beyond these decimal scales the result is certainly infinite or zero
// (the whole number has at most 38 digits).
constexpr int64_t kScaleCeiling = 5000;
constexpr int64_t kScaleFloor = -5100;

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
Real power_of_ten(int n) { return kPow10Steps[n / kExactPowers] * kPow10Exact[n % kExactPowers]; }

bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

TextToRealResult rejected(size_t index) { return {0, static_cast<unsigned>(index + 1)}; }

}  // namespace

// For a plain text of 1 to 19 digits the general conversion below forms the
// digits as one whole number below 10^19 (exact in 80 bits), every decimal
// lowers the scale by one, and the value is that number, or it divided once
// by the exact power of ten of the decimals. This does the same operations on
// the same operands, so the value is the same.
bool PlainNumberText::value(Real& result) const {
  if (!plain || digits == 0 || digits > kMostPlainNumberDigits) return false;
  result =
      decimals == 0 ? static_cast<Real>(whole) : static_cast<Real>(whole) / kPow10Exact[decimals];
  return true;
}

TextToRealResult text_to_real(std::string_view text) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  // Most data-file numbers are plain ("52.123456"); they take the short way.
  if (n <= kMostPlainNumberDigits + 1) {
    PlainNumberText plain;
    for (size_t k = 0; k < n; ++k) plain.add(s[k]);
    if (Real value; plain.value(value)) return {value, 0};
  }
  size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }

  // The digits as one whole number: the first 19 significant ones in `high`,
  // up to 19 more in `low`; later ones only move the decimal scale.
  uint64_t high = 0, low = 0;
  int high_digits = 0, low_digits = 0;
  int64_t scale = 0;
  bool mantissa = false;
  auto take = [&](unsigned digit, bool fraction) {
    if (high_digits < 19) {
      if (high == 0 && digit == 0) {
        if (fraction) --scale;
        return;
      }
      high = high * 10 + digit;
      ++high_digits;
      if (fraction) --scale;
    } else if (low_digits < 19) {
      low = low * 10 + digit;
      ++low_digits;
      if (fraction) --scale;
    } else if (!fraction) {
      ++scale;
    }
  };
  while (i < n && is_digit(s[i])) {
    take(s[i] - '0', false);
    mantissa = true;
    ++i;
  }
  if (i < n && s[i] == '.') {
    mantissa = true;
    ++i;
    while (i < n && is_digit(s[i])) {
      take(s[i] - '0', true);
      ++i;
    }
  }
  if (!mantissa) return rejected(i);

  int exponent = 0;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i == n) return rejected(n);
    bool exponent_negative = false;
    if (s[i] == '+' || s[i] == '-') {
      exponent_negative = s[i] == '-';
      ++i;
      if (i == n) return rejected(n);
    }
    while (i < n && is_digit(s[i])) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i < n) return rejected(i);
  if (exponent >= kExponentLimit || exponent <= -kExponentLimit) return rejected(n);

  Real value;
  if (high == 0) {
    value = 0;
  } else {
    Real whole;
    if (low_digits == 0) {
      whole = static_cast<Real>(high);  // exact: below 10^19 < 2^64
    } else {
      u128 joined = high;
      for (int k = 0; k < low_digits; ++k) joined *= 10;
      joined += low;
      whole = static_cast<Real>(joined);
    }
    const int64_t total = scale + exponent;
    if (total == 0) {
      value = whole;
    } else if (total > 0 && total <= kExactPowers) {
      value = whole * kPow10Exact[total];
    } else if (total < 0 && total >= -kExactPowers) {
      value = whole / kPow10Exact[-total];
    } else if (total > kScaleCeiling) {
      return rejected(n);
    } else if (total < kScaleFloor) {
      value = 0;
    } else if (total > 0) {
      // Only this branch can leave the range: the exact scales above and the
      // divisions below cannot.
      if (total > 4932) return rejected(n);
      value = whole * power_of_ten(static_cast<int>(total));
      if (std::isinf(value)) return rejected(n);
    } else {
      // Far below 1: take out 10^4900 first so the divisor stays finite.
      int64_t rest = -total;
      if (rest > 4900) {
        whole /= power_of_ten(4900);
        rest -= 4900;
      }
      value = whole / power_of_ten(static_cast<int>(rest));
    }
  }
  return {negative ? -value : value, 0};
}

namespace {

// Skips what precedes a typed number. False when the end-of-input mark
// comes first (it stays unread).
bool skip_to_number() {
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(console_peek());
    if (c == kEndOfInput) return false;
    if (c > ' ') return true;
    console_advance();
  }
}

// Takes the run of characters above blank; only the first `keep` are stored.
size_t take_run(char* run, size_t keep) {
  size_t len = 0;
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(console_peek());
    if (c <= ' ') return len;
    if (len < keep) run[len++] = static_cast<char>(c);
    console_advance();
  }
}

int hex_value(unsigned char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Real read_real() {
  if (!skip_to_number()) return 0;
  char run[kRealRun];
  const size_t len = take_run(run, kRealRun);
  const TextToRealResult result = text_to_real(std::string_view(run, len));
  if (result.position != 0) runtime_error(kErrorInvalidNumber, kReadRealSyntaxSite);
  return store_real48(result.value, kReadRealRangeSite);
}

int32_t read_whole_number() {
  if (!skip_to_number()) return 0;
  char run[kWholeRun];
  const size_t len = take_run(run, kWholeRun);
  size_t i = 0;
  bool negative = false;
  if (i < len && (run[i] == '+' || run[i] == '-')) {
    negative = run[i] == '-';
    ++i;
  }
  uint32_t magnitude = 0;
  bool any = false;
  if (i < len && run[i] == '$') {
    // Hexadecimal: any value of 32 bits, read as the signed value it encodes.
    for (++i; i < len; ++i) {
      const int digit = hex_value(static_cast<unsigned char>(run[i]));
      if (digit < 0 || magnitude > 0x0FFFFFFFu)
        runtime_error(kErrorInvalidNumber, kReadWholeSyntaxSite);
      magnitude = magnitude * 16 + static_cast<uint32_t>(digit);
      any = true;
    }
  } else {
    for (; i < len; ++i) {
      const unsigned char c = static_cast<unsigned char>(run[i]);
      if (!is_digit(c)) runtime_error(kErrorInvalidNumber, kReadWholeSyntaxSite);
      const uint64_t next = uint64_t{magnitude} * 10 + (c - '0');
      if (next > 2147483647u) runtime_error(kErrorInvalidNumber, kReadWholeSyntaxSite);
      magnitude = static_cast<uint32_t>(next);
      any = true;
    }
  }
  if (!any) runtime_error(kErrorInvalidNumber, kReadWholeSyntaxSite);
  return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace datenbild
