// tests/test_support_test.cpp: the promises of test_support/ that the other
// tests rely on without seeing them.
//
// A whole-program test that asserts "no signal, no hang" is only as good as
// the runner that tells an exit from a signal and kills a hanging child; a
// count is only as good as count_of. Small system programs (true, false,
// cat, sh, id) stand in for datenbild here, so that each promise is met on
// its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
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

// Runs the shell command `command` in `directory` as `setup` says otherwise,
// and gives back its standard output.
std::string shell_output(ChildSetup setup, const fs::path& directory, const std::string& command) {
  const fs::path output = directory / "shell.out";
  setup.program = "/bin/sh";
  setup.arguments = {"-c", command};
  setup.directory = directory;
  setup.output = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (setup.output < 0) return "no output file";
  const ChildEnd end = run_to_end(setup);
  ::close(setup.output);
  if (status_of(end) != 0) return "status " + std::to_string(status_of(end));
  return read_file(output);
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

TEST(ChildProcessTest, ArgumentsArriveAsGivenAndStandardErrorHasItsOwnDescriptor) {
  ScratchDirectory scratch;
  ChildSetup setup;
  setup.program = "/bin/sh";
  // No shell between the test and the program: spaces, empty arguments and
  // $ reach it unchanged.
  setup.arguments = {"-c",   "printf '%s|' \"$0\" \"$@\"; echo Fehler >&2", "sh", "a", "b c", "",
                     "$HOME"};
  setup.directory = scratch.path;
  setup.output =
      ::open((scratch.path / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  setup.error =
      ::open((scratch.path / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(setup.output, 0);
  ASSERT_GE(setup.error, 0);
  const ChildEnd end = run_to_end(setup);
  ::close(setup.output);
  ::close(setup.error);
  EXPECT_EQ(status_of(end), 0);
  EXPECT_EQ(read_file(scratch.path / "out"), "sh|a|b c||$HOME|");
  EXPECT_EQ(read_file(scratch.path / "err"), "Fehler\n");
}

TEST(ChildProcessTest, ACoreFileSizeOfZeroIsTheChildsSoftAndHardLimit) {
  ScratchDirectory scratch;
  ChildSetup setup;
  setup.core_file_size = 0;
  EXPECT_EQ(shell_output(setup, scratch.path, "ulimit -S -c; ulimit -H -c"), "0\n0\n");
}

TEST(ChildProcessTest, AsNobodyDropsRootToUserAndGroupNobody) {
  ScratchDirectory scratch;
  const std::string own = std::to_string(::geteuid()) + "\n";
  ChildSetup setup;
  EXPECT_EQ(shell_output(setup, scratch.path, "id -u"), own);
  setup.as_nobody = true;
  if (runs_as_root()) {
    // Not one group of root's is left.
    EXPECT_EQ(shell_output(setup, scratch.path, "id -u; id -g; id -G"), "65534\n65534\n65534\n");
  } else {
    EXPECT_EQ(shell_output(setup, scratch.path, "id -u"), own);
  }
}

TEST(ChildProcessTest, TheTerminalIsTheStreamsAndControllingOnlyWhenAsked) {
  struct Case {
    bool controlling;
    const char* dev_tty;  // what the child says about opening /dev/tty
  } const cases[] = {
      {true, "offen"},
      {false, "fehlt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controlling ? "controlling" : "not controlling");
    ScratchDirectory scratch;
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::fcntl(master, F_SETFD, FD_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(slave, F_SETFD, FD_CLOEXEC), 0);
    const char* slave_name = ::ttyname(slave);
    ASSERT_NE(slave_name, nullptr);
    ChildSetup setup;
    setup.terminal = slave;
    setup.controlling_terminal = c.controlling;
    // Standard output goes to a file over the terminal; input and error stay
    // on it.
    const std::string output =
        shell_output(setup, scratch.path,
                     "if { true </dev/tty; } 2>/dev/null; then echo offen; else echo fehlt; fi; "
                     "tty; echo am Terminal >&2");
    EXPECT_EQ(output, std::string(c.dev_tty) + "\n" + std::string(slave_name) + "\n");
    std::string screen;
    struct pollfd pfd {
      master, POLLIN, 0
    };
    char buffer[256];
    while (screen.find("am Terminal") == std::string::npos && ::poll(&pfd, 1, 5000) > 0) {
      const ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      screen.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_EQ(screen, "am Terminal\r\n");
    ::close(master);
    ::close(slave);
  }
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
