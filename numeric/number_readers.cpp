// numeric/number_readers.cpp: typed answers and data-file texts as numbers.
#include "numeric/number_readers.h"

#include <string>
#include <string_view>

#include "numeric/decimal_number.h"
#include "numeric/real48.h"
#include "platform/characters.h"
#include "platform/dos_errors.h"
#include "platform/error.h"
#include "platform/terminal/console.h"

namespace datenbild {

namespace {

constexpr ErrorSite kReadRealSyntaxSite{0x0005, 0x0010};
constexpr ErrorSite kReadRealRangeSite{0x0005, 0x0018};
constexpr ErrorSite kReadWholeSyntaxSite{0x0005, 0x0020};

// These limits apply to the stored characters only; take_run still consumes the rest of a longer
// run.
constexpr size_t kRealRun = 64;
constexpr size_t kWholeRun = 32;

// Turns a 0-based index into the 1-based position, so 0 stays free to mean accepted.
TextToRealResult rejected(size_t index) { return {0, static_cast<unsigned>(index + 1)}; }

}  // namespace

TextToRealResult text_to_real(std::string_view text) {
  const size_t n = text.size();
  size_t start = 0;
  while (start < n && text[start] == ' ') ++start;
  DecimalNumber number;
  // gather_number counts from the first non-blank, so `start` is added to get an index into the
  // whole text. For "1,5" it stops at 1, reported as position 2.
  const size_t end = start + gather_number(text.data() + start, n - start, number);
  // Syntax is checked before range, so a misplaced character is reported even when the value would
  // also be too large.
  if (!number.mantissa || (number.exponent_mark && !number.exponent_digits) || end < n) {
    return rejected(end);
  }
  Real value;
  // A range error belongs to no single character, so it points one past the end: "1E5000" gives 7.
  if (!decimal_to_real(number, value)) return rejected(n);
  return {value, 0};
}

namespace {

// Skips what precedes a typed number. False when the end-of-input mark
// comes first (it stays unread).
bool skip_to_number() {
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(console_peek());
    // The mark 26 is itself below blank, so without this test it would be skipped like any control
    // character.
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
    // Reading goes on after the buffer is full; otherwise the tail of a long run would be taken as
    // the next number.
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

// Why text_to_real refused `text`: which part of a number is missing or
// wrong, a comma counting as a mistyped point.
NumberRefusal real_refusal(std::string_view text) {
  // Gathers the text again and tests in the order of text_to_real, so the first match is the
  // reason for the refusal. The text has no leading blanks, because skip_to_number has dropped
  // them.
  DecimalNumber number;
  const size_t end = gather_number(text.data(), text.size(), number);
  // Without a mantissa a comma anywhere decides: ",5" is a decimal comma, "abc" is no number.
  if (!number.mantissa) {
    return text.find(',') != std::string_view::npos ? NumberRefusal::decimal_comma
                                                    : NumberRefusal::no_number;
  }
  if (number.exponent_mark && !number.exponent_digits) return NumberRefusal::exponent_incomplete;
  if (end < text.size()) {
    return text[end] == ',' ? NumberRefusal::decimal_comma : NumberRefusal::characters_behind;
  }
  // The syntax has passed every test above, so only the range check can have refused the text.
  return NumberRefusal::beyond_range;
}

// Gives 0 so that a caller can record the refusal and return in one statement.
int32_t refuse_whole(NumberReading& reading, NumberRefusal refusal) {
  reading.refusal = refusal;
  return 0;
}

}  // namespace

Real read_real_or_refusal(NumberReading& reading) {
  // Clears what an earlier reading left, so a reused record cannot carry an old refusal or text.
  reading = NumberReading{};
  // An end-of-input mark counts as an accepted 0: the refusal stays `none` and the text empty.
  if (!skip_to_number()) return 0;
  char run[kRealRun];
  const size_t len = take_run(run, kRealRun);
  reading.text.assign(run, len);
  const TextToRealResult result = text_to_real(reading.text);
  if (result.position != 0) {
    reading.refusal = real_refusal(reading.text);
    return 0;
  }
  Real stored;
  // The 80-bit value can be fine and still not fit: 1e39 passes text_to_real and fails here. The
  // caller gets the stored form, so 0.1 comes back rounded to 40 bits.
  if (!to_real48(result.value, stored)) {
    reading.refusal = NumberRefusal::too_large_to_store;
    return 0;
  }
  return stored;
}

int32_t read_whole_number_or_refusal(NumberReading& reading) {
  reading = NumberReading{};
  if (!skip_to_number()) return 0;
  char run[kWholeRun];
  const size_t len = take_run(run, kWholeRun);
  reading.text.assign(run, len);
  size_t i = 0;
  bool negative = false;
  // The sign is taken before the '$' test, so "-$10" is read as -16.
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
      if (digit < 0) return refuse_whole(reading, NumberRefusal::not_whole);
      // Tested before the shift by one digit, which would push the top digit out of 32 bits.
      // "$FFFFFFFF" passes; the ninth digit of "$100000000" is refused. Leading zeros do no harm.
      if (magnitude > 0x0FFFFFFFu) return refuse_whole(reading, NumberRefusal::whole_too_large);
      magnitude = magnitude * 16 + static_cast<uint32_t>(digit);
      any = true;
    }
  } else {
    for (; i < len; ++i) {
      const unsigned char c = static_cast<unsigned char>(run[i]);
      if (!is_digit(c)) return refuse_whole(reading, NumberRefusal::not_whole);
      // Computed in 64 bits because ten times a magnitude near the limit does not fit in 32.
      const uint64_t next = uint64_t{magnitude} * 10 + (c - '0');
      // The limit ignores the sign, so -2147483648 is refused in decimal although "$80000000"
      // yields it.
      if (next > 2147483647u) return refuse_whole(reading, NumberRefusal::whole_too_large);
      magnitude = static_cast<uint32_t>(next);
      any = true;
    }
  }
  // Catches runs that end before a digit: "-", "$" and "+$".
  if (!any) return refuse_whole(reading, NumberRefusal::not_whole);
  // Negating as unsigned wraps modulo 2^32 instead of overflowing: 16 becomes 0xFFFFFFF0, which is
  // -16. "$FFFFFFFF" becomes -1 the same way.
  return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

Real read_real() {
  NumberReading reading;
  const Real value = read_real_or_refusal(reading);
  // Only a value that fails the 6-byte form ends with the overflow code. One beyond the 80-bit
  // range, such as 1e5000, falls to the next test and counts as an invalid number. refuse_typed
  // does not return.
  if (reading.refusal == NumberRefusal::too_large_to_store) {
    refuse_typed(kErrorFloatOverflow, kReadRealRangeSite, reading.text, kRealLimit);
  }
  if (reading.refusal != NumberRefusal::none) {
    refuse_typed(kErrorInvalidNumber, kReadRealSyntaxSite, reading.text);
  }
  return value;
}

// Both kinds of refusal end with the same code and site; only the reason text differs, naming a
// limit when the number is too large.
int32_t read_whole_number() {
  NumberReading reading;
  const int32_t value = read_whole_number_or_refusal(reading);
  if (reading.refusal == NumberRefusal::whole_too_large) {
    const bool hexadecimal = reading.text.find('$') != std::string::npos;
    refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, reading.text,
                 hexadecimal ? kHexLimit : kWholeLimit);
  }
  if (reading.refusal != NumberRefusal::none) {
    refuse_typed(kErrorInvalidNumber, kReadWholeSyntaxSite, reading.text);
  }
  return value;
}

