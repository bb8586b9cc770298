// driver/dialogue_test.cpp: the figure dialogue against a redirected console.
#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/characters.h"
#include "platform/terminal/console.h"
#include "test_support/seams.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::ends_with;
using datenbild_tests::split_lines;
using Lines = std::vector<std::string>;

// Every element becomes one typed line with its own line end, so an empty string is an empty
// answer and not nothing: {"0", ""} gives "0\n\n". The blocks must stand in the order in which the
// dialogue asks, because an answer carries no mark of its question; one too many or too few shifts
// all that follow.
std::string join(std::initializer_list<Lines> parts) {
  std::string text;
  for (const Lines& part : parts) {
    for (const std::string& line : part) text += line + "\n";
  }
  return text;
}

// Runs the dialogue on `input` and gives back the console transcript; a
// redirected console echoes every line it reads, with its line end.
std::string run_dialogue(const std::string& input, FigureSettings& settings) {
  // `output` is declared before the console that gets a pointer to it, so it is destroyed after
  // the console.
  std::string output;
  datenbild_tests::MemoryConsole console(input, &output);
  run_figure_dialogue(settings);
  // Flushed before the return, so that the transcript is complete when it is handed back and does
  // not depend on when the console is destroyed.
  console_flush();
  return output;
}

// Answers of one linear axis block: minimum, maximum, log, step, sub-step,
// decimals, grid.
const Lines kLinearAxis = {"0", "10", "n", "2", "0.5", "1", "n"};
// A logarithmic block has four answers instead of seven: minimum, maximum, log and grid. Step,
// sub-step and decimals are not asked, and answers for them here would be taken by the next
// questions.
const Lines kLogAxis = {"1", "1000", "j", "n"};
// The single answer to the question for a second scale. With "n" the right axis takes no lines,
// and the next line read is the label of the bottom edge.
const Lines kNoSecondScale = {"n"};
// Labels, width, height, caption, heading, LaTeX label, language, save name
// and comment.
const Lines kRest = {"$t$ in s",  "oben",       "rechts", "$U$ in V", "120",       "80",
                     "Kennlinie", "Widerstand", "fig:kl", "g",        "werte.sav", "Messung 1"};

// Only a prompt takes a line of input, and its echo ends the line on the screen. The other two
// kinds are pure output and must add nothing to the input.
enum class Kind { prompt, line, blank };

struct Step {
  // Serves only to name the step in a failure message. It is no index: the language question has
  // its title and its prompt both under 39, so the table has one entry more than it has numbers.
  int number;
  Kind kind;
  std::string_view text;
  // Differs from the byte count as soon as an umlaut occurs: "Höhe   des Bildes in mm = " has 26
  // characters but 27 bytes in UTF-8.
  size_t length;            // in characters, as the screen shows them
  // Empty for titles and blank lines, so cutting the answer off the end of such a line removes
  // nothing.
  std::string_view answer;  // for prompts: the typed line
};

