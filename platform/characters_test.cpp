// Tests of character counting in typed text and the shared small things.
#include "platform/characters.h"

#include <gtest/gtest.h>

#include <string>

namespace datenbild {
namespace {

TEST(CharactersTest, EveryByteBelongsToExactlyOneCharacter) {
  struct Case {
    const char* name;
    std::string text;
    size_t count;
    size_t last_start;
  } cases[] = {
      {"empty", "", 0, 0},
      {"ascii", "abc", 3, 2},
      {"umlauts", "\xC3\xA4\xC3\xB6", 2, 2},  // äö
      {"euro sign", "a\xE2\x82\xAC", 2, 1},
      {"code page 437 letters", "\x84\x94\x81", 3, 2},  // ä ö ü of the PC
      {"lead byte without continuation",
       "\xC3"
       "a",
       2, 1},
      {"lead byte at the end", "a\xC3", 2, 1},
      {"too many continuations", "\xC3\xA4\xA4", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(character_count(c.text), c.count) << c.name;
    EXPECT_EQ(last_character_start(c.text), c.last_start) << c.name;
    EXPECT_EQ(character_offset(c.text, c.count), c.text.size()) << c.name;
  }
  EXPECT_EQ(character_offset("\xC3\xA4x", 1), 2u);
}

// Only a to z change: an umlaut's bytes and the code-page-437 letters stay,
// so that "ja" and "Ja" answer alike but no other byte turns into a J or N.
static_assert(upper_case('j') == 'J' && upper_case('n') == 'N' && upper_case('z') == 'Z');
static_assert(upper_case('J') == 'J' && upper_case('1') == '1' && upper_case('{') == '{');
static_assert(upper_case('\xC3') == '\xC3' && upper_case('\x84') == '\x84');
static_assert(utf8_sequence_length(0xC3) == 2 && utf8_sequence_length(0xE2) == 3 &&
              utf8_sequence_length(0xF0) == 4);
static_assert(utf8_sequence_length('a') == 1 && utf8_sequence_length(0xA4) == 1 &&
              utf8_sequence_length(0xF8) == 1);

}  // namespace
}  // namespace datenbild
