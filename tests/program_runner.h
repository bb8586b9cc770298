// tests/program_runner.h: runs the built program on an answers file.
//
// Each run gets a fresh working directory, so documents and data files of one
// case never meet those of another. Standard input is the answers file (a
// redirected console: one input line is one typed line), standard output goes
// to a file outside that directory.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace datenbild_tests {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline fs::path case_path(const std::string& name) { return fs::path(DATENBILD_CASES) / name; }

// A scratch directory that removes itself.
struct ScratchDirectory {
  fs::path path;
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "datenbild-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

struct ProgramRun {
  int status = -1;     // exit status, or -(signal) when killed by one
  std::string output;  // everything on standard output
};

// Runs the program in `directory` with `answers` as standard input.
inline ProgramRun run_datenbild(const fs::path& directory, const std::string& answers) {
  const fs::path input = directory.string() + ".in";
  const fs::path output = directory.string() + ".out";
  write_file(input, answers);
  ProgramRun run;
  pid_t child = ::fork();
  if (child == 0) {
    int in = ::open(input.c_str(), O_RDONLY);
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::execl(DATENBILD_BINARY, DATENBILD_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int wait_status = 0;
  if (child > 0 && ::waitpid(child, &wait_status, 0) == child) {
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
  }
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

// The names of the files in `directory`, sorted.
inline std::vector<std::string> files_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace datenbild_tests
