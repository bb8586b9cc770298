// pictex/data_series.cpp: one data file of a scale, as symbols and a line.
#include "pictex/data_series.h"

#include <algorithm>
#include <cstring>

#include "numeric/text_forms.h"
#include "pictex/reduced_output.h"
#include "platform/characters.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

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

void write_header_line(TextStream& document, std::string_view line) {
  stream_write(document, "%% ");
  stream_write_line(document, line);
}

// The file's header as "%% " lines, each as the reader hands it over.
void copy_header(PointReader& reader, TextStream& document) {
  std::string line;
  while (point_reader_header_line(reader, line)) write_header_line(document, line);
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

void write_symbol_section(PointReader& reader, const SeriesTarget& target,
                          const SeriesOptions& options, TextStream& document,
                          FileFindings& findings) {
  point_reader_open_pass(reader, findings, true);
  const bool reduced = target.print.dpi != 0;
  SymbolReduction symbols;
  if (reduced) symbol_reduction_start(symbols, target.print);
  write_file_line(document, reader.name, target.reading, " (Symbole)");
  copy_header(reader, document);
  stream_write(document, "% Daten fuer ");
  if (target.second_scale) {
    stream_write(document, target.side == Side::left ? "linke " : "rechte ");
  }
  stream_write_line(document, "y-Achse ...");
  if (!reader.at_end) {
    console_write("\\multiput {");
    console_write(options.symbol_text);
    console_write_line("} at ");
    stream_write(document, "\\multiput {");
    stream_write(document, options.symbol_text);
    stream_write_line(document, "} at  %");
  }
  while (!reader.at_end) {
    Coordinate x;
    Coordinate y;
    if (point_reader_next(reader, x, y) == PointStep::point) {
      if (!reduced || symbol_reduction_keep(symbols, x.value, y.value)) {
        write_document_point(document, x, y);
        if (target.pictex_load != nullptr) ++target.pictex_load->symbols;
      }
      echo_point(x, y, 5);
    }
    if (reader.at_end) {
      console_write_line(" /");
      stream_write_line(document, " /");
    }
  }
  if (reduced) write_reduced_symbols_count(symbols, document);
}

void write_line_section(PointReader& reader, const SeriesTarget& target,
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
  point_reader_open_pass(reader, findings, noting);
  write_file_line(document, reader.name, target.reading, " (Linie)");
  copy_header(reader, document);
  if (options.clipping) stream_write_line(document, "\\inboundscheckon");
  stream_write_line(document, options.quadratic ? "\\setquadratic" : "\\setlinear");
  // A reduced line writes its own \plot lines, one for each piece.
  if (!reduced) stream_write_line(document, "\\plot ");
  const PictexArea* clip_area = options.clipping ? &target.picture.plot_area : nullptr;
  PictexLine pictex_line = pictex_line_start(options.quadratic, clip_area);
  Real last_x = 0;
  Real last_y = 0;
  while (!reader.at_end) {
    Coordinate x;
    Coordinate y;
    if (point_reader_next(reader, x, y) == PointStep::point) {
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

void plot_data_file(const SeriesTarget& target, const std::string& name,
                    const SeriesOptions& options, TextStream& document) {
  PointReader reader;
  point_reader_start(
      reader, name,
      {target.reading, target.x_logarithmic, target.y_logarithmic, target.x_ends, target.y_ends});
  // Both sections read the same file the same way: the first one's findings
  // are those of the file.
  FileFindings findings;
  FileFindings line_findings;
  if (options.symbols) write_symbol_section(reader, target, options, document, findings);
  if (options.line) {
    write_line_section(reader, target, options, document,
                       options.symbols ? line_findings : findings, !options.symbols);
  }
  point_reader_finish(reader, findings, options.symbols || options.line);
}

}  // namespace datenbild
