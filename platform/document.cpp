// platform/document.cpp: creating, writing and closing the output document.
#include "platform/document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/characters.h"
#include "platform/dos_errors.h"
#include "platform/replaced_file.h"

namespace datenbild {
namespace {

constexpr ErrorSite kDocumentCreateSite{0x0002, 0x0010};
constexpr ErrorSite kDocumentWriteSite{0x0002, 0x0020};
constexpr ErrorSite kDocumentReplaceSite{0x0002, 0x0030};

TextStream g_document;
// Null while no document is open; otherwise it points to g_document or to the console's stream,
// which this code flushes but never closes.
TextStream* g_open_document = nullptr;
DocumentNameCheck g_name_check = nullptr;

// On a way out before the document is complete: what it holds goes to its
// file, and the files written beside are named.
void flush_document_quietly() {
  if (g_open_document != nullptr) stream_flush_quietly(*g_open_document);
  replaced_files_tell_unfinished();
}

}  // namespace

DocumentNameCheck set_document_name_check(DocumentNameCheck check) {
  return std::exchange(g_name_check, check);
}

TextStream& create_document(const std::string& name) {
  // Set before the name check and the creation, since either can end the program; the hook's null
  // test covers a way out on which no document is open yet.
  set_document_exit_hook(flush_document_quietly);
  const std::string path = name.substr(0, character_offset(name, kMaxDocumentName));
  if (g_name_check != nullptr) g_name_check(path);
  if (name.empty()) {
    g_open_document = &standard_output_stream();
    return standard_output_stream();
  }
  const int fd = replaced_file_create(path);
  // errno must still be that of the failed creation here, so no other call may come between.
  if (fd < 0) system_call_failed(errno, IoKind::create, kDocumentCreateSite, path);
  stream_attach_fd(g_document, fd, kDocumentWriteSite);
  g_document.name = path;
  g_open_document = &g_document;
  return g_document;
}

std::string document_name_refusal(const std::string& name) {
  const std::string path = name.substr(0, character_offset(name, kMaxDocumentName));
  if (path.empty()) return "";
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return "ist ein Verzeichnis";
    if (::access(path.c_str(), W_OK) != 0) return "ist nicht beschreibbar";
    return "";
  }
  const size_t slash = path.rfind('/');
  // The slash stays on the folder: "/x.txt" gives "/", not an empty path, and "a/b.txt" gives
  // "a/". A bare name is looked up in the current directory.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return "der Ordner " + folder + " fehlt";
  }
  // A new entry in a directory needs both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "der Ordner " + folder + " ist nicht beschreibbar";
  }
  return "";
}

void document_flush() {
  if (g_open_document != nullptr) stream_flush(*g_open_document);
}

void document_write_at_once() {
  TextStream* const document = g_open_document;
  if (document != nullptr && document != &standard_output_stream()) {
    stream_write_at_once(*document);
  }
  replaced_files_tell_unfinished_at_once();
}

void close_document(TextStream& document) {
  if (&document == &standard_output_stream()) {
    stream_flush(document);
  } else {
    stream_close(document);
  }
  // Cleared before the commit: a failed rename ends the program, and flush_document_quietly must
  // not then reach for a stream that is already closed. It also makes a later document_flush do
  // nothing.
  if (g_open_document == &document) g_open_document = nullptr;
  // The figure is complete: what was written beside replaces its files.
  const int error = replaced_files_commit();
  if (error != 0) system_call_failed(error, IoKind::create, kDocumentReplaceSite, document.name);
}

}  // namespace datenbild
