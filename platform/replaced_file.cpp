// platform/replaced_file.cpp: files that a run replaces as a whole.
#include "platform/replaced_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/standard_error.h"
#include "platform/text_stream.h"

namespace datenbild {
namespace {

constexpr char kPartialSuffix[] = ".neu";

struct ReplacedFile {
  std::string shown;          // the file as the user named it
  std::string target;         // the file renamed over: links followed
  std::string partial;        // where the run writes meanwhile
  std::string shown_partial;  // that file beside the name typed, or its full path
};

bool g_as_a_whole = false;
std::vector<ReplacedFile> g_files;
// The line of replaced_files_tell_unfinished with its line end, kept ready
// for a signal's last moment, where nothing may be built.
std::string g_unfinished_line;

// The names `member` of every file, joined as a German list.
std::string joined(const std::string ReplacedFile::*member) {
  std::string text;
  for (size_t i = 0; i < g_files.size(); ++i) {
    if (i > 0) text += i + 1 == g_files.size() ? " und " : ", ";
    text += g_files[i].*member;
  }
  return text;
}

void prepare_unfinished_line() {
  if (g_files.empty()) {
    g_unfinished_line.clear();
    return;
  }
  g_unfinished_line = "datenbild: Lauf nicht beendet: " + joined(&ReplacedFile::shown) +
                      (g_files.size() == 1 ? " ist" : " sind") +
                      " wie zuvor, das Begonnene steht in " + joined(&ReplacedFile::shown_partial) +
                      "\n";
}

// The file that `path` names, links followed; `path` itself when it names
// none (yet).
std::string followed(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

void replace_files_as_a_whole(bool on) { g_as_a_whole = on; }

int replaced_file_create(const std::string& path) {
  if (!g_as_a_whole) return create_truncated(path);
  const std::string target = followed(path);
  struct stat status;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  // A device or a pipe is no file to keep, and a file that may not be
  // written is refused by its own open.
  if (exists && (!S_ISREG(status.st_mode) || ::access(target.c_str(), W_OK) != 0))
    return create_truncated(path);
  if (!exists && errno != ENOENT) return create_truncated(path);
  const std::string partial = target + kPartialSuffix;
  ::unlink(partial.c_str());
  int fd;
  do {
    fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return create_truncated(path);
  // The replaced file keeps its permissions, as an emptied one would.
  if (exists) ::fchmod(fd, status.st_mode & 07777);
  g_files.push_back({path, target, partial, target == path ? path + kPartialSuffix : partial});
  prepare_unfinished_line();
  return fd;
}

int replaced_files_commit() {
  int failure = 0;
  std::vector<ReplacedFile> kept;
  for (const ReplacedFile& file : g_files) {
    if (::rename(file.partial.c_str(), file.target.c_str()) == 0) continue;
    if (failure == 0) failure = errno;
    kept.push_back(file);
  }
  g_files.swap(kept);
  prepare_unfinished_line();
  return failure;
}

void replaced_files_tell_unfinished() {
  if (g_unfinished_line.empty()) return;
  std::string_view line = g_unfinished_line;
  line.remove_suffix(1);
  error_write_line(line);
  // Told once, whichever way out comes next.
  g_unfinished_line.clear();
}

void replaced_files_tell_unfinished_at_once() {
  if (g_unfinished_line.empty()) return;
  [[maybe_unused]] const ssize_t written =
      ::write(STDERR_FILENO, g_unfinished_line.data(), g_unfinished_line.size());
}

void replaced_files_forget() {
  g_files.clear();
  prepare_unfinished_line();
}

}  // namespace datenbild
