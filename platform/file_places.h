// platform/file_places.h: files by their names, for --record and --defaults:
// whether two names are one file, whether a file may be written under a
// name, cutting a written file short again, and reading one whole.
#pragma once

#include <cstddef>
#include <string>

namespace datenbild {

// Two names of one file: the same inode when both exist, the same place (the
// directory resolved, then the name) when neither does yet; false when only
// one exists.
bool same_file(const std::string& a, const std::string& b);

// Whether the open file `fd` is the existing file `path`.
bool same_file_as_open(int fd, const std::string& path);

// What stands in the way of writing a file under `path`.
enum class WritePlace {
  free,               // it may be created or emptied (a device counts here)
  directory,          // `path` is a directory
  refused,            // no access, or another failure: see `error`
  missing_directory,  // its directory does not exist (or is no directory)
  standard_input,     // an existing regular file that is this run's standard input
  standard_output,    // the same for standard output
};
WritePlace check_write_place(const std::string& path, int& error);

// Cuts the last `size` bytes off the open file `fd` and moves its offset
// back by as much; a file shorter than that, or one that cannot be cut (a
// device, a pipe), stays as it is.
void cut_file_tail(int fd, size_t size);

// How read_regular_file went.
enum class FileRead {
  whole,        // `text` holds the whole file
  too_large,    // the file holds more than `limit` bytes (`text` some of them)
  not_regular,  // a device, a pipe, a socket: nothing read
  failed,       // opening or reading failed: errno in `error` (EISDIR for a directory)
};

// Appends the regular file `path` (links followed) to `text`, reading at
// most `limit` + 1 bytes. It is opened without waiting, so that a pipe with
// no writer holds nothing up, and a device that never ends (/dev/zero) is
// not read at all.
FileRead read_regular_file(const std::string& path, size_t limit, std::string& text, int& error);

// Closes `fd`; a failure is not reported.
void close_file(int fd);

}  // namespace datenbild
