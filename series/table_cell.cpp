// series/table_cell.cpp: the number in one cell of a table.
#include "series/table_cell.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "numeric/decimal_number.h"
#include "numeric/text_forms.h"
#include "platform/characters.h"

namespace datenbild {

namespace {

// A character that glues to its neighbours into one word. Bytes of UTF-8
// sequences count as letters, so that µ, ° and ä do.
constexpr bool is_word_char(unsigned char c) {
  return is_digit(c) || is_ascii_letter(c) || c == '_' || c >= 0x80;
}

constexpr char mark_char(DecimalMark mark) { return mark == DecimalMark::comma ? ',' : '.'; }

// The length of a blank at s[i]: a space or tab (1), the UTF-8 no-break
// space C2 A0 (2) or narrow no-break space E2 80 AF (3); 0 for any other.
size_t blank_length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || c == '\t') return 1;
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      static_cast<unsigned char>(s[i + 2]) == 0xAF) {
    return 3;
  }
  return 0;
}

std::string_view trim_blanks(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    const size_t n = blank_length(s, begin);
    if (n == 0) break;
    begin += n;
  }
  size_t end = s.size();
  for (;;) {
    if (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) {
      --end;
    } else if (end >= begin + 2 && blank_length(s, end - 2) == 2) {
      end -= 2;
    } else if (end >= begin + 3 && blank_length(s, end - 3) == 3) {
      end -= 3;
    } else {
      break;
    }
  }
  return s.substr(begin, end - begin);
}

size_t digit_run(std::string_view s, size_t i) {
  size_t j = i;
  while (j < s.size() && is_digit(static_cast<unsigned char>(s[j]))) ++j;
  return j - i;
}

// The length of a thousands separator at s[i] for the mark `mark`: the
// other mark, an apostrophe or a blank; 0 for any other character.
size_t group_separator_length(std::string_view s, size_t i, DecimalMark mark) {
  const char c = s[i];
  if (c == '\'') return 1;
  if (c == (mark == DecimalMark::comma ? '.' : ',')) return 1;
  return blank_length(s, i);
}

// Whether a number may begin at s[i]: a digit, a mark before a digit, or a
// sign before either.
bool number_begins(std::string_view s, size_t i, char mark) {
  auto digit_at = [&](size_t k) {
    return k < s.size() && is_digit(static_cast<unsigned char>(s[k]));
  };
  size_t k = i;
  if (s[k] == '+' || s[k] == '-') ++k;
  if (digit_at(k)) return true;
  return k < s.size() && s[k] == mark && digit_at(k + 1);
}

// Whether the character at s[i] belongs to a word: a word character, or a
// point, comma, apostrophe or sign right behind one (the ".5" of "v1.5",
// the "-5" of "Trace-5").
bool glued(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (is_word_char(c)) return true;
  return (c == '.' || c == ',' || c == '\'' || c == '+' || c == '-') && i > 0 &&
         is_word_char(static_cast<unsigned char>(s[i - 1]));
}

// Whether `unit`, the text behind a number, lets the number stand: the word
// glued to the number holds no digit, it does not begin with '#' (nor with a
// point or comma and '#': 1.#INF, 1,#IND, whatever the file's mark), and no
// further number begins in it: every digit stands behind a letter or behind
// such a digit (m/s2, but not "12:30", "5/3", "2 of 11").
bool unit_allows_number(std::string_view unit) {
  size_t i = 0;
  while (i < unit.size() && is_word_char(static_cast<unsigned char>(unit[i]))) {
    if (is_digit(static_cast<unsigned char>(unit[i]))) return false;
    ++i;
  }
  const size_t mark = !unit.empty() && (unit[0] == '.' || unit[0] == ',') ? 1 : 0;
  if (unit.size() > mark && unit[mark] == '#') return false;
  bool behind_letter = false;
  for (; i < unit.size(); ++i) {
    const auto c = static_cast<unsigned char>(unit[i]);
    if (is_digit(c)) {
      if (!behind_letter) return false;
    } else {
      // The no-break spaces end in A0 and AF: blanks, not letters.
      behind_letter = is_ascii_letter(c) || (c >= 0x80 && c != 0xA0 && c != 0xAF);
    }
  }
  return true;
}

