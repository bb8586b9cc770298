// test_support/fault_runner.h: runs the built program under hostile conditions.
//
// Beside program_runner.h's plain run: standard output captured through a
// pipe, closed, or a pipe nobody reads; the output broken at a chosen text
// while the program waits for more answers; a limit on the address space and
// on the size of written files; and a time limit after which the program is
// killed (a hang guard, not a timing assertion). The status tells an exit
// from a death by signal.
//
// REQUIRES: DATENBILD_BINARY is defined (see program_runner.h).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "test_support/child_process.h"
#include "test_support/files.h"

namespace datenbild_tests {

enum class OutputMode { captured, closed, unread_pipe };

struct HostileRun {
  fs::path directory;   // working directory of the program
  std::string answers;  // standard input
  OutputMode output = OutputMode::captured;
  // When not empty: standard input is a pipe, and as soon as this text has
  // appeared on standard output the output pipe is closed and `more_answers`
  // is sent.
  std::string break_output_at;
  std::string more_answers;
  rlim_t address_space = 256u << 20;                // bytes; see kAddressSpaceLimitWorks
  rlim_t file_size = RLIM_INFINITY;                 // bytes a written file may hold
  std::chrono::seconds time_limit = kRunTimeLimit;  // then the program is killed
};

// How the run ended (child_process.h), and what it wrote.
struct HostileResult : ChildEnd {
  std::string output;  // standard output as far as it was read (captured mode)
};

// A run of `answers` in `directory` with the defaults above.
inline HostileRun hostile_run(const fs::path& directory, const std::string& answers) {
  HostileRun run;
  run.directory = directory;
  run.answers = answers;
  return run;
}

// Runs the program as `run` says and gives back how it ended. Ignores SIGPIPE
// in the test process from then on (the program gets its default back). A
// run that could not be started has exited false and signal 0.
inline HostileResult run_hostile(const HostileRun& run) {
  HostileResult result;
  // A write into a closed pipe must give EPIPE here, not kill the test.
  ::signal(SIGPIPE, SIG_IGN);
  const bool interactive = !run.break_output_at.empty();
  const fs::path input = run.directory.string() + ".in";
  write_file(input, run.answers);

  int out_pipe[2] = {-1, -1};
  int in_pipe[2] = {-1, -1};
  if (run.output != OutputMode::closed && ::pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (interactive && ::pipe2(in_pipe, O_CLOEXEC) != 0) return result;
  // Nobody will ever read: the program's first write meets a broken pipe.
  if (run.output == OutputMode::unread_pipe) {
    ::close(out_pipe[0]);
    out_pipe[0] = -1;
  }

  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.directory = run.directory;
  setup.input = interactive ? in_pipe[0] : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = out_pipe[1];
  setup.close_output = run.output == OutputMode::closed;
  setup.address_space = run.address_space;
  setup.file_size = run.file_size;
  const pid_t child = setup.input >= 0 ? start_child(setup) : -1;
  if (!interactive && setup.input >= 0) ::close(setup.input);
  if (out_pipe[1] >= 0) ::close(out_pipe[1]);
  if (interactive) {
    ::close(in_pipe[0]);
    ssize_t ignored = ::write(in_pipe[1], run.answers.data(), run.answers.size());
    (void)ignored;
  }

  const auto deadline = std::chrono::steady_clock::now() + run.time_limit;
  bool output_open = child > 0 && out_pipe[0] >= 0;
  while (output_open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // At the deadline wait_for_child below kills the program and says so.
    if (left.count() <= 0) break;
    struct pollfd pfd {
      out_pipe[0], POLLIN, 0
    };
    if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[1 << 16];
    const ssize_t got = ::read(out_pipe[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.output.append(buffer, static_cast<size_t>(got));
    if (interactive && result.output.find(run.break_output_at) != std::string::npos) {
      ::close(out_pipe[0]);
      out_pipe[0] = -1;
      output_open = false;
      ssize_t ignored = ::write(in_pipe[1], run.more_answers.data(), run.more_answers.size());
      (void)ignored;
    }
  }
  if (out_pipe[0] >= 0) ::close(out_pipe[0]);
  if (interactive) ::close(in_pipe[1]);

  // Without captured output (or after breaking it) only the time limit is
  // left to watch.
  static_cast<ChildEnd&>(result) = wait_for_child(child, deadline);
  fs::remove(input);
  return result;
}

}  // namespace datenbild_tests
