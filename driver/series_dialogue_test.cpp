// driver/series_dialogue_test.cpp: the questions for a data file against a
// redirected console, which echoes every line it reads.
#include "driver/series_dialogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/terminal/console.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// The prompt is spelled out here instead of being taken from data_file_question(), so a change to
// its text in the question table makes these tests fail.
const std::string kNamePrompt = "Daten -Datei (TechPlot-Format!!) : ";
// The hint stands once, before the asking loop, so a name that is asked again adds only
// kNamePrompt to the expected text.
const std::string kDialogueStart = "Ende durch leere Eingabe !!\r\n" + kNamePrompt;

// Each test works in a directory of its own, so data files have short names.
class SeriesDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run at the same time out of each
    // other's directories.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("datenbild_series_dialogue_") + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // Saved before the change below, because the working directory belongs to the whole process
    // and TearDown must put it back.
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::ofstream("da.dat", std::ios::binary) << "BEGIN\r\n1 2\r\n";
  }
  void TearDown() override {
    // Go back first: otherwise the process would stand in the directory that the next line
    // deletes.
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(dir_);
  }

  // Asks the name and, when one came, the options, with `input` typed.
  std::string ask(const std::string& input, SeriesOptions& options) {
    // A test may call this once per case, and each comparison is meant for the console text of one
    // call.
    console_text_.clear();
    datenbild_tests::MemoryConsole console(input, &console_text_);
    const std::string name = ask_data_file_name().name;
    // With an empty name the caller's options stay as they were; otherwise they are replaced as a
    // whole.
    if (!name.empty()) options = ask_series_options();
    // Flushed while the console still exists, so that the text is complete when the caller
    // compares it.
    console_flush();
    return name;
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_dir_;
  std::string console_text_;
};

TEST_F(SeriesDialogueTest, EveryQuestionInItsOrderWithItsAnswer) {
  SeriesOptions options;
  // The symbol text comes last although the first answer already decides whether it is asked. The
  // upper-case J counts as yes, and the 1 is stored as quadratic = true.
  EXPECT_EQ(ask("da.dat\nJ\nJ\n1\nJ\n$\\circ$\n", options), "da.dat");
  EXPECT_EQ(console_text_, kDialogueStart + "da.dat\r\n" +
                               "mit Plotsymbol      (j/n) ? J\r\n"
                               "durchgezogene Linie (j/n) ? J\r\n"
                               "Quadratische Interpolation (1) oder Polygonzug (2) ? 1\r\n"
                               "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? J\r\n"
                               "Plotsymbol (LaTeX-Text) : $\\circ$\r\n");
  EXPECT_TRUE(options.symbols);
  EXPECT_TRUE(options.line);
  EXPECT_TRUE(options.quadratic);
  EXPECT_TRUE(options.clipping);
  EXPECT_EQ(options.symbol_text, "$\\circ$");
}

// Without symbols the symbol text is not asked; without a line neither its kind nor the clipping
// is.
TEST_F(SeriesDialogueTest, TheAnswersDecideWhichQuestionsCome) {
  struct Case {
    std::string input;
    std::string questions;
    bool symbols, line, quadratic, clipping;
    std::string symbol_text;
  };
  // In the last case x is refused and n taken, the empty line is refused and j taken, 3 is refused
  // and 2 taken. The 1 therefore already meets the clipping question, which refuses it and takes
  // the j.
  const Case cases[] = {
      {"da.dat\nj\nn\n*\n",
       "mit Plotsymbol      (j/n) ? j\r\ndurchgezogene Linie (j/n) ? n\r\n"
       "Plotsymbol (LaTeX-Text) : *\r\n",
       true, false, false, false, "*"},
      {"da.dat\nn\nj\n2\nn\n",
       "mit Plotsymbol      (j/n) ? n\r\ndurchgezogene Linie (j/n) ? j\r\n"
       "Quadratische Interpolation (1) oder Polygonzug (2) ? 2\r\n"
       "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? n\r\n",
       false, true, false, false, ""},
      // An answer that is not accepted asks the same question again.
      {"da.dat\nx\nn\n\nj\n3\n2\n1\nj\n",
       "mit Plotsymbol      (j/n) ? x\r\nmit Plotsymbol      (j/n) ? n\r\n"
       "durchgezogene Linie (j/n) ? \r\ndurchgezogene Linie (j/n) ? j\r\n"
       "Quadratische Interpolation (1) oder Polygonzug (2) ? 3\r\n"
       "Quadratische Interpolation (1) oder Polygonzug (2) ? 2\r\n"
       "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? 1\r\n"
       "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? j\r\n",
       false, true, false, true, ""},
  };
  for (const Case& c : cases) {
    SeriesOptions options;
    ask(c.input, options);
    // EXPECT lets the loop go on after a failure, so the input is added to the message to tell
    // which case failed.
    EXPECT_EQ(console_text_, kDialogueStart + "da.dat\r\n" + c.questions) << c.input;
    EXPECT_EQ(options.symbols, c.symbols) << c.input;
    EXPECT_EQ(options.line, c.line) << c.input;
    EXPECT_EQ(options.quadratic, c.quadratic) << c.input;
    EXPECT_EQ(options.clipping, c.clipping) << c.input;
    EXPECT_EQ(options.symbol_text, c.symbol_text) << c.input;
  }
}

