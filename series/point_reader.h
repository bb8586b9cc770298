// series/point_reader.h: the points of one data file, read for its writer.
//
// The writer of a file's sections (pictex/data_series.h) sees only header
// lines and steps; the data file and its buffer are the reader's (the step
// of a point, at the end of this header, is inline for speed). Each
// section reads the file in a pass of its own from its start, so that memory
// stays the same whatever the file's size:
//
//   point_reader_start(reader, name, how);          once per file
//   for each section:
//     point_reader_open_pass(reader, findings, noting);
//     while (point_reader_header_line(reader, line)) copy line;
//     while (!reader.at_end) switch (point_reader_next(reader, x, y)) ...
//   point_reader_finish(reader, findings);          once per file
//
// The first pass (`noting`) notes what the reading passed over or misread,
// the ranges of the data and the points outside the axes (file_findings.h);
// a later pass reads the same points again and notes nothing. Failed file
// operations end the run, except the scanner's character reads, which ask
// the user (series/scanner.h).
//
// A step is a point, nothing (a line that gave no point: a line without
// numbers with chosen columns, an x without y at the end), or a break. A
// break says that the line of the series is broken there: the writer draws
// no segment between the points on either side of it, and it is no point
// (symbols ignore it). The TechPlot reading here never breaks a line; a
// reader of another format (cells with missing values, blocks of a table)
// gives breaks through the same steps, beside points, and so feeds the same
// writer: with `reading.table` (--table) the table reader of
// series/table_reader.h gives the header lines and the steps, its gaps at
// missing values and between blocks. The writer draws a break as the end
// of the line's \plot and a new one begun (a reduced line's piece ended).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/log_power.h"
#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "platform/error.h"
#include "series/file_findings.h"
#include "series/reading.h"
#include "series/scanner.h"
#include "series/table_reader.h"

