// series/reading.cpp: the column choice of a data line.
#include "series/reading.h"

#include "numeric/number_readers.h"
#include "platform/characters.h"

namespace datenbild {
namespace {

bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_digit_char(char c) { return is_digit(static_cast<unsigned char>(c)); }

// The length of the number at the start of `text`: a sign, digits with a
// point among or in front of them, an exponent with its sign; 0 when none.
size_t number_length(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && is_sign(text[at])) ++at;
  size_t digits = 0;
  while (at < text.size() && (is_digit_char(text[at]) || text[at] == '.')) {
    if (text[at] != '.') ++digits;
    ++at;
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && is_sign(text[exponent])) ++exponent;
    const size_t exponent_start = exponent;
    while (exponent < text.size() && is_digit_char(text[exponent])) ++exponent;
    if (exponent > exponent_start) at = exponent;
  }
  return at;
}

bool read_number_text(std::string_view text, Real& value) {
  if (text.empty()) return false;
  const TextToRealResult result = text_to_real(text);
  if (result.position != 0) return false;
  value = result.value;
  return true;
}

// What follows a column: "*F" or "/F", then "+O" or "-O", each optional.
struct ColumnScale {
  Real factor = 1;
  bool divides = false;
  Real offset = 0;
};

bool parse_scale(std::string_view text, ColumnScale& scale) {
  ColumnScale result;
  if (!text.empty() && (text.front() == '*' || text.front() == '/')) {
    result.divides = text.front() == '/';
    const size_t length = number_length(text.substr(1));
    if (length == 0 || !read_number_text(text.substr(1, length), result.factor)) return false;
    if (result.divides && result.factor == 0) return false;
    text.remove_prefix(1 + length);
  }
  if (!text.empty()) {
    if (!is_sign(text.front())) return false;
    const size_t length = number_length(text);
    if (length != text.size() || !read_number_text(text, result.offset)) return false;
  }
  scale = result;
  return true;
}

// One column of a choice.
struct OneColumn {
  uint8_t column = 0;
  std::string name;
  ColumnScale scale;
};

// A column by its number, 1 to 255 (0 too when `row_number`), and its scale.
bool parse_numbered(std::string_view text, bool row_number, OneColumn& one) {
  size_t digits = 0;
  while (digits < text.size() && is_digit_char(text[digits])) ++digits;
  if (digits == 0 || digits > 3) return false;
  unsigned value = 0;
  for (size_t i = 0; i < digits; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
  if (value > 255 || (value == 0 && !row_number)) return false;
  if (!parse_scale(text.substr(digits), one.scale)) return false;
  one.column = static_cast<uint8_t>(value);
  return true;
}

// A column by its header name: the name up to a valid scale, or the whole
// text when no scale stands behind it.
bool parse_named(std::string_view text, OneColumn& one) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (size_t at = 1; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '*' && c != '/' && !is_sign(c)) continue;
    if (parse_scale(text.substr(at), one.scale)) {
      one.name = std::string(text.substr(0, at));
      return true;
    }
  }
  one.scale = ColumnScale{};
  one.name = std::string(text);
  return true;
}

// One side of X:Y: a number, or with `table` a header name too.
bool parse_one_column(std::string_view text, bool table, OneColumn& one) {
  if (!text.empty() && is_digit_char(text.front())) return parse_numbered(text, table, one);
  return table && parse_named(text, one);
}

bool parse_choice(std::string_view text, bool table, ColumnChoice& columns) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  OneColumn x;
  OneColumn y;
  if (!parse_one_column(text.substr(0, colon), table, x)) return false;
  if (!parse_one_column(text.substr(colon + 1), table, y)) return false;
  ColumnChoice choice;
  choice.x = x.column;
  choice.y = y.column;
  choice.x_name = x.name;
  choice.y_name = y.name;
  choice.x_factor = x.scale.factor;
  choice.y_factor = y.scale.factor;
  choice.x_divides = x.scale.divides;
  choice.y_divides = y.scale.divides;
  choice.x_offset = x.scale.offset;
  choice.y_offset = y.scale.offset;
  choice.text = std::string(text);
  columns = choice;
  return true;
}

}  // namespace

bool parse_column_choice(std::string_view text, ColumnChoice& columns) {
  return parse_choice(text, false, columns);
}

bool parse_table_column_choice(std::string_view text, ColumnChoice& columns) {
  return parse_choice(text, true, columns);
}

}  // namespace datenbild
