// platform/standard_error.cpp: one line on standard error.
#include "platform/standard_error.h"

#include <unistd.h>

#include <string>

#include "platform/characters.h"
#include "platform/console.h"
#include "platform/text_stream.h"

namespace datenbild {
namespace {

// The columns that the progress line covers now (0: none shown).
size_t g_progress_columns = 0;

// "\r", blanks over the progress line, "\r".
std::string progress_erasure() {
  if (g_progress_columns == 0) return "";
  std::string erase = "\r" + std::string(g_progress_columns, ' ') + "\r";
  g_progress_columns = 0;
  return erase;
}

}  // namespace

void error_show_progress_line(std::string_view line) {
  if (::isatty(STDERR_FILENO) != 1) return;
  stream_flush_quietly(console_out());
  const size_t columns = character_count(line);
  std::string text = "\r" + std::string(line);
  // What the longer line before showed behind this one goes.
  if (columns < g_progress_columns) text += std::string(g_progress_columns - columns, ' ');
  text += "\r" + std::string(line);
  g_progress_columns = columns;
  write_all(STDERR_FILENO, text);
}

void error_end_progress_line() { write_all(STDERR_FILENO, progress_erasure()); }

void error_write_line(std::string_view line) {
  stream_flush_quietly(console_out());
  std::string text = progress_erasure();
  text += line;
  text += '\n';
  write_all(STDERR_FILENO, text);
}

}  // namespace datenbild
