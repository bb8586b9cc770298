// tests/options_runner.h: runs the built program with command-line
// arguments, as program_runner.h runs it without.
//
// Standard output and standard error are captured apart. Standard input is
// the answers, as a file or through a pipe; through a pipe the run can be
// interrupted with SIGINT (Ctrl-C) once a condition holds, while the program
// waits for the next answer. Run as root, the program can be started as the
// user nobody, so that missing permissions are real.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support/program_runner.h"

namespace datenbild_tests {

struct ArgumentsRun {
  std::vector<std::string> arguments;
  std::string answers;
  bool answers_through_pipe = false;
  bool as_nobody = false;                // only has an effect when the tests run as root
  std::string output_path;               // standard output goes here instead of captured
  std::function<bool()> interrupt_when;  // pipe only: SIGINT once this is true
};

struct ArgumentsResult {
  int status = -1;     // exit status, or -(signal) when killed by one
  std::string output;  // standard output
  std::string errors;  // standard error
};

constexpr uid_t kNobody = 65534;

inline bool runs_as_root() { return ::geteuid() == 0; }

// Runs the program in `directory` as `run` says.
inline ArgumentsResult run_with_arguments(const fs::path& directory, const ArgumentsRun& run) {
  const fs::path input = directory.string() + ".in";
  const fs::path output =
      run.output_path.empty() ? fs::path(directory.string() + ".out") : fs::path(run.output_path);
  const fs::path errors = directory.string() + ".err";
  write_file(input, run.answers);
  int pipe_ends[2] = {-1, -1};
  if (run.answers_through_pipe && ::pipe(pipe_ends) != 0) std::abort();

  std::vector<std::string> argument_texts = {DATENBILD_BINARY};
  argument_texts.insert(argument_texts.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argument_texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  pid_t child = ::fork();
  if (child == 0) {
    int in = run.answers_through_pipe ? pipe_ends[0] : ::open(input.c_str(), O_RDONLY);
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
    if (run.answers_through_pipe) ::close(pipe_ends[1]);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (run.as_nobody && runs_as_root()) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(126);
    }
    ::execv(DATENBILD_BINARY, argv.data());
    ::_exit(127);
  }
  if (run.answers_through_pipe) {
    ::close(pipe_ends[0]);
    const char* data = run.answers.data();
    size_t left = run.answers.size();
    while (left > 0) {
      const ssize_t done = ::write(pipe_ends[1], data, left);
      if (done <= 0) break;
      data += done;
      left -= static_cast<size_t>(done);
    }
    if (run.interrupt_when) {
      // Polled, not timed: the limit only keeps a broken run from hanging.
      for (int tries = 0; tries < 6000 && !run.interrupt_when(); ++tries) ::usleep(10000);
      ::kill(child, SIGINT);
    }
    ::close(pipe_ends[1]);
  }
  ArgumentsResult result;
  int wait_status = 0;
  if (child > 0 && ::waitpid(child, &wait_status, 0) == child) {
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
  }
  if (run.output_path.empty()) {
    result.output = read_file(output);
    fs::remove(output);
  }
  result.errors = read_file(errors);
  fs::remove(input);
  fs::remove(errors);
  return result;
}

}  // namespace datenbild_tests