// A number's characters as gather_number reads them: the sign, the digits
// without their thousands separators, a point for the mark, the exponent.
// Short numbers stay in the fixed buffer; a longer digit string (a cell of
// thousands of digits) goes to the heap.
struct NumberText {
  char fixed[96];
  size_t size = 0;
  std::string spill;
  bool spilled = false;

  void push(char c) {
    if (!spilled && size < sizeof fixed) {
      fixed[size++] = c;
      return;
    }
    if (!spilled) {
      spill.assign(fixed, size);
      spilled = true;
    }
    spill.push_back(c);
  }
  void push(std::string_view s) {
    for (const char c : s) push(c);
  }
  const char* data() const { return spilled ? spill.data() : fixed; }
  size_t length() const { return spilled ? spill.size() : size; }
};

// Reads the number that begins at s[start], up to its end, into `text` and
// returns where it ends; 0 characters of mantissa digits give `start`.
size_t take_number(std::string_view s, size_t start, DecimalMark mark, NumberText& text) {
  size_t i = start;
  if (s[i] == '+' || s[i] == '-') text.push(s[i++]);
  const size_t lead = digit_run(s, i);
  text.push(s.substr(i, lead));
  i += lead;
  size_t mantissa_digits = lead;
  // Thousands: a first group of one to three digits, then groups of three
  // behind one and the same separator, none of them glued to a fourth digit.
  if (lead >= 1 && lead <= 3) {
    size_t separator_length = 0;
    char separator = 0;
    while (i < s.size()) {
      const size_t n = group_separator_length(s, i, mark);
      if (n == 0 || (separator_length != 0 && s[i] != separator)) break;
      if (digit_run(s, i + n) != 3) break;
      separator_length = n;
      separator = s[i];
      text.push(s.substr(i + n, 3));
      i += n + 3;
      mantissa_digits += 3;
    }
  }
  if (i < s.size() && s[i] == mark_char(mark)) {
    const size_t decimals = digit_run(s, i + 1);
    if (decimals > 0 || mantissa_digits > 0) {
      text.push('.');
      text.push(s.substr(i + 1, decimals));
      i += 1 + decimals;
      mantissa_digits += decimals;
    }
  }
  if (mantissa_digits == 0) return start;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const size_t exponent_digits = digit_run(s, k);
    if (exponent_digits > 0) {
      text.push('e');
      text.push(s.substr(i + 1, k + exponent_digits - (i + 1)));
      i = k + exponent_digits;
    }
  }
  return i;
}

// The one number of a cell text without blanks around it, into `value`. A
// text that begins with '#' is a spreadsheet's error value (#DIV/0!, #NV,
// #BEZUG!): no number.
bool read_single_number(std::string_view s, DecimalMark mark, Real& value) {
  if (!s.empty() && s[0] == '#') return false;
  const char mark_c = mark_char(mark);
  size_t start = 0;
  while (start < s.size() &&
         !(number_begins(s, start, mark_c) && (start == 0 || !glued(s, start - 1)))) {
    ++start;
  }
  if (start == s.size()) return false;
  NumberText text;
  const size_t end = take_number(s, start, mark, text);
  if (end == start || !unit_allows_number(s.substr(end))) return false;
  DecimalNumber number;
  if (gather_number(text.data(), text.length(), number) != text.length()) return false;
  return decimal_to_real(number, value);
}

// Where the two parts of a complex cell's inside are split, or npos.
size_t complex_split(std::string_view inside, DecimalMark mark) {
  const size_t semicolon = inside.find(';');
  if (semicolon != std::string_view::npos) return semicolon;
  if (mark == DecimalMark::point) {
    const size_t comma = inside.find(',');
    return inside.find(',', comma + 1) == std::string_view::npos ? comma : std::string_view::npos;
  }
  for (size_t i = 1; i < inside.size(); ++i) {
    if (inside[i] == ',' && !is_digit(static_cast<unsigned char>(inside[i - 1]))) return i;
  }
  return std::string_view::npos;
}

