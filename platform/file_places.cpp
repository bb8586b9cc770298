// platform/file_places.cpp: stat, access and realpath for the names of files.
#include "platform/file_places.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace datenbild {
namespace {

// Answers questions about files by name, and reads or shortens them through descriptors. Identity
// means device and inode together, since inode numbers repeat across file systems; same_file,
// same_file_as_open and the standard stream checks rest on that. Names without a file yet are
// judged by their directory. Outcomes come back as values, and nothing here ends the run.
bool same_identity(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The directory a file of `path` stands in.
std::string directory_of(const std::string& path) {
  // "bild.tex" gives ".", "/bild.tex" gives "/" and "a/b/bild.tex" gives "a/b".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a file not yet created would stand: its directory resolved, then
// its own name. Empty when the directory cannot be resolved.
std::string place_of(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(directory_of(path).c_str(), resolved) == nullptr) return "";
  // Without a slash, npos + 1 wraps to 0 and the whole name is taken.
  return std::string(resolved) + "/" + path.substr(path.rfind('/') + 1);
}

// Appends what `fd` gives until its end, at most `limit` + 1 bytes.
FileRead read_up_to(int fd, size_t limit, std::string& text, int& error) {
  char buffer[1 << 16];
  for (size_t taken = 0;;) {
    // The one byte beyond `limit` tells a full file from a larger one: with a limit of 10 and 10
    // bytes taken, one more is asked for, and getting none means the end.
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - taken));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return FileRead::failed;
    }
    text.append(buffer, static_cast<size_t>(got));
    taken += static_cast<size_t>(got);
    if (taken > limit) return FileRead::too_large;
    if (got == 0) return FileRead::whole;
  }
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa;
  struct stat sb;
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return same_identity(sa, sb);
  if (a_exists || b_exists) return false;
  const std::string place = place_of(a);
  // Two unresolvable directories both give "", which must not count as the same place.
  return !place.empty() && place == place_of(b);
}

bool same_file_as_open(int fd, const std::string& path) {
  struct stat open_file;
  struct stat named;
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
         same_identity(open_file, named);
}

WritePlace check_write_place(const std::string& path, int& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return WritePlace::directory;
    if (::access(path.c_str(), W_OK) != 0) {
      error = errno;
      return WritePlace::refused;
    }
    // Devices leave here, so a terminal or /dev/null that is also a standard stream stays free.
    if (!S_ISREG(st.st_mode)) return WritePlace::free;
    struct stat standard;
    if (::fstat(STDIN_FILENO, &standard) == 0 && same_identity(st, standard))
      return WritePlace::standard_input;
    if (::fstat(STDOUT_FILENO, &standard) == 0 && same_identity(st, standard))
      return WritePlace::standard_output;
    return WritePlace::free;
  }
  if (errno != ENOENT) {
    error = errno;
    return WritePlace::refused;
  }
  // ENOENT may mean the file or its directory is missing, so the directory is looked at next.
  const std::string directory = directory_of(path);
  if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return WritePlace::missing_directory;
  }
  if (::access(directory.c_str(), W_OK | X_OK) != 0) {
    error = errno;
    return WritePlace::refused;
  }
  return WritePlace::free;
}

void cut_file_tail(int fd, size_t size) {
  // The cut counts from the current offset: at 100 with `size` 30, the file ends at 70. On a pipe
  // lseek gives -1 and nothing happens.
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < static_cast<off_t>(size)) return;
  // ftruncate leaves the offset alone; without moving it back, the next write would leave a gap of
  // zeros.
  if (::ftruncate(fd, end - static_cast<off_t>(size)) == 0) {
    ::lseek(fd, end - static_cast<off_t>(size), SEEK_SET);
  }
}

void close_file(int fd) { ::close(fd); }

FileRead read_regular_file(const std::string& path, size_t limit, std::string& text, int& error) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno;
    return FileRead::failed;
  }
  FileRead result = FileRead::not_regular;
  struct stat status;
  // Asking the descriptor rather than the name makes sure the file checked is the one read.
  if (::fstat(fd, &status) != 0) {
    error = errno;
    result = FileRead::failed;
  } else if (S_ISDIR(status.st_mode)) {
    // Opening a directory for reading succeeds, so errno holds no error and EISDIR is set by hand.
    error = EISDIR;
    result = FileRead::failed;
  } else if (S_ISREG(status.st_mode)) {
    result = read_up_to(fd, limit, text, error);
  }
  ::close(fd);
  return result;
}

}  // namespace datenbild
