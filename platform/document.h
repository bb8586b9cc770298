// platform/document.h: the output document.
#pragma once

#include <string>

#include "platform/text_stream.h"

namespace datenbild {

// Only the first 79 characters of a typed name name the file (DOS paths).
constexpr size_t kMaxDocumentName = 79;

// Creates (or empties) the document `name`, mode 0666 less the umask, and
// returns its stream. An empty name gives the console stream itself, so the
// document's lines stand on standard output among the console lines.
// A failed creation ends the program with the DOS code of the error
// (3 for a missing directory, 5 for no access).
TextStream& create_document(const std::string& name);

// Flushes and closes the document (the console stream is only flushed).
void close_document(TextStream& document);

}  // namespace datenbild
