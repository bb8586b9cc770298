// series/reading.cpp: the column choice of a data line.
#include "series/reading.h"

#include "numeric/number_readers.h"
#include "platform/characters.h"

namespace datenbild {
namespace {

// One column: its number and, behind a "*", its factor.
bool parse_column(std::string_view text, uint8_t& column, Real& factor) {
  // Without a star `find` gives npos, and substr(0, npos) is the whole text, so "2" and "1*1000"
  // share the digit check below.
  const size_t star = text.find('*');
  const std::string_view number = text.substr(0, star);
  // Three digits at most keep the sum at 999 or less, so it cannot overflow before the range
  // check.
  if (number.empty() || number.size() > 3) return false;
  unsigned value = 0;
  for (char c : number) {
    if (!is_digit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 255) return false;
  column = static_cast<uint8_t>(value);
  factor = 1;
  if (star == std::string_view::npos) return true;
  const std::string_view factor_text = text.substr(star + 1);
  if (factor_text.empty()) return false;
  const TextToRealResult result = text_to_real(factor_text);
  if (result.position != 0) return false;
  factor = result.value;
  return true;
}

}  // namespace

bool parse_column_choice(std::string_view text, ColumnChoice& columns) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  // Filled as a local and copied out at the end: in "1:256" x is parsed before y fails, and the
  // caller's `columns` must still be unchanged then.
  ColumnChoice choice;
  if (!parse_column(text.substr(0, colon), choice.x, choice.x_factor)) return false;
  if (!parse_column(text.substr(colon + 1), choice.y, choice.y_factor)) return false;
  choice.text = std::string(text);
  columns = choice;
  return true;
}

}  // namespace datenbild
