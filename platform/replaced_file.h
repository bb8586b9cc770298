// platform/replaced_file.h: files that a run replaces as a whole.
//
// At a terminal the document and the record of --record are not emptied
// when the run begins: each is written beside its file, under the file's
// name with ".neu" behind it, and renamed over the file when the figure is
// complete (replaced_files_commit). A rename is one step, so a run ended at
// any moment, by SIGKILL too, leaves each file either as it was or as the
// complete run wrote it, never a mix. A run that ends before (Ctrl-C, an
// error, the quit question, a signal) leaves the previous files as they
// were, its partial work in the ".neu" files, and one line on standard
// error that names them (replaced_files_tell_unfinished).
//
// A link is followed: the file it names is replaced, and its ".neu" stands
// beside that file. Where no file can be made beside (a folder that takes
// no new file, a device, a pipe), the file is written in place as a
// redirected run writes it.
#pragma once

#include <string>

namespace datenbild {

// Turns the writing beside on (main does, when standard input is a
// terminal) or off; off, replaced_file_create is create_truncated.
void replace_files_as_a_whole(bool on);

// Opens the file that stands in for `path` until the commit, mode 0666 less
// the umask: a new "PATH.neu" beside the file `path` names (an older one of
// that name is removed first), registered for the commit. When none can be
// made there, or the file is no regular file, opens `path` itself, emptied,
// as create_truncated does (text_stream.h), and registers nothing. Returns
// the descriptor, or -1 with errno from the open of `path` itself. An
// existing `path` that cannot be written is refused as its own open would be.
int replaced_file_create(const std::string& path);

// Renames every registered file over the file it stands in for, in the
// order they were created, and forgets them. Returns 0, or the errno of the
// first rename that failed (its ".neu" file stays, and is told).
int replaced_files_commit();

// When files are registered (the run ends before its commit): one line on
// standard error naming the files kept as they were and the ".neu" files
// that hold the partial work. The "at once" form uses only write(), for a
// signal's last moment.
void replaced_files_tell_unfinished();
void replaced_files_tell_unfinished_at_once();

// Forgets the registered files without renaming them (tests).
void replaced_files_forget();

}  // namespace datenbild
