// Tests of the I/O error report: tables, both forms, the marker line.
#include "prompts/io_errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_file.h"
#include "platform/dos_errors.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "test_support/fake_reads.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Checks the error texts directly and then the whole path from a failed read through io_check to
// the console transcript. Consoles are in memory and read failures are injected, so each expected
// output can be compared byte for byte, including this ending left by wait_for_key: the 27
// characters of the prompt and as many spaces. A pending read result outlives a single test, so
// the tests that depend on it clear it.
const std::string kWaitTranscript = "Weiter mit beliebiger Taste" + std::string(27, ' ');

// Besides the German rows, the cases probe the edges of the English table: 88 is its last entry,
// 89 the first code beyond it, and -1 lies below its start.
TEST(ErrorTextTest, GermanTextsForTheCommonCodesElseTheEnglishTable) {
  struct Case {
    int16_t code;
    std::string text;
  };
  const Case cases[] = {
      {0, "OK"},
      {2, "Datei nicht gefunden"},
      {3, "Suchweg nicht gefunden"},
      {5, "Zugriff verweigert"},
      {6, "Handle nicht definiert/ungültig"},
      {8, "nicht genügend Hauptspeicher frei"},
      {10, "Environment-Parameter ungültig"},
      {11, "ungültiges Befehlsformat"},
      {18, "keine weiteren Dateieinträge/Datei nicht vorhanden"},
      {4, "DOS - Fehler Nr. 4 = No file handles left"},
      {30, "DOS - Fehler Nr. 30 = Read fault"},
      {36, "DOS - Fehler Nr. 36 = RESERVED error code"},
      {60, "DOS - Fehler Nr. 60 = Incompatible remote adapt"},
      {80, "DOS - Fehler Nr. 80 = File exits"},
      {88, "DOS - Fehler Nr. 88 = Net write fault"},
      {89, "DOS - Fehler Nr. 89 = Unknown error"},
      {100, "DOS - Fehler Nr. 100 = Unknown error"},
      {-1, "DOS - Fehler Nr. -1 = Unknown error"},
  };
  for (const Case& c : cases) {
    // Starts with other content to show that error_text replaces the string instead of appending
    // to it.
    std::string text = "alt";
    error_text(c.code, text);
    EXPECT_EQ(text, c.text) << c.code;
  }
}

// Each case records a system error and passes a result code beside it. The texts must follow the
// recorded error: EACCES with result code 2 still gives "Access denied", and the mismatch with 2
// brings the marker.
TEST(ExtendedErrorTextsTest, TextsOfTheLastSystemErrorAndTheMarkerWhenCodesDiffer) {
  struct Case {
    int linux_errno;
    int16_t result_code;
    std::string code_text, class_text, locus_text;
    bool marker;
  };
  const Case cases[] = {
      {ENOENT, 2, "File not found", "File or item not found", "Random Access block device", false},
      {EIO, 100, "Read fault", "Media failure - storage medium", "Random Access block device",
       true},
      {ENOMEM, 8, "Insufficient memory", "Out of a resource", "Related to RAM", false},
      {EACCES, 2, "Access denied", "Permission problem", "Random Access block device", true},
      // No error recorded: code 0, class and locus 0 have no entry.
      {0, 0, "No errors", "Unknown error", "Unknown error", false},
  };
  for (const Case& c : cases) {
    std::string output;
    datenbild_tests::MemoryConsole console("", &output);
    record_system_error(c.linux_errno);
    std::string code_text, class_text, locus_text;
    extended_error_texts(c.result_code, code_text, class_text, locus_text);
    EXPECT_EQ(code_text, c.code_text);
    EXPECT_EQ(class_text, c.class_text);
    EXPECT_EQ(locus_text, c.locus_text);
    // Console output is buffered, so `output` is complete only after this flush.
    console_flush();
    EXPECT_EQ(output, c.marker ? "NANUNANA!!!\r\n" : "") << c.linux_errno;
  }
}

TEST(IoCheckTest, ASuccessfulReadWritesNothingAndStaysTrue) {
  std::string output;
  datenbild_tests::MemoryConsole console("", &output);
  // Drops a result that an earlier test may have left pending, which would make the first io_check
  // fail.
  data_file_take_result();
  EXPECT_TRUE(io_check());
  EXPECT_TRUE(io_check());
  console_flush();
  EXPECT_EQ(output, "");
}

