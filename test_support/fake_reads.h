// test_support/fake_reads.h: read calls for the data-file reader that fail
// or serve little, each under a scoped guard.
//
// Both stand in for ::read through set_data_file_read_call
// (platform/data_file.h) while their guard lives; the call in force before
// comes back when it goes. One fake at a time: a second one replaces the
// first's settings.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/data_file.h"
#include "test_support/seams.h"

namespace datenbild_tests {

namespace fake_reads_detail {

inline uint64_t fail_at = 0;
inline int fail_errno = 0;
inline int fail_times = 0;
inline size_t piece = 1;

// The bytes before offset fail_at are served as usual (a read ends there),
// then fail_times calls fail with fail_errno (< 0: every one), then reading
// goes on.
inline ssize_t failing_read(int fd, void* buffer, size_t count) {
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset >= 0 && static_cast<uint64_t>(offset) >= fail_at && fail_times != 0) {
    if (fail_times > 0) --fail_times;
    errno = fail_errno;
    return -1;
  }
  if (offset >= 0 && static_cast<uint64_t>(offset) < fail_at) {
    count = static_cast<size_t>(std::min<uint64_t>(count, fail_at - static_cast<uint64_t>(offset)));
  }
  return ::read(fd, buffer, count);
}

inline ssize_t piecewise_read(int fd, void* buffer, size_t count) {
  return ::read(fd, buffer, std::min(count, piece));
}

}  // namespace fake_reads_detail

// While it lives: a data file's bytes before offset `at_byte` are read as
// usual (a read ends there), then the next `times` read calls fail with
// `error_number` (times < 0: every one), and reading goes on normally after
// that. A DOS code that a failure left pending stays pending: the test
// fetches it (data_file_take_result), as the program would.
class FailingReads {
 public:
  FailingReads(uint64_t at_byte, int error_number, int times)
      : read_call_(install(at_byte, error_number, times)) {}
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;

 private:
  static datenbild::ReadCall install(uint64_t at_byte, int error_number, int times) {
    fake_reads_detail::fail_at = at_byte;
    fake_reads_detail::fail_errno = error_number;
    fake_reads_detail::fail_times = times;
    return fake_reads_detail::failing_read;
  }
  ScopedReadCall read_call_;
};

// While it lives: every read call serves at most `piece` bytes (at least 1),
// so that no number stands whole in the buffer.
class ReadsInPieces {
 public:
  explicit ReadsInPieces(size_t piece) : read_call_(install(piece)) {}
  ReadsInPieces(const ReadsInPieces&) = delete;
  ReadsInPieces& operator=(const ReadsInPieces&) = delete;

 private:
  static datenbild::ReadCall install(size_t piece) {
    fake_reads_detail::piece = std::max<size_t>(piece, 1);
    return fake_reads_detail::piecewise_read;
  }
  ScopedReadCall read_call_;
};

}  // namespace datenbild_tests
