// fuzz/served_file.h: a data file whose bytes a fuzz input supplies, and the
// document's lines, for the targets that run a series through the program.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/data_file.h"

namespace datenbild_fuzz {

// The dialogue's existence test needs a regular file, so `path` is an empty
// one in a folder of its own (removed at exit); the data-file reader's read
// call serves `bytes` in its place, `read_size` bytes at most a call, and
// with `fail` one EIO at byte `fail_at`, after which the reading goes on.
struct ServedFile {
  std::string folder;
  std::string path;
  std::string other_path;  // a second empty file beside it (serve_other_name), or ""
  std::string_view bytes;
  size_t read_size = 0;
  bool fail = false;
  size_t fail_at = 0;
};

inline ServedFile& served_file() {
  static ServedFile file;
  return file;
}

// The read call: the bytes from the descriptor's offset, which it moves on.
inline ssize_t serve_bytes(int fd, void* buffer, size_t count) {
  ServedFile& file = served_file();
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return -1;
  const size_t at = static_cast<size_t>(offset);
  size_t end = file.bytes.size();
  if (file.fail) {
    if (at >= file.fail_at) {
      file.fail = false;
      errno = EIO;
      return -1;
    }
    end = std::min(end, file.fail_at);
  }
  if (at >= end) return 0;
  const size_t n = std::min({count, file.read_size, end - at});
  std::memcpy(buffer, file.bytes.data() + at, n);
  ::lseek(fd, static_cast<off_t>(n), SEEK_CUR);
  return static_cast<ssize_t>(n);
}

inline void remove_served_file() {
  ::unlink(served_file().path.c_str());
  if (!served_file().other_path.empty()) ::unlink(served_file().other_path.c_str());
  ::rmdir(served_file().folder.c_str());
}

// For LLVMFuzzerInitialize: makes the file `name` and serves it.
inline void serve_data_file(const char* name) {
  char pattern[] = "/tmp/datenbild-fuzz-XXXXXX";
  const char* directory = ::mkdtemp(pattern);
  if (directory == nullptr) std::abort();
  ServedFile& file = served_file();
  file.folder = directory;
  file.path = file.folder + "/" + name;
  const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  ::close(fd);
  std::atexit(remove_served_file);
  datenbild::set_data_file_read_call(serve_bytes);
}

// For LLVMFuzzerInitialize, after serve_data_file: a second name in the
// same folder whose reads serve the same bytes, for readers that go by a
// file's name.
inline void serve_other_name(const char* name) {
  ServedFile& file = served_file();
  file.other_path = file.folder + "/" + name;
  const int fd = ::open(file.other_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  ::close(fd);
}

// The document's lines, each ended by CR LF (the last one too).
inline std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    FUZZ_CHECK(end != std::string_view::npos);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace datenbild_fuzz
