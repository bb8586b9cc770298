// Tests of the data-file reader: DOS text-file rules, buffering, failures.
#include "platform/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos_errors.h"
#include "test_support/fake_reads.h"
#include "test_support/files.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

class DataFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    data_file_take_result();
    if (file_.fd >= 0) data_file_close(file_);
    std::filesystem::remove(path_);
  }

  // Writes `bytes` to this test's file and opens it.
  void open_with(const std::string& bytes) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        (std::filesystem::temp_directory_path() /
         (std::string("datenbild_df_") + std::to_string(::getpid()) + "_" + info->name() + ".dat"))
            .string();
    std::ofstream(path_, std::ios::binary) << bytes;
    data_file_open(file_, path_);
  }

  // Every byte that read_char yields until the end of the file.
  std::string read_all() {
    std::string bytes;
    while (!data_file_eof(file_)) bytes += static_cast<char>(data_file_read_char(file_));
    return bytes;
  }

  DataFile file_;
  std::string path_;
};

TEST_F(DataFileTest, EndTestsFollowTheDosRulesWithLinuxLineEnds) {
  struct Step {
    bool eol;
    bool eof;
    unsigned char next;
  };
  open_with(
      "a\r\nb\nc\r\x1a"
      "d");
  // The mark ends the file: reads yield it and stay in front of it.
  const Step steps[] = {{false, false, 'a'}, {true, false, '\r'}, {true, false, '\n'},
                        {false, false, 'b'}, {true, false, '\n'}, {false, false, 'c'},
                        {true, false, '\r'}, {true, true, 26},    {true, true, 26}};
  for (const Step& step : steps) {
    EXPECT_EQ(data_file_eol(file_), step.eol) << step.next;
    EXPECT_EQ(data_file_eof(file_), step.eof) << step.next;
    EXPECT_EQ(data_file_read_char(file_), step.next);
  }
  // At the physical end: both tests true, reads yield 26 and stay there.
  open_with("e");
  EXPECT_EQ(data_file_read_char(file_), 'e');
  EXPECT_TRUE(data_file_eol(file_));
  EXPECT_TRUE(data_file_eof(file_));
  EXPECT_EQ(data_file_read_char(file_), 26);
  EXPECT_EQ(data_file_read_char(file_), 26);
  EXPECT_EQ(data_file_take_result(), 0);
}

