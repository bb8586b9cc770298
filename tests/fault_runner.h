// tests/fault_runner.h: runs the built program under hostile conditions.
//
// Beside program_runner.h's plain run: standard output captured through a
// pipe, closed, or a pipe nobody reads; the output broken at a chosen text
// while the program waits for more answers; a limit on the address space and
// on the size of written files; and a time limit after which the program is
// killed (a hang guard, not a timing assertion). The status tells an exit
// from a death by signal.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/program_runner.h"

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
  rlim_t address_space = 256u << 20;
  rlim_t file_size = RLIM_INFINITY;
  int time_limit_seconds = 120;
};

struct HostileResult {
  int exit_status = -1;  // valid when exited
  bool exited = false;
  int signal = 0;  // the signal that ended it, 0 if none
  bool killed_by_time_limit = false;
  long peak_kilobytes = 0;
  std::string output;
};

inline HostileRun hostile_run(const fs::path& directory, const std::string& answers) {
  HostileRun run;
  run.directory = directory;
  run.answers = answers;
  return run;
}

// AddressSanitizer reserves terabytes of address space: no limit there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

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

  const pid_t child = ::fork();
  if (child == 0) {
    int in = interactive ? in_pipe[0] : ::open(input.c_str(), O_RDONLY);
    if (in < 0 || ::chdir(run.directory.c_str()) != 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    if (run.output == OutputMode::closed) {
      ::close(STDOUT_FILENO);
    } else {
      ::dup2(out_pipe[1], STDOUT_FILENO);
    }
    // The program's own signal handling is what is tested: defaults in.
    ::signal(SIGPIPE, SIG_DFL);
    // A file grown beyond the size limit fails with EFBIG, as a full disk
    // fails with ENOSPC, instead of killing the writer.
    ::signal(SIGXFSZ, SIG_IGN);
    if (kAddressSpaceLimitWorks) {
      struct rlimit memory {
        run.address_space, run.address_space
      };
      ::setrlimit(RLIMIT_AS, &memory);
    }
    struct rlimit file_size {
      run.file_size, run.file_size
    };
    ::setrlimit(RLIMIT_FSIZE, &file_size);
    ::execl(DATENBILD_BINARY, DATENBILD_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (out_pipe[1] >= 0) ::close(out_pipe[1]);
  if (interactive) {
    ::close(in_pipe[0]);
    ssize_t ignored = ::write(in_pipe[1], run.answers.data(), run.answers.size());
    (void)ignored;
  }

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(run.time_limit_seconds);
  bool output_open = out_pipe[0] >= 0;
  while (output_open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(child, SIGKILL);
      result.killed_by_time_limit = true;
      break;
    }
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
  int wait_status = 0;
  struct rusage usage {};
  for (;;) {
    const pid_t done = ::wait4(child, &wait_status, WNOHANG, &usage);
    if (done == child) break;
    if (std::chrono::steady_clock::now() >= deadline && !result.killed_by_time_limit) {
      ::kill(child, SIGKILL);
      result.killed_by_time_limit = true;
    }
    ::usleep(2000);
  }
  result.exited = WIFEXITED(wait_status);
  if (result.exited) result.exit_status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
  result.peak_kilobytes = usage.ru_maxrss;
  fs::remove(input);
  return result;
}

}  // namespace datenbild_tests