// Every step of a dialogue with three linear axes and a second scale.
constexpr Step kAllSteps[] = {
    {1, Kind::prompt, "X-Achse : Minimum = ", 20, "0"},
    {2, Kind::prompt, "X-Achse : Maximum = ", 20, "10"},
    {3, Kind::prompt, "x-Achse logarithmisch (j/n) ? ", 30, "n"},
    {4, Kind::prompt, "X-Achse : Schrittweite = ", 25, "2"},
    {5, Kind::prompt, "X-Achse : Schrittweite Sub-Unterteilungen = ", 44, "0.5"},
    {6, Kind::prompt, "X-Achse : Dezimalstellen der Beschriftung = ", 44, "1"},
    {7, Kind::prompt, "x-Achse Markierungen durchziehen (Gitter) (j/n) ? ", 50, "j"},
    {8, Kind::blank, "", 0, ""},
    {9, Kind::line, "Eingabe der Daten für die (linke) Y-Achse ...", 45, ""},
    {10, Kind::prompt, "y-Achse : Minimum = ", 20, "-5"},
    {11, Kind::prompt, "y-Achse : Maximum = ", 20, "100"},
    {12, Kind::prompt, "(linke) y-Achse logarithmisch (j/n) ? ", 38, "N"},
    {13, Kind::prompt, "y-Achse : Schrittweite = ", 25, "20"},
    {14, Kind::prompt, "y-Achse : Schrittweite Sub-Unterteilungen = ", 44, "5"},
    {15, Kind::prompt, "y-Achse : Dezimalstellen der Beschriftung = ", 44, "2"},
    {16, Kind::prompt, "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? ", 58, "n"},
    {17, Kind::blank, "", 0, ""},
    {18, Kind::prompt, "zweite unabhängige Skala auf rechter y-Achse (j/n) ? ", 53, "j"},
    {19, Kind::blank, "", 0, ""},
    {20, Kind::prompt, "rechte y-Achse : Minimum = ", 27, "0.25"},
    {21, Kind::prompt, "rechte y-Achse : Maximum = ", 27, "0.75"},
    {22, Kind::prompt, "rechte y-Achse logarithmisch (j/n) ? ", 37, "n"},
    {23, Kind::prompt, "rechte y-Achse : Schrittweite = ", 32, "0.125"},
    {24, Kind::prompt, "rechte y-Achse : Schrittweite Sub-Unterteilungen = ", 51, "0.0625"},
    {25, Kind::prompt, "rechte y-Achse : Dezimalstellen der Beschriftung = ", 51, "3"},
    {26, Kind::prompt, "rechte y-Achse Markierungen durchziehen (Gitter) (j/n) ? ", 57, "j"},
    {27, Kind::blank, "", 0, ""},
    {28, Kind::prompt, "Beschriftung Unterkante : ", 26, "$t$ in s"},
    {29, Kind::prompt, "Beschriftung Oberkante  : ", 26, " oben "},
    {30, Kind::prompt, "Beschriftung rechts     : ", 26, "$I$ in A"},
    {31, Kind::prompt, "Beschriftung links      : ", 26, "$U$ in V"},
    {32, Kind::blank, "", 0, ""},
    {33, Kind::prompt, "Breite des Bildes in mm = ", 26, "120"},
    {34, Kind::prompt, "Höhe   des Bildes in mm = ", 26, "80"},
    {35, Kind::blank, "", 0, ""},
    {36, Kind::prompt, "Unterschrift des Bildes (\\caption) : ", 37, "Kennlinie"},
    {37, Kind::prompt, "Überschrift  des Bildes            : ", 37, "Widerstand"},
    {38, Kind::prompt, "LaTeX-Label des Bildes : ", 25, "fig:kl"},
    {39, Kind::line, "Sprache des Textes:", 19, ""},
    {39, Kind::prompt, " a=austrian, e=english, f=french, g=german, u=USenglish ? ", 58, "e"},
    {40, Kind::blank, "", 0, ""},
    {41, Kind::line, "und nun die Zwischenspeicherung ...", 35, ""},
    {42, Kind::prompt, "Dateiname für \\savelinesandcurves bzw. \\replot = ", 49, "werte.sav"},
    {43, Kind::prompt, "Kommentar im Save-File = ", 25, "Messung 1"},
};