// Wherever the reader meets a 26 (behind a line end it skipped, behind
// blanks, behind a point line), the file has ended there: no read, skip or
// line read moves past it, and the data behind it is never seen.
TEST_F(DataFileTest, TheMarkEndsTheFileWhereverTheReaderMeetsIt) {
  struct Case {
    const char* where;
    const char* bytes;  // the mark, then "3 4" that must stay unread
    const char* steps;  // up to the mark: c read_char, s skip_line
  } const cases[] = {
      {"after a skipped line end",
       "1 2\r\n\r\n\x1a"
       "3 4\r\n",
       "cccss"},
      {"after blanks",
       "1 2\r\n  \x1a"
       "3 4\r\n",
       "cccscc"},
      {"after a point line",
       "1 2\r\n\x1a"
       "3 4\r\n",
       "cccs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    open_with(c.bytes);
    for (const char* step = c.steps; *step != 0; ++step) {
      if (*step == 's') {
        data_file_skip_line(file_);
      } else {
        EXPECT_NE(data_file_read_char(file_), 26);
      }
    }
    for (int round = 0; round < 3; ++round) {
      EXPECT_TRUE(data_file_eof(file_));
      EXPECT_TRUE(data_file_eol(file_));
      EXPECT_EQ(data_file_read_char(file_), 26);
      data_file_skip_line(file_);
      EXPECT_EQ(data_file_read_line(file_), "");
    }
    EXPECT_EQ(file_.buffer[file_.pos], 26);
    EXPECT_EQ(data_file_take_result(), 0);
  }
}

TEST_F(DataFileTest, SkipLinePassesOneLineEndOfEachKindAndStopsBeforeTheMark) {
  open_with(
      "eins\r\nzwei\n 3\rvier\r\r\nab\x1a"
      "x");
  // The last skip stops in front of the 26.
  const unsigned char expected[] = {'z', ' ', 'v', '\r', 'a', 26};
  for (unsigned char next : expected) {
    data_file_skip_line(file_);
    EXPECT_EQ(data_file_read_char(file_), next);
  }
  data_file_skip_line(file_);  // passes the x to the physical end
  EXPECT_TRUE(data_file_eof(file_));
  EXPECT_EQ(data_file_read_char(file_), 26);
}

// A skip that starts right on a line end in the buffer passes it at once;
// read in pieces of one byte every skip takes the general scan. Both pass
// the same bytes.
TEST_F(DataFileTest, SkipLineFromALineEndPassesWhatTheGeneralScanPasses) {
  const std::string bytes =
      "\r\n1\n2\r3\r\r\n4\n\n5\r\n\r\n6\n\r7\r\n\x1a"
      "8";
  auto skips = [&] {
    std::string after;  // the byte behind each skip
    for (int i = 0; i < 12; ++i) {
      data_file_skip_line(file_);
      after += static_cast<char>(data_file_read_char(file_));
    }
    return after;
  };
  open_with(bytes);
  const std::string whole = skips();
  EXPECT_EQ(whole.substr(0, 6), "123\r4\n");
  datenbild_tests::ReadsInPieces in_pieces(1);
  data_file_open(file_, path_);
  EXPECT_EQ(skips(), whole);
}

TEST_F(DataFileTest, ReadLineKeeps255BytesAndPassesTheRestAndTheLineEnd) {
  const std::string long_line(300, 'L');
  open_with("kurz\r\n" + long_line +
            "\r\nletzte\x1a"
            "danach");
  EXPECT_EQ(data_file_read_line(file_), "kurz");
  EXPECT_EQ(data_file_read_line(file_), std::string(255, 'L'));
  EXPECT_EQ(data_file_read_line(file_), "letzte");
  EXPECT_TRUE(data_file_eof(file_));  // the mark stays in front
}

TEST_F(DataFileTest, LineEndsAcrossTheBufferEdgeArePassedAsOne) {
  // The CR is the last byte of the first 64 KiB, its LF the first of the next.
  std::string bytes(DataFile::kCapacity - 1, 'x');
  bytes += "\r\nNEXT";
  open_with(bytes);
  data_file_skip_line(file_);
  EXPECT_EQ(data_file_read_line(file_), "NEXT");
}

TEST_F(DataFileTest, ALineTakenFromTheBufferIsTheLineThatReadLineGives) {
  // Every kind of line end, a 26 behind a line, and reads in pieces that
  // leave lines, a CR or its LF at a buffer's edge.
  std::string bytes =
      "a;1\r\nbb;22\nccc\r\rdd\r\n\r\n;x;\n\n"
      "a line of more than sixteen bytes;1;2\n"
      "a line of more than sixteen bytes with a NUL at the end\n"
      "NUL;1\n"
      "\nletzte\x1a"
      "danach";
  bytes[bytes.find(" end\n")] = '\0';
  bytes[bytes.find("NUL;1")] = '\0';
  auto lines = [&](bool from_buffer) {
    std::string seen;
    std::string room;
    while (!data_file_eof(file_)) {
      std::string_view line;
      bool nul = false;
      if (!(from_buffer && data_file_line_in_buffer(file_, line, nul))) {
        data_file_read_line_into(file_, room, 1000);
        line = room;
        nul = line.find('\0') != std::string_view::npos;
      }
      seen +=
          std::string(line) + "|" + std::to_string(file_.lines_passed) + (nul ? "|NUL" : "") + "\n";
    }
    return seen;
  };
  open_with(bytes);
  const std::string expected = lines(false);
  EXPECT_EQ(expected.substr(0, 14), "a;1|1\nbb;22|2\n");
  for (const size_t piece : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{7}}) {
    SCOPED_TRACE(piece);
    std::optional<datenbild_tests::ReadsInPieces> in_pieces;
    if (piece > 0) in_pieces.emplace(piece);
    data_file_open(file_, path_);
    EXPECT_EQ(lines(true), expected);
  }
  // A line that does not stand whole in the buffer is left to the caller.
  datenbild_tests::ReadsInPieces in_pieces(2);
  data_file_open(file_, path_);
  std::string_view line;
  bool nul = false;
  EXPECT_EQ(data_file_read_char(file_), 'a');
  EXPECT_FALSE(data_file_line_in_buffer(file_, line, nul));
  EXPECT_EQ(data_file_read_line(file_), ";1");
}

int g_read_calls = 0;
ssize_t counting_read(int fd, void* buffer, size_t count) {
  ++g_read_calls;
  return ::read(fd, buffer, count);
}

TEST_F(DataFileTest, ReadsTheFileInLargeBlocksNotByteByByte) {
  const std::string bytes(3 * DataFile::kCapacity / 2, '7');
  g_read_calls = 0;
  datenbild_tests::ScopedReadCall counting(counting_read);
  open_with(bytes);
  EXPECT_EQ(read_all(), bytes);
  EXPECT_EQ(g_read_calls, 3);  // two blocks and the call that finds the end
}

