// series/scanner.cpp: the data-file number scanner.
#include "series/scanner.h"

#include <string_view>

#include "console/io_errors.h"
#include "console/prompts.h"
#include "numeric/number_readers.h"
#include "numeric/text_forms.h"
#include "platform/console.h"
#include "platform/error.h"

namespace datenbild {
namespace {

constexpr ErrorSite kEndTestSite{0x0007, 0x0010};

// Exit statuses of a run the user ends after a failed read or a rejected number.
constexpr int kStatusReadFailed = 300;
constexpr int kStatusBadNumber = 301;

// Texts longer than a Pascal string are cut; the characters are read all the same.
constexpr size_t kMaxNumberText = 255;

// The text as kept, and alongside it the same characters as a plain number
// text, so that the usual plain number needs no second pass to convert.
struct NumberText {
  char chars[kMaxNumberText];
  size_t size = 0;
  PlainNumberText plain;
  void append(unsigned char c) {
    if (size < kMaxNumberText) {
      chars[size++] = static_cast<char>(c);
      plain.add(c);
    }
  }
  std::string_view view() const { return std::string_view(chars, size); }
};

void ask_quit_or_go_on(int status) {
  bool quit;
  confirm_quit(quit);
  if (quit) terminate_program(status);
}

// One character read and checked at once; a failed read yields 26.
inline unsigned char guarded_read(DataFile& file) {
  const unsigned char c = data_file_read_char(file);
  if (!io_check()) ask_quit_or_go_on(kStatusReadFailed);
  return c;
}

// The run of digits (and the first point) that stands in the buffer, taken
// at once. Reading such a byte cannot fail and is no end of line, so this is
// what the character loop of collect_number would do with it.
inline void take_digits_in_buffer(DataFile& file, NumberText& text, bool& point_taken) {
  size_t pos = file.pos;
  const size_t len = file.len;
  while (pos < len) {
    const unsigned char c = file.buffer[pos];
    if (is_digit(c)) {
      text.append(c);
    } else if (is_point(c) && !point_taken) {
      text.append(c);
      point_taken = true;
    } else {
      break;
    }
    ++pos;
  }
  file.pos = pos;
}

// The usual data number, taken straight from the buffer: a plain number
// (digits with at most one point, 1 to 19 digits) that begins with the digit
// at file.pos and ends in the buffer at a character that is no digit, point
// or exponent mark. That character is consumed unless it is a line end or
// 26, as collect_number does, and the value is converted by the same plain
// step; no text is gathered. Reading bytes that lie in the buffer cannot fail
// and leaves io_check nothing to report (the caller sees no code pending).
// False, nothing consumed, for every other number: collect_number takes it.
// `plain` gets the number's digits.
inline bool take_plain_number(DataFile& file, Real& value, PlainNumberText& plain) {
  const unsigned char* const start = file.buffer + file.pos;
  const unsigned char* const end = file.buffer + file.len;
  const unsigned char* p = start;
  uint64_t whole = 0;  // wraps beyond 19 digits, which are refused below
  unsigned digit;
  while (p < end && (digit = static_cast<unsigned>(*p - '0')) < 10) {
    whole = whole * 10 + digit;
    ++p;
  }
  size_t digits = static_cast<size_t>(p - start);
  size_t decimals = 0;
  const bool point = p < end && is_point(*p);
  if (point) {
    const unsigned char* const first_decimal = ++p;
    while (p < end && (digit = static_cast<unsigned>(*p - '0')) < 10) {
      whole = whole * 10 + digit;
      ++p;
    }
    decimals = static_cast<size_t>(p - first_decimal);
    digits += decimals;
  }
  if (p == end || digits > kMostPlainNumberDigits) return false;
  const unsigned char c = *p;
  if (is_point(c) || is_exponent_mark(c)) return false;
  if (c != '\r' && c != '\n' && c != kEndOfFileMark) ++p;
  plain.plain = true;
  plain.whole = whole;
  plain.digits = digits;
  plain.decimals = decimals;
  plain.point = point;
  plain.value(value);
  file.pos = static_cast<size_t>(p - file.buffer);
  return true;
}

void report_rejected_text(std::string_view text, unsigned position) {
  screen_set_bright(true);
  console_write("Fehler beim Einlesen von >");
  console_write(text);
  console_write("< an Position ");
  write_integer(console_out(), static_cast<int32_t>(position));
  console_write_line(" !!");
  screen_set_bright(false);
  wait_for_key();
  ask_quit_or_go_on(kStatusBadNumber);
}

// The end-of-file tests of read_value are checked like any file operation.
bool checked_eof(DataFile& file) {
  const bool at_end = data_file_eof(file);
  const int16_t code = data_file_take_result();
  if (code != 0) runtime_error(code, kEndTestSite);
  return at_end;
}

}  // namespace

void read_significant_char(DataFile& file, SignMark& sign, unsigned char& ch,
                           CharClass& char_class) {
  sign = SignMark::none;
  char_class = CharClass::other;
  do {
    if (data_file_eol(file)) data_file_skip_line(file);
    ch = guarded_read(file);
    char_class = classify_char(ch, sign);
  } while (!data_file_eof(file) && char_class == CharClass::other);
}

void collect_number(DataFile& file, bool point_first, unsigned char first_char, Real& value) {
  NumberText text;
  bool point_taken = point_first;
  if (point_first) {
    text.append('0');
    text.append('.');
  }
  text.append(first_char);
  bool finished = false;
  while (!finished) {
    take_digits_in_buffer(file, text, point_taken);
    if (data_file_eol(file)) break;
    const unsigned char c = guarded_read(file);
    if (is_separator(c) || (is_point(c) && point_taken)) {
      finished = true;
    } else if (is_digit(c) || is_point(c)) {
      text.append(c);
      if (is_point(c)) point_taken = true;
    } else if (!is_exponent_mark(c)) {
      finished = true;
    } else if (data_file_eol(file)) {
      finished = true;
    } else {
      const unsigned char sign = guarded_read(file);
      if (is_plus(sign) || is_minus(sign)) {
        text.append(c);
        text.append(sign);
      } else {
        finished = true;
      }
    }
  }
  // text.plain has seen exactly the kept text, so its value is the one
  // text_to_real would give.
  if (text.plain.value(value)) return;
  const TextToRealResult result = text_to_real(text.view());
  value = result.value;
  if (result.position != 0) {
    value = 0;
    report_rejected_text(text.view(), result.position);
  }
}

namespace {

// The character behind a point that read_number found, read without a test
// for the end of the line. A digit begins a number (text "0." and the digit)
// that gets the sign `number_sign`; a sign becomes the pending sign; a
// separator or a second point cancels it; any other character leaves it.
// Returns whether a number was found.
bool read_behind_point(DataFile& file, SignMark number_sign, SignMark& pending, Real& value) {
  const unsigned char next = guarded_read(file);
  SignMark scratch;
  switch (classify_char(next, scratch)) {
    case CharClass::digit:
      pending = number_sign;
      collect_number(file, true, next, value);
      return true;
    case CharClass::sign:
      pending = scratch;
      return false;
    case CharClass::separator:
    case CharClass::point:
      pending = SignMark::none;
      return false;
    case CharClass::other:
      return false;
  }
  return false;
}

// read_number; `plain` tells whether the number was a plain one taken from
// the buffer (its `plain` flag), and holds its digits then.
bool read_number_noting(DataFile& file, Real& value, PlainNumberText& plain) {
  // A number that begins right here with a digit in the buffer, as data
  // lines do: the passes below would read that digit (it is no end of line,
  // its read cannot fail and no code is pending for io_check), keep the
  // pending sign `none` and hand it to collect_number. Their end-of-file
  // test behind the digit only refills an empty buffer, which collect_number
  // does as well.
  if (data_file_has_byte(file) && data_file_pending_result == 0 &&
      is_digit(file.buffer[file.pos])) {
    if (take_plain_number(file, value, plain)) return true;
    plain.plain = false;
    collect_number(file, false, file.buffer[file.pos++], value);
    return true;
  }
  plain.plain = false;
  value = 0;
  SignMark pending = SignMark::none;
  bool found = false;
  while (!data_file_eof(file) && !found) {
    const SignMark remembered = pending;
    unsigned char ch;
    CharClass char_class;
    read_significant_char(file, pending, ch, char_class);
    SignMark scratch;
    switch (char_class) {
      case CharClass::digit:
        pending = remembered;
        collect_number(file, false, ch, value);
        found = true;
        break;
      case CharClass::point:
        found = read_behind_point(file, remembered, pending, value);
        break;
      case CharClass::separator:
        pending = SignMark::none;
        break;
      case CharClass::sign: {
        const unsigned char next = guarded_read(file);
        switch (classify_char(next, scratch)) {
          case CharClass::digit:
            collect_number(file, false, next, value);
            found = true;
            break;
          case CharClass::sign:
            pending = scratch;
            break;
          case CharClass::separator:
            pending = SignMark::none;
            break;
          case CharClass::point:
            // The number keeps the sign read in front of the point.
            found = read_behind_point(file, pending, pending, value);
            break;
          case CharClass::other:
            break;
        }
        break;
      }
      case CharClass::other:
        break;
    }
  }
  if (pending == SignMark::minus) value = -value;
  return found;
}

}  // namespace

bool read_number(DataFile& file, Real& value) {
  PlainNumberText plain;
  return read_number_noting(file, value, plain);
}

bool read_value(DataFile& file, Real& value, bool& at_end) {
  at_end = checked_eof(file);
  if (at_end) return false;
  const bool found = read_number(file, value);
  at_end = checked_eof(file);
  return found;
}

bool read_value(DataFile& file, Real& value, RealDigits& parts, bool& at_end) {
  constexpr uint64_t kBeyond18Digits = 1000000000000000000ULL;
  at_end = checked_eof(file);
  if (at_end) {
    parts = real_digits(value);
    return false;
  }
  PlainNumberText plain;
  plain.plain = false;
  // The data lines' case first, without the call: a plain number at once.
  const bool found = (data_file_has_byte(file) && data_file_pending_result == 0 &&
                      is_digit(file.buffer[file.pos]) && take_plain_number(file, value, plain)) ||
                     read_number_noting(file, value, plain);
  at_end = checked_eof(file);
  if (plain.plain && plain.whole < kBeyond18Digits) {
    decimal_digits(plain.whole, static_cast<unsigned>(plain.decimals), parts);
  } else {
    parts = real_digits(value);
  }
  return found;
}

}  // namespace datenbild
