// Tests of character counting in typed text.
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

}  // namespace
}  // namespace datenbild
