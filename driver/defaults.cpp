// driver/defaults.cpp: last time's answers, replayed in a child process
// (platform/process.h).
#include "driver/defaults.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "driver/answers_file.h"
#include "driver/driver.h"
#include "platform/dos_errors.h"
#include "platform/process.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace datenbild {
namespace {

constexpr ErrorSite kReplayConsoleSite{0x0009, 0x0020};

std::string reason_of(int error) { return refusal_reason(error, {.not_found = "nicht gefunden"}); }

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

// What the child is given: the answers file's text and the run's options.
struct Replay {
  const std::string* text;
  const ProgramOptions* options;
};

// In the child: the replay of the answers, which sends every answer with
// its key through `pipe`.
void run_replay(void* context, int pipe) {
  const Replay& replay = *static_cast<const Replay*>(context);
  g_replay_pipe = pipe;
  std::string unused;
  console_use_memory(*replay.text, &unused);
  stream_attach_fd(console_out(), STDOUT_FILENO, kReplayConsoleSite);
  set_answer_listener(note_answer);
  replay_program(*replay.options);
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
  int error = 0;
  Replay replay{&text, &options};
  std::string bytes;
  if (!collect_from_child(run_replay, &replay, bytes, error)) {
    refusal = "datenbild: --defaults " + path + ": " + reason_of(error);
    return false;
  }
  size_t at = 0;
  std::string key;
  std::string answer;
  while (take_part(bytes, at, key) && take_part(bytes, at, answer)) answers[key] = answer;
  return true;
}

}  // namespace datenbild
