// Tests of the screen columns of typed text.
#include "platform/terminal/text_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace datenbild {
namespace {

TEST(TextColumnsTest, CharactersTakeTheColumnsATerminalGivesThem) {
  const struct {
    std::string character;
    int columns;
  } cases[] = {
      {"a", 1},
      {"\xc3\xa4", 1},          // ä
      {"\xcc\x81", 0},          // combining acute accent
      {"\xe2\x80\x8d", 0},      // zero-width joiner
      {"\xe6\x97\xa5", 2},      // 日
      {"\xf0\x9f\x98\x80", 2},  // an emoji
      {"\xa4", 1},              // a stray byte
      {"\xe6\x97", 1},          // a cut sequence
  };
  for (const auto& c : cases) EXPECT_EQ(character_columns(c.character), c.columns) << c.character;
  EXPECT_EQ(text_columns("Cafe\xcc\x81 \xe6\x97\xa5"), 7u);
}

TEST(TextColumnsTest, ALetterAndItsAccentsAreOneCharacterAsTheUserSeesIt) {
  const std::string text = "ae\xcc\x81\xcc\x88x";
  EXPECT_EQ(cluster_end(text, 0), 1u);
  EXPECT_EQ(cluster_end(text, 1), 6u);
  EXPECT_EQ(last_cluster_start(text), 6u);
  EXPECT_EQ(last_cluster_start("ae\xcc\x81"), 1u);
  EXPECT_EQ(last_cluster_start(""), 0u);
  // Characters joined by a zero-width joiner stay together.
  const std::string family = "x\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
  EXPECT_EQ(last_cluster_start(family), 1u);
}

}  // namespace
}  // namespace datenbild
