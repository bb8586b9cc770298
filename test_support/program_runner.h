// test_support/program_runner.h: runs the built program on an answers file.
//
// Each run gets a fresh working directory, so documents and data files of one
// case never meet those of another. Standard input is the answers file (a
// redirected console: one input line is one typed line), standard output goes
// to a file outside that directory.
//
// REQUIRES: DATENBILD_BINARY (the built program) and DATENBILD_CASES (the
// folder tests/cases) are defined, as the build does for the whole-program
// tests.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "test_support/child_process.h"
#include "test_support/files.h"

namespace datenbild_tests {

// The folder of the case `name` under tests/cases.
inline fs::path case_path(const std::string& name) { return fs::path(DATENBILD_CASES) / name; }

struct ProgramRun {
  int status = -1;     // exit status, or -(signal) when killed by one;
                       // -1 when no process could be made
  std::string output;  // everything on standard output
};

// Runs the program in `directory` with `answers` as standard input. A run
// that has not ended after two minutes is killed (status -9): a hang fails
// the test instead of stopping the suite.
inline ProgramRun run_datenbild(const fs::path& directory, const std::string& answers) {
  const fs::path input = directory.string() + ".in";
  const fs::path output = directory.string() + ".out";
  write_file(input, answers);
  ProgramRun run;
  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.directory = directory;
  setup.input = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (setup.input >= 0 && setup.output >= 0) {
    const pid_t child = start_child(setup);
    run.status = status_of(
        wait_for_child(child, std::chrono::steady_clock::now() + std::chrono::minutes(2)));
  }
  if (setup.input >= 0) ::close(setup.input);
  if (setup.output >= 0) ::close(setup.output);
  run.output = read_file(output);
  fs::remove(input);
  fs::remove(output);
  return run;
}

// Copies every file of a case directory but its answers and expected
// document into `directory` (the data files of the case).
inline void copy_case_files(const std::string& name, const fs::path& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(case_path(name))) {
    const std::string file = entry.path().filename().string();
    if (file == "answers.txt" || file == "expected.tex") continue;
    fs::copy_file(entry.path(), directory / file);
  }
}

}  // namespace datenbild_tests
