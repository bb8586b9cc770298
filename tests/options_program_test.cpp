// tests/options_program_test.cpp: the command line of the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/options.h"
#include "driver/version.h"
#include "test_support/arguments_runner.h"
#include "test_support/program_runner.h"

namespace datenbild_tests {
namespace {

// Answers that would make a whole figure: a run that must not start a
// dialogue gets them all the same, to show that none is taken.
// A run that must end before the dialogue: given the typical answers in an
// empty folder, it ends with STATUS, writes OUTPUT and ERRORS and nothing
// else, and leaves the folder empty (no record, no figure).
void expect_run_without_dialogue(const std::vector<std::string>& arguments, int status,
                                 const std::string& output, const std::string& errors) {
  ScratchDirectory scratch;
  ArgumentsRun run;
  run.arguments = arguments;
  run.answers = case_answers("typical");
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, status);
  EXPECT_EQ(result.output, output);
  EXPECT_EQ(result.errors, errors);
  EXPECT_TRUE(files_in(scratch.path).empty());
}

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
    expect_run_without_dialogue(c.arguments, 0, c.text, "");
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
    expect_run_without_dialogue(c.arguments, 2, "", c.line);  // no output, not even the banner
  }
}

}  // namespace
}  // namespace datenbild_tests
