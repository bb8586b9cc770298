// platform/characters.h: the small facts about text that every layer shares.
//
// Typed text is UTF-8 (the terminal's encoding), where a German letter takes
// two bytes but is one character wherever a length is counted. Text need not
// be valid UTF-8 (an answers file may hold code-page-437 bytes): a byte that
// does not continue a lead byte counts as a character of its own, so every
// byte belongs to exactly one character and no length limit can be dodged.
//
// Beside the counting: the DOS end-of-file mark, the length of a Pascal
// string and the upper-casing of answers, each kept here once so that the
// console, the data files and the dialogue agree on them.
#pragma once

#include <cstddef>
#include <string_view>

namespace datenbild {

// DOS's end-of-file mark: it ends a text file wherever it stands, and Ctrl-Z
// types it at the console.
constexpr unsigned char kEndOfFileMark = 26;

// The longest text the program keeps (a Pascal string): header lines, number
// texts and the rest of a typed line are cut to this many characters.
constexpr size_t kMaxTextLength = 255;

// `c` upper-cased when it is one of a to z; every other byte, umlauts
// included, as it is (as DOS's UpCase did).
constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// One of the ASCII letters a to z or A to Z (umlauts are not).
constexpr bool is_ascii_letter(unsigned char c) {
  return static_cast<unsigned>((c | 0x20) - 'a') < 26u;
}

// One of the ASCII digits 0 to 9 (no other script's digits count).
constexpr bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

constexpr bool is_utf8_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 sequence that `lead` begins: 2 to 4 for a lead byte,
// 1 for anything else (ASCII, a stray continuation byte, 0xF8 and above).
constexpr size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  return 1;
}

// The end of the character that starts at byte `at` (at < text.size()).
inline size_t character_end(std::string_view text, size_t at) {
  const size_t length = utf8_sequence_length(static_cast<unsigned char>(text[at]));
  size_t end = at + 1;
  while (end < text.size() && end < at + length &&
         is_utf8_continuation(static_cast<unsigned char>(text[end]))) {
    ++end;
  }
  return end;
}

// The number of characters in `text`.
inline size_t character_count(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at = character_end(text, at)) ++count;
  return count;
}

// The byte offset of character number `index` (0-based), or text.size().
inline size_t character_offset(std::string_view text, size_t index) {
  size_t at = 0;
  for (size_t count = 0; at < text.size() && count < index; ++count) at = character_end(text, at);
  return at;
}

// The byte offset where the last character of `text` starts (0 when empty).
inline size_t last_character_start(std::string_view text) {
  size_t start = 0;
  for (size_t at = 0; at < text.size(); at = character_end(text, at)) start = at;
  return start;
}

}  // namespace datenbild