TEST_F(DataFileTest, ReadingInPiecesGivesTheSameBytes) {
  const std::string bytes = "12 34\r\n5.6;7\n" + std::string(100, 'x');
  open_with(bytes);
  datenbild_tests::ReadsInPieces in_pieces(3);
  EXPECT_EQ(data_file_read_char(file_), '1');
  EXPECT_EQ(file_.len, 3u);
  EXPECT_EQ(read_all(), bytes.substr(1));
}

TEST_F(DataFileTest, AFailedReadYields26AndLeavesItsDosCodePending) {
  open_with("12345");
  datenbild_tests::FailingReads failing(3, EIO, 1);
  data_file_open(file_, path_);  // from the start, with the failing read call
  EXPECT_EQ(data_file_read_char(file_), '1');
  EXPECT_EQ(data_file_read_char(file_), '2');
  EXPECT_EQ(data_file_read_char(file_), '3');
  EXPECT_EQ(data_file_read_char(file_), 26);
  EXPECT_EQ(last_system_error(), EIO);
  // While the code is pending nothing is read. The end of the file is
  // reported, but not the end of a line: the scanner's next guarded read
  // must meet the failure and report it.
  EXPECT_TRUE(data_file_eof(file_));
  EXPECT_FALSE(data_file_eol(file_));
  EXPECT_EQ(data_file_read_char(file_), 26);
  EXPECT_EQ(data_file_take_result(), 100);
  EXPECT_EQ(data_file_take_result(), 0);
  // Fetched, the code is gone and reading goes on where it stopped.
  EXPECT_EQ(read_all(), "45");
}

TEST_F(DataFileTest, EveryFailedReadOfAFailingDiskIsReported) {
  open_with("ab");
  datenbild_tests::FailingReads failing(0, ENOENT, -1);
  data_file_open(file_, path_);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data_file_read_char(file_), 26);
    EXPECT_EQ(data_file_take_result(), 2);
  }
}

TEST(DataFileExistsTest, OnlyRegularFilesAreFound) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string file =
      (dir / ("datenbild_df_exists_" + std::to_string(::getpid()) + ".dat")).string();
  std::ofstream(file) << "x";
  EXPECT_TRUE(data_file_exists(file));
  EXPECT_FALSE(data_file_exists(file + ".fehlt"));
  EXPECT_FALSE(data_file_exists(dir.string()));
  EXPECT_FALSE(data_file_exists((dir / "datenbild_df_*.dat").string()));  // no wildcards
  std::filesystem::remove(file);
}

TEST(DataFileRefusalTest, SaysWhyANameIsNoReadableDataFile) {
  datenbild_tests::ScratchDirectory scratch;
  const std::filesystem::path& dir = scratch.path;
  std::ofstream((dir / "gut.dat").string()) << "x";
  std::filesystem::create_directory(dir / "ordner");
  ASSERT_EQ(::mkfifo((dir / "rohr").c_str(), 0666), 0);
  const struct {
    std::string name;
    std::string refusal;
  } cases[] = {
      {(dir / "gut.dat").string(), ""},
      {(dir / "fehlt.dat").string(), "nicht gefunden"},
      {(dir / "gut.dat" / "x").string(), "nicht gefunden"},
      {(dir / "ordner").string(), "ist ein Verzeichnis"},
      {(dir / "rohr").string(), "ist ein Gerät oder eine Pipe"},
      {"/dev/null", "ist ein Gerät oder eine Pipe"},
      {std::string(5000, 'x'), "Name zu lang"},
  };
  for (const auto& c : cases) EXPECT_EQ(data_file_refusal(c.name), c.refusal) << c.name;
}

TEST(DataFileDeathTest, AFailedOpenOrCloseEndsTheRunWithItsDosCode) {
  DataFile file;
  // A name too long for the system: its DOS code.
  EXPECT_EXIT(data_file_open(file, std::string(5000, 'x')), ::testing::ExitedWithCode(3),
              "^datenbild: x+: Name zu lang\n$");
  // A file that the question found and the open does not is a failed read
  // (100), never the status 2 of a refused argument.
  EXPECT_EXIT(data_file_open(file, "datenbild-fehlt.dat"), ::testing::ExitedWithCode(100),
              "^datenbild: datenbild-fehlt.dat: nicht mehr da \\(gelöscht oder umbenannt, seit sie "
              "genannt wurde\\)\n$");
  // Not open: an invalid handle.
  EXPECT_EXIT(data_file_close(file), ::testing::ExitedWithCode(6),
              "^datenbild: Datendatei: nicht geöffnet\n$");
}

}  // namespace
}  // namespace datenbild
