// driver/driver_test.cpp: one whole run in this process, on a memory console.
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "test_support/answers.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// An empty document name sends the document to the console, so one string
// receives both streams in the order in which they were written.
std::string answers() {
  datenbild_tests::FigureAnswers figure;
  figure.label_bottom = "";
  figure.label_left = "";
  figure.caption = "";
  figure.heading = "";
  figure.latex_label = "";
  figure.language = "g";
  figure.save_file_name = "w.sav";
  figure.save_comment = "";
  return datenbild_tests::figure_block("", figure) + datenbild_tests::series_end();
}

TEST(RunProgramTest, SetsTheVersionAndWritesConsoleHeadBeforeDocumentHead) {
  std::string output;
  datenbild_tests::MemoryConsole console(answers(), &output);
  datenbild_tests::ScopedOsVersion os_version(0);
  EXPECT_EQ(run_program(ProgramOptions{}), 0);

  uint16_t major = 0;
  uint16_t minor = 0;
  get_os_version(major, minor);
  EXPECT_EQ(os_major_version, major);
  EXPECT_NE(os_major_version, 0);

  const std::string heads =
      "\\begin{figure}[htb]\r\n\\originalTeX\r\n\\[ %horizontal zentrierte Ausgabe an\r\n"
      "\\beginpicture\r\n"
      "\\begin{figure}[htb]\r\n\\originalTeX\r\n\\[  %zentrierte Ausgabe an\r\n"
      "\\beginpicture\r\n"
      "\\savelinesandcurves on \"w.sav\"\r\n\\writesavefile {}\r\n";
  EXPECT_NE(output.find("Kommentar im Save-File = \r\n" + heads), std::string::npos) << output;
  const std::string tails =
      "\\dontsavelinesandcurves\r\n\\endpicture\r\n\\]\r\n\\germanTeX\r\n"
      "\\selectlanguage{\\german}\r\n\\caption{ \\label{}}\r\n\\end{figure}\r\n"
      "\\endpicture\r\n\\]\r\n\\germanTeX\r\n"
      "\\selectlanguage{\\german}\r\n\\caption{ \\label{}}\r\n\\end{figure}\r\n";
  ASSERT_GE(output.size(), tails.size());
  EXPECT_EQ(output.substr(output.size() - tails.size()), tails);
}

}  // namespace
}  // namespace datenbild
