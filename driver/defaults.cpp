// driver/defaults.cpp: last time's answers, replayed in a child process.
#include "driver/defaults.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "driver/answers_file.h"
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/text_stream.h"

namespace datenbild {
namespace {

constexpr ErrorSite kReplayConsoleSite{0x0009, 0x0020};

std::string reason_of(int error) { return refusal_reason(error, {.not_found = "nicht gefunden"}); }

// Appends what `fd` gives until its end; false with the errno of a failed read.
bool read_to_end(int fd, std::string& text, int& error) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return false;
    }
    if (got == 0) return true;
    text.append(buffer, static_cast<size_t>(got));
  }
}

// The pipe from the replay to the program, and the form of what goes
// through it: each answer as its key and its text, each with its length.
int g_replay_pipe = -1;

void send_part(std::string_view part) {
  const uint32_t size = static_cast<uint32_t>(part.size());
  write_all(g_replay_pipe, std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
  write_all(g_replay_pipe, part);
}

void note_answer(AnswerKind kind, std::string_view answer) {
  // Keys answer waits, which are never filled in.
  if (kind != AnswerKind::line) return;
  send_part(console_question_key());
  send_part(answer);
}

// In the child: the replay, then the end of the process, whichever way the
// run ends.
[[noreturn]] void run_replay(const std::string& text, const ProgramOptions& options, int pipe) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0 || ::dup2(nothing, STDOUT_FILENO) < 0 || ::dup2(nothing, STDERR_FILENO) < 0) {
    ::_exit(1);
  }
  g_replay_pipe = pipe;
  std::string unused;
  console_use_memory(text, &unused);
  stream_attach_fd(console_out(), STDOUT_FILENO, kReplayConsoleSite);
  set_answer_listener(note_answer);
  replay_program(options);
  ::_exit(0);
}

// Reads one part from `bytes` at `at`; false when none is left whole.
bool take_part(std::string_view bytes, size_t& at, std::string& part) {
  uint32_t size;
  if (bytes.size() - at < sizeof size) return false;
  std::memcpy(&size, bytes.data() + at, sizeof size);
  at += sizeof size;
  if (bytes.size() - at < size) return false;
  part.assign(bytes.substr(at, size));
  at += size;
  return true;
}

}  // namespace

bool read_defaults(const std::string& path, const ProgramOptions& options,
                   std::map<std::string, std::string>& answers, std::string& refusal) {
  std::string text;
  std::string reason;
  if (!read_answers_file(path, text, reason)) {
    refusal = "datenbild: --defaults " + path + ": " + reason;
    return false;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    refusal = "datenbild: --defaults " + path + ": " + reason_of(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    run_replay(text, options, ends[1]);
  }
  ::close(ends[1]);
  std::string bytes;
  int ignored = 0;  // a failed read leaves the answers read before it
  read_to_end(ends[0], bytes, ignored);
  ::close(ends[0]);
  if (child > 0) {
    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  size_t at = 0;
  std::string key;
  std::string answer;
  while (take_part(bytes, at, key) && take_part(bytes, at, answer)) answers[key] = answer;
  return true;
}

}  // namespace datenbild
