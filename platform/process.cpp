// platform/process.cpp: running another program to its end, and its folder.
#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace datenbild {
namespace {

// What the child tells the parent through the pipe when it cannot run the
// program: the step and errno.
struct StartFailure {
  int step;  // 0 exec, 1 folder or files
  int error;
};

[[noreturn]] void child_fails(int pipe_fd, int step) {
  const StartFailure failure{step, errno};
  // The parent reads the whole record or nothing; there is no one else to tell.
  [[maybe_unused]] const ssize_t written = write(pipe_fd, &failure, sizeof failure);
  _exit(127);
}

// In the child, between fork and exec.
[[noreturn]] void start_child(const ProcessRun& run, const std::vector<char*>& argv, int pipe_fd) {
  setpgid(0, 0);
  // The program's own handlers do not survive exec, but ignored signals and
  // the signal mask would.
  for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGHUP, SIGTSTP, SIGTTOU}) {
    signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (chdir(run.directory.c_str()) != 0) child_fails(pipe_fd, 1);
  const int input = open("/dev/null", O_RDONLY);
  if (input < 0) child_fails(pipe_fd, 1);
  const int output = open(run.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (output < 0) child_fails(pipe_fd, 1);
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(output, STDERR_FILENO) < 0) {
    child_fails(pipe_fd, 1);
  }
  if (input > STDERR_FILENO) close(input);
  if (output > STDERR_FILENO) close(output);
  for (const std::string& entry : run.environment) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
  }
  execvp(argv[0], argv.data());
  child_fails(pipe_fd, 0);
}

void pause_a_little() {
  const timespec pause{0, 20 * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

// Waits for `pid` until `deadline`; true with its wait status when it ended.
bool wait_until(pid_t pid, std::chrono::steady_clock::time_point deadline, int& wait_status) {
  for (;;) {
    const pid_t ended = waitpid(pid, &wait_status, WNOHANG);
    if (ended == pid) return true;
    if (ended < 0 && errno != EINTR) {
      wait_status = 0;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pause_a_little();
  }
}

}  // namespace

ProcessResult run_process(const ProcessRun& run) {
  ProcessResult result;
  if (run.arguments.empty()) {
    result.error = EINVAL;
    return result;
  }
  std::vector<char*> argv;
  for (const std::string& argument : run.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    result.error = errno;
    return result;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(run.time_limit_seconds);
  const pid_t pid = fork();
  if (pid < 0) {
    result.error = errno;
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return result;
  }
  if (pid == 0) {
    close(pipe_fds[0]);
    start_child(run, argv, pipe_fds[1]);
  }
  close(pipe_fds[1]);
  // The pipe closes at a successful exec; a failed one sends its record.
  StartFailure failure{};
  ssize_t got;
  do {
    got = read(pipe_fds[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(pipe_fds[0]);

  int wait_status = 0;
  const bool ended = wait_until(pid, deadline, wait_status);
  if (!ended) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
  }
  // Whatever the program started and left behind goes with it.
  kill(-pid, SIGKILL);

  if (got == static_cast<ssize_t>(sizeof failure)) {
    result.error = failure.error;
    result.outcome = failure.step == 0 && (failure.error == ENOENT || failure.error == EACCES ||
                                           failure.error == ENOTDIR)
                         ? ProcessOutcome::not_found
                         : ProcessOutcome::not_started;
    return result;
  }
  if (!ended) {
    result.outcome = ProcessOutcome::timed_out;
  } else if (WIFEXITED(wait_status)) {
    result.outcome = ProcessOutcome::exited;
    result.status = WEXITSTATUS(wait_status);
  } else {
    result.outcome = ProcessOutcome::killed;
    result.status = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  }
  return result;
}

std::string make_temporary_folder(const std::string& prefix) {
  const char* base = getenv("TMPDIR");
  std::string path = (base != nullptr && *base != '\0') ? base : "/tmp";
  path += "/" + prefix + "-XXXXXX";
  if (mkdtemp(path.data()) == nullptr) return "";
  return path;
}

bool remove_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return !error && !std::filesystem::exists(folder, error);
}

}  // namespace datenbild
