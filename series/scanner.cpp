// series/scanner.cpp: the data-file number scanner.
#include "series/scanner.h"

#include <string_view>

#include "numeric/decimal_number.h"
#include "numeric/number_readers.h"
#include "numeric/powers_of_ten.h"
#include "numeric/text_forms.h"
#include "platform/characters.h"
#include "platform/error.h"
#include "platform/terminal/console.h"
#include "prompts/io_errors.h"
#include "prompts/prompts.h"

namespace datenbild {
namespace {

constexpr ErrorSite kEndTestSite{0x0007, 0x0010};

// Exit statuses of a run the user ends after a failed read or a rejected number.
constexpr int kStatusReadFailed = 300;
constexpr int kStatusBadNumber = 301;

// The text as kept: one longer than a Pascal string is cut, its characters
// are read all the same.
struct NumberText {
  char chars[kMaxTextLength];
  size_t size = 0;
  void append(unsigned char c) {
    if (size < kMaxTextLength) chars[size++] = static_cast<char>(c);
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

// The usual data number, taken straight from the buffer: one that begins
// with the digit at file.pos, stands whole in the buffer and ends there at a
// character that is no point or exponent mark, with an exponent only in the
// form that collect_number takes (a sign right behind the mark, and digits),
// at most 255 characters long and within the range of the conversion. The
// characters of collect_number's loop would then be exactly these, so the
// number is gathered from the buffer by the same gather_number as
// text_to_real does, and converted by the same decimal_to_real. The character
// that ends the number is consumed unless it is a line end or 26, as
// collect_number does. Reading bytes that lie in the buffer cannot fail and
// leaves io_check nothing to report (the caller sees no code pending).
// False, nothing consumed, for every other number: collect_number takes it.
// `number` gets the number taken apart.
[[gnu::always_inline]] inline bool take_number_at(const char* start, size_t available,
                                                  DataFile& file, Real& value,
                                                  DecimalNumber& number) {
  size_t taken = gather_number(start, available, number);
  if (taken == available || taken > kMaxTextLength) return false;
  if (number.exponent_mark && !(number.exponent_signed && number.exponent_digits)) return false;
  const unsigned char c = static_cast<unsigned char>(start[taken]);
  if (is_point(c) || is_exponent_mark(c)) return false;
  if (!decimal_to_real(number, value)) return false;
  if (c != '\r' && c != '\n' && c != kEndOfFileMark) ++taken;
  file.pos += taken;
  return true;
}

// With decimal commas the comma right behind the digits a number begins
// with, when a digit follows it, is that number's point: it is made a point
// in the buffer itself, which no reader goes back to, and the number is
// taken as any other. Should the try fail, the character way meets the point
// there and reads it as the comma it stands for.
template <bool kComma>
[[gnu::always_inline]] inline bool take_number_in_buffer(DataFile& file, Real& value,
                                                         DecimalNumber& number) {
  const char* const start = reinterpret_cast<const char*>(file.buffer + file.pos);
  const size_t available = file.len - file.pos;
  if constexpr (kComma) {
    size_t digits = 0;
    while (digits < available && is_digit(static_cast<unsigned char>(start[digits]))) ++digits;
    if (digits < available && start[digits] == ',') {
      // The byte behind the comma decides; when it is not in the buffer
      // yet, the character way reads on.
      if (digits + 1 == available) return false;
      if (is_digit(static_cast<unsigned char>(start[digits + 1])))
        file.buffer[file.pos + digits] = '.';
    }
  }
  return take_number_at(start, available, file, value, number);
}

// The parts for the number forms of a number taken from the buffer, from its
// digits: decimal_digits of the whole number of its digits, moved by its
// scale. That needs a whole number below 10^18 and an exact scale, so that
// the value is the 80-bit real nearest to an 18-digit decimal, and a value
// of at least 10^-19, which real_digits does not show as zero (it does below
// 2^-64). The value then rounds back to those digits (text_forms.h), so the
// parts are real_digits(value). False when the parts must come from the value.
inline bool parts_from_digits(const DecimalNumber& number, RealDigits& parts) {
  constexpr int kLeastPower = -19;
  if (!exact_scale(number) || number.high >= kBeyond18Digits) return false;
  const int64_t total = number.scale + number.exponent;
  decimal_digits(number.high, 0, parts);
  if (parts.kind == RealDigits::Kind::finite) {
    parts.power += static_cast<int>(total);
    if (parts.power < kLeastPower) return false;
  }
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
  if (code != 0) data_file_fail(file, code, kEndTestSite);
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

namespace {

// With decimal commas: whether the byte that comes next is a digit, read
// without moving (a comma between two digits is a point).
inline bool next_is_digit(DataFile& file) {
  return (data_file_has_byte(file) || data_file_refill(file)) && is_digit(file.buffer[file.pos]);
}

inline bool ends_with_digit(const NumberText& text) {
  return text.size > 0 && is_digit(static_cast<unsigned char>(text.chars[text.size - 1]));
}

// With decimal commas: a comma right behind the digits the number began
// with (no point and no exponent yet), a digit behind it, is the point.
inline bool comma_is_point(DataFile& file, const NumberText& text, bool point_taken,
                           bool exponent_taken) {
  return !point_taken && !exponent_taken && ends_with_digit(text) && next_is_digit(file);
}

// collect_number by its character loop.
template <bool kComma>
void collect_number_by_characters(DataFile& file, bool point_first, unsigned char first_char,
                                  Real& value) {
  NumberText text;
  bool point_taken = point_first;
  if (point_first) {
    text.append('0');
    text.append('.');
  }
  text.append(first_char);
  bool exponent_taken = false;
  bool finished = false;
  while (!finished) {
    take_digits_in_buffer(file, text, point_taken);
    if (data_file_eol(file)) break;
    unsigned char c = guarded_read(file);
    if constexpr (kComma) {
      if (c == ',' && comma_is_point(file, text, point_taken, exponent_taken)) c = '.';
    }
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
        exponent_taken = true;
      } else {
        finished = true;
      }
    }
  }
  const TextToRealResult result = text_to_real(text.view());
  value = result.value;
  if (result.position != 0) {
    value = 0;
    report_rejected_text(text.view(), result.position);
  }
}

// collect_number; true in `quick` when the number was taken from the
// buffer, and `number` holds it taken apart then. A first digit that was just
// read from the buffer lies right in front of file.pos: the number may stand
// whole in the buffer from there.
template <bool kComma>
inline void collect_number_noting(DataFile& file, bool point_first, unsigned char first_char,
                                  Real& value, DecimalNumber& number, bool& quick) {
  quick = false;
  if (!point_first && file.pos > 0 && file.buffer[file.pos - 1] == first_char &&
      data_file_pending_result == 0) {
    --file.pos;
    quick = take_number_in_buffer<kComma>(file, value, number);
    if (quick) return;
    ++file.pos;
  }
  collect_number_by_characters<kComma>(file, point_first, first_char, value);
}

template <bool kComma>
void collect_number_reading(DataFile& file, bool point_first, unsigned char first_char,
                            Real& value) {
  DecimalNumber number;
  bool quick;
  collect_number_noting<kComma>(file, point_first, first_char, value, number, quick);
}

}  // namespace

void collect_number(DataFile& file, bool point_first, unsigned char first_char, Real& value) {
  collect_number_reading<false>(file, point_first, first_char, value);
}

namespace {

// The character behind a point that read_number found, read without a test
// for the end of the line. A digit begins a number (text "0." and the digit)
// that gets the sign `number_sign`; a sign becomes the pending sign; a
// separator or a second point cancels it; any other character leaves it.
// Returns whether a number was found.
template <bool kComma>
bool read_behind_point(DataFile& file, SignMark number_sign, SignMark& pending, Real& value) {
  const unsigned char next = guarded_read(file);
  SignMark scratch;
  switch (classify_char(next, scratch)) {
    case CharClass::digit:
      pending = number_sign;
      collect_number_reading<kComma>(file, true, next, value);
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

// read_number by the passes of the character loop; `number` and `quick` as
// collect_number_noting leaves them, the sign in front applied to both.
template <bool kComma>
bool read_number_by_characters(DataFile& file, Real& value, DecimalNumber& number, bool& quick) {
  quick = false;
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
        collect_number_noting<kComma>(file, false, ch, value, number, quick);
        found = true;
        break;
      case CharClass::point:
        found = read_behind_point<kComma>(file, remembered, pending, value);
        break;
      case CharClass::separator:
        pending = SignMark::none;
        break;
      case CharClass::sign: {
        const unsigned char next = guarded_read(file);
        switch (classify_char(next, scratch)) {
          case CharClass::digit:
            collect_number_noting<kComma>(file, false, next, value, number, quick);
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
            found = read_behind_point<kComma>(file, pending, pending, value);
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
  if (pending == SignMark::minus) {
    value = -value;
    number.negative = !number.negative;
  }
  return found;
}

// read_number; true in `quick` when the number was taken from the buffer,
// and `number` holds it taken apart then.
//
// A number that begins right here with a digit in the buffer, as data lines
// do: the passes of the character loop would read that digit (it is no end
// of line, its read cannot fail and no code is pending for io_check), keep
// the pending sign `none` and hand it to collect_number. Their end-of-file
// test behind the digit only refills an empty buffer, which collect_number
// does as well. collect_number_noting would then try the buffer from that
// digit first; that try is made here directly, so that the common path has
// no call in it.
template <bool kComma>
[[gnu::always_inline]] inline bool read_number_noting(DataFile& file, Real& value,
                                                      DecimalNumber& number, bool& quick) {
  if (data_file_has_byte(file) && data_file_pending_result == 0 &&
      is_digit(file.buffer[file.pos])) {
    quick = take_number_in_buffer<kComma>(file, value, number);
    if (!quick) {
      const unsigned char first = file.buffer[file.pos++];
      collect_number_by_characters<kComma>(file, false, first, value);
    }
    return true;
  }
  return read_number_by_characters<kComma>(file, value, number, quick);
}

// read_value with the parts, in the reading kComma chooses.
template <bool kComma>
[[gnu::always_inline]] inline bool read_value_reading(DataFile& file, Real& value,
                                                      RealDigits& parts, bool& at_end) {
  at_end = checked_eof(file);
  if (at_end) {
    parts = real_digits(value);
    return false;
  }
  DecimalNumber number;
  bool quick;
  const bool found = read_number_noting<kComma>(file, value, number, quick);
  at_end = checked_eof(file);
  // The sign from the record, not from the value: reading the value back
  // would wait for its division.
  if (quick && parts_from_digits(number, parts)) {
    parts.negative = number.negative;
  } else {
    parts = real_digits(value);
  }
  return found;
}

}  // namespace

bool read_number(DataFile& file, Real& value) {
  DecimalNumber number;
  bool quick;
  return read_number_noting<false>(file, value, number, quick);
}

bool read_value(DataFile& file, Real& value, bool& at_end) {
  at_end = checked_eof(file);
  if (at_end) return false;
  const bool found = read_number(file, value);
  at_end = checked_eof(file);
  return found;
}

bool read_value(DataFile& file, Real& value, RealDigits& parts, bool& at_end) {
  return read_value_reading<false>(file, value, parts, at_end);
}

bool read_value_decimal_comma(DataFile& file, Real& value, RealDigits& parts, bool& at_end) {
  return read_value_reading<true>(file, value, parts, at_end);
}

}  // namespace datenbild
