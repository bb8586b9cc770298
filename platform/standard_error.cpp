// platform/standard_error.cpp: one line on standard error.
#include "platform/standard_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace datenbild {
namespace {

ErrorLineFlush g_flush = nullptr;
ErrorLineWriter g_writer = nullptr;

// Every byte, through short writes and interruptions; gives up at the first
// failure.
void write_everything(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace

void error_write_line(std::string_view line) {
  if (g_flush != nullptr) g_flush();
  if (g_writer != nullptr) {
    g_writer(line);
    return;
  }
  std::string text(line);
  text += '\n';
  write_everything(text);
}

void set_error_line_flush(ErrorLineFlush flush) { g_flush = flush; }

ErrorLineWriter set_error_line_writer(ErrorLineWriter writer) {
  return std::exchange(g_writer, writer);
}

}  // namespace datenbild
