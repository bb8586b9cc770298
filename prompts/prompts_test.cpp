// Tests of the console prompts on a redirected console.
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/console.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Spelled out again because the constants in prompts.cpp are private to it; a change of wording
// there must be repeated here and in the case tables below.
const std::string kQuitLine = "Programm wirklich beenden (j/n) ? ";
const std::string kWaitTranscript = "Weiter mit beliebiger Taste" + std::string(27, ' ');

TEST(CentreColumnTest, CentresTextsOfOneTo79Characters) {
  struct Case {
    std::string text;
    uint8_t column;
    // Checked besides the column because column 0 is ambiguous: 79 characters fit and give (80 -
    // 79) / 2 = 0, while an empty text or one of 80 characters gives 0 because it does not fit.
    bool fits;
  };
  const Case cases[] = {
      {"", 0, false},
      {std::string(80, 'x'), 0, false},
      {std::string(79, 'x'), 0, true},
      {std::string(78, 'x'), 1, true},
      {"Programm wirklich beenden (j/n) ? ", 23, true},
      {"Weiter mit beliebiger Taste", 26, true},
      {"Höhe", 38, true},                     // a UTF-8 letter is one character
      {std::string(78, 'x') + "ü", 0, true},  // 79 characters, 80 bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centre_column(c.text), c.column) << c.text;
    EXPECT_EQ(fits_centred(c.text), c.fits) << c.text;
  }
}

// On 132 columns the 27 characters of the wait prompt give (132 - 27) / 2 = 52. On 28 columns the
// division gives 0, which is raised to 1; from 27 down the text does not fit and column 1 is
// returned before any division.
TEST(CentreColumnTest, PromptsAreCentredOnTheRealWidthAndStartAtColumnOneWhenTooLong) {
  const struct {
    std::string text;
    int width;
    int column;
  } cases[] = {
      {"Programm wirklich beenden (j/n) ? ", 80, 23},
      {"Weiter mit beliebiger Taste", 80, 26},
      {"Weiter mit beliebiger Taste", 132, 52},
      {"Weiter mit beliebiger Taste", 40, 6},
      {"Weiter mit beliebiger Taste", 28, 1},
      {"Weiter mit beliebiger Taste", 27, 1},  // does not fit
      {"Weiter mit beliebiger Taste", 20, 1},
      {"Höhe", 10, 3},
      {"", 80, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(centred_column(c.text, c.width), c.column) << c.text << " on " << c.width;
  }
  // On 80 columns it agrees with centre_column wherever that gives a column.
  for (size_t n = 1; n < 79; ++n) {
    // The loop ends at 78 because the two functions part at 79: centre_column gives 0 there,
    // centred_column at least 1.
    const std::string text(n, 'x');
    EXPECT_EQ(centred_column(text, 80), centre_column(text)) << n;
  }
}

TEST(ConfirmQuitTest, OnlyAnAnswerBeginningWithJQuitsAndTheQuestionIsAskedOnce) {
  struct Case {
    std::string answer;
    bool quit;
  };
  // The answer " j" counts as no, since leading blanks are not skipped and the blank is the
  // character that decides.
  const Case cases[] = {{"j", true}, {"Ja", true}, {"n", false},
                        {"", false}, {"x", false}, {" j", false}};
  for (const Case& c : cases) {
    std::string output;
    datenbild_tests::MemoryConsole console(c.answer + "\nweiter\n", &output);
    // Starts as the opposite of the expected result, so a confirm_quit that left its argument
    // untouched would fail in every case.
    bool quit = !c.quit;
    confirm_quit(quit);
    EXPECT_EQ(quit, c.quit) << c.answer;
    // The next line is still unread: the question was not repeated.
    EXPECT_EQ(console_read_rest_of_line(), "weiter");
    console_flush();
    EXPECT_EQ(output, kQuitLine + c.answer + "\r\nweiter\r\n") << c.answer;
  }
}

TEST(AskYesNoTest, RepeatsThePromptUntilTheFirstCharacterIsJOrN) {
  struct Case {
    std::string input;
    bool answer;
    int prompts;
  };
  // The last case needs six prompts for its six lines: empty, " j", "x", "1", "ä" and "j". The two
  // bytes of "ä" cost one prompt, not two, because the rest of a line is dropped with its first
  // character.
  const Case cases[] = {
      {"ja\n", true, 1},
      {"Ja\n", true, 1},
      {"nein\n", false, 1},
      {"N\n", false, 1},
      {"\n j\nx\n1\nä\nj\n", true, 6},
  };
  for (const Case& c : cases) {
    std::string output;
    datenbild_tests::MemoryConsole console(c.input, &output);
    EXPECT_EQ(ask_yes_no("Frage ? "), c.answer) << c.input;
    console_flush();
    size_t prompts = 0;
    for (size_t at = output.find("Frage ? "); at != std::string::npos;
         at = output.find("Frage ? ", at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, static_cast<size_t>(c.prompts)) << c.input;
  }
}

TEST(AskChoiceTest, ReturnsTheFirstAcceptedCharacterUpperCased) {
  struct Case {
    std::string input;
    std::string accepted;
    char answer;
    std::string transcript;
  };
  // In the first case "3", the empty line and "x" are refused, then "2 oder 1" gives '2' and its
  // "1" is never looked at. The transcript keeps the letters as typed; only the returned character
  // is upper-cased.
  const Case cases[] = {
      {"3\n\nx\n2 oder 1\n", "12", '2', "? 3\r\n? \r\n? x\r\n? 2 oder 1\r\n"},
      {"a\n", "AEFGU", 'A', "? a\r\n"},
      {"d\nf\n", "AEFGU", 'F', "? d\r\n? f\r\n"},
  };
  for (const Case& c : cases) {
    std::string output;
    datenbild_tests::MemoryConsole console(c.input, &output);
    EXPECT_EQ(ask_choice("? ", c.accepted), c.answer) << c.input;
    console_flush();
    EXPECT_EQ(output, c.transcript);
  }
}

TEST(WaitForKeyTest, WritesThePromptAndItsBlanksAndTakesOneKey) {
  std::string output;
  datenbild_tests::MemoryConsole console("irgendwas\ndanach\n", &output);
  wait_for_key();
  console_flush();
  // A redirected key press is not echoed, and no line end is written.
  EXPECT_EQ(output, kWaitTranscript);
  // The single key took the whole line "irgendwas", not just its first letter.
  EXPECT_EQ(console_read_rest_of_line(), "danach");
}

TEST(CursorTest, HidingReportsTheVisibleShapeAndRestoringGivesItBack) {
  std::string output;
  datenbild_tests::MemoryConsole console("", &output);
  // Starts hidden, with bit 2000h set, so the check below passes only if hide_cursor has stored a
  // visible shape.
  uint16_t shape = kHiddenCursor;
  hide_cursor(shape);
  EXPECT_EQ(shape & 0x2000, 0);  // the cursor was visible
  restore_cursor(shape);
  EXPECT_TRUE(screen_cursor_visible());
}

// With no input, the wait itself must end the process with code 100. Code 0 would mean that
// wait_for_key had returned without a key and terminate_program was reached.
TEST(WaitForKeyDeathTest, WaitsForAKeyBeforeItReturns) {
  EXPECT_EXIT(
      {
        std::string output;
        datenbild_tests::MemoryConsole console("", &output);
        wait_for_key();
        terminate_program(0);
      },
      ::testing::ExitedWithCode(100), "");
}

}  // namespace
}  // namespace datenbild