// A data file whose read fails with `error_number` at its first byte.
class FailedReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the files of tests running at the same time apart.
    path_ = (std::filesystem::temp_directory_path() /
             (std::string("datenbild_io_") + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat"))
                .string();
    // The unnamed stream closes at the end of the statement, so the content is in the file before
    // a test opens it.
    std::ofstream(path_) << "1 2\r\n";
  }
  void TearDown() override {
    // Clears a failure that the test did not fetch, so that it cannot reach the next test.
    data_file_take_result();
    if (file_.fd >= 0) data_file_close(file_);
    std::filesystem::remove(path_);
  }
  // io_check after one failed read; the transcript of the console in `output`.
  bool check_failed_read(int error_number, uint16_t version, std::string& output) {
    datenbild_tests::ScopedOsVersion os_version(version);
    // The input gives wait_for_key something to read; with empty input the program would end
    // there.
    datenbild_tests::MemoryConsole console("Taste\n", &output);
    datenbild_tests::FailingReads failing(0, error_number, 1);
    data_file_open(file_, path_);
    // The failed read still returns a character, 26; the failure itself shows only in the pending
    // result that io_check fetches.
    EXPECT_EQ(data_file_read_char(file_), 26);
    const bool ok = io_check();
    console_flush();
    return ok;
  }

  std::string path_;
  DataFile file_;
};

TEST_F(FailedReadTest, ExtendedFormWithEqualCodes) {
  std::string output;
  EXPECT_FALSE(check_failed_read(ENOENT, 5, output));
  EXPECT_EQ(output,
            "I/O-Fehler 2 --> File not found\r\n"
            "I/O-Fehler-Klasse File or item not found\r\n"
            "I/O-Fehler-Locus  Random Access block device\r\n" +
                kWaitTranscript);
  // Fetched: the next check finds nothing.
  EXPECT_TRUE(io_check());
}

// Version 3 is the lowest that gets the extended form. The marker comes first because the codes,
// 100 and 30, are compared before any report line is written.
TEST_F(FailedReadTest, ExtendedFormMarksAReadFaultWhoseCodesDiffer) {
  std::string output;
  EXPECT_FALSE(check_failed_read(EIO, 3, output));
  EXPECT_EQ(output,
            "NANUNANA!!!\r\n"
            "I/O-Fehler 100 --> Read fault\r\n"
            "I/O-Fehler-Klasse Media failure - storage medium\r\n"
            "I/O-Fehler-Locus  Random Access block device\r\n" +
                kWaitTranscript);
}

// Version 2 is the highest with the short form. The cases cover a German text, an English one and
// a code beyond the table.
TEST_F(FailedReadTest, ShortFormBeforeVersion3) {
  struct Case {
    int linux_errno;
    std::string line;
  };
  const Case cases[] = {
      {ENOENT, "I/O-Fehler 2 --> Datei nicht gefunden"},
      {EMFILE, "I/O-Fehler 4 --> DOS - Fehler Nr. 4 = No file handles left"},
      {EIO, "I/O-Fehler 100 --> DOS - Fehler Nr. 100 = Unknown error"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_FALSE(check_failed_read(c.linux_errno, 2, output));
    EXPECT_EQ(output, c.line + "\r\n" + kWaitTranscript);
  }
}

// With no input the wait cannot be satisfied and ends the program with exit code 100. If io_check
// returned without waiting, terminate_program(0) would run and the exit code would be different.
// EXPECT_EXIT runs the block in a child process, so the exit does not end the test run.
TEST_F(FailedReadTest, TheReportWaitsForAKeyBeforeItReturns) {
  EXPECT_EXIT(
      {
        std::string output;
        datenbild_tests::MemoryConsole console("", &output);
        datenbild_tests::FailingReads failing(0, EIO, 1);
        data_file_open(file_, path_);
        data_file_read_char(file_);
        io_check();
        terminate_program(0);
      },
      ::testing::ExitedWithCode(100), "");
}

}  // namespace
}  // namespace datenbild