// Input and expected transcript are both built from kAllSteps, so the table alone fixes order,
// wording and blank lines. A new question needs its entry there at the right place, and the checks
// of the settings below need its value.
TEST(DialogueTest, WritesEveryStepInOrderWithItsExactLength) {
  std::string input;
  std::string expected;
  for (const Step& step : kAllSteps) {
    switch (step.kind) {
      case Kind::prompt:
        // The typed line ends with a bare line feed, while the console echoes it with carriage
        // return and line feed; hence the different ends in `input` and `expected`.
        input += std::string(step.answer) + "\n";
        expected += std::string(step.text) + std::string(step.answer) + "\r\n";
        break;
      case Kind::line:
        expected += std::string(step.text) + "\r\n";
        break;
      case Kind::blank:
        expected += "\r\n";
        break;
    }
  }
  FigureSettings settings;
  const std::string transcript = run_dialogue(input, settings);
  EXPECT_EQ(transcript, expected);
  // Each step is one line of what the program wrote: its text, then for a
  // prompt the echoed answer. The length is that of the program's text.
  const std::vector<std::string> lines = split_lines(transcript);
  // Must stop the test on a mismatch, since the loop uses the index of a transcript line for
  // kAllSteps too and would read past the table if there were more lines than steps.
  ASSERT_EQ(lines.size(), std::size(kAllSteps));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Step& step = kAllSteps[i];
    SCOPED_TRACE(step.number);
    // Also a precondition of the substr below: were the line shorter than the answer, the unsigned
    // subtraction would wrap around.
    ASSERT_TRUE(ends_with(lines[i], step.answer)) << lines[i];
    const std::string_view text =
        std::string_view(lines[i]).substr(0, lines[i].size() - step.answer.size());
    // For the first step the line is "X-Achse : Minimum = 0"; without the answer "0" 20 characters
    // remain.
    EXPECT_EQ(character_count(text), step.length);
  }

  EXPECT_EQ(settings.x.minimum, 0);
  EXPECT_EQ(settings.x.maximum, 10);
  EXPECT_FALSE(settings.x.logarithmic);
  EXPECT_EQ(settings.x.step, 2);
  // Exact comparison is possible because the fractions typed in this test (0.5, 0.25, 0.75, 0.125,
  // 0.0625) are sums of powers of two and are held without rounding.
  EXPECT_EQ(settings.x.sub_step, 0.5);
  EXPECT_EQ(settings.x.decimals, 1);
  EXPECT_TRUE(settings.x.grid);
  EXPECT_EQ(settings.left_y.minimum, -5);
  EXPECT_EQ(settings.left_y.maximum, 100);
  // Typed as a capital "N", which counts as no.
  EXPECT_FALSE(settings.left_y.logarithmic);
  EXPECT_EQ(settings.left_y.step, 20);
  EXPECT_EQ(settings.left_y.sub_step, 5);
  EXPECT_EQ(settings.left_y.decimals, 2);
  EXPECT_FALSE(settings.left_y.grid);
  EXPECT_TRUE(settings.second_scale);
  EXPECT_EQ(settings.right_y.minimum, 0.25);
  EXPECT_EQ(settings.right_y.maximum, 0.75);
  EXPECT_FALSE(settings.right_y.logarithmic);
  EXPECT_EQ(settings.right_y.step, 0.125);
  EXPECT_EQ(settings.right_y.sub_step, 0.0625);
  EXPECT_EQ(settings.right_y.decimals, 3);
  EXPECT_TRUE(settings.right_y.grid);
  EXPECT_EQ(settings.label_bottom, "$t$ in s");
  // Text answers keep the blanks at both ends; nothing is trimmed on the way into the settings.
  EXPECT_EQ(settings.label_top, " oben ");
  EXPECT_EQ(settings.label_right, "$I$ in A");
  EXPECT_EQ(settings.label_left, "$U$ in V");
  EXPECT_EQ(settings.width_mm, 120);
  EXPECT_EQ(settings.height_mm, 80);
  EXPECT_EQ(settings.caption, "Kennlinie");
  EXPECT_EQ(settings.heading, "Widerstand");
  EXPECT_EQ(settings.latex_label, "fig:kl");
  // The typed letter was a small "e"; the setting holds the capital.
  EXPECT_EQ(settings.language, 'E');
  EXPECT_EQ(settings.save_file_name, "werte.sav");
  EXPECT_EQ(settings.save_comment, "Messung 1");
}

// Four refused answers stand before the "j" that is taken, and the "n" behind it goes straight to
// the grid question.
TEST(DialogueTest, YesNoPromptRepeatsUntilJOrN) {
  // An empty line, a blank before j, a letter and a digit are all refused;
  // the logarithmic x axis then skips step, sub-step and decimals.
  FigureSettings settings;
  const std::string output = run_dialogue(
      join({{"1", "100", "", " j", "x", "1", "j", "n"}, kLinearAxis, kNoSecondScale, kRest}),
      settings);
  const std::string prompt = "x-Achse logarithmisch (j/n) ? ";
  // The echo of the refused lines shows that the prompt is written anew for each try: the empty
  // line leaves the bare prompt, and " j" keeps its blank.
  EXPECT_NE(output.find("X-Achse : Maximum = 100\r\n" + prompt + "\r\n" + prompt + " j\r\n" +
                        prompt + "x\r\n" + prompt + "1\r\n" + prompt + "j\r\n" +
                        "x-Achse Markierungen durchziehen (Gitter) (j/n) ? n\r\n"),
            std::string::npos)
      << output;
  // The search is for the capital X. The linear left axis of this run does write its own "y-Achse
  // : Schrittweite", which must not count here.
  EXPECT_EQ(output.find("X-Achse : Schrittweite"), std::string::npos);
  EXPECT_TRUE(settings.x.logarithmic);
  EXPECT_FALSE(settings.x.grid);
}

