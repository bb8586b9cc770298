// platform/text_stream.cpp: buffered output with checked writes.
#include "platform/text_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_errors.h"

namespace datenbild {
namespace {

// Collects text in a fixed buffer and hands it to a descriptor or a string when the buffer is full
// or a flush is asked for. Checked flushes and closing turn a failure into the run-time error that
// ends the program, while the quiet flush only reports it. All flushes meet in one helper that
// returns 0 or an errno value.
int flush_buffer(TextStream& stream) {
  size_t size = stream.used;
  // Emptied before the write, so text whose write failed is not sent again by a later flush.
  stream.used = 0;
  if (size == 0) return 0;
  if (stream.memory != nullptr) {
    stream.memory->append(stream.buffer, size);
    return 0;
  }
  if (stream.fd < 0) return EBADF;
  return write_all(stream.fd, std::string_view(stream.buffer, size));
}

std::string_view subject_of(const TextStream& stream) {
  return stream.name.empty() ? kConsoleOutputSubject : std::string_view(stream.name);
}

[[noreturn]] void fail_write(TextStream& stream, int error) {
  system_call_failed(error, IoKind::write, stream.site, subject_of(stream));
}

TextStream g_standard_output;

}  // namespace

int write_all(int fd, std::string_view text) {
  const char* data = text.data();
  size_t size = text.size();
  while (size > 0) {
    ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (done == 0) return ENOSPC;
    // A write may take only part of the text; the loop goes on with the rest.
    data += done;
    size -= static_cast<size_t>(done);
  }
  return 0;
}

int create_truncated(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

TextStream& standard_output_stream() { return g_standard_output; }

// Text still buffered is dropped, not flushed, so flush first if it matters. The name and
// before_flush stay as they were.
void stream_attach_fd(TextStream& stream, int fd, ErrorSite site) {
  stream.fd = fd;
  stream.memory = nullptr;
  stream.site = site;
  stream.used = 0;
}

void stream_attach_memory(TextStream& stream, std::string* memory) {
  stream.fd = -1;
  stream.memory = memory;
  stream.used = 0;
}

// Fills the buffer to the brim before each flush. With 65530 bytes held, a text of 20 puts in 6,
// flushes, then buffers the other 14.
void stream_write_slow(TextStream& stream, std::string_view text) {
  while (!text.empty()) {
    size_t room = TextStream::kCapacity - stream.used;
    if (room == 0) {
      stream_flush(stream);
      continue;
    }
    size_t part = text.size() < room ? text.size() : room;
    std::memcpy(stream.buffer + stream.used, text.data(), part);
    stream.used += part;
    text.remove_prefix(part);
  }
}

void stream_flush(TextStream& stream) {
  // The hook runs while the text is still in the buffer.
  if (stream.before_flush != nullptr) stream.before_flush();
  int error = flush_buffer(stream);
  if (error != 0) fail_write(stream, error);
}

bool stream_flush_quietly(TextStream& stream) { return flush_buffer(stream) == 0; }

void stream_write_at_once(const TextStream& stream) {
  if (stream.memory != nullptr || stream.fd < 0 || stream.used == 0) return;
  [[maybe_unused]] const ssize_t written = ::write(stream.fd, stream.buffer, stream.used);
}

void stream_close(TextStream& stream) {
  stream_flush(stream);
  // Descriptors 0 to 2 are flushed but stay open and attached.
  if (stream.fd > STDERR_FILENO) {
    int fd = stream.fd;
    // Cleared before the close, so that no later call closes a number that may have been reused.
    // For the same reason an interrupted close is not retried.
    stream.fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
      system_call_failed(errno, IoKind::close, stream.site, subject_of(stream));
    }
  }
}

}  // namespace datenbild
