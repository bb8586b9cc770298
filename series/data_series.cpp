// series/data_series.cpp: one data file of a scale, as symbols and a line.
#include "series/data_series.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "numeric/log_power.h"
#include "numeric/text_forms.h"
#include "platform/characters.h"
#include "platform/console.h"
#include "platform/data_file.h"
#include "platform/error.h"
#include "series/reduced_output.h"
#include "series/scanner.h"

namespace datenbild {
namespace {

constexpr ErrorSite kHeaderReadSite{0x0007, 0x0020};
constexpr ErrorSite kHeaderEndSite{0x0007, 0x0030};
constexpr ErrorSite kSkipLineSite{0x0007, 0x0040};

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

void write_file_line(TextStream& document, std::string_view name, const ReadingSettings& reading,
                     std::string_view section) {
  stream_write(document, "%Datei ");
  stream_write(document, name);
  if (reading.columns_chosen) {
    stream_write(document, " ");
    stream_write(document, reading.columns.text);
  }
  stream_write_line(document, section);
}

std::string read_header_line(DataFile& file) {
  // A header line is a Pascal string; the rest of a longer line is skipped.
  std::string line = data_file_read_line(file, kMaxTextLength);
  check_data_file(kHeaderReadSite);
  return line;
}

void write_header_line(TextStream& document, std::string_view line) {
  stream_write(document, "%% ");
  stream_write_line(document, line);
}

// For a reading with an optional BEGIN: the number of lines in front of the
// first that begins a number, when the file has no BEGIN line and such a
// line; -1 otherwise (the header is then read as always). Leaves the file at
// its end or behind its BEGIN line.
int64_t lines_before_numbers(DataFile& file) {
  int64_t first_number_line = -1;
  for (int64_t index = 0;; ++index) {
    const std::string line = read_header_line(file);
    if (is_keyword_line(line, "BEGIN")) return -1;
    if (first_number_line < 0 && begins_number(line)) first_number_line = index;
    if (checked_eof(file)) return first_number_line;
  }
}

// Copies the header of the file just opened as "%% " lines: up to and with
// the BEGIN line, or with an optional BEGIN in a file without one the lines
// in front of the first that begins a number. Returns whether the file is
// at its end behind the header.
bool copy_header(DataFile& file, const std::string& name, const ReadingSettings& reading,
                 TextStream& document, FileFindings& findings) {
  if (reading.begin_optional) {
    const int64_t header_lines = lines_before_numbers(file);
    data_file_open(file, name);
    if (header_lines >= 0) {
      for (int64_t i = 0; i < header_lines; ++i)
        write_header_line(document, read_header_line(file));
      findings.header_lines = static_cast<uint32_t>(header_lines);
      findings.number_start = true;
      return checked_eof(file);
    }
  }
  for (;;) {
    const std::string line = read_header_line(file);
    write_header_line(document, line);
    ++findings.header_lines;
    if (is_keyword_line(line, "BEGIN")) {
      findings.begin_found = true;
      break;
    }
    if (checked_eof(file)) break;
  }
  return checked_eof(file);
}

// A coordinate, and the same taken apart for the number forms.
struct Coordinate {
  Real value = 0;
  RealDigits parts;
};

// What the bytes around the end of a number just read show. The scanner
// stands right behind the number, behind the character that ended it when
// that was consumed; bytes of an earlier fill of the buffer are not looked at.
struct NumberEnds {
  bool digit_comma = false;        // a comma between two digits ended a number
  bool other_separator = false;    // a semicolon or a blank ended one
  bool unsigned_exponent = false;  // an exponent mark without a sign ended one
};

inline void note_number_end(const DataFile& file, NumberEnds& ends) {
  const size_t pos = file.pos;
  if (pos < 2 || pos > file.len) return;
  const unsigned char* const bytes = file.buffer;
  const unsigned char last = bytes[pos - 1];
  if (last == ',') {
    if (pos < file.len && is_digit(bytes[pos]) && is_digit(bytes[pos - 2])) ends.digit_comma = true;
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

void note_ends(const NumberEnds& ends, uint32_t line, FileFindings& findings, bool& commas) {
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
    check_data_file(kSkipLineSite);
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
  check_data_file(kSkipLineSite);
  return true;
}

// A number of a line read on its own, multiplied by its factor.
void take_column(Real value, const RealDigits& parts, Real factor, Coordinate& coordinate) {
  if (factor == 1) {
    coordinate.value = value;
    coordinate.parts = parts;
  } else {
    coordinate.value = value * factor;
    coordinate.parts = real_digits(coordinate.value);
  }
}

// The reading with chosen columns: each data line on its own, read by the
// scanner from a file of its bytes. A line without numbers gives nothing, a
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
    if (count == reading.columns.x) take_column(value, parts, reading.columns.x_factor, x);
    if (count == reading.columns.y) take_column(value, parts, reading.columns.y_factor, y);
  }
  bool commas;
  note_ends(ends, line_number, findings, commas);
  if (count == 0) return false;
  if (count < needed) {
    findings.few_numbers.note(line_number);
    return false;
  }
  return true;
}

// The bounds of the axes for the check of the points.
struct PointBounds {
  AxisBounds x;
  AxisBounds y;
};

// Reads the next point in the reading of the target and, when one came,
// notes it (its line, whether it lies outside the axes, the ranges of the
// data) and takes the logarithms. An x without y (at the end of the file)
// gives no point. Only the first section that reads a file (`noting`)
// gathers its findings; the next one reads the same points again.
template <bool noting>
[[gnu::always_inline]] inline bool read_point(DataFile& file, const SeriesTarget& target,
                                              const PointBounds& bounds, Coordinate& x,
                                              Coordinate& y, bool& at_end, FileFindings& findings) {
  const uint32_t line = file.lines_passed + 1;
  const bool got = target.reading.columns_chosen
                       ? read_columns(file, target.reading, x, y, at_end, findings)
                       : read_pair<noting>(file, target.reading, x, y, at_end, findings);
  if (!got) return false;
  ++findings.points;
  if constexpr (noting) {
    const double x_value = static_cast<double>(x.value);
    const double y_value = static_cast<double>(y.value);
    findings.x_values.note(x_value);
    findings.y_values.note(y_value);
    if (outside_axis(x_value, bounds.x) || outside_axis(y_value, bounds.y)) {
      findings.outside.note(line);
    }
  }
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

// A point line is built in place in the stream's buffer: two numbers of at
// most kMaxRealText characters (each written with room for kMaxRealText),
// the blanks and marks around them and the line end.
constexpr size_t kMaxPointLine = 2 + 2 * kMaxRealText + 1 + 4;

void write_point_line(TextStream& stream, std::string_view lead, const RealDigits& x,
                      unsigned x_decimals, const RealDigits& y, unsigned y_decimals,
                      std::string_view tail) {
  char* const start = stream_reserve(stream, kMaxPointLine);
  char* p = start;
  std::memcpy(p, lead.data(), lead.size());
  p += lead.size();
  p += format_digits_into(x, 8, x_decimals, p);
  *p++ = ' ';
  p += format_digits_into(y, 8, y_decimals, p);
  std::memcpy(p, tail.data(), tail.size());
  p += tail.size();
  stream_commit(stream, static_cast<size_t>(p - start));
}

// Document line "  x y %" (forms 8:6) and console line "x y" (console_x_decimals
// and 4 decimals, width 8), both from the coordinates taken apart once. The
// console shows every point read, with --dpi too.
void write_document_point(TextStream& document, const Coordinate& x, const Coordinate& y) {
  write_point_line(document, "  ", x.parts, 6, y.parts, 6, " %\r\n");
}

// At a terminal the echo of a section's points fills one screen; beyond it
// one progress line stands for the rest (points read, how far into the file,
// seconds), brought up to date a few times a second, so that a file of
// millions of points costs its reading, not the terminal's drawing of every
// point. Redirected, every point is echoed as the screen showed it.
struct PointEcho {
  const DataFile* file = nullptr;
  uint64_t points = 0;
  uint64_t full_lines = 0;  // echoed in full; 0: all of them
  uint32_t until_clock = 1;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point shown;
};

constexpr uint32_t kPointsBetweenClocks = 4096;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

PointEcho point_echo_start(const DataFile& file) {
  PointEcho echo;
  echo.file = &file;
  if (screen_is_terminal()) echo.full_lines = static_cast<uint64_t>(screen_rows());
  echo.start = echo.shown = std::chrono::steady_clock::now();
  return echo;
}

void show_progress(PointEcho& echo, std::chrono::steady_clock::time_point now) {
  echo.shown = now;
  std::string line = "\r" + std::to_string(echo.points) + " Punkte gelesen";
  uint64_t done = 0;
  uint64_t size = 0;
  if (data_file_progress(*echo.file, done, size) && size > 0) {
    line += ", " + std::to_string(done * 100 / size) + " % der Datei";
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - echo.start).count();
  line += ", " + std::to_string(seconds) + " s";
  console_write(line);
  console_flush();
}

void echo_point(PointEcho& echo, const Coordinate& x, const Coordinate& y,
                unsigned console_x_decimals) {
  ++echo.points;
  if (echo.full_lines == 0 || echo.points <= echo.full_lines) {
    write_point_line(console_out(), "", x.parts, console_x_decimals, y.parts, 4, "\r\n");
    return;
  }
  if (--echo.until_clock != 0) return;
  echo.until_clock = kPointsBetweenClocks;
  const auto now = std::chrono::steady_clock::now();
  if (echo.points == echo.full_lines + 1 || now - echo.shown >= kProgressInterval) {
    show_progress(echo, now);
  }
}

// The progress line, when one stands, with its last figures and a line end.
void point_echo_finish(PointEcho& echo) {
  if (echo.full_lines == 0 || echo.points <= echo.full_lines) return;
  show_progress(echo, std::chrono::steady_clock::now());
  console_end_line();
}

void write_document_point(TextStream& document, std::string_view lead, const Real& x,
                          const Real& y) {
  write_point_line(document, lead, real_digits(x), 6, real_digits(y), 6, " %\r\n");
}

// PiCTeX's dots up to the point of a line just written, at its coordinates
// as written, when the target counts them.
void count_line_point(const SeriesTarget& target, PictexLine& line, Real x, Real y) {
  if (target.pictex_load == nullptr) return;
  pictex_line_point(line, static_cast<double>(x) * target.picture.x_unit_mm,
                    static_cast<double>(y) * target.picture.y_unit_mm, *target.pictex_load);
}

void write_symbol_section(DataFile& file, const SeriesTarget& target, const std::string& name,
                          const SeriesOptions& options, TextStream& document,
                          FileFindings& findings) {
  data_file_open(file, name);
  const bool reduced = target.print.dpi != 0;
  SymbolReduction symbols;
  if (reduced) symbol_reduction_start(symbols, target.print);
  write_file_line(document, name, target.reading, " (Symbole)");
  bool at_end = copy_header(file, name, target.reading, document, findings);
  const PointBounds bounds{axis_bounds(target.x_ends), axis_bounds(target.y_ends)};
  stream_write(document, "% Daten fuer ");
  if (target.second_scale) {
    stream_write(document, target.side == Side::left ? "linke " : "rechte ");
  }
  stream_write_line(document, "y-Achse ...");
  if (!at_end) {
    console_write("\\multiput {");
    console_write(options.symbol_text);
    console_write_line("} at ");
    stream_write(document, "\\multiput {");
    stream_write(document, options.symbol_text);
    stream_write_line(document, "} at  %");
  }
  PointEcho echo = point_echo_start(file);
  while (!at_end) {
    Coordinate x;
    Coordinate y;
    if (read_point<true>(file, target, bounds, x, y, at_end, findings)) {
      if (!reduced || symbol_reduction_keep(symbols, x.value, y.value)) {
        write_document_point(document, x, y);
        if (target.pictex_load != nullptr) ++target.pictex_load->symbols;
      }
      echo_point(echo, x, y, 5);
    }
    if (at_end) {
      point_echo_finish(echo);
      console_write_line(" /");
      stream_write_line(document, " /");
    }
  }
  if (reduced) write_reduced_symbols_count(symbols, document);
}

void write_line_section(DataFile& file, const SeriesTarget& target, const std::string& name,
                        const SeriesOptions& options, TextStream& document, FileFindings& findings,
                        bool noting) {
  const bool reduced = target.print.dpi != 0;
  ReducedLine reduced_line;
  if (reduced) {
    reduced_line_start(reduced_line, target.print, options.quadratic, options.clipping);
    reduced_line.pictex_load = target.pictex_load;
    reduced_line.picture = target.picture;
  }
  uint32_t point_count = 0;
  data_file_open(file, name);
  write_file_line(document, name, target.reading, " (Linie)");
  bool at_end = copy_header(file, name, target.reading, document, findings);
  const PointBounds bounds{axis_bounds(target.x_ends), axis_bounds(target.y_ends)};
  if (options.clipping) stream_write_line(document, "\\inboundscheckon");
  stream_write_line(document, options.quadratic ? "\\setquadratic" : "\\setlinear");
  // A reduced line writes its own \plot lines, one for each piece.
  if (!reduced) stream_write_line(document, "\\plot ");
  const PictexArea* clip_area = options.clipping ? &target.picture.plot_area : nullptr;
  PictexLine pictex_line = pictex_line_start(options.quadratic, clip_area);
  Real last_x = 0;
  Real last_y = 0;
  PointEcho echo = point_echo_start(file);
  while (!at_end) {
    Coordinate x;
    Coordinate y;
    const bool got = noting ? read_point<true>(file, target, bounds, x, y, at_end, findings)
                            : read_point<false>(file, target, bounds, x, y, at_end, findings);
    if (got) {
      ++point_count;
      last_x = x.value;
      last_y = y.value;
      if (reduced) {
        reduced_line_point(reduced_line, x.value, y.value, document);
      } else {
        write_document_point(document, x, y);
        count_line_point(target, pictex_line, x.value, y.value);
      }
      echo_point(echo, x, y, 4);
    }
  }
  point_echo_finish(echo);
  if (reduced) {
    reduced_line_finish(reduced_line, document);
  } else {
    if (options.quadratic && point_count % 2 == 0 && point_count != 0) {
      const Real closing_x = last_x * kClosingPointFactor;
      const Real closing_y = last_y * kClosingPointFactor;
      write_document_point(document, "", closing_x, closing_y);
      count_line_point(target, pictex_line, closing_x, closing_y);
    }
    stream_write_line(document, "/");
  }
  if (options.clipping) stream_write_line(document, "\\inboundscheckoff");
}

}  // namespace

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

void plot_data_file(const SeriesTarget& target, const std::string& name,
                    const SeriesOptions& options, TextStream& document) {
  DataFile& file = g_data_file;
  // Both sections read the same file the same way: the first one's findings
  // are those of the file.
  FileFindings findings;
  FileFindings line_findings;
  if (options.symbols) write_symbol_section(file, target, name, options, document, findings);
  if (options.line) {
    write_line_section(file, target, name, options, document,
                       options.symbols ? line_findings : findings, !options.symbols);
  }
  if ((options.symbols || options.line) && findings.points == 0) {
    findings.lines = count_lines(file, name);
  }
  if (file.fd >= 0) data_file_close(file);
  if (options.symbols || options.line) {
    warn_about_file(name, findings, target.reading, target.x_ends, target.y_ends);
  }
}

}  // namespace datenbild
