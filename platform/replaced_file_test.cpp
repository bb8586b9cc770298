// platform/replaced_file_test.cpp
#include "platform/replaced_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "test_support/files.h"

namespace datenbild {
namespace {

namespace fs = datenbild_tests::fs;
using datenbild_tests::files_in;
using datenbild_tests::read_file;
using datenbild_tests::ScratchDirectory;
using datenbild_tests::write_file;

// Writing beside for one test, forgotten and off again after it.
struct AsAWhole {
  AsAWhole() { replace_files_as_a_whole(true); }
  ~AsAWhole() {
    // The registered files are global state: left in place, they would be renamed by the commit of
    // a later test. Their .neu files stay on disk.
    replaced_files_forget();
    replace_files_as_a_whole(false);
  }
};

// Returns void because the ASSERT_ macros return from the function they stand in; a failure here
// ends this helper, not the calling test.
void write_and_close(int fd, const std::string& text) {
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

TEST(ReplacedFileTest, TheFileChangesOnlyAtTheCommit) {
  ScratchDirectory scratch;
  AsAWhole as_a_whole;
  const fs::path old_file = scratch.path / "alt.tex";
  write_file(old_file, "alt");
  ::chmod(old_file.c_str(), 0640);
  // The new .neu is opened with O_EXCL, so unless this leftover is removed first, the creation
  // falls back to emptying alt.tex and the check for "alt" below fails.
  write_file(scratch.path / "alt.tex.neu", "von einem früheren Lauf");
  write_and_close(replaced_file_create(old_file.string()), "neu");
  write_and_close(replaced_file_create((scratch.path / "neu.answers").string()), "1\n");
  EXPECT_EQ(read_file(old_file), "alt");
  EXPECT_EQ(read_file(old_file.string() + ".neu"), "neu");
  EXPECT_FALSE(fs::exists(scratch.path / "neu.answers"));

  EXPECT_EQ(replaced_files_commit(), 0);
  EXPECT_EQ(read_file(old_file), "neu");
  EXPECT_EQ(read_file(scratch.path / "neu.answers"), "1\n");
  EXPECT_EQ(files_in(scratch.path), (std::vector<std::string>{"alt.tex", "neu.answers"}));
  struct stat status;
  ASSERT_EQ(::stat(old_file.c_str(), &status), 0);
  // The .neu file is created with 0666 less the umask, 0644 under 022 for instance, so 0640 shows
  // that the old mode was copied onto it.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // Nothing is left to commit.
  EXPECT_EQ(replaced_files_commit(), 0);
}

// Without writing beside, and where nothing can stand beside (a device), the
// file is opened in place and nothing waits for the commit.
TEST(ReplacedFileTest, ADeviceOrARedirectedRunIsWrittenInPlace) {
  ScratchDirectory scratch;
  const fs::path file = scratch.path / "bild.tex";
  write_file(file, "alt");
  // Runs before as_a_whole exists, so the file itself is emptied and written, without a commit.
  write_and_close(replaced_file_create(file.string()), "neu");
  EXPECT_EQ(read_file(file), "neu");
  AsAWhole as_a_whole;
  write_and_close(replaced_file_create("/dev/null"), "neu");
  EXPECT_FALSE(fs::exists("/dev/null.neu"));
  EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{"bild.tex"});
  EXPECT_EQ(replaced_files_commit(), 0);
}

TEST(ReplacedFileTest, AFailedCreationIsTheOpenOfTheFileItself) {
  ScratchDirectory scratch;
  AsAWhole as_a_whole;
  errno = 0;
  // With the folder missing, stat gives ENOENT, which passes as a new file; opening the .neu then
  // fails, and the fallback open of the path sets the result.
  EXPECT_EQ(replaced_file_create((scratch.path / "fehlt" / "bild.tex").string()), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(files_in(scratch.path).empty());
}

}  // namespace
}  // namespace datenbild
