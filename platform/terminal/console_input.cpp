// platform/terminal/console_input.cpp: standard input through one buffer.
#include "platform/terminal/console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/characters.h"
#include "platform/dos_errors.h"
#include "platform/terminal/terminal.h"

namespace datenbild {
namespace {

struct InputState {
  void (*signal_check)() = nullptr;
  // In tests the input is a string and never waits.
  bool memory = false;
  std::string memory_text;
  size_t memory_pos = 0;
  char buffer[1 << 14];
  size_t pos = 0;
  size_t length = 0;
  bool ended = false;
};

InputState g_input;

void check_signals() {
  if (g_input.signal_check != nullptr) g_input.signal_check();
}

// Waits until standard input can be read (true) or `milliseconds` pass
// (false; -1 waits for ever). Signals are checked first and after every wake.
bool wait_for_input(int milliseconds) {
  const int wake = terminal_wake_descriptor();
  struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  const nfds_t count = wake >= 0 ? 2 : 1;
  for (;;) {
    check_signals();
    const int ready = ::poll(watched, count, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (count == 2 && (watched[1].revents & POLLIN) != 0) {
      terminal_drain_wake();
      continue;
    }
    // An error or hang-up on standard input is left for the read to report.
    return ready != 0;
  }
}

// Fills the empty buffer with one read, after the wait that `milliseconds`
// allows; false when nothing came in time or the input ended.
bool fill_buffer(int milliseconds) {
  while (g_input.pos >= g_input.length) {
    if (g_input.ended) return false;
    if (!wait_for_input(milliseconds)) return false;
    const ssize_t got = ::read(STDIN_FILENO, g_input.buffer, sizeof g_input.buffer);
    check_signals();
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      record_system_error(errno);
      g_input.ended = true;  // a terminal that went away ends the input
      return false;
    }
    if (got == 0) {
      g_input.ended = true;
      return false;
    }
    g_input.pos = 0;
    g_input.length = static_cast<size_t>(got);
  }
  return true;
}

bool take_from_source(void*, unsigned char& byte) { return console_input_take(byte); }
bool peek_from_source(void*, int milliseconds, unsigned char& byte) {
  return console_input_peek_within(milliseconds, byte);
}

}  // namespace

void console_input_start(void (*signal_check)()) {
  g_input.signal_check = signal_check;
  g_input.memory = false;
  g_input.pos = g_input.length = 0;
  g_input.ended = false;
}

void console_input_use_memory(std::string_view text) {
  g_input.memory = true;
  g_input.memory_text.assign(text);
  g_input.memory_pos = 0;
}

bool console_input_take(unsigned char& byte) {
  if (g_input.memory) {
    if (g_input.memory_pos >= g_input.memory_text.size()) return false;
    byte = static_cast<unsigned char>(g_input.memory_text[g_input.memory_pos++]);
    return true;
  }
  if (!fill_buffer(-1)) return false;
  byte = static_cast<unsigned char>(g_input.buffer[g_input.pos++]);
  return true;
}

bool console_input_peek_within(int milliseconds, unsigned char& byte) {
  if (g_input.memory) {
    if (g_input.memory_pos >= g_input.memory_text.size()) return false;
    byte = static_cast<unsigned char>(g_input.memory_text[g_input.memory_pos]);
    return true;
  }
  if (!fill_buffer(milliseconds)) return false;
  byte = static_cast<unsigned char>(g_input.buffer[g_input.pos]);
  return true;
}

ByteSource console_input_source() {
  ByteSource source;
  source.take = take_from_source;
  source.peek_within = peek_from_source;
  return source;
}

bool console_input_read_line(std::string& line, size_t max_characters) {
  // Enough bytes for the characters at up to four bytes each and a CR: a
  // line of any length costs no more memory than this.
  const size_t max_bytes = 4 * max_characters + 1;
  line.clear();
  unsigned char byte;
  bool any = false;
  while (console_input_take(byte)) {
    any = true;
    if (byte == '\n') break;
    if (line.size() < max_bytes) line += static_cast<char>(byte);
  }
  finish_typed_line(line, max_characters);
  return any;
}

void finish_typed_line(std::string& line, size_t max_characters) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.erase(character_offset(line, max_characters));
}

}  // namespace datenbild
