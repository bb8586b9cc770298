// tests/seams_test.cpp: the promises of test_support/seams.h and
// test_support/fake_reads.h, that every unit test relies on: what a guard
// puts in comes out again when it goes, so that no test reaches into the
// next one in the same process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/data_file.h"
#include "platform/document.h"
#include "platform/error.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"
#include "test_support/fake_reads.h"
#include "test_support/files.h"
#include "test_support/seams.h"

namespace datenbild_tests {
namespace {

using namespace datenbild;

TEST(MemoryConsoleTest, AnInnerConsoleGivesTheOuterOneBackAndTheLastLeavesNothingBehind) {
  std::string outer_text;
  std::string inner_text;
  {
    MemoryConsole outer("", &outer_text);
    console_write("a");
    console_flush();
    {
      MemoryConsole inner("zeile\n", &inner_text);
      EXPECT_EQ(keyboard_read_line(), "zeile");
      console_write("b");
      console_flush();
    }
    console_write("c");
    console_flush();
  }
  EXPECT_EQ(outer_text, "ac");
  EXPECT_EQ(inner_text, "zeile\r\nb");
  // The console now points at nothing: no string of a finished test is
  // written into, and no answer of one is read.
  EXPECT_EXIT(
      {
        console_write("x");
        console_flush();
      },
      ::testing::ExitedWithCode(101), "");
  EXPECT_EXIT(keyboard_read_line(), ::testing::ExitedWithCode(100), "");
  EXPECT_EQ(outer_text, "ac");
}

[[noreturn]] void exit_with_7(int) { ::_exit(7); }
[[noreturn]] void exit_with_8(int) { ::_exit(8); }
void check_nothing(const std::string&) {}

TEST(ScopedHookTest, TheHookInForceBeforeComesBack) {
  {
    ScopedExitFunction outer(exit_with_7);
    {
      ScopedExitFunction inner(exit_with_8);
      EXPECT_EXIT(terminate_program(0), ::testing::ExitedWithCode(8), "");
    }
    EXPECT_EXIT(terminate_program(0), ::testing::ExitedWithCode(7), "");
  }
  EXPECT_EXIT(terminate_program(3), ::testing::ExitedWithCode(3), "");

  // Made without a hook, a guard keeps what the code under test sets only
  // until it goes.
  {
    ScopedDocumentNameCheck keep;
    set_document_name_check(check_nothing);
  }
  EXPECT_EQ(set_document_name_check(nullptr), nullptr);
}

TEST(ScopedErrorLinesTest, KeepsTheLinesAfterTheConsoleAndGivesStandardErrorBack) {
  std::string console_text;
  MemoryConsole console("", &console_text);
  {
    ScopedErrorLines outer;
    {
      ScopedErrorLines inner;
      console_write("gezeigt");
      error_write_line("innen");
      // The console was flushed before the line was taken.
      EXPECT_EQ(console_text, "gezeigt");
      EXPECT_EQ(inner.lines(), std::vector<std::string>{"innen"});
    }
    error_write_line("aussen");
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"aussen"});
  }
  // The last guard gone, the lines reach standard error again.
  EXPECT_EXIT(
      {
        error_write_line("wieder da");
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "wieder da");
}

TEST(FakeReadsTest, TheReaderReadsWithReadAgainWhenTheFakeGoes) {
  ScratchDirectory scratch;
  const std::string path = (scratch.path / "daten.dat").string();
  write_file(path, "12345");
  DataFile file;
  auto read_all = [&file] {
    std::string bytes;
    while (!data_file_eof(file)) bytes += static_cast<char>(data_file_read_char(file));
    return bytes;
  };
  {
    FailingReads failing(2, EIO, -1);
    data_file_open(file, path);
    EXPECT_EQ(read_all(), "12");
    EXPECT_EQ(data_file_take_result(), 100);
  }
  data_file_open(file, path);
  EXPECT_EQ(read_all(), "12345");
  {
    ReadsInPieces in_pieces(2);
    data_file_open(file, path);
    EXPECT_EQ(data_file_read_char(file), '1');
    EXPECT_EQ(file.len, 2u);
  }
  data_file_open(file, path);
  EXPECT_EQ(data_file_read_char(file), '1');
  EXPECT_EQ(file.len, 5u);
  data_file_close(file);
}

}  // namespace
}  // namespace datenbild_tests
