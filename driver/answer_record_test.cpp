// Tests of the answers recording: the form of its lines, when the file is
// made, and the files it refuses.
#include "driver/answer_record.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/console.h"
#include "test_support/files.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

namespace fs = std::filesystem;
using datenbild_tests::read_file;

class AnswerRecordTest : public ::testing::Test {
 protected:
  void TearDown() override { answer_record_end(); }
  datenbild_tests::ScopedRecordHooks hooks_;
  datenbild_tests::ScratchDirectory scratch_;
  const fs::path& dir_ = scratch_.path;
  std::string output_;
};

TEST_F(AnswerRecordTest, EveryAnswerReadsBackAsItWasTaken) {
  struct LineCase {
    std::string answer;
    std::string line;
  };
  const LineCase cases[] = {
      {"0.5", "0.5\n"},
      {"", "\n"},
      {"Größe \\small", "Größe \\small\n"},
      {"a\x1a", "a\x1a\n"},  // Ctrl-Z stays a byte of the answer
      // The reader drops one CR before the LF, so a CR of the answer's own
      // gets a second one.
      {"ab\r", "ab\r\r\n"},
      {"\r", "\r\r\n"},
      {"a\rb", "a\rb\n"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(answer_record_line(c.answer), c.line);
    datenbild_tests::MemoryConsole console(answer_record_line(c.answer), &output_);
    EXPECT_EQ(keyboard_read_line(), c.answer);
  }
}

TEST_F(AnswerRecordTest, AnswersGoIntoTheFileOnceTheDocumentIsCreated) {
  const fs::path record = dir_ / "antworten.txt";
  std::string refusal;
  datenbild_tests::MemoryConsole console("figur.tex\n 2.5 mm\n\nbeliebig\nj\n", &output_);
  ASSERT_TRUE(answer_record_begin(record.string(), refusal)) << refusal;
  EXPECT_FALSE(fs::exists(record));

  EXPECT_EQ(keyboard_read_line(), "figur.tex");
  // The document name waits until the document is created: it could still
  // be the record file itself.
  EXPECT_FALSE(fs::exists(record));
  answer_record_before_document((dir_ / "figur.tex").string());
  EXPECT_EQ(read_file(record), "figur.tex\n");

  // Every line is in the file as soon as it is taken, the whole line even
  // when only a number is read from it.
  EXPECT_EQ(console_peek(), ' ');
  EXPECT_EQ(read_file(record), "figur.tex\n 2.5 mm\n");
  console_skip_line();
  EXPECT_EQ(keyboard_read_line(), "");
  // A key press is an empty line, whatever line answered it.
  keyboard_wait_key();
  EXPECT_EQ(read_file(record), "figur.tex\n 2.5 mm\n\n\n");
  EXPECT_EQ(console_read_rest_of_line(), "j");
  EXPECT_EQ(read_file(record), "figur.tex\n 2.5 mm\n\n\nj\n");
}

TEST_F(AnswerRecordTest, AWithdrawnAnswerIsCutOffTheRecord) {
  const fs::path record = dir_ / "antworten.txt";
  std::string refusal;
  datenbild_tests::MemoryConsole console("figur.tex\n1,5\n1.5\n", &output_);
  ASSERT_TRUE(answer_record_begin(record.string(), refusal)) << refusal;
  EXPECT_EQ(keyboard_read_line(), "figur.tex");
  answer_record_before_document((dir_ / "figur.tex").string());
  EXPECT_EQ(keyboard_read_line(), "1,5");
  EXPECT_EQ(read_file(record), "figur.tex\n1,5\n");
  console_withdraw_line();
  EXPECT_EQ(read_file(record), "figur.tex\n");
  EXPECT_EQ(keyboard_read_line(), "1.5");
  EXPECT_EQ(read_file(record), "figur.tex\n1.5\n");
}

TEST_F(AnswerRecordTest, AnExistingRecordIsReplacedOnlyWhenTheDocumentIsCreated) {
  const fs::path record = dir_ / "alt.txt";
  { std::ofstream(record) << "alte Antworten\nund mehr\n"; }
  std::string refusal;
  datenbild_tests::MemoryConsole console("\nneu\n", &output_);
  ASSERT_TRUE(answer_record_begin(record.string(), refusal)) << refusal;
  EXPECT_EQ(keyboard_read_line(), "");
  EXPECT_EQ(read_file(record), "alte Antworten\nund mehr\n");
  answer_record_before_document("");  // the document goes to standard output
  EXPECT_EQ(keyboard_read_line(), "neu");
  EXPECT_EQ(read_file(record), "\nneu\n");
}

TEST_F(AnswerRecordTest, UnwritablePlacesAreRefusedWithoutCreatingAnything) {
  { std::ofstream(dir_ / "datei") << "x"; }
  fs::create_directory(dir_ / "ordner");
  struct RefusalCase {
    std::string path;
    const char* reason;
  };
  const RefusalCase cases[] = {
      {(dir_ / "fehlt" / "a.txt").string(), "Verzeichnis nicht gefunden"},
      {(dir_ / "datei" / "a.txt").string(), "Verzeichnis nicht gefunden"},
      {(dir_ / "ordner").string(), "ist ein Verzeichnis"},
      {(dir_ / "ordner").string() + "/", "ist ein Verzeichnis"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::string refusal;
    EXPECT_FALSE(answer_record_begin(c.path, refusal));
    EXPECT_EQ(refusal, "datenbild: --record " + c.path + ": " + c.reason);
  }
  // Nothing was armed: answers go nowhere, and nothing new is on disk.
  datenbild_tests::MemoryConsole console("eins\n", &output_);
  EXPECT_EQ(keyboard_read_line(), "eins");
  answer_record_before_document("");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  EXPECT_EQ(read_file(dir_ / "datei"), "x");
}

using AnswerRecordDeathTest = AnswerRecordTest;

TEST_F(AnswerRecordDeathTest, TheDocumentMayNotBeTheRecordFile) {
  const fs::path record = dir_ / "r.tex";
  // The same file under other names, before and after it exists.
  const std::string names[] = {record.string(), (dir_ / "." / "r.tex").string()};
  for (bool existing : {false, true}) {
    if (existing) std::ofstream(record) << "bleibt";
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      std::string refusal;
      ASSERT_TRUE(answer_record_begin(record.string(), refusal)) << refusal;
      datenbild_tests::MemoryConsole console(name + "\n", &output_);
      EXPECT_EXIT(
          {
            keyboard_read_line();
            answer_record_before_document(name);
          },
          ::testing::ExitedWithCode(2),
          "^datenbild: --record " + record.string() + ": ist das Dokument dieses Laufs\n$");
      EXPECT_EQ(fs::exists(record), existing);
      if (existing) {
        EXPECT_EQ(read_file(record), "bleibt");
      }
      answer_record_end();
    }
  }
}

TEST_F(AnswerRecordDeathTest, ADataFileMayNotBeTheRecordFile) {
  const fs::path record = dir_ / "r.txt";
  std::string refusal;
  ASSERT_TRUE(answer_record_begin(record.string(), refusal)) << refusal;
  datenbild_tests::MemoryConsole console("doc.tex\nr.txt\n", &output_);
  keyboard_read_line();
  answer_record_before_document((dir_ / "doc.tex").string());
  answer_record_before_data_file((dir_ / "anders.dat").string());  // not this one: no harm
  keyboard_read_line();
  // Named as the user would type it, relative to the working directory.
  EXPECT_EXIT(
      {
        if (::chdir(dir_.c_str()) == 0) answer_record_before_data_file("r.txt");
      },
      ::testing::ExitedWithCode(2),
      "^datenbild: --record " + record.string() + ": ist eine Datendatei dieses Laufs\n$");
  EXPECT_EQ(read_file(record), "doc.tex\nr.txt\n");
}

}  // namespace
}  // namespace datenbild
