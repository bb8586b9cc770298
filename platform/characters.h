// platform/characters.h: counting characters in typed text.
//
// Typed text is UTF-8 (the terminal's encoding), where a German letter takes
// two bytes but is one character wherever a length is counted. Text need not
// be valid UTF-8 (an answers file may hold code-page-437 bytes): a byte that
// does not continue a lead byte counts as a character of its own, so every
// byte belongs to exactly one character and no length limit can be dodged.
#pragma once

#include <cstddef>
#include <string_view>

namespace datenbild {

// The end of the character that starts at byte `at` (at < text.size()).
inline size_t character_end(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  }
  size_t end = at + 1;
  while (end < text.size() && end < at + length &&
         (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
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
