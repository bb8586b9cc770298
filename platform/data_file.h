// platform/data_file.h: reading data files by the DOS text-file rules.
//
// One buffered reader (never a system call per character) with these rules:
// - end of line: the next byte is CR, LF or 26, or the physical end is reached;
// - end of file: the next byte is 26, or the physical end is reached;
// - read_char yields the next byte and moves past it; at a 26 and at the
//   physical end it yields 26 and stays there; a failed read yields 26 too;
// - skip_line passes everything up to the first CR or LF, that byte, and an
//   LF right behind a CR; it stops in front of a 26 and at the physical end.
// So a 26 ends the file wherever it stands: once the reader meets it, the
// end-of-file test is true and no read moves past it.
// CR LF, a lone LF and a lone CR each end a line: Linux files end their lines
// with LF alone.
//
// A failed read does not end the program: its DOS code stays pending until
// data_file_take_result fetches it (io_check does). While a code is pending,
// reads yield 26 without a system call, as DOS skipped I/O after an unchecked
// error; the end-of-file test answers true (so no loop goes on over a broken
// file) but the end-of-line test answers false, so that the scanner's next
// guarded read takes the failure and its report reaches the user. (A failed read leaves the buffer
// empty, so the inline fast paths below, which serve bytes already in the buffer, never meet a
// pending code of their own file.)
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/characters.h"
#include "platform/error.h"

namespace datenbild {

struct DataFile {
  std::string name;  // as opened, for the line on standard error of a failure
  int fd = -1;
  size_t pos = 0;             // next byte in buffer
  size_t len = 0;             // bytes in buffer
  bool physical_end = false;  // the last read call found the end
  uint32_t lines_passed = 0;  // line ends passed by skip_line and read_line since the opening
  static constexpr size_t kCapacity = 1 << 16;
  unsigned char buffer[kCapacity];
};

// True when `name` is an existing regular file (links followed); no
// wildcards are expanded.
bool data_file_exists(const std::string& name);

// Why `name` names no data file that can be read, in German words for the
// person at the terminal ("nicht gefunden", "ist ein Verzeichnis", "ist ein
// Gerät oder eine Pipe", "keine Leseberechtigung", ...), or "" when it names
// a regular file (links followed) that opens for reading. Changes nothing.
std::string data_file_refusal(const std::string& name);

// Opens `name` for reading from its start (an open `file` is closed first).
// A failure ends the program with the run-time error report (the DOS code of
// the error); a file that is not found (deleted or renamed since the
// question found it) is a failed read, 100, not the DOS code 2, which is
// the status of a refused argument.
void data_file_open(DataFile& file, const std::string& name);
// How far the reader has come in the open file: the bytes taken so far
// (`done`) and the file's size; false when either is unknown (a file of
// bytes, a pipe).
bool data_file_progress(const DataFile& file, uint64_t& done, uint64_t& size);

// Closes the file; a failure ends the program.
void data_file_close(DataFile& file);

// Makes `file` a file of the bytes `bytes` (at most kCapacity of them), read
// by the same rules without a system call; it is not opened and not closed.
// `file` must not be open.
void data_file_use_bytes(DataFile& file, std::string_view bytes);

// Ends the program for the failed read whose DOS code `code` was pending
// for `file` (fetched by data_file_take_result): the run-time error report
// at `site`, and the file's name and why the read failed on standard error.
[[noreturn]] void data_file_fail(const DataFile& file, int16_t code, ErrorSite site);

// Called with the name right before a data file is opened, so that a layer
// above can refuse it (the answer record refuses its own file). Null removes
// it. Returns the check it replaces.
using DataFileNameCheck = void (*)(const std::string& name);
DataFileNameCheck set_data_file_name_check(DataFileNameCheck check);

// The pending DOS result code; only the reader sets it, and it is read
// through data_file_take_result. There is one pending code for the program,
// as DOS kept one.
extern int16_t data_file_pending_result;

// Slow path of the readers below: refills the empty buffer with one read
// call. False at the physical end, while a code is pending, and after a read
// that failed (its code is then pending); true when a byte is in the buffer.
bool data_file_refill(DataFile& file);

// Fast path of the readers below.
inline bool data_file_has_byte(DataFile& file) { return file.pos < file.len; }

inline bool data_file_eof(DataFile& file) {
  if (!data_file_has_byte(file) && !data_file_refill(file)) return true;
  return file.buffer[file.pos] == kEndOfFileMark;
}

inline bool data_file_eol(DataFile& file) {
  if (!data_file_has_byte(file) && !data_file_refill(file)) return data_file_pending_result == 0;
  const unsigned char next = file.buffer[file.pos];
  return next == '\r' || next == '\n' || next == kEndOfFileMark;
}

inline unsigned char data_file_read_char(DataFile& file) {
  if (!data_file_has_byte(file) && !data_file_refill(file)) return kEndOfFileMark;
  const unsigned char c = file.buffer[file.pos];
  if (c != kEndOfFileMark) ++file.pos;
  return c;
}

// Slow path of data_file_skip_line: the general scan.
void data_file_skip_line_slow(DataFile& file);

// A point line's end right at the position, CR LF or a lone LF in the
// buffer, is passed at once; anything else takes the general scan.
inline void data_file_skip_line(DataFile& file) {
  if (file.pos + 1 < file.len) {
    const unsigned char first = file.buffer[file.pos];
    if (first == '\n') {
      ++file.pos;
      ++file.lines_passed;
      return;
    }
    if (first == '\r' && file.buffer[file.pos + 1] == '\n') {
      file.pos += 2;
      ++file.lines_passed;
      return;
    }
  }
  data_file_skip_line_slow(file);
}
// Reads the rest of the current line (at most `limit` bytes kept, the rest of
// the line skipped) and passes its line end, like skip_line.
std::string data_file_read_line(DataFile& file, size_t limit = kMaxTextLength);
// The same into `line`, whose room is kept from one line to the next (a
// reader of many lines allocates once).
void data_file_read_line_into(DataFile& file, std::string& line, size_t limit);

// The rest of the current line as a view into the buffer, its line end
// passed like skip_line: true when the whole line and its end (CR LF, a lone
// LF or CR, or a 26) stand in the buffer, so that no refill is needed; the
// view then stays valid until the next read, and `has_nul` says whether it
// holds a NUL byte. False, nothing moved, otherwise (the caller reads the
// line with data_file_read_line_into).
bool data_file_line_in_buffer(DataFile& file, std::string_view& line, bool& has_nul);

// Fetches the pending DOS result code of the last failed data-file operation
// and clears it; 0 when all went well.
inline int16_t data_file_take_result() {
  const int16_t code = data_file_pending_result;
  if (code != 0) data_file_pending_result = 0;
  return code;
}

// The read call the reader uses; tests and fuzzers put in one that fails at
// a chosen byte or serves the bytes in pieces (test_support/ has them). Null
// restores ::read. Returns the call it replaces (::read when none was put in),
// so that a test can put it back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t count);
ReadCall set_data_file_read_call(ReadCall call);

}  // namespace datenbild
