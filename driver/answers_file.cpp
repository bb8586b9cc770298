// driver/answers_file.cpp: what may be read as an answers file, and what an
// answers file may overwrite.
#include "driver/answers_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/dos_errors.h"
#include "series/data_series.h"
#include "series/file_findings.h"

namespace datenbild {
namespace {

constexpr std::string_view kDataFileSign = ": eine Datendatei, keine Antwortdatei";

// Looks at the lines of `text` from `from` that end in it (and, at the end
// of the file, the last one without a line end); `from` moves behind them.
// Returns the reason when one of them shows a data file.
std::string look_at_lines(std::string_view text, size_t& from, bool at_end, size_t& number_lines) {
  for (;;) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      if (!at_end || from == text.size()) return "";
      end = text.size();
    }
    std::string_view line = text.substr(from, end - from);
    from = end == text.size() ? end : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_keyword_line(line, "BEGIN")) {
      return "enthält eine Zeile BEGIN" + std::string(kDataFileSign);
    }
    if (begins_number(line) && ++number_lines > kMostNumberLines) {
      return "enthält mehr als " + std::to_string(kMostNumberLines) + " Zeilen mit Zahlen" +
             std::string(kDataFileSign);
    }
  }
}

// Reads the regular file open on `fd` until its end or the first sign that
// it is no answers file; false with that sign in `sign`, or with the errno
// of a failed read in `error` (and `sign` empty).
bool read_checked(int fd, std::string& text, std::string& sign, int& error) {
  size_t looked_at = 0;
  size_t number_lines = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return false;
    }
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kMostAnswersFileBytes) {
      sign = "ist größer als 1 MiB: keine Antwortdatei";
      return false;
    }
    sign = look_at_lines(text, looked_at, got == 0, number_lines);
    if (!sign.empty()) return false;
    if (got == 0) return true;
  }
}

// Opens `path` for reading without waiting (a pipe with no writer would
// hold the start of the run); -1 with errno on failure.
int open_without_waiting(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::string not_answers_file_reason(const std::string& path) {
  const int fd = open_without_waiting(path);
  if (fd < 0) return "";
  // A failed read is no sign of a data file; the record's own checks and
  // its writes report what is wrong with the file.
  struct stat status;
  std::string sign;
  std::string text;
  int ignored = 0;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) read_checked(fd, text, sign, ignored);
  ::close(fd);
  return sign;
}

bool read_answers_file(const std::string& path, std::string& text, std::string& reason) {
  const int fd = open_without_waiting(path);
  if (fd < 0) {
    reason = refusal_reason(errno, {.not_found = "nicht gefunden"});
    return false;
  }
  struct stat status;
  bool read = false;
  if (::fstat(fd, &status) != 0) {
    reason = system_error_reason(errno, IoKind::read);
  } else if (S_ISDIR(status.st_mode)) {
    reason = "ist ein Verzeichnis";
  } else if (!S_ISREG(status.st_mode)) {
    reason = "ist keine gewöhnliche Datei (ein Gerät oder eine Pipe)";
  } else {
    int error = 0;
    read = read_checked(fd, text, reason, error);
    if (!read && reason.empty()) reason = system_error_reason(error, IoKind::read);
  }
  ::close(fd);
  return read;
}

bool same_existing_file(const std::string& a, const std::string& b) {
  struct stat sa;
  struct stat sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace datenbild
