// test_support/child_process.h: the one way the tests start a program.
//
// Every whole-program test runs the program as a child process: fork, give
// the child its working directory, standard streams, terminal, limits and
// user, exec the program with its arguments. The tests differ only in what
// they put on the streams (files, pipes, a pseudo-terminal), in the command
// line and in how they wait, so that is all a ChildSetup says;
// program_runner.h, fault_runner.h, arguments_runner.h and the terminal test
// build their runs on it, and nothing else in the tests forks. The child's
// status tells an exit from a death by signal.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// The user and group nobody, whose missing permissions are real even where
// the tests run as root.
constexpr uid_t kNobody = 65534;

inline bool runs_as_root() { return ::geteuid() == 0; }

// How long a test lets one run of the program take before it kills it: a
// guard against a hanging program, not a timing assertion.
constexpr std::chrono::seconds kRunTimeLimit{120};

struct ChildSetup {
  const char* program = nullptr;       // the file to execute; it is also argv[0]
  std::vector<std::string> arguments;  // argv[1] on, passed as they are (no shell)
  std::filesystem::path directory;     // the child's working directory
  // When >= 0: the slave side of a pseudo-terminal, which becomes all three
  // standard streams of the child in a session of its own. With
  // `controlling_terminal` it is also the session's controlling terminal (a
  // hang-up sends the child SIGHUP, /dev/tty opens); without, the child has no
  // controlling terminal and only notices a vanished terminal by failed reads
  // and writes.
  int terminal = -1;
  bool controlling_terminal = true;
  // Descriptors that become the child's standard input, output and error,
  // over the terminal's where there is one; -1 leaves the test's own (or the
  // terminal). With `close_input`, `close_output` or `close_error` that
  // stream is closed instead.
  int input = -1;
  int output = -1;
  int error = -1;
  bool close_input = false;
  bool close_output = false;
  bool close_error = false;
  // Limits; RLIM_INFINITY keeps the test's own. The address-space limit is set
  // only where kAddressSpaceLimitWorks. Under a file-size limit SIGXFSZ is
  // ignored, so that a write beyond it fails with EFBIG, as a write on a full
  // disk fails with ENOSPC, instead of killing the writer. A core-file size of
  // 0 keeps a child that a fault or abort ends from dumping core.
  rlim_t address_space = RLIM_INFINITY;
  rlim_t file_size = RLIM_INFINITY;
  rlim_t core_file_size = RLIM_INFINITY;
  // Where the tests run as root: the child runs as user and group kNobody with
  // no supplementary groups, so that file permissions stop it. Elsewhere the
  // child keeps the test's user, for whom they are real already.
  bool as_nobody = false;
};

// Makes `descriptor` the child's `target` stream; -1 leaves it.
inline bool child_stream(int descriptor, int target) {
  return descriptor < 0 || ::dup2(descriptor, target) >= 0;
}

// Starts `setup.program` as `setup` says and returns the child's process id,
// or -1 when no process could be made. The child gets SIGPIPE at its default
// even where the test ignores it: the program's own signal handling is what
// is tested. A child that cannot be set up ends with status 126, one whose
// program cannot be executed with 127. The descriptors of `setup` stay open
// in the test (close them there); any other descriptor the program must not
// inherit has to be close-on-exec (pipe2 and open with O_CLOEXEC; the sides
// of a pseudo-terminal need FD_CLOEXEC set).
inline pid_t start_child(const ChildSetup& setup) {
  // Built before the fork: the child only calls what is safe after it.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(setup.program));
  for (const std::string& argument : setup.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::chdir(setup.directory.c_str()) != 0) ::_exit(126);
  if (setup.terminal >= 0) {
    if (setup.controlling_terminal) {
      if (::login_tty(setup.terminal) != 0) ::_exit(126);
    } else {
      if (::setsid() < 0) ::_exit(126);
      for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!child_stream(setup.terminal, stream)) ::_exit(126);
      }
      if (setup.terminal > STDERR_FILENO) ::close(setup.terminal);
    }
  }
  if (setup.close_input) {
    ::close(STDIN_FILENO);
  } else if (!child_stream(setup.input, STDIN_FILENO)) {
    ::_exit(126);
  }
  if (setup.close_output) {
    ::close(STDOUT_FILENO);
  } else if (!child_stream(setup.output, STDOUT_FILENO)) {
    ::_exit(126);
  }
  if (setup.close_error) {
    ::close(STDERR_FILENO);
  } else if (!child_stream(setup.error, STDERR_FILENO)) {
    ::_exit(126);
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
  if (setup.core_file_size != RLIM_INFINITY) {
    const struct rlimit core = {setup.core_file_size, setup.core_file_size};
    if (::setrlimit(RLIMIT_CORE, &core) != 0) ::_exit(126);
  }
  // Last: the working directory and the limits are the test's choice, made
  // with its rights.
  if (setup.as_nobody && runs_as_root()) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(126);
    }
  }
  ::execv(setup.program, argv.data());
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
