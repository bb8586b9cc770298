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

#include "test_support/arguments_runner.h"
#include "test_support/files.h"

namespace datenbild_tests {

// The folder of the case `name` under tests/cases.
inline fs::path case_path(const std::string& name) { return fs::path(DATENBILD_CASES) / name; }

// The answers file of the case `name`.
inline std::string case_answers(const std::string& name) {
  return read_file(case_path(name) / "answers.txt");
}

// `answers` with its first line (the document name) replaced by `line`.
inline std::string with_first_line(const std::string& answers, const std::string& line) {
  return line + answers.substr(answers.find('\n'));
}

struct ProgramRun {
  int status = -1;     // exit status, or -(signal) when killed by one;
                       // -1 when no process could be made
  std::string output;  // everything on standard output
};

// Runs the program in `directory` with `answers` as standard input, without
// arguments (run_with_arguments, whose limits hold: a hang is killed at
// kRunTimeLimit, status -9, and fails the test instead of stopping the
// suite).
inline ProgramRun run_datenbild(const fs::path& directory, const std::string& answers) {
  ArgumentsRun run;
  run.answers = answers;
  const ArgumentsResult result = run_with_arguments(directory, run);
  return {result.status, result.output};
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
