// driver/answer_record.cpp: keeping the answers of a run as an answers file.
#include "driver/answer_record.h"

#include <cerrno>
#include <string_view>

#include "platform/data_file.h"
#include "platform/document.h"
#include "platform/dos_errors.h"
#include "platform/error.h"
#include "platform/file_places.h"
#include "platform/replaced_file.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace datenbild {
namespace {

constexpr ErrorSite kRecordWriteSite{0x0008, 0x0010};
bool g_armed = false;
std::string g_path;
int g_fd = -1;
// Answers taken before the record file may be created (the document name).
std::string g_pending;
// The bytes of the last answer's line, for its withdrawal.
size_t g_last_line_size = 0;

std::string reason_of(int error) {
  return refusal_reason(error, {.not_found = "Verzeichnis nicht gefunden"});
}

std::string refusal_line(const std::string& path, const std::string& reason) {
  return "datenbild: --record " + path + ": " + reason;
}

// Ends a run that has begun: what the console holds goes out first, so that
// the line on standard error stands below the last answer.
[[noreturn]] void refuse_during_run(const std::string& reason) {
  console_flush();
  error_write_line(refusal_line(g_path, reason));
  terminate_program(kStatusRefused);
}

// The reason why `path` cannot take the record, or "" when it can. Emptying
// the answers file being read, or writing into the file that takes the
// console's lines, would spoil both. (A device such as /dev/null loses
// nothing.)
std::string check_path(const std::string& path) {
  int error = 0;
  switch (check_write_place(path, error)) {
    case WritePlace::free:
      return "";
    case WritePlace::directory:
      return "ist ein Verzeichnis";
    case WritePlace::refused:
      return reason_of(error);
    case WritePlace::missing_directory:
      return "Verzeichnis nicht gefunden";
    case WritePlace::standard_input:
      return "ist die Standardeingabe dieses Laufs";
    case WritePlace::standard_output:
      return "ist die Standardausgabe dieses Laufs";
  }
  return "";
}

void write_record(std::string_view text) {
  const int error = write_all(g_fd, text);
  // Named as in the refusals: the option and its file.
  if (error != 0) system_call_failed(error, IoKind::write, kRecordWriteSite, "--record " + g_path);
}

void open_record() {
  const int fd = replaced_file_create(g_path);
  if (fd < 0) refuse_during_run(reason_of(errno));
  g_fd = fd;
  std::string pending;
  pending.swap(g_pending);
  write_record(pending);
}

// Cuts the last answer's line off the record again. A record on a device
// (or a pipe) cannot be cut; a device loses nothing anyway.
void withdraw_last_answer() {
  const size_t size = g_last_line_size;
  g_last_line_size = 0;
  if (g_fd < 0) {
    g_pending.erase(g_pending.size() - size);
    return;
  }
  cut_file_tail(g_fd, size);
}

void take_answer(AnswerKind kind, std::string_view answer) {
  if (kind == AnswerKind::withdrawn) {
    withdraw_last_answer();
    return;
  }
  // The key itself does not matter: any line answers a wait when read back.
  const std::string line =
      answer_record_line(kind == AnswerKind::key ? std::string() : std::string(answer));
  g_last_line_size = line.size();
  if (g_fd < 0) {
    g_pending += line;
  } else {
    write_record(line);
  }
}

}  // namespace

std::string answer_record_line(const std::string& answer) {
  std::string line = answer;
  if (!line.empty() && line.back() == '\r') line += '\r';
  line += '\n';
  return line;
}

bool answer_record_begin(const std::string& path, std::string& refusal) {
  const std::string reason = check_path(path);
  if (!reason.empty()) {
    refusal = refusal_line(path, reason);
    return false;
  }
  g_armed = true;
  g_path = path;
  g_fd = -1;
  g_pending.clear();
  g_last_line_size = 0;
  set_answer_listener(take_answer);
  set_document_name_check(answer_record_before_document);
  set_data_file_name_check(answer_record_before_data_file);
  return true;
}

void answer_record_before_document(const std::string& path) {
  if (!g_armed) return;
  if (!path.empty() && same_file(path, g_path)) refuse_during_run("ist das Dokument dieses Laufs");
  if (g_fd < 0) open_record();
}

bool answer_record_is(const std::string& path) {
  if (!g_armed) return false;
  // The file open may be the record's ".neu" (platform/replaced_file.h),
  // with FILE itself not yet made.
  return (g_fd >= 0 && same_file_as_open(g_fd, path)) || same_file(path, g_path);
}

void answer_record_before_data_file(const std::string& path) {
  if (answer_record_is(path)) refuse_during_run("ist eine Datendatei dieses Laufs");
}

void answer_record_end() {
  set_answer_listener(nullptr);
  set_document_name_check(nullptr);
  set_data_file_name_check(nullptr);
  if (g_fd >= 0) close_file(g_fd);
  g_fd = -1;
  g_armed = false;
  g_path.clear();
  g_pending.clear();
}

}  // namespace datenbild
