// series/point_reader.h: the points of one data file, read for its writer.
//
// The reader hides the data file and its buffer; the writer of a file's
// sections (pictex/data_series.h) sees only header lines and steps. Each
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
// writer. Such a reader keeps its state in `PointReader` beside the
// TechPlot reader's and is chosen by `PointReading`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "series/file_findings.h"
#include "series/reading.h"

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
  FileFindings* findings = nullptr;  // the findings of the current pass
  bool noting = false;
  bool at_end = false;
  // The header of the current pass.
  enum class Header : uint8_t { unread, counted, to_begin, done } header = Header::unread;
  int64_t header_lines_left = 0;  // Header::counted: lines still to hand out
  bool header_check_pending = false;
  bool last_line_was_begin = false;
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

// The next step of the pass; sets `at_end`. Call while !at_end.
PointStep point_reader_next(PointReader& reader, Coordinate& x, Coordinate& y);

// Closes the file. With no point in `findings` it counts the file's lines for
// the warning first; with `warn` it tells the findings on standard error.
void point_reader_finish(PointReader& reader, FileFindings& findings, bool warn);

// True when `line`, with its letters a to z upper-cased and its leading
// blanks removed, equals `keyword`.
bool is_keyword_line(std::string_view line, std::string_view keyword);

}  // namespace datenbild
