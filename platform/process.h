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

// Work done in a child process of this program (not another program): it
// writes what the parent is to learn into `pipe_fd` and returns; the child
// then ends at once, whichever way `work` ends (exit hooks included).
using ChildWork = void (*)(void* context, int pipe_fd);

// Runs `work` in a child process whose standard output and error are
// /dev/null, appends to `bytes` what it writes into its pipe, and waits for
// it to end. False (errno in `error`) when the pipe cannot be made; a child
// that fails or ends early leaves what it wrote before.
bool collect_from_child(ChildWork work, void* context, std::string& bytes, int& error);

// How read_regular_file went.
enum class FileRead {
  whole,        // `text` holds the whole file
  too_large,    // the file holds more than `limit` bytes (`text` some of them)
  not_regular,  // a device, a pipe, a socket: nothing read
  failed,       // opening or reading failed: errno in `error` (EISDIR for a directory)
};

// Appends the regular file `path` (links followed) to `text`, reading at
// most `limit` + 1 bytes. It is opened without waiting, so that a pipe with
// no writer holds nothing up, and a device that never ends (/dev/zero) is
// not read at all.
FileRead read_regular_file(const std::string& path, size_t limit, std::string& text, int& error);

// Creates a new, empty folder only this user can enter, named after
// `prefix` (e.g. "datenbild") under $TMPDIR or /tmp; "" when that fails
// (errno tells why).
std::string make_temporary_folder(const std::string& prefix);

// Removes `folder` and everything in it; false when something is left.
bool remove_folder(const std::string& folder);

}  // namespace datenbild
