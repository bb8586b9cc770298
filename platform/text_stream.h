// platform/text_stream.h: checked, buffered output text streams.
//
// The console, the output document and the console device stream are all
// TextStreams. Text goes out byte for byte; lines end with CR LF. A write that
// fails ends the program with the run-time error report (101 and the stream's
// call site); nothing above this layer checks a write. A stream knows nothing
// of who writes through it: the console hooks itself in (before_flush) to
// notice Ctrl-C and the stopping signals whenever its text goes out.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace datenbild {

struct TextStream {
  int fd = -1;                       // where flushes go; -1 with `memory` for tests
  std::string* memory = nullptr;     // in-memory sink (tests, fuzzers), or null
  ErrorSite site{0, 0};              // reported when a write to this stream fails
  void (*before_flush)() = nullptr;  // run first by every checked flush, or null
  // The file as the user named it, for the line on standard error of a
  // failed write; empty: the console (standard output).
  std::string name;
  size_t used = 0;
  static constexpr size_t kCapacity = 1 << 16;
  char buffer[kCapacity];
};

// The one stream on standard output. The console writes through it, and so
// does a document with an empty name, so that both keep the order in which
// their text was written.
TextStream& standard_output_stream();

// Attaches `stream` to a file descriptor, emptying its buffer.
void stream_attach_fd(TextStream& stream, int fd, ErrorSite site);
// Attaches `stream` to a string that receives everything flushed.
void stream_attach_memory(TextStream& stream, std::string* memory);

// Runs the stream's before_flush, then hands the buffer to the file; a failed
// or short write ends the program (101, or the mapped code of the error).
void stream_flush(TextStream& stream);

// Slow path of the writers below: the buffer is full.
void stream_write_slow(TextStream& stream, std::string_view text);

inline void stream_write(TextStream& stream, std::string_view text) {
  if (text.size() <= TextStream::kCapacity - stream.used) {
    std::memcpy(stream.buffer + stream.used, text.data(), text.size());
    stream.used += text.size();
    return;
  }
  stream_write_slow(stream, text);
}
inline void stream_write_char(TextStream& stream, char c) {
  if (stream.used < TextStream::kCapacity) {
    stream.buffer[stream.used++] = c;
    return;
  }
  stream_write_slow(stream, std::string_view(&c, 1));
}
// Room for `size` more bytes straight in the buffer (size at most
// kCapacity), for writers that build their text in place: flushes first when
// the buffer lacks it, and gives where the next byte goes. Nothing counts as
// written until stream_commit.
inline char* stream_reserve(TextStream& stream, size_t size) {
  if (size > TextStream::kCapacity - stream.used) stream_flush(stream);
  return stream.buffer + stream.used;
}
// Counts `size` bytes written at stream_reserve's pointer; at most the
// reserved size.
inline void stream_commit(TextStream& stream, size_t size) { stream.used += size; }

inline void stream_end_line(TextStream& stream) { stream_write(stream, "\r\n"); }
inline void stream_write_line(TextStream& stream, std::string_view text) {
  stream_write(stream, text);
  stream_end_line(stream);
}

// Flushes, then closes the descriptor (not standard output).
void stream_close(TextStream& stream);

// Flushes without ending the program on failure and without before_flush;
// for the ways out. Returns false when the data could not be written.
bool stream_flush_quietly(TextStream& stream);

// Hands what the stream holds to its descriptor with one write call, taking
// nothing out of the buffer and never retrying: for the last moment of a
// run that a signal ends while the program is busy elsewhere (only a write,
// so a signal handler may call it). Memory streams are left alone.
void stream_write_at_once(const TextStream& stream);

// Writes all of `text` to `fd`, retrying interrupted writes (a signal is
// noticed by the caller afterwards). Returns 0, or the errno of the failure
// (ENOSPC for a write that took nothing). The one raw write loop of the
// program, for writers that are no TextStream.
int write_all(int fd, std::string_view text);

// Creates the file at `path`, or empties it when it exists, for writing
// (mode 0666 less the umask), retrying an interrupted open. Returns the
// descriptor, or -1 with errno telling why. The one way the program creates
// a file: the document and the answer record.
int create_truncated(const std::string& path);

}  // namespace datenbild
