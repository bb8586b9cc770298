// driver/answer_record.h: keeping the answers of a run as an answers file.
//
// With --record FILE every answer goes into FILE the moment the program
// takes it, in the form a redirected console reads back (datenbild < FILE):
// one line per typed line as the line editor made it (not the keys), and an
// empty line for every key that ended a wait for a key. Lines end with LF;
// the bytes of an answer are written as they are (UTF-8, character 26
// included). Each line is written with one write call and nothing is kept
// back, so a run that ends early (Ctrl-C, an error, the quit question)
// leaves every answer taken so far, each line complete. An answer that the
// program refuses and asks again for (a number at a terminal) is cut off the
// record again, so that it keeps only the accepted one.
//
// FILE is checked before anything is asked and is created (or emptied, mode
// 0666 less the umask, like the document) only when the document is created:
// the name of the document is the first answer, and a record that would be
// written into the document, or a document into the record, is refused while
// both files are still as they were. The document name waits in memory for
// that moment.
//
// Refusals (one line on standard error naming FILE and the reason, status
// 2): a missing directory, no write access, a directory, FILE being the
// standard input or output of the run (checked at the start), FILE being the
// document (checked when the document is created) or a data file read by
// the run (checked when the data file is opened).
#pragma once

#include <string>

namespace datenbild {

// Checks that `path` can take the record, without creating or changing any
// file, and arms the recording: console answers go to it from now on, and
// the two checks below are installed as the document's and the data files'
// name checks, so that those layers need not know the record. On a
// refusal returns false with the line for standard error in `refusal`, and
// nothing is armed. Call once, before console_start.
bool answer_record_begin(const std::string& path, std::string& refusal);

// The document is about to be created under `path` ("" for standard
// output): refuses (message, status 2) when that is the record file, and
// otherwise creates the record file and writes the answers taken so far.
// Does nothing when no recording is armed.
void answer_record_before_document(const std::string& path);

// The data file `path` is about to be opened: refuses (message, status 2)
// when it is the record file. Does nothing when no recording is armed.
void answer_record_before_data_file(const std::string& path);

// True when a recording is armed and `path` names its file (the file being
// written, or the one that will be), so that a dialogue can ask again.
bool answer_record_is(const std::string& path);

// The form of one answer in the record: `answer` and LF. An answer that ends
// in CR gets a second CR, since the redirected console drops one CR before
// an LF when it reads the line back.
std::string answer_record_line(const std::string& answer);

// Ends the recording and closes FILE (tests; the program leaves it open to
// the end, where the system closes it).
void answer_record_end();

}  // namespace datenbild