// Joins the typed text, the fault and the advice into one line without a line end. The text is the
// stored part of the run, so a very long answer appears cut.
std::string number_refusal_line(const NumberReading& reading) {
  struct Words {
    const char* what;
    const char* how;
  };
  constexpr const char* kWritePoint = "Bitte eine Zahl mit Dezimalpunkt eingeben, z. B. 1.5";
  constexpr const char* kTooLarge = "Bitte eine Zahl bis höchstens 1.7E38 eingeben";
  constexpr const char* kWriteWhole = "Bitte eine ganze Zahl eingeben, z. B. 2";
  Words words{"", ""};
  switch (reading.refusal) {
    case NumberRefusal::none:
    case NumberRefusal::no_number:
      words = {"keine Zahl", kWritePoint};
      break;
    case NumberRefusal::decimal_comma:
      words = {"Dezimalkomma statt Dezimalpunkt", kWritePoint};
      break;
    case NumberRefusal::characters_behind:
      words = {"Zeichen hinter der Zahl", kWritePoint};
      break;
    case NumberRefusal::exponent_incomplete:
      words = {"Exponent ohne Ziffern", "Bitte den Exponenten mit Ziffern schreiben, z. B. 1.5E3"};
      break;
    // Both range refusals get the same words, though read_real ends the run with different codes
    // for them.
    case NumberRefusal::beyond_range:
    case NumberRefusal::too_large_to_store:
      words = {"Zahl zu groß", kTooLarge};
      break;
    case NumberRefusal::not_whole:
      words = {"keine ganze Zahl", kWriteWhole};
      break;
    case NumberRefusal::whole_too_large:
      // The lower bound is -2147483647 because the decimal loop checks the magnitude without its
      // sign.
      words = {"Zahl zu groß", "Bitte eine ganze Zahl von -2147483647 bis 2147483647 eingeben"};
      break;
  }
  return "datenbild: »" + reading.text + "«: " + words.what + ". " + words.how;
}

}  // namespace datenbild
