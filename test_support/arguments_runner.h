// test_support/arguments_runner.h: runs the built program with command-line
// arguments (program_runner.h runs it without, through this).
//
// Standard output and standard error are captured apart. Standard input is
// the answers, as a file or through a pipe; through a pipe the run can be
// interrupted with SIGINT (Ctrl-C) once a condition holds, while the program
// waits for the next answer. Run as root, the program can be started as the
// user nobody, so that missing permissions are real.
//
// REQUIRES: DATENBILD_BINARY is defined (see program_runner.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "test_support/child_process.h"
#include "test_support/files.h"

namespace datenbild_tests {

struct ArgumentsRun {
  std::vector<std::string> arguments;    // after the program's name
  std::string answers;                   // standard input
  bool answers_through_pipe = false;     // a pipe instead of a file
  bool as_nobody = false;                // see ChildSetup::as_nobody
  std::string output_path;               // standard output goes here instead of captured
  std::function<bool()> interrupt_when;  // pipe only: SIGINT once this is true
  int closed_stream = -1;                // 0, 1 or 2: the program starts without it
};

struct ArgumentsResult {
  int status = -1;     // exit status, or -(signal) when killed by one;
                       // -1 when no process could be made
  std::string output;  // standard output (empty with output_path)
  std::string errors;  // standard error
};

// Runs the program in `directory` as `run` says. The answers file and the
// captured streams lie beside `directory` (its path with ".in", ".out" and
// ".err" behind it), not in it. Ignores SIGPIPE in the test process from then
// on, so that answers sent to a program that has already ended cannot kill
// the test. A run that has not ended kRunTimeLimit after the answers were
// sent is killed (status -9).
inline ArgumentsResult run_with_arguments(const fs::path& directory, const ArgumentsRun& run) {
  ::signal(SIGPIPE, SIG_IGN);
  const fs::path input = directory.string() + ".in";
  const fs::path output =
      run.output_path.empty() ? fs::path(directory.string() + ".out") : fs::path(run.output_path);
  const fs::path errors = directory.string() + ".err";
  write_file(input, run.answers);
  int pipe_ends[2] = {-1, -1};
  if (run.answers_through_pipe && ::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    pipe_ends[0] = pipe_ends[1] = -1;
  }

  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.arguments = run.arguments;
  setup.directory = directory;
  setup.input =
      run.answers_through_pipe ? pipe_ends[0] : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  setup.error = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  setup.as_nobody = run.as_nobody;
  setup.close_input = run.closed_stream == STDIN_FILENO;
  setup.close_output = run.closed_stream == STDOUT_FILENO;
  setup.close_error = run.closed_stream == STDERR_FILENO;
  const bool ready = setup.input >= 0 && setup.output >= 0 && setup.error >= 0;
  const pid_t child = ready ? start_child(setup) : -1;
  for (int descriptor : {setup.input, setup.output, setup.error}) {
    if (descriptor >= 0) ::close(descriptor);
  }
  if (pipe_ends[1] >= 0) {
    const char* data = run.answers.data();
    size_t left = child > 0 ? run.answers.size() : 0;
    while (left > 0) {
      const ssize_t done = ::write(pipe_ends[1], data, left);
      if (done <= 0) break;
      data += done;
      left -= static_cast<size_t>(done);
    }
    if (child > 0 && run.interrupt_when) {
      // Polled, not timed: the limit only keeps a broken run from hanging.
      for (int tries = 0; tries < 6000 && !run.interrupt_when(); ++tries) ::usleep(10000);
      ::kill(child, SIGINT);
    }
    ::close(pipe_ends[1]);
  }

  ArgumentsResult result;
  result.status =
      status_of(wait_for_child(child, std::chrono::steady_clock::now() + kRunTimeLimit));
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
