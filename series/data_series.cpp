// series/data_series.cpp: one data file of a scale, as symbols and a line.
#include "series/data_series.h"

#include <cstring>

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

// Moving the last point of a quadratic line out by this factor gives PiCTeX
// the odd number of points that \setquadratic needs.
constexpr Real kClosingPointFactor = 1.00001L;

// The reader keeps its 64 KiB buffer here rather than on the stack; one data
// file is open at a time.
DataFile g_data_file;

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

void write_file_line(TextStream& document, std::string_view name, std::string_view section) {
  stream_write(document, "%Datei ");
  stream_write(document, name);
  stream_write_line(document, section);
}

// Copies the header, the BEGIN line included, as "%% " lines; returns
// whether the file is at its end behind it.
bool copy_header(DataFile& file, TextStream& document) {
  for (;;) {
    // A header line is a Pascal string; the rest of a longer line is skipped.
    const std::string line = data_file_read_line(file, kMaxTextLength);
    check_data_file(kHeaderReadSite);
    stream_write(document, "%% ");
    stream_write_line(document, line);
    if (checked_eof(file) || is_keyword_line(line, "BEGIN")) break;
  }
  return checked_eof(file);
}

// A coordinate, and the same taken apart for the number forms.
struct Coordinate {
  Real value = 0;
  RealDigits parts;
};

// Reads the next point and, when both coordinates came, skips the rest of
// its line and takes the logarithms. An x without y (at the end of the file)
// gives no point.
bool read_point(DataFile& file, const SeriesTarget& target, Coordinate& x, Coordinate& y,
                bool& at_end) {
  const bool have_x = read_value(file, x.value, x.parts, at_end);
  const bool have_y = read_value(file, y.value, y.parts, at_end);
  if (!have_x || !have_y) return false;
  data_file_skip_line(file);
  check_data_file(kSkipLineSite);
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

void echo_point(const Coordinate& x, const Coordinate& y, unsigned console_x_decimals) {
  write_point_line(console_out(), "", x.parts, console_x_decimals, y.parts, 4, "\r\n");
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
                          const SeriesOptions& options, TextStream& document) {
  data_file_open(file, name);
  const bool reduced = target.print.dpi != 0;
  SymbolReduction symbols;
  if (reduced) symbol_reduction_start(symbols, target.print);
  write_file_line(document, name, " (Symbole)");
  bool at_end = copy_header(file, document);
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
  while (!at_end) {
    Coordinate x;
    Coordinate y;
    if (read_point(file, target, x, y, at_end)) {
      if (!reduced || symbol_reduction_keep(symbols, x.value, y.value)) {
        write_document_point(document, x, y);
        if (target.pictex_load != nullptr) ++target.pictex_load->symbols;
      }
      echo_point(x, y, 5);
    }
    if (at_end) {
      console_write_line(" /");
      stream_write_line(document, " /");
    }
  }
  if (reduced) write_reduced_symbols_count(symbols, document);
}

void write_line_section(DataFile& file, const SeriesTarget& target, const std::string& name,
                        const SeriesOptions& options, TextStream& document) {
  data_file_open(file, name);
  const bool reduced = target.print.dpi != 0;
  ReducedLine reduced_line;
  if (reduced) {
    reduced_line_start(reduced_line, target.print, options.quadratic, options.clipping);
    reduced_line.pictex_load = target.pictex_load;
    reduced_line.picture = target.picture;
  }
  uint32_t point_count = 0;
  write_file_line(document, name, " (Linie)");
  bool at_end = copy_header(file, document);
  if (options.clipping) stream_write_line(document, "\\inboundscheckon");
  stream_write_line(document, options.quadratic ? "\\setquadratic" : "\\setlinear");
  // A reduced line writes its own \plot lines, one for each piece.
  if (!reduced) stream_write_line(document, "\\plot ");
  const PictexArea* clip_area = options.clipping ? &target.picture.plot_area : nullptr;
  PictexLine pictex_line = pictex_line_start(options.quadratic, clip_area);
  Real last_x = 0;
  Real last_y = 0;
  while (!at_end) {
    Coordinate x;
    Coordinate y;
    if (read_point(file, target, x, y, at_end)) {
      ++point_count;
      last_x = x.value;
      last_y = y.value;
      if (reduced) {
        reduced_line_point(reduced_line, x.value, y.value, document);
      } else {
        write_document_point(document, x, y);
        count_line_point(target, pictex_line, x.value, y.value);
      }
      echo_point(x, y, 4);
    }
  }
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
  if (options.symbols) write_symbol_section(file, target, name, options, document);
  if (options.line) write_line_section(file, target, name, options, document);
  if (file.fd >= 0) data_file_close(file);
}

}  // namespace datenbild
