// Tests of the command line: what each argument list makes the program do.
#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "driver/version.h"

namespace datenbild {
namespace {

// One command line and its expected outcome. On a refusal record_file is not compared, and
// otherwise the refusal must be empty.
struct OptionsCase {
  std::vector<std::string_view> arguments;
  ProgramAction action;
  const char* record_file;
  const char* refusal;  // a part of the refusal line, when refused
};

// The rows pair each accepted form with its near misses: a value missing, empty or given twice,
// and names such as "--recording" and "--decimal-commas" that merely begin like an option. The
// latter would pass if the parser compared prefixes alone.
const OptionsCase kCases[] = {
    {{}, ProgramAction::run, "", ""},
    {{"--help"}, ProgramAction::help, "", ""},
    {{"--version"}, ProgramAction::version, "", ""},
    {{"--version", "--help"}, ProgramAction::version, "", ""},
    {{"--record", "antworten.txt"}, ProgramAction::run, "antworten.txt", ""},
    {{"--record=a b.txt"}, ProgramAction::run, "a b.txt", ""},
    // The argument of --record is a name, whatever it looks like.
    {{"--record", "--help"}, ProgramAction::run, "--help", ""},
    {{"--record", "r.txt", "--help"}, ProgramAction::help, "r.txt", ""},
    {{"--bogus"}, ProgramAction::refuse, "", "unbekannte Option \"--bogus\""},
    {{"-h"}, ProgramAction::refuse, "", "unbekannte Option \"-h\""},
    {{"x"}, ProgramAction::refuse, "", "unerwartetes Argument \"x\""},
    // A wrong argument behind --help still refuses the line.
    {{"--help", "x"}, ProgramAction::refuse, "", "unerwartetes Argument \"x\""},
    {{"--record"}, ProgramAction::refuse, "", "--record braucht einen Dateinamen"},
    {{"--record="}, ProgramAction::refuse, "", "--record braucht einen Dateinamen"},
    {{"--record", ""}, ProgramAction::refuse, "", "--record braucht einen Dateinamen"},
    {{"--record", "a", "--record", "b"}, ProgramAction::refuse, "", "mehr als einmal"},
    {{"--recording"}, ProgramAction::refuse, "", "unbekannte Option \"--recording\""},
    {{"--decimal-comma", "--decimal-comma"},
     ProgramAction::refuse,
     "",
     "--decimal-comma ist mehr als einmal"},
    {{"--begin-optional", "--begin-optional"},
     ProgramAction::refuse,
     "",
     "--begin-optional ist mehr als einmal"},
    {{"--columns"}, ProgramAction::refuse, "", "--columns braucht die Spalten X:Y"},
    {{"--columns", "1"}, ProgramAction::refuse, "", "--columns 1: die Spalten heißen X:Y"},
    {{"--columns=0:2"}, ProgramAction::refuse, "", "--columns 0:2: die Spalten heißen X:Y"},
    {{"--columns", "1:2", "--columns", "1:3"},
     ProgramAction::refuse,
     "",
     "--columns ist mehr als einmal"},
    {{"--decimal-commas"}, ProgramAction::refuse, "", "unbekannte Option \"--decimal-commas\""},
};

// Options with separate values stand between plain flags here, so the test fails if the parser
// does not step over a value or steps too far.
TEST(OptionsTest, TheReadingOptionsAreOffByDefaultAndCombine) {
  // An empty argument list is the plain run; each reading option has to be asked for.
  const ProgramOptions none = parse_options({});
  EXPECT_FALSE(none.reading.decimal_comma);
  EXPECT_FALSE(none.reading.begin_optional);
  EXPECT_FALSE(none.reading.columns_chosen);
  const std::vector<std::string_view> all = {"--columns", "1*1000:3", "--decimal-comma",
                                             "--record",  "r.txt",    "--begin-optional"};
  const ProgramOptions options = parse_options(all);
  EXPECT_EQ(options.action, ProgramAction::run);
  EXPECT_EQ(options.record_file, "r.txt");
  EXPECT_TRUE(options.reading.decimal_comma);
  EXPECT_TRUE(options.reading.begin_optional);
  ASSERT_TRUE(options.reading.columns_chosen);
  // "1*1000:3" splits into x from column 1 with factor 1000 and y from column 3, while the text is
  // kept as it was typed.
  EXPECT_EQ(options.reading.columns.x, 1);
  EXPECT_EQ(options.reading.columns.y, 3);
  EXPECT_EQ(options.reading.columns.x_factor, 1000);
  EXPECT_EQ(options.reading.columns.text, "1*1000:3");
  // The joined form takes the same path through option_value, and the x column may lie behind the
  // y column.
  const std::vector<std::string_view> joined = {"--columns=2:1"};
  EXPECT_EQ(parse_options(joined).reading.columns.text, "2:1");
}

TEST(OptionsTest, EachArgumentListGivesItsAction) {
  for (const OptionsCase& c : kCases) {
    // Each argument is shown in its own brackets, so that an empty one or one with a space can be
    // told apart in a failure: {"--record", ""} appears as " [--record] []".
    std::string shown;
    for (std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    SCOPED_TRACE(shown);
    const ProgramOptions options = parse_options(c.arguments);
    EXPECT_EQ(options.action, c.action);
    if (c.action == ProgramAction::refuse) {
      // With a start position of 0, rfind can match at the very beginning only, so this checks the
      // prefix and not just its presence.
      EXPECT_EQ(options.refusal.rfind("datenbild: ", 0), 0u) << options.refusal;
      EXPECT_NE(options.refusal.find(c.refusal), std::string::npos) << options.refusal;
      EXPECT_NE(options.refusal.find("datenbild --help"), std::string::npos) << options.refusal;
      // The refusal must stay a single line without its line end, since main passes it on to a
      // function that writes a line.
      EXPECT_EQ(options.refusal.find('\n'), std::string::npos);
    } else {
      EXPECT_EQ(options.record_file, c.record_file);
      EXPECT_EQ(options.refusal, "");
    }
  }
}

// Zero can mark a refused row because 0 is itself outside the accepted range and so is never an
// expected resolution.
struct DpiCase {
  std::vector<std::string_view> arguments;
  unsigned dpi;         // 0: refused
  const char* refusal;  // a part of the refusal line, when refused
};

// Both limits are tested from either side: 50 and 4800 pass, 49 and 4801 do not. The number of
// twenty digits does not fit an unsigned and has to be refused rather than wrapped round into the
// range. "600dpi" and "6e2" begin with a valid number and fail on what follows it.
const DpiCase kDpiCases[] = {
    {{"--dpi", "600"}, 600, ""},
    {{"--dpi=300"}, 300, ""},
    {{"--dpi", "50"}, 50, ""},
    {{"--dpi", "4800"}, 4800, ""},
    {{"--record", "r.txt", "--dpi", "1200"}, 1200, ""},
    {{"--dpi", "49"}, 0, "--dpi braucht eine ganze Zahl von 50 bis 4800, nicht \"49\""},
    {{"--dpi", "4801"}, 0, "nicht \"4801\""},
    {{"--dpi", "0"}, 0, "von 50 bis 4800"},
    {{"--dpi", "-600"}, 0, "nicht \"-600\""},
    {{"--dpi", "+600"}, 0, "nicht \"+600\""},
    {{"--dpi", "600dpi"}, 0, "nicht \"600dpi\""},
    {{"--dpi", "6e2"}, 0, "nicht \"6e2\""},
    {{"--dpi", "99999999999999999999"}, 0, "von 50 bis 4800"},
    {{"--dpi", ""}, 0, "von 50 bis 4800"},
    {{"--dpi="}, 0, "von 50 bis 4800"},
    {{"--dpi"}, 0, "--dpi braucht eine ganze Zahl"},
    {{"--dpi", "600", "--dpi", "300"}, 0, "--dpi ist mehr als einmal angegeben"},
    {{"--dpis=600"}, 0, "unbekannte Option"},
};

TEST(OptionsTest, DpiTakesAWholeNumberInRange) {
  for (const DpiCase& c : kDpiCases) {
    std::string shown;
    for (std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    SCOPED_TRACE(shown);
    const ProgramOptions options = parse_options(c.arguments);
    if (c.dpi == 0) {
      EXPECT_EQ(options.action, ProgramAction::refuse);
      EXPECT_NE(options.refusal.find(c.refusal), std::string::npos) << options.refusal;
      // The pointer to the help text is added by the common refusal path, so it must follow the
      // long range message too.
      EXPECT_NE(options.refusal.find("datenbild --help"), std::string::npos) << options.refusal;
    } else {
      EXPECT_EQ(options.action, ProgramAction::run);
      EXPECT_EQ(options.dpi, c.dpi);
    }
  }
  // Without --dpi the value stays 0, which means that no point is left out.
  EXPECT_EQ(parse_options({}).dpi, 0u);
}

// The expected flag, action and record name together, since --pdf must set its own flag and leave
// the other two alone.
struct PdfCase {
  std::vector<std::string_view> arguments;
  bool pdf;
  ProgramAction action;
  const char* record_file;
};

// --pdf is tried before and after --record, and as the value of --record, where it must name a
// file and leave the flag off. With --help the flag is still set, though the action is then to
// print the text.
TEST(OptionsTest, PdfAsksForTheTypesetFigureBesideAnyOtherOption) {
  const PdfCase cases[] = {
      {{}, false, ProgramAction::run, ""},
      {{"--pdf"}, true, ProgramAction::run, ""},
      {{"--pdf", "--record", "r.txt"}, true, ProgramAction::run, "r.txt"},
      {{"--record=r.txt", "--pdf"}, true, ProgramAction::run, "r.txt"},
      // The name after --record is a name, even --pdf.
      {{"--record", "--pdf"}, false, ProgramAction::run, "--pdf"},
      {{"--pdf", "--help"}, true, ProgramAction::help, ""},
  };
  for (const PdfCase& c : cases) {
    std::string shown;
    for (std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    SCOPED_TRACE(shown);
    const ProgramOptions options = parse_options(c.arguments);
    EXPECT_EQ(options.pdf, c.pdf);
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.record_file, c.record_file);
  }
  // A second --pdf changes nothing in the result but is refused like the other repeated options.
  const std::vector<std::string_view> twice = {"--pdf", "--pdf"};
  const ProgramOptions refused = parse_options(twice);
  EXPECT_EQ(refused.action, ProgramAction::refuse);
  EXPECT_NE(refused.refusal.find("--pdf ist mehr als einmal angegeben"), std::string::npos)
      << refused.refusal;
  // --pdf takes no value and is compared whole, so "--pdf=ja" falls through to the unknown
  // options.
  const std::vector<std::string_view> with_value = {"--pdf=ja"};
  EXPECT_EQ(parse_options(with_value).action, ProgramAction::refuse);
}

// --defaults follows the same rules as --record for both spellings and for missing, empty and
// repeated names. The two options may name one file, as the parser does not compare them.
TEST(OptionsTest, DefaultsTakesAFileBesideTheRecord) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* defaults_file;  // "" when refused
    const char* refusal;        // a part of the refusal line, when refused
  } cases[] = {
      {{"--defaults", "bild1.answers"}, "bild1.answers", ""},
      {{"--defaults=a b.txt"}, "a b.txt", ""},
      // The file of --record may be the same: "redo the figure".
      {{"--defaults", "b.answers", "--record", "b.answers"}, "b.answers", ""},
      {{"--defaults"}, "", "--defaults braucht einen Dateinamen"},
      {{"--defaults="}, "", "--defaults braucht einen Dateinamen"},
      {{"--defaults", "a", "--defaults", "b"}, "", "--defaults ist mehr als einmal angegeben"},
      {{"--defaultsx=a"}, "", "unbekannte Option"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    SCOPED_TRACE(shown);
    const ProgramOptions options = parse_options(c.arguments);
    // An empty expected name marks a refused row; this works because an empty name is not accepted
    // from the command line.
    if (*c.defaults_file == 0) {
      EXPECT_EQ(options.action, ProgramAction::refuse);
      EXPECT_NE(options.refusal.find(c.refusal), std::string::npos) << options.refusal;
    } else {
      EXPECT_EQ(options.action, ProgramAction::run);
      EXPECT_EQ(options.defaults_file, c.defaults_file);
    }
  }
  // An empty name is how main knows that there is no answers file to read.
  EXPECT_EQ(parse_options({}).defaults_file, "");
}

// Looks for phrases a user depends on instead of comparing the whole text, so the wording may
// change as long as these parts remain.
TEST(OptionsTest, HelpNamesEveryOptionTheAnswersFileAndTheManual) {
  const std::string_view help = help_text();
  for (std::string_view part :
       {"--record DATEI", "--defaults DATEI", "--dpi N", "--pdf", "--help", "--version",
        "datenbild < ", "Dialog", "man datenbild", "PiCTeX", "LaTeX", "--decimal-comma",
        "--begin-optional", "--columns X:Y", "NAME X:Y", "dieselben Optionen"}) {
    EXPECT_NE(help.find(part), std::string_view::npos) << part;
  }
  // The text goes to standard output with LF alone, unlike the document, whose lines end in CR LF.
  EXPECT_EQ(help.find('\r'), std::string_view::npos);
  ASSERT_FALSE(help.empty());
  // The count below finds lines by their LF, so a last line without one would go unmeasured.
  EXPECT_EQ(help.back(), '\n');
  // Short enough for a terminal of 80 columns and 25 rows.
  size_t lines = 0;
  for (size_t start = 0, end; (end = help.find('\n', start)) != std::string_view::npos;
       start = end + 1, ++lines) {
    size_t columns = 0;
    // Counts characters, not bytes: the continuation bytes of UTF-8 have the form 10xxxxxx and are
    // left out. The "ü" of "für" is two bytes but adds one column.
    for (char c : help.substr(start, end - start)) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 79u) << help.substr(start, end - start);
  }
  // Of 25 rows one is left for the prompt that follows the text.
  EXPECT_LE(lines, 24u);
}

TEST(OptionsTest, VersionIsTheNameAndTheProgramVersion) {
  EXPECT_EQ(version_text(), "datenbild " + std::string(kProgramVersion) + "\n");
  // The comparison above would also hold for an empty version, so that is ruled out separately.
  EXPECT_FALSE(kProgramVersion.empty());
}

}  // namespace
}  // namespace datenbild
