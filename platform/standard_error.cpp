// platform/standard_error.cpp: one line on standard error.
#include "platform/standard_error.h"

#include <unistd.h>

#include <string>

#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace datenbild {

void error_write_line(std::string_view line) {
  stream_flush_quietly(console_out());
  std::string text(line);
  text += '\n';
  write_all(STDERR_FILENO, text);
}

}  // namespace datenbild