// The parts of a number of at most 18 digits, `digits` with `decimals` of
// them behind the mark, into `parts` when given: the value read from them
// is the one nearest to the digits, so their parts are its.
[[gnu::always_inline]] inline void give_parts(uint64_t digits, size_t decimals, bool negative,
                                              RealDigits* parts, bool* parts_known) {
  if (parts == nullptr) return;
  decimal_digits(digits, static_cast<unsigned>(decimals), *parts);
  parts->negative = negative;
  *parts_known = true;
}

// read_plain_cell for a cell of at most 18 characters, which hold at most
// 18 digits: the same number, in one run over the characters.
[[gnu::always_inline]] inline bool read_short_plain_cell(std::string_view s, DecimalMark mark,
                                                         Real& value, RealDigits* parts,
                                                         bool* parts_known) {
  const char mark_c = mark_char(mark);
  const size_t n = s.size();
  const bool negative = s[0] == '-';
  const size_t sign = negative || s[0] == '+' ? 1 : 0;
  // The digits in front of the mark, then those behind it.
  uint64_t whole = 0;
  size_t i = sign;
  unsigned digit;
  while (i < n && (digit = static_cast<unsigned char>(s[i]) - unsigned{'0'}) < 10) {
    whole = whole * 10 + digit;
    ++i;
  }
  size_t decimals = 0;
  if (i < n) {
    if (s[i] != mark_c) return false;
    const size_t mark_at = i++;
    while (i < n && (digit = static_cast<unsigned char>(s[i]) - unsigned{'0'}) < 10) {
      whole = whole * 10 + digit;
      ++i;
    }
    if (i < n) return false;
    decimals = n - mark_at - 1;
    if (n - sign == 1) return false;  // the mark alone
  } else if (n == sign) {
    return false;  // the sign alone
  }
  // decimal_to_real's quick way, which every such number takes (at most 18
  // digits, a scale of at most 17): one exact operation on exact operands.
  const Real exact = static_cast<Real>(whole);
  const Real magnitude = decimals == 0 ? exact : exact / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  give_parts(whole, decimals, negative, parts, parts_known);
  return true;
}

// The usual cell, [+-] digits [mark digits] and nothing else, read without
// the search for a label, thousands and a unit. Up to 19 digits make the
// record gather_number makes of the same digits with a point; more go to
// gather_number itself, the comma turned into the point. False, with
// nothing read, for every other cell. With `parts` given, a number of at
// most 18 digits is also taken apart from them (`parts_known`).
bool read_plain_cell(std::string_view s, DecimalMark mark, Real& value, RealDigits* parts = nullptr,
                     bool* parts_known = nullptr) {
  constexpr size_t kLongest = 40;
  const size_t n = s.size();
  if (n == 0) return false;
  if (n <= 18) return read_short_plain_cell(s, mark, value, parts, parts_known);
  const auto* u = reinterpret_cast<const unsigned char*>(s.data());
  const size_t first = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  uint64_t high = 0;  // wrong beyond 19 digits, and then not used
  const size_t lead_end = append_digit_run(u, first, n, high);
  size_t end = lead_end;
  size_t decimals = 0;
  if (end < n && s[end] == mark_char(mark)) {
    end = append_digit_run(u, end + 1, n, high);
    decimals = end - lead_end - 1;
  }
  const size_t digits = lead_end - first + decimals;
  if (end != n || digits == 0) return false;
  DecimalNumber number;
  if (digits <= static_cast<size_t>(kKeptDigits)) {
    number.high = high;
    number.scale = -static_cast<int64_t>(decimals);
    number.negative = s[0] == '-';
    number.mantissa = true;
    if (!decimal_to_real(number, value)) return false;
    if (digits <= 18) give_parts(high, decimals, number.negative, parts, parts_known);
    return true;
  }
  if (n > kLongest) return false;
  char text[kLongest];
  std::memcpy(text, s.data(), n);
  if (lead_end != n) text[lead_end] = '.';
  gather_number(text, n, number);
  return decimal_to_real(number, value);
}

