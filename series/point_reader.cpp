// series/point_reader.cpp: the TechPlot reading of a data file's points.
#include "series/point_reader.h"

#include <algorithm>
#include <cmath>

#include "numeric/log_power.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "platform/error.h"
#include "series/scanner.h"
#include "series/table_rows.h"

namespace datenbild {
namespace {

constexpr ErrorSite kHeaderReadSite{0x0007, 0x0020};
constexpr ErrorSite kHeaderEndSite{0x0007, 0x0030};
using point_reader_detail::kSkipLineSite;

// The reader keeps its 64 KiB buffer here rather than on the stack; one data
// file is open at a time. With chosen columns each data line is read again
// from a file of its own bytes.
DataFile g_data_file;
DataFile g_line_file;

// Header reads, line skips and end tests outside the scanner are checked like
// every file operation: a failure ends the run.
void check_data_file(ErrorSite site) {
  const int16_t code = data_file_take_result();
  if (code != 0) data_file_fail(g_data_file, code, site);
}

bool checked_eof(DataFile& file) {
  const bool at_end = data_file_eof(file);
  check_data_file(kHeaderEndSite);
  return at_end;
}

std::string read_header_line(DataFile& file) {
  // A header line is a Pascal string; the rest of a longer line is skipped.
  std::string line = data_file_read_line(file, kMaxTextLength);
  check_data_file(kHeaderReadSite);
  return line;
}

// For a reading with an optional BEGIN: the number of lines in front of the
// first that begins a number, when the file has no BEGIN line and such a
// line; -1 otherwise (the header is then read as always). Leaves the file at
// its end or behind its BEGIN line.
int64_t lines_before_numbers(DataFile& file) {
  int64_t first_number_line = -1;
  for (int64_t index = 0;; ++index) {
    std::string line = read_header_line(file);
    if (is_keyword_line(line, "BEGIN")) return -1;
    // A byte-order mark and NUL bytes hide no number: the scanner passes
    // over them as over any character that begins none.
    if (first_number_line < 0) {
      clean_row(line, index == 0);
      if (begins_number(line)) first_number_line = index;
    }
    if (checked_eof(file)) return first_number_line;
  }
}

// A number of a line read on its own, scaled as its column says.
void take_column(Real value, const RealDigits& parts, Real factor, bool divides, Real offset,
                 Coordinate& coordinate) {
  if (factor == 1 && !divides && offset == 0) {
    coordinate.value = value;
    coordinate.parts = parts;
  } else {
    coordinate.value = scale_column(value, factor, divides, offset);
    coordinate.parts = real_digits(coordinate.value);
  }
}

// The lines of the file `name`, read once more from its start (a last line
// without a line end counts). Only a file without points needs them, for
// its warning.
uint32_t count_lines(DataFile& file, const std::string& name) {
  data_file_open(file, name);
  uint32_t lines = 0;
  while (!checked_eof(file)) {
    data_file_skip_line(file);
    check_data_file(kSkipLineSite);
    ++lines;
  }
  return lines;
}

}  // namespace

namespace point_reader_detail {

// A line without numbers gives nothing, a
// line with fewer than the columns need is noted and gives no point.
bool read_columns(DataFile& file, const ReadingSettings& reading, Coordinate& x, Coordinate& y,
                  bool& at_end, FileFindings& findings) {
  const uint32_t line_number = file.lines_passed + 1;
  const std::string line = data_file_read_line(file, DataFile::kCapacity);
  check_data_file(kSkipLineSite);
  at_end = checked_eof(file);
  DataFile& numbers = g_line_file;
  data_file_use_bytes(numbers, line);
  const unsigned needed = std::max(reading.columns.x, reading.columns.y);
  unsigned count = 0;
  NumberEnds ends;
  bool line_end = false;
  while (!line_end && count < needed) {
    Real value = 0;
    RealDigits parts;
    if (!read_value(numbers, value, parts, line_end, reading)) break;
    note_number_end(numbers, ends);
    ++count;
    const ColumnChoice& choice = reading.columns;
    if (count == choice.x) {
      take_column(value, parts, choice.x_factor, choice.x_divides, choice.x_offset, x);
    }
    if (count == choice.y) {
      take_column(value, parts, choice.y_factor, choice.y_divides, choice.y_offset, y);
    }
  }
  bool commas;
  note_ends(ends, line_number, findings, commas);
  if (count == 0) return false;
  if (count < needed) {
    findings.few_numbers.note(line_number);
    return false;
  }
  // The scanner gives finite numbers only; a factor may take one beyond.
  if (!std::isfinite(x.value) || !std::isfinite(y.value)) {
    findings.beyond_numbers.note(line_number);
    return false;
  }
  return true;
}

// The next step of a table: a point is noted and gets its logarithms as
// read_point does; a gap breaks the line.
PointStep read_table_step(PointReader& reader, Coordinate& x, Coordinate& y) {
  TableReader& table = reader.table;
  const TableStep step = table_next(table, x.value, y.value);
  if (step == TableStep::end) {
    reader.at_end = true;
    return PointStep::nothing;
  }
  if (step == TableStep::gap) return PointStep::gap;
  FileFindings& findings = *reader.findings;
  ++findings.points;
  if (reader.noting) note_point(x, y, reader.x_bounds, reader.y_bounds, table.line, findings);
  // Both logarithms first, then the parts: real_digits reads the bits of a
  // value as integers, which wait for a value just stored.
  const bool x_log = reader.how.x_logarithmic;
  const bool y_log = reader.how.y_logarithmic;
  if (x_log) x.value = lg(x.value);
  if (y_log) y.value = lg(y.value);
  x.parts = !x_log && table.x_parts_known ? table.x_parts : real_digits(x.value);
  y.parts = !y_log && table.y_parts_known ? table.y_parts : real_digits(y.value);
  return PointStep::point;
}

}  // namespace point_reader_detail

void point_reader_start(PointReader& reader, const std::string& name, const PointReading& how) {
  reader.name = name;
  reader.how = how;
  reader.x_bounds = axis_bounds(how.x_ends);
  reader.y_bounds = axis_bounds(how.y_ends);
}

void point_reader_open_pass(PointReader& reader, FileFindings& findings, bool noting) {
  if (reader.how.reading.table) {
    // Looked for by the first pass: a file that no section draws is not read.
    if (!reader.table_looked_for) {
      reader.table_layout = table_find_layout(g_data_file, reader.name, reader.how.reading);
      reader.table_looked_for = true;
    }
    table_open(reader.table, g_data_file, reader.name, reader.table_layout, reader.how.reading,
               noting ? &findings.table : nullptr);
  } else {
    data_file_open(g_data_file, reader.name);
  }
  reader.file = &g_data_file;
  reader.findings = &findings;
  reader.noting = noting;
  reader.at_end = false;
  reader.header = PointReader::Header::unread;
  reader.header_lines_left = 0;
  reader.header_check_pending = false;
  reader.last_line_was_begin = false;
}

// The header is handed out a line at a time, each line read right before
// the writer copies it, and the test behind a line (its BEGIN, the end of
// the file) made when the next one is asked for: a failure then ends the run
// with every line before it in the document.
bool point_reader_header_line(PointReader& reader, std::string& line) {
  if (reader.how.reading.table) {
    if (table_header_line(reader.table, line)) return true;
    reader.at_end = !reader.table_layout.found;
    return false;
  }
  DataFile& file = g_data_file;
  FileFindings& findings = *reader.findings;
  using Header = PointReader::Header;
  if (reader.header == Header::unread) {
    reader.header = Header::to_begin;
    if (reader.how.reading.begin_optional) {
      const int64_t header_lines = lines_before_numbers(file);
      data_file_open(file, reader.name);
      if (header_lines >= 0) {
        reader.header = Header::counted;
        reader.header_lines_left = header_lines;
        findings.header_lines = static_cast<uint32_t>(header_lines);
        findings.number_start = true;
      }
    }
  }
  if (reader.header == Header::counted) {
    if (reader.header_lines_left > 0) {
      --reader.header_lines_left;
      line = read_header_line(file);
      return true;
    }
    reader.header = Header::done;
    reader.at_end = checked_eof(file);
    return false;
  }
  if (reader.header == Header::to_begin) {
    if (reader.header_check_pending) {
      reader.header_check_pending = false;
      if (reader.last_line_was_begin) {
        findings.begin_found = true;
        reader.header = Header::done;
      } else if (checked_eof(file)) {
        reader.header = Header::done;
      }
    }
    if (reader.header == Header::to_begin) {
      line = read_header_line(file);
      ++findings.header_lines;
      reader.last_line_was_begin = is_keyword_line(line, "BEGIN");
      reader.header_check_pending = true;
      return true;
    }
    reader.at_end = checked_eof(file);
  }
  return false;
}

bool point_reader_progress(const PointReader& reader, uint64_t& done, uint64_t& size) {
  return reader.file != nullptr && data_file_progress(*reader.file, done, size);
}

void point_reader_finish(PointReader& reader, FileFindings& findings, bool warn) {
  DataFile& file = g_data_file;
  if (warn && findings.points == 0) findings.lines = count_lines(file, reader.name);
  if (file.fd >= 0) data_file_close(file);
  if (warn) {
    warn_about_file(reader.name, findings, reader.how.reading, reader.how.x_ends,
                    reader.how.y_ends);
  }
}

std::string point_reader_x_origin(const PointReader& reader) {
  return reader.how.reading.table ? table_time_origin(reader.table_layout) : std::string();
}

bool is_keyword_line(std::string_view line, std::string_view keyword) {
  const size_t start = line.find_first_not_of(' ');
  const std::string_view rest =
      start == std::string_view::npos ? std::string_view() : line.substr(start);
  if (rest.size() != keyword.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (upper_case(rest[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace datenbild
