// platform/process.h: running another program (TeX) to its end, and the
// temporary folder it works in.
//
// The program is started with fork and execvp on an argument vector, never
// through a shell, so that no argument (a file name the user typed) is read
// as shell syntax. It runs in a folder of its own and in a process group of
// its own (so that a time limit ends the programs it starts too), with
// standard input on /dev/null (it can never wait for a key) and standard
// output and error into a file. The caller waits until it ends or the time
// limit has passed; then the whole group is killed.
#pragma once

#include <string>
#include <vector>

namespace datenbild {

enum class ProcessOutcome {
  exited,       // ended by itself; `status` is its exit status
  not_found,    // no program of that name on PATH (or not executable)
  not_started,  // fork, the folder or the output file failed; see `error`
  timed_out,    // still running at the time limit: killed
  killed,       // ended by a signal; `status` is its number
};

struct ProcessResult {
  ProcessOutcome outcome = ProcessOutcome::not_started;
  int status = 0;  // the exit status, or the signal
  int error = 0;   // errno of the failed step (not_found, not_started)
};

struct ProcessRun {
  std::vector<std::string> arguments;  // arguments[0] is looked up on PATH
  std::string directory;               // the working folder
  std::string output_file;             // standard output and error, created
  // NAME=VALUE entries added to (or replacing in) the environment.
  std::vector<std::string> environment;
  int time_limit_seconds = 0;
};

// Runs `run` to its end (or its time limit) and tells how it ended.
ProcessResult run_process(const ProcessRun& run);

// Creates a new, empty folder only this user can enter, named after
// `prefix` (e.g. "datenbild") under $TMPDIR or /tmp; "" when that fails
// (errno tells why).
std::string make_temporary_folder(const std::string& prefix);

// Removes `folder` and everything in it; false when something is left.
bool remove_folder(const std::string& folder);

}  // namespace datenbild
