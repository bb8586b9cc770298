// tests/options_program_test.cpp: the command line of the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/options.h"
#include "driver/version.h"
#include "tests/options_runner.h"

namespace datenbild_tests {
namespace {

// Answers that would make a whole figure: a run that must not start a
// dialogue gets them all the same, to show that none is taken.
std::string typical_answers() { return read_file(case_path("typical") / "answers.txt"); }

TEST(OptionsProgramTest, HelpAndVersionPrintTheirTextAndAskNothing) {
  struct InfoCase {
    std::vector<std::string> arguments;
    std::string text;
  };
  const InfoCase cases[] = {
      {{"--help"}, std::string(datenbild::help_text())},
      {{"--version"}, "datenbild " + std::string(datenbild::kProgramVersion) + "\n"},
      {{"--record", "r.txt", "--help"}, std::string(datenbild::help_text())},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    ScratchDirectory scratch;
    ArgumentsRun run;
    run.arguments = c.arguments;
    run.answers = typical_answers();
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, c.text);
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(files_in(scratch.path).empty());
  }
}

TEST(OptionsProgramTest, HelpThatCannotBeWrittenIsAFailure) {
  ScratchDirectory scratch;
  ArgumentsRun run;
  run.arguments = {"--help"};
  run.output_path = "/dev/full";
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 101);
  EXPECT_EQ(result.errors, "datenbild: Schreibfehler auf der Standardausgabe\n");
}

TEST(OptionsProgramTest, AnyOtherArgumentIsRefusedBeforeAnythingIsAsked) {
  struct RefusedCase {
    std::vector<std::string> arguments;
    std::string line;
  };
  const RefusedCase cases[] = {
      {{"--bogus"}, "datenbild: unbekannte Option \"--bogus\" (Hilfe: datenbild --help)\n"},
      {{"x"},
       "datenbild: unerwartetes Argument \"x\"; alles Weitere fragt der Dialog "
       "(Hilfe: datenbild --help)\n"},
      {{"--help", "figur.tex"},
       "datenbild: unerwartetes Argument \"figur.tex\"; alles Weitere fragt der Dialog "
       "(Hilfe: datenbild --help)\n"},
      {{"--record"}, "datenbild: --record braucht einen Dateinamen (Hilfe: datenbild --help)\n"},
      {{"--record", "a.txt", "--record", "b.txt"},
       "datenbild: --record ist mehr als einmal angegeben (Hilfe: datenbild --help)\n"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    ScratchDirectory scratch;
    ArgumentsRun run;
    run.arguments = c.arguments;
    run.answers = typical_answers();
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");  // not even the banner
    EXPECT_EQ(result.errors, c.line);
    EXPECT_TRUE(files_in(scratch.path).empty());
  }
}

}  // namespace
}  // namespace datenbild_tests