// The answer goes to the grid question, the last one of the x block, so a refusal would show as a
// second grid prompt before the title of the y block.
TEST(DialogueTest, YesNoAcceptsWordsInEitherCase) {
  struct Case {
    const char* answer;
    bool grid;
  };
  const Case cases[] = {{"ja", true}, {"Ja", true}, {"nein", false}, {"N", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FigureSettings settings;
    const std::string output = run_dialogue(
        join({{"0", "10", "n", "2", "0.5", "1", c.answer}, kLinearAxis, kNoSecondScale, kRest}),
        settings);
    EXPECT_EQ(settings.x.grid, c.grid);
    // Accepted at once: the grid prompt stands once, followed by the y block.
    EXPECT_NE(output.find(std::string("(Gitter) (j/n) ? ") + c.answer + "\r\n\r\nEingabe"),
              std::string::npos);
  }
}

TEST(DialogueTest, LogarithmicLeftAxisSkipsItsSteps) {
  FigureSettings settings;
  const std::string output =
      run_dialogue(join({kLinearAxis, kLogAxis, kNoSecondScale, kRest}), settings);
  EXPECT_NE(output.find("(linke) y-Achse logarithmisch (j/n) ? j\r\n"
                        "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? n\r\n"),
            std::string::npos)
      << output;
  // This text is also part of the right axis's step prompts, so the check holds only as long as
  // the run has no second scale.
  EXPECT_EQ(output.find("y-Achse : Schrittweite"), std::string::npos);
  EXPECT_TRUE(settings.left_y.logarithmic);
  EXPECT_EQ(settings.left_y.minimum, 1);
  EXPECT_EQ(settings.left_y.maximum, 1000);
}

// The blank line before the right axis block and the one after it belong to that block. After "n"
// the labels therefore follow on the very next line.
TEST(DialogueTest, WithoutSecondScaleLabelsFollowDirectly) {
  FigureSettings settings;
  const std::string output =
      run_dialogue(join({kLinearAxis, kLinearAxis, kNoSecondScale, kRest}), settings);
  EXPECT_NE(output.find("(Gitter) (j/n) ? n\r\n\r\n"
                        "zweite unabhängige Skala auf rechter y-Achse (j/n) ? n\r\n"
                        "Beschriftung Unterkante : "),
            std::string::npos)
      << output;
  // The question for the second scale says "rechter y-Achse", with an r before the blank, and so
  // does not match this search.
  EXPECT_EQ(output.find("rechte y-Achse"), std::string::npos);
  EXPECT_FALSE(settings.second_scale);
}

// The five answers in the middle are the yes to the second scale, then minimum, maximum, log and
// grid of the right axis.
TEST(DialogueTest, LogarithmicRightAxisSkipsItsSteps) {
  FigureSettings settings;
  const std::string output = run_dialogue(
      join({kLinearAxis, kLinearAxis, {"j", "0.01", "100", "j", "j"}, kRest}), settings);
  EXPECT_NE(output.find("(j/n) ? j\r\n\r\nrechte y-Achse : Minimum = 0.01\r\n"
                        "rechte y-Achse : Maximum = 100\r\n"
                        "rechte y-Achse logarithmisch (j/n) ? j\r\n"
                        "rechte y-Achse Markierungen durchziehen (Gitter) (j/n) ? j\r\n"
                        "\r\nBeschriftung Unterkante : "),
            std::string::npos)
      << output;
  EXPECT_TRUE(settings.second_scale);
  EXPECT_TRUE(settings.right_y.logarithmic);
  EXPECT_TRUE(settings.right_y.grid);
  // Only the maximum is compared: 100 is held exactly, whereas 0.01 has no finite binary form and
  // its comparison would depend on how Real rounds it.
  EXPECT_EQ(settings.right_y.maximum, 100);
}

// A refused language repeats two lines, title and prompt, where a j/n question repeats only its
// prompt. `block` holds both lines, so each try appears in the transcript as one block followed by
// its echo.
TEST(DialogueTest, LanguageRepeatsTitleAndPromptUntilKnownLetter) {
  const std::string block =
      "Sprache des Textes:\r\n"
      " a=austrian, e=english, f=french, g=german, u=USenglish ? ";
  struct Case {
    Lines answers;
    char language;
    std::string transcript;
  };
  // The first letter decides, in either case: "französisch" gives 'F' although the prompt offers
  // "french". "d", "x" and the empty line are refused. The second line end after the last answer
  // is the blank line that follows the language question.
  const Case cases[] = {
      {{"g"}, 'G', block + "g\r\n\r\n"},
      {{"U"}, 'U', block + "U\r\n\r\n"},
      {{"d", "", "französisch"},
       'F',
       block + "d\r\n" + block + "\r\n" + block + "französisch\r\n\r\n"},
      {{"x", "austrian"}, 'A', block + "x\r\n" + block + "austrian\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transcript);
    FigureSettings settings;
    // The nine answers before the language are four labels, width, height, caption, heading and
    // LaTeX label. The last two are the save-file name, which may not be empty, and the comment,
    // which may.
    const std::string output = run_dialogue(join({kLinearAxis,
                                                  kLinearAxis,
                                                  kNoSecondScale,
                                                  {"", "", "", "", "120", "80", "", "", ""},
                                                  c.answers,
                                                  {"s.sav", ""}}),
                                            settings);
    EXPECT_EQ(settings.language, c.language);
    // Anchored at both ends, by the LaTeX label before and the save title after, so one try too
    // many or too few breaks the match.
    EXPECT_NE(output.find("LaTeX-Label des Bildes : \r\n" + c.transcript +
                          "und nun die Zwischenspeicherung ...\r\n"),
              std::string::npos)
        << output;
  }
}

// Two empty lines are refused, then three blanks are taken as the name. Were blanks refused too,
// "x" would become the name and no line would be left for the comment.
TEST(DialogueTest, SaveFileNameRepeatsOnlyWhileEmpty) {
  FigureSettings settings;
  const std::string output =
      run_dialogue(join({kLinearAxis,
                         kLinearAxis,
                         kNoSecondScale,
                         {"", "", "", "", "120", "80", "", "", "", "g", "", "", "   ", "x"}}),
                   settings);
  const std::string prompt = "Dateiname für \\savelinesandcurves bzw. \\replot = ";
  EXPECT_NE(output.find("und nun die Zwischenspeicherung ...\r\n" + prompt + "\r\n" + prompt +
                        "\r\n" + prompt + "   \r\nKommentar im Save-File = x\r\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(settings.save_file_name, "   ");
  EXPECT_EQ(settings.save_comment, "x");
}

TEST(DialogueTest, EmptyTextAnswersAreAccepted) {
  FigureSettings settings;
  // Filled beforehand so that the test can tell an empty answer that was stored from a field that
  // was never written; the latter would still hold "old".
  settings.label_top = "old";
  settings.save_comment = "old";
  run_dialogue(join({kLinearAxis,
                     kLinearAxis,
                     kNoSecondScale,
                     {"", "", "", "", "120", "80", "", "", "", "g", "s", ""}}),
               settings);
  // The text fields that accept an empty line. The save-file name is not among them, as an empty
  // one is asked again; it gets "s" and is checked on its own.
  const std::string* texts[] = {
      &settings.label_bottom, &settings.label_top, &settings.label_right, &settings.label_left,
      &settings.caption,      &settings.heading,   &settings.latex_label, &settings.save_comment};
  for (const std::string* text : texts) EXPECT_EQ(*text, "");
  EXPECT_EQ(settings.save_file_name, "s");
}

// Unlike the j/n question, a number question does not write its prompt again after an empty line:
// the reader itself passes over line ends and blanks until a number begins.
TEST(DialogueTest, RealPromptPassesOverEmptyLinesWithoutRepeating) {
  FigureSettings settings;
  const std::string output = run_dialogue(
      join(
          {{"", "", "  7", "10"}, {"n", "2", "0.5", "1", "n"}, kLinearAxis, kNoSecondScale, kRest}),
      settings);
  // rfind with position 0 can match only at the very start, so this compares the beginning of the
  // transcript.
  EXPECT_EQ(output.rfind("X-Achse : Minimum = \r\n\r\n  7\r\nX-Achse : Maximum = 10\r\n", 0), 0u)
      << output;
  EXPECT_EQ(settings.x.minimum, 7);
  EXPECT_EQ(settings.x.maximum, 10);
}

// The reader stops behind the number and the dialogue then discards the rest of the line. Without
// that, " mm" would be read as the height, and " x" would become the caption.
TEST(DialogueTest, RestOfARealAnswerIsDiscarded) {
  FigureSettings settings;
  const std::string output =
      run_dialogue(join({kLinearAxis,
                         kLinearAxis,
                         kNoSecondScale,
                         {"", "", "", "", "2.5 mm", "80 x", "Bild", "", "", "g", "s", ""}}),
                   settings);
  EXPECT_EQ(settings.width_mm, 2.5);
  EXPECT_EQ(settings.height_mm, 80);
  EXPECT_EQ(settings.caption, "Bild");
  EXPECT_NE(output.find("Breite des Bildes in mm = 2.5 mm\r\n"
                        "Höhe   des Bildes in mm = 80 x\r\n\r\n"
                        "Unterschrift des Bildes (\\caption) : Bild\r\n"),
            std::string::npos)
      << output;
}

TEST(DialogueTest, DecimalsKeepTheLowEightBits) {
  struct Case {
    const char* answer;
    uint8_t decimals;
  };
  // 300 is 256 + 44, so 44 stays; -1 has all bits set, which gives 255. "$10" is read as
  // hexadecimal, 16. A plus sign is allowed, and the word behind the number is discarded.
  const Case cases[] = {{"3", 3}, {"300", 44}, {"-1", 255}, {"$10", 16}, {"+2 Stellen", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FigureSettings settings;
    run_dialogue(
        join({{"0", "10", "n", "2", "0.5", c.answer, "n"}, kLinearAxis, kNoSecondScale, kRest}),
        settings);
    EXPECT_EQ(settings.x.decimals, c.decimals);
    // The grid answer and the maximum of the next axis show that each of these answers used up
    // exactly one line and the later ones still meet their questions.
    EXPECT_FALSE(settings.x.grid);
    EXPECT_EQ(settings.left_y.maximum, 10);
  }
}

// A number the reader refuses ends the run inside the dialogue.
void run_dialogue_and_stay(const std::string& input) {
  FigureSettings settings;
  std::string output;
  datenbild_tests::MemoryConsole console(input, &output);
  // Must not return in these cases: the program is expected to exit while a number is being read,
  // and a return makes EXPECT_EXIT fail.
  run_figure_dialogue(settings);
}

TEST(DialogueDeathTest, RejectedNumbersEndTheProgram) {
  struct Case {
    const char* name;
    std::string input;
    int status;
  };
  // Each input ends with the refused number, since no later question is reached. Text that is no
  // number, a decimal comma included, gives 106; "1e39" is well formed but too large and gives
  // 205. The cases cover the real reader in several places and the whole-number reader at the
  // decimals.
  const Case cases[] = {
      {"decimal comma at the first prompt", join({{"1,5"}}), 106},
      {"decimal comma at the width",
       join({kLinearAxis, kLinearAxis, kNoSecondScale, {"", "", "", "", "1,5"}}), 106},
      {"letters at the right maximum", join({kLinearAxis, kLinearAxis, {"j", "0", "abc"}}), 106},
      {"letters at the decimals", join({{"0", "10", "n", "2", "0.5", "eins"}}), 106},
      {"beyond the 6-byte form", join({{"0", "1e39"}}), 205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The statement runs in a child process, so the exit ends only that child and the loop goes on
    // with the next case.
    EXPECT_EXIT(run_dialogue_and_stay(c.input), ::testing::ExitedWithCode(c.status), "");
  }
}

}  // namespace
}  // namespace datenbild