namespace datenbild {

// A coordinate of a point, and the same taken apart for the number forms.
// On a logarithmic axis it is the value's decimal logarithm.
struct Coordinate {
  Real value = 0;
  RealDigits parts;
};

// How the file is read: the reading (options, chosen columns), the axes
// whose logarithms the coordinates are, and the axes' ends for the warning
// about points outside them.
struct PointReading {
  ReadingSettings reading;
  bool x_logarithmic = false;
  bool y_logarithmic = false;
  AxisEnds x_ends;
  AxisEnds y_ends;
};

enum class PointStep : uint8_t {
  nothing,  // a line passed that gave no point
  point,    // x and y hold the next point
  gap,      // the line of the series is broken here (never from TechPlot files)
};

// One data file being read; the fields are the reader's, but `at_end`,
// which says that the pass has reached the end of the file.
struct PointReader {
  std::string name;
  PointReading how;
  AxisBounds x_bounds;
  AxisBounds y_bounds;
  DataFile* file = nullptr;          // the reader's, open during a pass
  FileFindings* findings = nullptr;  // the findings of the current pass
  bool noting = false;
  bool at_end = false;
  // The header of the current pass.
  enum class Header : uint8_t { unread, counted, to_begin, done } header = Header::unread;
  int64_t header_lines_left = 0;  // Header::counted: lines still to hand out
  bool header_check_pending = false;
  bool last_line_was_begin = false;
  // A table (--table): where it stands, found by the first pass, and its
  // reading in the current pass.
  bool table_looked_for = false;
  TableLayout table_layout;
  TableReader table;
};

// Starts the reading of the data file `name` (it exists: the dialogue has
// checked it).
void point_reader_start(PointReader& reader, const std::string& name, const PointReading& how);

// Opens the file for a pass from its start; the pass notes its findings into
// `findings` when `noting`.
void point_reader_open_pass(PointReader& reader, FileFindings& findings, bool noting);

// The next line of the file's header, to be copied as it is, or false when
// the header is done (up to and with its BEGIN line; with an optional BEGIN
// in a file without one, the lines in front of the first that begins a
// number). After false, `at_end` says whether the file ends behind it.
bool point_reader_header_line(PointReader& reader, std::string& line);

// The next step of the pass; sets `at_end`. Call while !at_end. (Inline,
// below.)
[[gnu::always_inline]] inline PointStep point_reader_next(PointReader& reader, Coordinate& x,
                                                          Coordinate& y);

// What x counts from when it is a time (a table's dates and times), in the
// form the document's %Datei line names it; "" otherwise.
std::string point_reader_x_origin(const PointReader& reader);

// How far the current pass has come: the bytes of the file read so far and
// its size; false when either is unknown.
bool point_reader_progress(const PointReader& reader, uint64_t& done, uint64_t& size);

// Closes the file. With no point in `findings` it counts the file's lines for
// the warning first; with `warn` it tells the findings on standard error.
void point_reader_finish(PointReader& reader, FileFindings& findings, bool warn);

// True when `line`, with its letters a to z upper-cased and its leading
// blanks removed, equals `keyword`.
bool is_keyword_line(std::string_view line, std::string_view keyword);

// ----- The reading of one point, inline ------------------------------------
// The steps are taken once for every point of a file, so their common path
// is inlined into the writer's loop; what they do with the data file's
// bytes stays the reader's business.
namespace point_reader_detail {

constexpr ErrorSite kSkipLineSite{0x0007, 0x0040};

// Line skips and end tests outside the scanner are checked like every file
// operation: a failure ends the run.
inline void check_file(DataFile& file, ErrorSite site) {
  const int16_t code = data_file_take_result();
  if (code != 0) data_file_fail(file, code, site);
}

// What the bytes around the end of a number just read show. The scanner
// stands right behind the number, behind the character that ended it when
// that was consumed; bytes of an earlier fill of the buffer are not looked at.
struct NumberEnds {
  bool digit_comma = false;        // a comma between two digits ended a number
  bool other_separator = false;    // a semicolon or a blank ended one
  bool unsigned_exponent = false;  // an exponent mark without a sign ended one
};

// Whether the digits in front of bytes[at] are a clock time's seconds
// (14:03:11, 14:03:11.250): a comma behind them separates a "date time,value"
// row, and --decimal-comma would join the seconds to the value.
inline bool ends_clock_time(const unsigned char* bytes, size_t at) {
  while (at > 0 && (is_digit(bytes[at - 1]) || is_point(bytes[at - 1]))) --at;
  return at > 0 && bytes[at - 1] == ':';
}

inline void note_number_end(const DataFile& file, NumberEnds& ends) {
  const size_t pos = file.pos;
  if (pos < 2 || pos > file.len) return;
  const unsigned char* const bytes = file.buffer;
  const unsigned char last = bytes[pos - 1];
  if (last == ',') {
    if (pos < file.len && is_digit(bytes[pos]) && is_digit(bytes[pos - 2]) &&
        !ends_clock_time(bytes, pos - 1)) {
      ends.digit_comma = true;
    }
  } else if (last == ';' || last == ' ') {
    ends.other_separator = true;
  } else if (is_exponent_mark(last)) {
    // 1e at a line end: the mark was dropped.
    if (is_digit(bytes[pos - 2]) || is_point(bytes[pos - 2])) ends.unsigned_exponent = true;
  } else if (is_digit(last) && is_exponent_mark(bytes[pos - 2]) && pos >= 3 &&
             (is_digit(bytes[pos - 3]) || is_point(bytes[pos - 3]))) {
    // 1e5: the mark and the digit behind it were dropped.
    ends.unsigned_exponent = true;
  }
}

// Whether the rest of the line in the buffer holds a digit (a third number,
// since the scanner takes digits inside words as numbers).
inline bool rest_of_line_has_digit(const DataFile& file) {
  for (size_t pos = file.pos; pos < file.len; ++pos) {
    const unsigned char c = file.buffer[pos];
    if (c == '\r' || c == '\n' || c == kEndOfFileMark) return false;
    if (is_digit(c)) return true;
  }
  return false;
}

inline void note_ends(const NumberEnds& ends, uint32_t line, FileFindings& findings, bool& commas) {
  commas = ends.digit_comma && ends.other_separator;
  if (commas) findings.decimal_commas.note(line);
  if (ends.unsigned_exponent) findings.unsigned_exponents.note(line);
}

// The TechPlot reading of a point: the next two numbers, wherever they
// stand, then the rest of the line that held y is skipped. Without `noting`
// the file has been read once already and the bytes around the numbers are
// not looked at.
template <bool noting>
[[gnu::always_inline]] inline bool read_pair(DataFile& file, const ReadingSettings& reading,
                                             Coordinate& x, Coordinate& y, bool& at_end,
                                             FileFindings& findings) {
  if constexpr (!noting) {
    const bool have_x = read_value(file, x.value, x.parts, at_end, reading);
    const bool have_y = read_value(file, y.value, y.parts, at_end, reading);
    if (!have_x || !have_y) return false;
    data_file_skip_line(file);
    check_file(file, kSkipLineSite);
    return true;
  }
  NumberEnds ends;
  const bool have_x = read_value(file, x.value, x.parts, at_end, reading);
  // Behind the usual x stands the blank or semicolon that ended it.
  const size_t x_pos = file.pos;
  const unsigned char x_end = x_pos > 0 && x_pos <= file.len ? file.buffer[x_pos - 1] : 0;
  if (x_end == ' ' || x_end == ';') {
    ends.other_separator = true;
  } else {
    note_number_end(file, ends);
  }
  const uint32_t x_lines = file.lines_passed;
  const bool have_y = read_value(file, y.value, y.parts, at_end, reading);
  if (!have_x || !have_y) return false;
  const size_t pos = file.pos;
  const bool y_ends_line =
      pos < file.len && pos >= 2 && (file.buffer[pos] == '\r' || file.buffer[pos] == '\n') &&
      !is_exponent_mark(file.buffer[pos - 1]) && !is_exponent_mark(file.buffer[pos - 2]);
  // The usual data line: x and y on it, y right in front of its line end,
  // nothing to note.
  if (!(y_ends_line && file.lines_passed == x_lines && !ends.digit_comma &&
        !ends.unsigned_exponent)) {
    note_number_end(file, ends);
    const uint32_t x_line = x_lines + 1;
    bool commas;
    note_ends(ends, x_line, findings, commas);
    if (file.lines_passed != x_lines) {
      findings.one_number.note(x_line);
    } else if (!commas && rest_of_line_has_digit(file)) {
      findings.many_numbers.note(x_line);
    }
  }
  data_file_skip_line(file);
  check_file(file, kSkipLineSite);
  return true;
}

// The reading with chosen columns: each data line on its own, read by the
// scanner from a file of its bytes (series/point_reader.cpp).
bool read_columns(DataFile& file, const ReadingSettings& reading, Coordinate& x, Coordinate& y,
                  bool& at_end, FileFindings& findings);

// Notes a point of line `line` read by the first pass: the ranges of the
// data, and whether it lies outside the axes.
[[gnu::always_inline]] inline void note_point(const Coordinate& x, const Coordinate& y,
                                              const AxisBounds& x_bounds,
                                              const AxisBounds& y_bounds, uint32_t line,
                                              FileFindings& findings) {
  findings.x_values.note(x.value);
  findings.y_values.note(y.value);
  if (outside_axis(static_cast<double>(x.value), x_bounds) ||
      outside_axis(static_cast<double>(y.value), y_bounds)) {
    findings.outside.note(line);
  }
}

// Reads the next point in the reading `target` and, when one came,
// notes it (its line, whether it lies outside the axes, the ranges of the
// data) and takes the logarithms. An x without y (at the end of the file)
// gives no point. Only the first section that reads a file (`noting`)
// gathers its findings; the next one reads the same points again.
template <bool noting>
[[gnu::always_inline]] inline bool read_point(DataFile& file, const PointReading& target,
                                              const AxisBounds& x_bounds,
                                              const AxisBounds& y_bounds, Coordinate& x,
                                              Coordinate& y, bool& at_end, FileFindings& findings) {
  const uint32_t line = file.lines_passed + 1;
  const bool got = target.reading.columns_chosen
                       ? read_columns(file, target.reading, x, y, at_end, findings)
                       : read_pair<noting>(file, target.reading, x, y, at_end, findings);
  if (!got) return false;
  ++findings.points;
  if constexpr (noting) note_point(x, y, x_bounds, y_bounds, line, findings);
  if (target.x_logarithmic) {
    x.value = lg(x.value);
    x.parts = real_digits(x.value);
  }
  if (target.y_logarithmic) {
    y.value = lg(y.value);
    y.parts = real_digits(y.value);
  }
  return true;
}

// The step of a table (--table), out of line (series/point_reader.cpp).
PointStep read_table_step(PointReader& reader, Coordinate& x, Coordinate& y);

}  // namespace point_reader_detail

[[gnu::always_inline]] inline PointStep point_reader_next(PointReader& reader, Coordinate& x,
                                                          Coordinate& y) {
  using point_reader_detail::read_point;
  if (reader.how.reading.table) return point_reader_detail::read_table_step(reader, x, y);
  const bool got = reader.noting
                       ? read_point<true>(*reader.file, reader.how, reader.x_bounds,
                                          reader.y_bounds, x, y, reader.at_end, *reader.findings)
                       : read_point<false>(*reader.file, reader.how, reader.x_bounds,
                                           reader.y_bounds, x, y, reader.at_end, *reader.findings);
  return got ? PointStep::point : PointStep::nothing;
}

}  // namespace datenbild
