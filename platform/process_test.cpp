// platform/process_test.cpp: another program run to its end, in its folder,
// with its own input, output, environment and time limit.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <string>

#include "test_support/files.h"

namespace datenbild {
namespace {

namespace fs = std::filesystem;

// `sh -c SCRIPT` in `folder`, its output in folder/out.txt.
ProcessRun shell_run(const fs::path& folder, const std::string& script) {
  ProcessRun run;
  run.arguments = {"sh", "-c", script};
  run.directory = folder.string();
  run.output_file = (folder / "out.txt").string();
  run.time_limit_seconds = 60;
  return run;
}

TEST(ProcessTest, TellsHowTheProgramEnded) {
  datenbild_tests::ScratchDirectory folder;
  struct Case {
    const char* script;
    ProcessOutcome outcome;
    int status;
  };
  const Case cases[] = {
      {"exit 0", ProcessOutcome::exited, 0},
      {"exit 3", ProcessOutcome::exited, 3},
      {"kill -TERM $$", ProcessOutcome::killed, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessResult result = run_process(shell_run(folder.path, c.script));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.status, c.status);
  }
}

TEST(ProcessTest, AProgramNotOnThePathIsNotFound) {
  datenbild_tests::ScratchDirectory folder;
  ProcessRun run = shell_run(folder.path, "");
  run.arguments = {"datenbild-no-such-program-anywhere", "x"};
  const ProcessResult result = run_process(run);
  EXPECT_EQ(result.outcome, ProcessOutcome::not_found);
  EXPECT_NE(result.error, 0);
}

TEST(ProcessTest, AFolderThatIsNotThereKeepsItFromStarting) {
  datenbild_tests::ScratchDirectory folder;
  ProcessRun run = shell_run(folder.path / "missing", "exit 0");
  run.output_file = (folder.path / "out.txt").string();
  const ProcessResult result = run_process(run);
  EXPECT_EQ(result.outcome, ProcessOutcome::not_started);
  EXPECT_EQ(result.error, ENOENT);
}

// The arguments reach the program as they are: nothing of them is shell
// syntax. Its input is empty (it never waits), its output goes to the file,
// it runs in its folder with the environment entries added.
TEST(ProcessTest, RunsWithItsArgumentsFolderInputOutputAndEnvironment) {
  datenbild_tests::ScratchDirectory folder;
  ProcessRun run = shell_run(folder.path, "");
  run.arguments = {"sh", "-c",
                   "printf '%s|' \"$1\" \"$DATENBILD_PROBE\" \"$(pwd)\"; cat; echo ende >&2", "sh",
                   "a;b $(rm -rf x) `x` \"'"};
  run.environment = {"DATENBILD_PROBE=wert mit =", "OHNE_GLEICHHEITSZEICHEN"};
  const ProcessResult result = run_process(run);
  ASSERT_EQ(result.outcome, ProcessOutcome::exited);
  EXPECT_EQ(result.status, 0);
  const std::string here = fs::canonical(folder.path).string();
  EXPECT_EQ(datenbild_tests::read_file(folder.path / "out.txt"),
            "a;b $(rm -rf x) `x` \"'|wert mit =|" + here + "|ende\n");
}

// The limit ends a program that would run on, and the programs it started.
TEST(ProcessTest, AProgramStillRunningAtTheLimitIsKilled) {
  datenbild_tests::ScratchDirectory folder;
  ProcessRun run = shell_run(folder.path, "sleep 300 & echo $! > child.pid; wait");
  run.time_limit_seconds = 1;
  const ProcessResult result = run_process(run);
  EXPECT_EQ(result.outcome, ProcessOutcome::timed_out);
  const std::string pid = datenbild_tests::read_file(folder.path / "child.pid");
  ASSERT_FALSE(pid.empty());
  // The sleep was in the program's process group and got SIGKILL with it: it
  // goes (or stays a moment as a zombie, Z in /proc) as soon as the kernel
  // has delivered the signal. The wait only bounds a hang; a sleep that
  // outlived the kill would still be sleeping (S) after it.
  const fs::path status = fs::path("/proc") / pid.substr(0, pid.find('\n')) / "stat";
  std::string stat;
  for (int tries = 0; tries < 500; ++tries) {
    if (!fs::exists(status)) return;
    stat = datenbild_tests::read_file(status);
    if (stat.find(") Z") != std::string::npos) return;
    const timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  ADD_FAILURE() << "the program's child outlived the time limit: " << stat;
}

TEST(ProcessTest, ATemporaryFolderIsNewPrivateAndRemovedWithItsFiles) {
  const std::string first = make_temporary_folder("datenbild-test");
  const std::string second = make_temporary_folder("datenbild-test");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_NE(fs::path(first).filename().string().find("datenbild-test-"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  fs::create_directories(fs::path(first) / "a" / "b");
  datenbild_tests::write_file(fs::path(first) / "a" / "b" / "c.log", "x");
  EXPECT_TRUE(remove_folder(first));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(remove_folder(second));
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
}  // namespace datenbild
