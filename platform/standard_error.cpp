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

// The columns that the progress line covers now (0: none shown).
size_t g_progress_columns = 0;

// "\r", blanks over the progress line, "\r".
std::string progress_erasure() {
  if (g_progress_columns == 0) return "";
  // Built by appending: g++'s -O3 sees a false overlap in "\r" + string.
  std::string erase(1, '\r');
  erase.append(g_progress_columns, ' ');
  erase.push_back('\r');
  g_progress_columns = 0;
  return erase;
}

// The columns of `text`: its UTF-8 letters, not its bytes.
size_t letters_in(std::string_view text) {
  size_t letters = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
  }
  return letters;
}

}  // namespace

void error_show_progress_line(std::string_view line) {
  if (g_writer != nullptr || ::isatty(STDERR_FILENO) != 1) return;
  if (g_flush != nullptr) g_flush();
  const size_t columns = letters_in(line);
  std::string text(1, '\r');
  text.append(line);
  // What the longer line before showed behind this one goes.
  if (columns < g_progress_columns) {
    text.append(g_progress_columns - columns, ' ');
    text.push_back('\r');
    text.append(line);
  }
  g_progress_columns = columns;
  write_everything(text);
}

void error_end_progress_line() { write_everything(progress_erasure()); }

void error_write_line(std::string_view line) {
  if (g_flush != nullptr) g_flush();
  if (g_writer != nullptr) {
    g_writer(line);
    return;
  }
  std::string text = progress_erasure();
  text += line;
  text += '\n';
  write_everything(text);
}

void set_error_line_flush(ErrorLineFlush flush) { g_flush = flush; }

ErrorLineWriter set_error_line_writer(ErrorLineWriter writer) {
  return std::exchange(g_writer, writer);
}

}  // namespace datenbild