// read_cell behind the quick way: `values.text` is set and no plain cell.
void read_cell_slowly(DecimalMark mark, CellValues& values) {
  const std::string_view s = values.text;
  if (s.empty()) return;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    const std::string_view inside = s.substr(1, s.size() - 2);
    const size_t split = complex_split(inside, mark);
    if (split == std::string_view::npos) return;
    Real gain, phase;
    if (read_single_number(trim_blanks(inside.substr(0, split)), mark, gain) &&
        read_single_number(trim_blanks(inside.substr(split + 1)), mark, phase)) {
      values.count = 2;
      values.first = gain;
      values.second = phase;
    }
    return;
  }
  if (read_single_number(s, mark, values.first)) values.count = 1;
}

}  // namespace

CellValues read_cell(std::string_view cell, DecimalMark mark) {
  CellValues values;
  if (read_plain_cell(cell, mark, values.first)) {
    values.count = 1;
    values.text = cell;
    return values;
  }
  values.text = trim_blanks(cell);
  if (values.text.size() != cell.size() && read_plain_cell(values.text, mark, values.first)) {
    values.count = 1;
    return values;
  }
  read_cell_slowly(mark, values);
  return values;
}

bool read_cell_number(std::string_view cell, DecimalMark mark, Real& value) {
  if (read_plain_cell(cell, mark, value)) return true;
  const CellValues values = read_cell(cell, mark);
  if (values.count != 1) return false;
  value = values.first;
  return true;
}

bool read_cell_number(std::string_view cell, DecimalMark mark, Real& value, RealDigits& parts,
                      bool& parts_known) {
  parts_known = false;
  if (read_plain_cell(cell, mark, value, &parts, &parts_known)) return true;
  const CellValues values = read_cell(cell, mark);
  if (values.count != 1) return false;
  value = values.first;
  return true;
}

void count_decimal_mark(std::string_view cell, DecimalMarkVotes& votes) {
  if (cell.find(':') != std::string_view::npos || cell.find('/') != std::string_view::npos) return;
  size_t i = 0;
  while (i < cell.size()) {
    if (!is_digit(static_cast<unsigned char>(cell[i]))) {
      ++i;
      continue;
    }
    // One run of digits with points, commas and apostrophes between them.
    size_t points = 0, commas = 0;
    char last_mark = 0;
    bool groups_of_three = true;
    const size_t lead = digit_run(cell, i);
    size_t j = i + lead;
    size_t last_group = 0;
    while (j + 1 < cell.size() && (cell[j] == '.' || cell[j] == ',' || cell[j] == '\'') &&
           is_digit(static_cast<unsigned char>(cell[j + 1]))) {
      const size_t group = digit_run(cell, j + 1);
      if (cell[j] == '.') ++points;
      if (cell[j] == ',') ++commas;
      if (cell[j] != '\'') last_mark = cell[j];
      if (group != 3) groups_of_three = false;
      last_group = group;
      j += 1 + group;
    }
    const bool may_group = lead >= 1 && lead <= 3 && cell[i] != '0';
    if (points > 0 && commas > 0) {
      (last_mark == ',' ? votes.comma : votes.point) += 1;
    } else if (points + commas >= 2) {
      // One mark standing twice groups thousands, so the other is the mark;
      // fields not grouped in threes are a date (20.12.2026) and tell nothing.
      if (groups_of_three && may_group) (points > 0 ? votes.comma : votes.point) += 1;
    } else if (points + commas == 1) {
      const bool maybe = may_group && last_group == 3;
      if (points > 0) {
        (maybe ? votes.point_maybe : votes.point) += 1;
      } else {
        (maybe ? votes.comma_maybe : votes.comma) += 1;
      }
    }
    i = j;
  }
}

DecimalMark choose_decimal_mark(const DecimalMarkVotes& votes, bool comma_forced) {
  if (comma_forced) return DecimalMark::comma;
  if (votes.comma != votes.point) {
    return votes.comma > votes.point ? DecimalMark::comma : DecimalMark::point;
  }
  if (votes.comma == 0 && votes.comma_maybe > 0 && votes.point_maybe == 0) {
    return DecimalMark::comma;
  }
  return DecimalMark::point;
}

}  // namespace datenbild
