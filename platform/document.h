// platform/document.h: the output document.
//
// One document is open at a time. Its text is buffered and written byte for
// byte; it is handed to the file whenever the console waits for the keyboard
// (document_flush), so a failed write is reported before the user answers
// another question, and on every way out.
#pragma once

#include <string>

#include "platform/text_stream.h"

namespace datenbild {

// Only the first 79 characters of a typed name name the file (DOS paths).
constexpr size_t kMaxDocumentName = 79;

// Creates (or empties) the document `name`, mode 0666 less the umask, and
// returns its stream; with the writing beside of platform/replaced_file.h
// on (at a terminal) the file under `name` stays as it is and the text goes
// to "NAME.neu" until close_document. An empty name gives the stream on
// standard output itself (the console's), so the document's lines stand
// among the console lines. A failed creation ends the program with the DOS
// code of the error (3 for a missing directory, 5 for no access). On a way
// out before close_document, the files written beside are named on
// standard error.
TextStream& create_document(const std::string& name);

// Why the document `name` (cut as create_document cuts it) could not be
// created, in German words for the person at the terminal ("der Ordner ...
// fehlt", "... ist nicht beschreibbar", "ist ein Verzeichnis"), or "" when
// it can be (or names standard output). Changes nothing.
std::string document_name_refusal(const std::string& name);

// Hands what the open document holds to its file now; a failed write ends the
// program (101, or the mapped code of the error). Nothing to do when no
// document is open. The console calls it before every wait for the keyboard.
void document_flush();

// What the open document holds, written with one write call and nothing
// more (stream_write_at_once), unless the document is standard output: for
// the last moment of a run that a signal ends while it is busy elsewhere.
void document_write_at_once();

// Called with the path (after the 79-character cut; "" for standard output)
// right before the document is created, so that a layer above can still
// refuse the name while every file is as it was (the answer record does).
// Null removes it. Returns the check it replaces.
using DocumentNameCheck = void (*)(const std::string& path);
DocumentNameCheck set_document_name_check(DocumentNameCheck check);

// Flushes and closes the document (the stream on standard output is only
// flushed). The figure is complete then: every file written beside (the
// document, the record) is renamed over its name; a failed rename ends the
// program with the DOS code of the error.
void close_document(TextStream& document);

}  // namespace datenbild
