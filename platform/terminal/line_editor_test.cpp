// Tests of the line editor: which line the keys give and what the screen
// shows of it.
#include "platform/terminal/line_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/characters.h"
#include "test_support/scripted_bytes.h"

namespace datenbild {
namespace {

using datenbild_tests::scripted_source;
using datenbild_tests::ScriptedBytes;

// What one run of the editor leaves behind; `echo` holds the raw bytes sent to the screen, erasing
// sequences included, not the text that remains visible.
struct Edited {
  bool ended_by_enter = false;
  std::string line;
  std::string echo;
};

// Runs a fresh editor over the bursts until Enter or the end of the input. The editor keeps only a
// view of `previous`, so the caller's text must live until the call returns; without one, Ctrl-D
// and Ctrl-F have nothing to bring back.
Edited edit(std::vector<std::string> bursts, std::string_view previous = {}) {
  ScriptedBytes script{std::move(bursts)};
  ByteSource source = scripted_source(script);
  auto echo = std::make_unique<TextStream>();
  Edited edited;
  stream_attach_memory(*echo, &edited.echo);
  LineEditor editor;
  editor.previous = previous;
  edited.ended_by_enter = edit_line(editor, source, *echo);
  stream_flush(*echo);
  edited.line = editor.line;
  // Checked on every run: `length` is counted separately from the text when characters are added
  // or dropped. If the two drifted apart, the limit of the line and the position for Ctrl-D and
  // Ctrl-F would be wrong.
  EXPECT_EQ(editor.length, character_count(editor.line));
  return edited;
}

// Erases one column: step back, overwrite with a space, step back again. A wide character or ^Z
// needs it twice, a combining accent adds none.
const std::string kErase = "\b \b";

// In the Ctrl-D case the previous line is "$t$ in s": two Ctrl-D bring back "$t", the typed x
// takes the third position, and Ctrl-F continues from offset 3 with " in s", which gives "$tx in
// s".
struct EditCase {
  const char* what;
  std::vector<std::string> bursts;
  std::string previous;
  std::string line;
  std::string echo;
};

// The input of each case must contain an Enter, since the loop expects ended_by_enter; Enter adds
// CR LF to the echo but nothing to the line.
TEST(LineEditorTest, KeysShapeTheLineAndTheScreenShowsEachStep) {
  const EditCase cases[] = {
      {"Enter as CR", {"abc\r"}, "", "abc", "abc\r\n"},
      {"Enter as LF, as pasted text brings it", {"abc\n"}, "", "abc", "abc\r\n"},
      {"Backspace (BS, DEL) and Ctrl-S remove one character, a UTF-8 letter whole",
       {"fiq\x08g\xc3\xa4\x7fur.tey\x13x\r"},
       "",
       "figur.tex",
       "fiq" + kErase + "g\xc3\xa4" + kErase + "ur.tey" + kErase + "x\r\n"},
      {"Backspace on an empty line does nothing", {"\x7f\x08x\r"}, "", "x", "x\r\n"},
      {"Esc alone clears the line",
       {"abc", "\x1b", "d\r"},
       "",
       "d",
       "abc" + kErase + kErase + kErase + "d\r\n"},
      {"Ctrl-A clears the line", {"ab\x01z\r"}, "", "z", "ab" + kErase + kErase + "z\r\n"},
      {"Ctrl-D brings back one character of the previous line, Ctrl-F the rest",
       {"\x04\x04x\x06\r"},
       "$t$ in s",
       "$tx in s",
       "$tx in s\r\n"},
      {"Ctrl-D and Ctrl-F past the previous line's end add nothing",
       {"abcd\x04\x06\r"},
       "ab",
       "abcd",
       "abcd\r\n"},
      {"Ctrl-Z is kept as character 26 and shown as ^Z, two columns",
       {"a\x1a\x08\x1a\r"},
       "",
       "a\x1a",
       "a^Z" + kErase + kErase + "^Z\r\n"},
      {"Backspace takes a letter and the combining accents behind it, one column",
       {"Cafe\xcc\x81", "\x7f!\r"},
       "",
       "Caf!",
       "Cafe\xcc\x81" + kErase + "!\r\n"},
      {"a letter with two accents",
       {"xa\xcc\x88\xcc\x81\x08\r"},
       "",
       "x",
       "xa\xcc\x88\xcc\x81" + kErase + "\r\n"},
      {"a wide character takes two columns",
       {"\xe6\x97\xa5\xe6\x9c\xac\x7fx\xf0\x9f\x98\x80\x08\r"},
       "",
       "\xe6\x97\xa5x",
       "\xe6\x97\xa5\xe6\x9c\xac" + kErase + kErase + "x\xf0\x9f\x98\x80" + kErase + kErase +
           "\r\n"},
      {"Esc erases every column",
       {"\xe6\x97\xa5"
        "e\xcc\x81",
        "\x1b", "\r"},
       "",
       "",
       "\xe6\x97\xa5"
       "e\xcc\x81" +
           kErase + kErase + kErase + "\r\n"},
      {"Ctrl-D brings back a letter with its accents",
       {"\x04\x04\r"},
       "e\xcc\x81t",
       "e\xcc\x81t",
       "e\xcc\x81t\r\n"},
      {"cursor, function and Alt+keys do nothing", {"a\x1b[A\x1b[15~\x1bxb\r"}, "", "ab", "ab\r\n"},
      {"Ctrl-\\ and other control keys are ignored", {"a\x1c\x02\tb\r"}, "", "ab", "ab\r\n"},
  };
  for (const EditCase& c : cases) {
    const Edited edited = edit(c.bursts, c.previous);
    EXPECT_TRUE(edited.ended_by_enter) << c.what;
    EXPECT_EQ(edited.line, c.line) << c.what;
    EXPECT_EQ(edited.echo, c.echo) << c.what;
  }
}

// The input is 131 characters, 130 umlauts and an x. The first 126 fit and the other five ring the
// bell once each.
TEST(LineEditorTest, AFullLineTakesNoMoreCharactersUntilEnter) {
  std::string umlauts;
  for (int i = 0; i < 130; ++i) umlauts += "\xc3\xb6";
  const Edited edited = edit({umlauts + "x\r"});
  EXPECT_EQ(character_count(edited.line), kMaxTypedLine);
  // An umlaut is two bytes, so 126 characters are 252 bytes; a limit counted in bytes would fail
  // here.
  EXPECT_EQ(edited.line, umlauts.substr(0, 2 * kMaxTypedLine));
  // Each key beyond the 126 rings the bell.
  EXPECT_EQ(edited.echo, edited.line + "\a\a\a\a\a\r\n");
  // Ctrl-F stops at the full line as well.
  const Edited recalled = edit({std::string(120, 'a') + "\x06\r"}, std::string(200, 'b'));
  // Ctrl-F starts at position 120 of the previous line, where 80 characters remain, but only six
  // fit before the line reaches 126.
  EXPECT_EQ(recalled.line, std::string(120, 'a') + std::string(6, 'b'));
  // The whole recall is a single append, so the bell rings once and not for each of the 74
  // characters left out.
  EXPECT_EQ(recalled.echo, recalled.line + "\a\r\n");
}

// Without Enter the text typed so far stays in the line, and no CR LF is echoed.
TEST(LineEditorTest, TheEndOfTheInputEndsTheLineUnfinished) {
  const Edited edited = edit({"halb"});
  EXPECT_FALSE(edited.ended_by_enter);
  EXPECT_EQ(edited.line, "halb");
  EXPECT_EQ(edited.echo, "halb");
}

}  // namespace
}  // namespace datenbild
