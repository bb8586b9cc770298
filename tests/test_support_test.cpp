// tests/test_support_test.cpp: the promises of test_support/ that the other
// tests rely on without seeing them.
//
// A whole-program test that asserts "no signal, no hang" is only as good as
// the runner that tells an exit from a signal and kills a hanging child; a
// count is only as good as count_of. Small system programs (true, false,
// cat) stand in for datenbild here, so that each promise is met on its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "test_support/child_process.h"
#include "test_support/files.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

using std::chrono::steady_clock;

ChildEnd run_to_end(const ChildSetup& setup) {
  return wait_for_child(start_child(setup), steady_clock::now() + std::chrono::seconds(20));
}

TEST(ChildProcessTest, TellsTheExitStatusAndAFailedStart) {
  ScratchDirectory scratch;
  struct Case {
    const char* program;
    fs::path directory;
    int status;
  } const cases[] = {
      {"/bin/true", scratch.path, 0},
      {"/bin/false", scratch.path, 1},
      {"/nonexistent/program", scratch.path, 127},   // exec failed
      {"/bin/true", scratch.path / "missing", 126},  // no working directory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    ChildSetup setup;
    setup.program = c.program;
    setup.directory = c.directory;
    const ChildEnd end = run_to_end(setup);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exit_status, c.status);
    EXPECT_EQ(end.signal, 0);
    EXPECT_FALSE(end.killed_by_time_limit);
    EXPECT_EQ(status_of(end), c.status);
  }
}

TEST(ChildProcessTest, ABrokenPipeKillsTheChildEvenWhereTheTestIgnoresIt) {
  ::signal(SIGPIPE, SIG_IGN);
  ScratchDirectory scratch;
  write_file(scratch.path / "in", std::string(1000, 'x'));
  int out_pipe[2];
  ASSERT_EQ(::pipe2(out_pipe, O_CLOEXEC), 0);
  ::close(out_pipe[0]);  // nobody reads
  ChildSetup setup;
  setup.program = "/bin/cat";
  setup.directory = scratch.path;
  setup.input = ::open((scratch.path / "in").c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = out_pipe[1];
  ASSERT_GE(setup.input, 0);
  const ChildEnd end = run_to_end(setup);
  ::close(setup.input);
  ::close(out_pipe[1]);
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, SIGPIPE);
  EXPECT_EQ(status_of(end), -SIGPIPE);
}

TEST(ChildProcessTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfKilling) {
  ScratchDirectory scratch;
  write_file(scratch.path / "in", std::string(1000, 'x'));
  ChildSetup setup;
  setup.program = "/bin/cat";
  setup.directory = scratch.path;
  setup.input = ::open((scratch.path / "in").c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = ::open((scratch.path / "out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  setup.file_size = 100;
  ASSERT_GE(setup.input, 0);
  ASSERT_GE(setup.output, 0);
  const ChildEnd end = run_to_end(setup);
  ::close(setup.input);
  ::close(setup.output);
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_NE(end.exit_status, 0);  // cat reports the failed write
  EXPECT_EQ(read_file(scratch.path / "out"), std::string(100, 'x'));
}

TEST(ChildProcessTest, AHangingChildIsKilledAtTheDeadline) {
  ScratchDirectory scratch;
  int in_pipe[2];
  ASSERT_EQ(::pipe2(in_pipe, O_CLOEXEC), 0);
  ChildSetup setup;
  setup.program = "/bin/cat";  // waits for input that never comes
  setup.directory = scratch.path;
  setup.input = in_pipe[0];
  const pid_t child = start_child(setup);
  ASSERT_GT(child, 0);
  ChildEnd end;
  EXPECT_FALSE(reap_child(child, end));  // still running
  end = wait_for_child(child, steady_clock::now() + std::chrono::milliseconds(200));
  ::close(in_pipe[0]);
  ::close(in_pipe[1]);
  EXPECT_TRUE(end.killed_by_time_limit);
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, SIGKILL);
  EXPECT_EQ(status_of(end), -SIGKILL);
}

TEST(ChildProcessTest, NoChildMeansNothingKnown) {
  ChildEnd end;
  EXPECT_TRUE(reap_child(-1, end));
  EXPECT_EQ(status_of(end), -1);
  EXPECT_EQ(status_of(stop_child(-1)), -1);
}

TEST(TextTest, CountOfCountsWithoutOverlaps) {
  struct Case {
    const char* text;
    const char* part;
    size_t count;
  } const cases[] = {
      {"aaaa", "aa", 2},
      {"aaa", "aa", 1},
      {"\r\n\r\n", "\r\n", 2},
      {"LINKE RECHTE LINKE", "LINKE", 2},
      {"", "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(count_of(c.text, c.part), c.count);
  }
}

TEST(TextTest, SplitLinesKeepsOnlyLinesEndedByCrLf) {
  EXPECT_EQ(split_lines("a\r\n\r\nb\nc\rd\r\ne"), (std::vector<std::string>{"a", "", "b\nc\rd"}));
  EXPECT_EQ(split_lines("no line end"), std::vector<std::string>{});
}

}  // namespace
}  // namespace datenbild_tests