TEST_F(SeriesDialogueTest, AnEmptyNameEndsTheSeriesWithoutAnyQuestion) {
  SeriesOptions options;
  // The J behind the empty line must stay unread; if a series question took it, its prompt and
  // echo would show in the console text.
  EXPECT_EQ(ask("\nJ\n", options), "");
  EXPECT_EQ(console_text_, kDialogueStart + "\r\n");
}

TEST_F(SeriesDialogueTest, ANameThatFindsNoFileIsAskedAgainWithoutAMessage) {
  // A directory exists under its name but is no regular file, so it must be refused like a missing
  // one.
  std::filesystem::create_directory("verzeichnis");
  SeriesOptions options;
  EXPECT_EQ(ask("fehlt.dat\nverzeichnis\nda.dat\nN\nN\n", options), "da.dat");
  EXPECT_EQ(console_text_, kDialogueStart + "fehlt.dat\r\n" + kNamePrompt + "verzeichnis\r\n" +
                               kNamePrompt + "da.dat\r\n" +
                               "mit Plotsymbol      (j/n) ? N\r\n"
                               "durchgezogene Linie (j/n) ? N\r\n");
  EXPECT_FALSE(options.symbols);
  EXPECT_FALSE(options.line);
}

// The whole answer is tried as a file's name first; only then is it split at its last blank, so
// "zwei teile 2:1" gives "zwei teile" and 2:1.
TEST_F(SeriesDialogueTest, AnExistingNameWithAColumnChoiceBehindItNamesThatFile) {
  std::ofstream("zwei teile", std::ios::binary) << "BEGIN\r\n1 2\r\n";
  struct Case {
    std::string input;
    std::string name;
    bool columns_chosen;
    std::string columns;
    int prompts;  // how often the name was asked
  };
  // The refused answers fail at different steps: "1" is no column choice, "fehlt.dat" does not
  // exist, and " 1:2" has its only blank at position 0, which leaves no name.
  const Case cases[] = {
      {"da.dat 1:3\n", "da.dat", true, "1:3", 1},
      {"da.dat 1*1000:2\n", "da.dat", true, "1*1000:2", 1},
      // A name as typed is that file, blanks and all.
      {"zwei teile\n", "zwei teile", false, "", 1},
      {"zwei teile 2:1\n", "zwei teile", true, "2:1", 1},
      // No column choice, or no file in front of it: asked again.
      {"da.dat 1\nda.dat\n", "da.dat", false, "", 2},
      {"fehlt.dat 1:2\nda.dat\n", "da.dat", false, "", 2},
      {" 1:2\nda.dat\n", "da.dat", false, "", 2},
  };
  for (const Case& c : cases) {
    console_text_.clear();
    DataFileAnswer answer;
    {
      datenbild_tests::MemoryConsole console(c.input, &console_text_);
      // Called directly, since the fixture's ask keeps only the name and would go on to the series
      // questions, for which these inputs hold no lines.
      answer = ask_data_file_name();
      console_flush();
    }
    EXPECT_EQ(answer.name, c.name) << c.input;
    EXPECT_EQ(answer.columns_chosen, c.columns_chosen) << c.input;
    // Each round of asking starts with a fresh result, so nothing of a refused answer may show up
    // here.
    EXPECT_EQ(answer.columns.text, c.columns) << c.input;
    size_t prompts = 0;
    // The step past each hit keeps find from returning the same prompt again.
    for (size_t at = 0; (at = console_text_.find(kNamePrompt, at)) != std::string::npos; ++at) {
      ++prompts;
    }
    EXPECT_EQ(prompts, static_cast<size_t>(c.prompts)) << c.input;
  }
}

}  // namespace
}  // namespace datenbild
