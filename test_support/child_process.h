// test_support/child_process.h: the one way the tests start the built program.
//
// Every whole-program test runs the program as a child process: fork, give
// the child its working directory, standard streams and limits, exec the
// program without arguments. The tests differ only in what they put on the
// streams (files, pipes, a pseudo-terminal) and in how they wait, so that is
// all a ChildSetup says; program_runner.h, fault_runner.h and the terminal
// test build their runs on it. The child's status tells an exit from a death
// by signal.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <filesystem>

namespace datenbild_tests {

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

struct ChildSetup {
  const char* program = nullptr;    // the file to execute, without arguments
  std::filesystem::path directory;  // the child's working directory
  // Descriptors that become the child's standard input and output; -1 leaves
  // the test's own. With `close_output` standard output is closed instead.
  int input = -1;
  int output = -1;
  bool close_output = false;
  // When >= 0: the slave side of a pseudo-terminal, which becomes the child's
  // controlling terminal and all three standard streams (`input`, `output`
  // and `close_output` are then not used).
  int terminal = -1;
  // Limits; RLIM_INFINITY keeps the test's own. The address-space limit is set
  // only where kAddressSpaceLimitWorks. Under a file-size limit SIGXFSZ is
  // ignored, so that a write beyond it fails with EFBIG, as a write on a full
  // disk fails with ENOSPC, instead of killing the writer.
  rlim_t address_space = RLIM_INFINITY;
  rlim_t file_size = RLIM_INFINITY;
};

// Starts `setup.program` as `setup` says and returns the child's process id,
// or -1 when no process could be made. The child gets SIGPIPE at its default
// even where the test ignores it: the program's own signal handling is what
// is tested. A child that cannot be set up ends with status 126, one whose
// program cannot be executed with 127. The descriptors of `setup` stay open
// in the test (close them there); any other descriptor the program must not
// inherit has to be close-on-exec.
inline pid_t start_child(const ChildSetup& setup) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::chdir(setup.directory.c_str()) != 0) ::_exit(126);
  if (setup.terminal >= 0) {
    if (::login_tty(setup.terminal) != 0) ::_exit(126);
  } else {
    if (setup.input >= 0 && ::dup2(setup.input, STDIN_FILENO) < 0) ::_exit(126);
    if (setup.close_output) {
      ::close(STDOUT_FILENO);
    } else if (setup.output >= 0 && ::dup2(setup.output, STDOUT_FILENO) < 0) {
      ::_exit(126);
    }
  }
  ::signal(SIGPIPE, SIG_DFL);
  if (setup.file_size != RLIM_INFINITY) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit file_size = {setup.file_size, setup.file_size};
    if (::setrlimit(RLIMIT_FSIZE, &file_size) != 0) ::_exit(126);
  }
  if (kAddressSpaceLimitWorks && setup.address_space != RLIM_INFINITY) {
    const struct rlimit memory = {setup.address_space, setup.address_space};
    if (::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(126);
  }
  ::execl(setup.program, setup.program, static_cast<char*>(nullptr));
  ::_exit(127);
}

// How a child ended.
struct ChildEnd {
  bool exited = false;
  int exit_status = -1;               // valid when exited
  int signal = 0;                     // the signal that ended it, 0 if none
  bool killed_by_time_limit = false;  // set by wait_for_child only
  long peak_kilobytes = 0;            // its largest resident size
};

// The exit status, or minus the signal that ended the child; -1 when neither
// is known (no child, or it could not be waited for).
inline int status_of(const ChildEnd& end) {
  if (end.exited) return end.exit_status;
  return end.signal != 0 ? -end.signal : -1;
}

// When `child` has ended, collects it into `end` and returns true; otherwise
// returns false at once. A process id that is no child of the test (-1 from
// start_child among them) counts as ended, with nothing known.
inline bool reap_child(pid_t child, ChildEnd& end) {
  if (child <= 0) return true;
  int wait_status = 0;
  struct rusage usage {};
  const pid_t done = ::wait4(child, &wait_status, WNOHANG, &usage);
  if (done == 0) return false;
  if (done == child) {
    end.exited = WIFEXITED(wait_status);
    if (end.exited) end.exit_status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) end.signal = WTERMSIG(wait_status);
    end.peak_kilobytes = usage.ru_maxrss;
  }
  return true;
}

// Kills `child` with SIGKILL and collects it.
inline ChildEnd stop_child(pid_t child) {
  ChildEnd end;
  if (child <= 0) return end;
  ::kill(child, SIGKILL);
  while (!reap_child(child, end)) ::usleep(1000);
  return end;
}

// Waits for `child` to end. At `deadline` it is killed, and the end says so:
// a guard against a hanging program, not a timing assertion.
inline ChildEnd wait_for_child(pid_t child, std::chrono::steady_clock::time_point deadline) {
  ChildEnd end;
  while (!reap_child(child, end)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      end = stop_child(child);
      end.killed_by_time_limit = true;
      break;
    }
    ::usleep(2000);
  }
  return end;
}

}  // namespace datenbild_tests
