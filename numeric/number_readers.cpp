// numeric/number_readers.cpp: typed answers and data-file texts as numbers.
#include "numeric/number_readers.h"

#include <string>
#include <string_view>

#include "numeric/decimal_number.h"
#include "numeric/real48.h"
#include "platform/characters.h"
#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/error.h"

namespace datenbild {

namespace {

constexpr ErrorSite kReadRealSyntaxSite{0x0005, 0x0010};
constexpr ErrorSite kReadRealRangeSite{0x0005, 0x0018};
constexpr ErrorSite kReadWholeSyntaxSite{0x0005, 0x0020};

constexpr size_t kRealRun = 64;
constexpr size_t kWholeRun = 32;

TextToRealResult rejected(size_t index) { return {0, static_cast<unsigned>(index + 1)}; }

}  // namespace

TextToRealResult text_to_real(std::string_view text) {
  const size_t n = text.size();
  size_t start = 0;
  while (start < n && text[start] == ' ') ++start;
  DecimalNumber number;
  const size_t end = start + gather_number(text.data() + start, n - start, number);
  if (!number.mantissa || (number.exponent_mark && !number.exponent_digits) || end < n) {
    return rejected(end);
  }
  Real value;
  if (!decimal_to_real(number, value)) return rejected(n);
  return {value, 0};
}

namespace {

// Skips what precedes a typed number. False when the end-of-input mark
// comes first (it stays unread).
bool skip_to_number() {
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(console_peek());
    if (c == kEndOfFileMark) return false;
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

// Ends the run for the typed `run` that is no number, or one too large
// (`limit` not empty: the limit it is beyond).
[[noreturn]] void refuse_typed(int code, ErrorSite site, std::string_view run,
                               std::string_view limit = {}) {
  const std::string reason =
      limit.empty() ? not_a_number_reason(run) : too_large_reason(run, limit);
  runtime_error(code, site, {kConsoleInputSubject, reason});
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
  const std::string_view typed(run, len);
  const TextToRealResult result = text_to_real(typed);
  if (result.position != 0) refuse_typed(kErrorInvalidNumber, kReadRealSyntaxSite, typed);
  Real stored;
  if (!to_real48(result.value, stored)) {
    refuse_typed(kErrorFloatOverflow, kReadRealRangeSite, typed, kRealLimit);
  }
  return stored;
}

int32_t read_whole_number() {
  if (!skip_to_number()) return 0;
  char run[kWholeRun];
  const size_t len = take_run(run, kWholeRun);
  const std::string_view typed(run, len);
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
      if (digit < 0) refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, typed);
      if (magnitude > 0x0FFFFFFFu) {
        refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, typed, kHexLimit);
      }
      magnitude = magnitude * 16 + static_cast<uint32_t>(digit);
      any = true;
    }
  } else {
    for (; i < len; ++i) {
      const unsigned char c = static_cast<unsigned char>(run[i]);
      if (!is_digit(c)) refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, typed);
      const uint64_t next = uint64_t{magnitude} * 10 + (c - '0');
      if (next > 2147483647u) {
        refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, typed, kWholeLimit);
      }
      magnitude = static_cast<uint32_t>(next);
      any = true;
    }
  }
  if (!any) refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, typed);
  return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace datenbild
