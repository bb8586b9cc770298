// platform/file_places.h: what the file system says about a file's name,
// for the checks of --record: whether two names are one file, whether a file
// may be written under a name, and cutting a written file short again.
#pragma once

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

// Closes `fd`; a failure is not reported.
void close_file(int fd);

}  // namespace datenbild
