// platform/terminal/text_columns.cpp: the columns of characters on a terminal.
#include "platform/terminal/text_columns.h"

#include <locale.h>
#include <wchar.h>

#include "platform/characters.h"

namespace datenbild {
namespace {

// Measures UTF-8 text in screen columns and finds where its visible characters begin and end. Each
// character is decoded to a code point, whose width comes from wcwidth or, where the UTF-8 locale
// cannot be had, from the two range tables. The cluster functions build on those widths: zero
// columns means that a character belongs to the one before it.
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// The code point of the character `bytes`, or kNoCodePoint for a stray byte
// or a cut sequence.
char32_t code_point_of(std::string_view bytes) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const size_t length = utf8_sequence_length(lead);
  if (length == 1) return lead < 0x80 ? lead : kNoCodePoint;
  if (bytes.size() != length) return kNoCodePoint;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For
  // E6 97 A5 the value goes 0x6, 0x197, 0x65E5.
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return value;
}

struct Range {
  char32_t first;
  char32_t last;
};

// The blocks that matter most, for a system without the UTF-8 locale.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t value) {
  for (const Range& range : ranges) {
    if (value >= range.first && value <= range.last) return true;
  }
  return false;
}

int table_columns(char32_t value) {
  if (in_ranges(kCombining, value)) return 0;
  return in_ranges(kWide, value) ? 2 : 1;
}

// The C library's UTF-8 locale, for wcwidth alone: the program's own locale
// stays "C".
locale_t utf8_locale() {
  // Made once, on the first call, and kept for the whole run; a failed newlocale is remembered
  // too, so every later call falls back to the tables.
  static const locale_t locale = [] {
    locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return found;
  }();
  return locale;
}

int code_point_columns(char32_t value) {
  if (value < 0x80) return 1;
  const locale_t locale = utf8_locale();
  if (locale == static_cast<locale_t>(0)) return table_columns(value);
  // uselocale switches the calling thread only, and the previous locale must be put back before
  // returning.
  const locale_t previous = uselocale(locale);
  const int width = wcwidth(static_cast<wchar_t>(value));
  uselocale(previous);
  // Unassigned and control code points: one column, as terminals show them.
  return width < 0 ? 1 : width;
}

bool joins_the_one_before(std::string_view character) { return character_columns(character) == 0; }

}  // namespace

int character_columns(std::string_view character) {
  const char32_t value = code_point_of(character);
  if (value == kNoCodePoint) return 1;
  return code_point_columns(value);
}

size_t text_columns(std::string_view text) {
  size_t columns = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = character_end(text, at);
    columns += static_cast<size_t>(character_columns(text.substr(at, end - at)));
    at = end;
  }
  return columns;
}

size_t cluster_end(std::string_view text, size_t at) {
  size_t end = character_end(text, at);
  // A joiner takes in whatever follows it, even a wide character. With an emoji, a joiner and an
  // emoji, the second emoji passes only because `joined` is set; it then clears the flag.
  bool joined = code_point_of(text.substr(at, end - at)) == kZeroWidthJoiner;
  while (end < text.size()) {
    const size_t next = character_end(text, end);
    const std::string_view character = text.substr(end, next - end);
    if (!joined && !joins_the_one_before(character)) break;
    joined = code_point_of(character) == kZeroWidthJoiner;
    end = next;
  }
  return end;
}

size_t last_cluster_start(std::string_view text) {
  size_t start = 0;
  // Clusters can only be told going forward, so this walks from the front and keeps the last
  // start.
  for (size_t at = 0; at < text.size(); at = cluster_end(text, at)) start = at;
  return start;
}

}  // namespace datenbild
