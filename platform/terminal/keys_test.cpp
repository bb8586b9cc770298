// Tests of the key decoding: which keys a terminal's bytes are.
#include "platform/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/scripted_bytes.h"

namespace datenbild {
namespace {

using datenbild_tests::scripted_source;
using datenbild_tests::ScriptedBytes;

// Turns a key into plain text so that lists of keys can be compared with == and a failure prints
// readable values: two_part("\x1b[A") becomes "two_part 27 91 65". The bytes are read as unsigned
// char, so 0xC3 prints as 195 and not as a negative number.
std::string describe(const Key& key) {
  const char* kinds[] = {"character", "control", "two_part", "end"};
  // The kind's numeric value is the index, so the names must stand in the order of KeyKind's
  // values, and a new kind needs a name here.
  std::string text = kinds[static_cast<int>(key.kind)];
  for (unsigned char byte : key.bytes) text += " " + std::to_string(byte);
  return text;
}

// Every key in the bursts, up to the end of the input.
std::vector<std::string> keys_of(std::vector<std::string> bursts) {
  ScriptedBytes script{std::move(bursts)};
  ByteSource source = scripted_source(script);
  std::vector<std::string> keys;
  for (;;) {
    const Key key = read_key(source);
    // The end key stops the loop and is not stored, so the expected lists below leave it out.
    if (key.kind == KeyKind::end) break;
    keys.push_back(describe(key));
  }
  return keys;
}

Key character(std::string bytes) { return {KeyKind::character, std::move(bytes)}; }
Key control(std::string bytes) { return {KeyKind::control, std::move(bytes)}; }
Key two_part(std::string bytes) { return {KeyKind::two_part, std::move(bytes)}; }

// Where one burst stops and the next begins counts as a pause in the input. That decides what an
// ESC means: {"\x1bx"} is one two-part key, while {"\x1b", "x"} is the Esc key followed by a
// letter.
struct KeyCase {
  const char* what;
  std::vector<std::string> bursts;
  std::vector<Key> keys;
};

TEST(KeysTest, BytesAreReadAsTheKeysThatSentThem) {
  const KeyCase cases[] = {
      {"letters and a UTF-8 letter",
       {"a\xc3\xa4z"},
       {character("a"), character("\xc3\xa4"), character("z")}},
      {"a three-byte letter", {"\xe2\x82\xac"}, {character("\xe2\x82\xac")}},
      {"a stray continuation byte is a character of its own",
       {"\xa4x"},
       {character("\xa4"), character("x")}},
      {"control keys and DEL",
       {"\r\x03\x1c\x7f"},
       {control("\r"), control("\x03"), control("\x1c"), control("\x7f")}},
      {"Esc alone: nothing behind it at once", {"\x1b", "x"}, {control("\x1b"), character("x")}},
      {"two Esc keys", {"\x1b", "\x1b"}, {control("\x1b"), control("\x1b")}},
      {"a cursor key", {"\x1b[Ab"}, {two_part("\x1b[A"), character("b")}},
      {"a cursor key with parameters", {"\x1b[1;5C"}, {two_part("\x1b[1;5C")}},
      {"a function key with a tilde", {"\x1b[15~"}, {two_part("\x1b[15~")}},
      {"SS3 keys", {"\x1bOP\x1bO1;2Q"}, {two_part("\x1bOP"), two_part("\x1bO1;2Q")}},
      {"Alt+letter", {"\x1bx"}, {two_part("\x1bx")}},
      {"Alt+UTF-8 letter", {"\x1b\xc3\xb6"}, {two_part("\x1b\xc3\xb6")}},
      {"Alt+Enter", {"\x1b\r"}, {two_part("\x1b\r")}},
      {"Alt+cursor key", {"\x1b\x1b[A"}, {two_part("\x1b\x1b[A")}},
      {"a sequence cut by a pause ends there",
       {"\x1b[1;", "5C"},
       {two_part("\x1b[1;"), character("5"), character("C")}},
  };
  // The expected keys go through describe() too, so both sides are texts of the same form.
  // EXPECT_EQ lets the loop go on after a mismatch, and `what` tells which case failed.
  for (const KeyCase& c : cases) {
    std::vector<std::string> expected;
    for (const Key& key : c.keys) expected.push_back(describe(key));
    EXPECT_EQ(keys_of(c.bursts), expected) << c.what;
  }
}

// Calls read_key directly, because keys_of drops the end key that is checked here.
TEST(KeysTest, TheEndOfTheInputIsAKeyOfItsOwn) {
  ScriptedBytes script{{"a"}};
  ByteSource source = scripted_source(script);
  EXPECT_EQ(read_key(source).kind, KeyKind::character);
  const Key end = read_key(source);
  EXPECT_EQ(end.kind, KeyKind::end);
  EXPECT_EQ(end.bytes, "");
  // An ESC at the very end is the Esc key.
  ScriptedBytes last_escape{{"\x1b"}};
  ByteSource escape_source = scripted_source(last_escape);
  EXPECT_EQ(describe(read_key(escape_source)), describe(control("\x1b")));
}

}  // namespace
}  // namespace datenbild
