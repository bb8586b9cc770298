// Tests of the redirected console: typed lines, character reading, keys.
#include "platform/terminal/console.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/seams.h"

namespace datenbild {
namespace {

TEST(ConsoleTest, RedirectedLinesAreEchoedWithCrLfAndCutTo126Characters) {
  std::string output;
  std::string long_line(130, 'x');
  // The third line has 131 characters, one ä and 130 x, so the cut keeps the ä and 125 x: 126
  // characters in 127 bytes.
  datenbild_tests::MemoryConsole console("erste\r\n\nä" + long_line + "\n", &output);
  EXPECT_EQ(keyboard_read_line(), "erste");
  EXPECT_EQ(keyboard_read_line(), "");
  // A UTF-8 letter counts as one character of the 126.
  EXPECT_EQ(keyboard_read_line(), "ä" + std::string(125, 'x'));
  console_flush();
  EXPECT_EQ(output, "erste\r\n\r\nä" + std::string(125, 'x') + "\r\n");
}

TEST(ConsoleTest, BytesThatAreNoUtf8LettersCountOneEachTowardsThe126) {
  std::string output;
  std::string pc_letters;
  // The bytes run from 0x80 to 0xBF over and over, all of them continuation bytes with no lead
  // byte before them, so no letter can form and the cut leaves exactly 126 bytes.
  for (int i = 0; i < 400; ++i) pc_letters += static_cast<char>(0x80 + i % 64);
  datenbild_tests::MemoryConsole console(pc_letters + "\r\n", &output);
  EXPECT_EQ(keyboard_read_line(), pc_letters.substr(0, 126));
}

TEST(ConsoleTest, LastLineWithoutLineEndIsStillALine) {
  std::string output;
  // The input ends without an LF, yet bytes came before the end, so they still make a line; the
  // end is reported only to a read that finds nothing at all.
  datenbild_tests::MemoryConsole console("ende", &output);
  EXPECT_EQ(keyboard_read_line(), "ende");
}

TEST(ConsoleTest, PeekShowsTheLineEndAsCrAndReadsTheNextLineOnlyWhenAsked) {
  std::string output;
  datenbild_tests::MemoryConsole console("ab\ncd\n", &output);
  EXPECT_EQ(console_peek(), 'a');
  console_advance();
  EXPECT_EQ(console_peek(), 'b');
  console_advance();
  EXPECT_EQ(console_peek(), '\r');
  console_flush();
  EXPECT_EQ(output, "ab\r\n");  // the second line is not read yet
  console_advance();
  EXPECT_EQ(console_peek(), 'c');
  console_skip_line();
  console_flush();
  EXPECT_EQ(output, "ab\r\ncd\r\n");
}

TEST(ConsoleTest, RestOfLineTakesWhatReadingLeft) {
  std::string output;
  datenbild_tests::MemoryConsole console("12 Rest der Zeile\nneu\n", &output);
  // Nothing was peeked before, so the first advance has to bring in the line itself; the two take
  // the 1 and the 2, and the blank behind them stays in the rest.
  console_advance();
  console_advance();
  EXPECT_EQ(console_read_rest_of_line(), " Rest der Zeile");
  EXPECT_EQ(console_read_rest_of_line(), "neu");
}

TEST(ConsoleTest, OneRedirectedLineIsOneKeyAndIsNotEchoed) {
  std::string output;
  datenbild_tests::MemoryConsole console("beliebig\nweiter\n", &output);
  // The wait uses up all of beliebig with its line end, not just the b, so the next read starts at
  // weiter.
  keyboard_wait_key();
  EXPECT_EQ(keyboard_read_line(), "weiter");
  console_flush();
  EXPECT_EQ(output, "weiter\r\n");
}

TEST(ConsoleTest, EachLineIsKeyedByItsContextAndQuestion) {
  std::string output;
  datenbild_tests::MemoryConsole console("0\nx\n", &output);
  console_write_line("Vorspann");
  console_write("X-Achse : Minimum = ");
  keyboard_read_line();
  EXPECT_EQ(console_question_key(), std::string("\x1f") + "X-Achse : Minimum = ");
  // Control sequences and the text of earlier lines are not part of it.
  console_set_question_context("links 2");
  // The sequences come in several shapes, with and without numbers, and ESC ( B has no [ at all;
  // each must drop out of the key whole.
  console_write("\r\n\x1b[2J\x1b[H\x1b[12;23H\x1b(B\x1b[mPlotsymbol : ");
  keyboard_read_line();
  EXPECT_EQ(console_question_key(), std::string("links 2\x1f") + "Plotsymbol : ");
}

TEST(ConsoleTest, ControlSequencesAreNotWrittenToARedirectedConsole) {
  std::string output;
  datenbild_tests::MemoryConsole console("", &output);
  screen_clear();
  screen_goto(23, 12);
  screen_set_bright(true);
  screen_set_cursor_visible(false);
  console_write("text");
  console_flush();
  EXPECT_EQ(output, "text");
  EXPECT_EQ(screen_bottom_row(), 25);
  EXPECT_EQ(screen_middle_row(), 12);
}

TEST(ConsoleDeathTest, ExhaustedInputEndsWithError100AfterFlushing) {
  // The statement runs in a child process, because the console ends the whole process: the first
  // read takes eins, the second finds the input at its end.
  EXPECT_EXIT(
      {
        std::string output;
        datenbild_tests::MemoryConsole console("eins\n", &output);
        keyboard_read_line();
        keyboard_read_line();
      },
      ::testing::ExitedWithCode(100), "");
  EXPECT_EXIT(
      {
        std::string output;
        datenbild_tests::MemoryConsole console("", &output);
        keyboard_wait_key();
      },
      ::testing::ExitedWithCode(100), "");
}

}  // namespace
}  // namespace datenbild
