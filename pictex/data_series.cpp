// pictex/data_series.cpp: one data file of a scale, as symbols and a line.
#include "pictex/data_series.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "numeric/text_forms.h"
#include "pictex/reduced_output.h"
#include "platform/characters.h"
#include "platform/terminal/console.h"
#include "platform/terminal/screen.h"

namespace datenbild {
namespace {

// "%Datei NAME [X:Y] (section)", and when x is a time (a table's dates),
// what time it counts from.
void write_file_line(TextStream& document, const PointReader& reader,
                     const ReadingSettings& reading, std::string_view section) {
  stream_write(document, "%Datei ");
  stream_write(document, reader.name);
  if (reading.columns_chosen) {
    stream_write(document, " ");
    stream_write(document, reading.columns.text);
  }
  const std::string origin = point_reader_x_origin(reader);
  if (!origin.empty()) {
    stream_write(document, section);
    stream_write_line(document, ", x: Zeit ab " + origin);
    return;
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
[[gnu::always_inline]] inline void write_document_point(TextStream& document, const Coordinate& x,
                                                        const Coordinate& y) {
  write_point_line(document, "  ", x.parts, 6, y.parts, 6, " %\r\n");
}

// At a terminal the echo of a section's points fills one screen; beyond it
// one progress line stands for the rest (points read, how far into the file,
// seconds), brought up to date a few times a second, so that a file of
// millions of points costs its reading, not the terminal's drawing of every
// point. Redirected, every point is echoed as the screen showed it.
struct PointEcho {
  const PointReader* reader = nullptr;
  uint64_t points = 0;
  uint64_t full_lines = 0;  // echoed in full; 0: all of them
  uint32_t until_clock = 1;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point shown;
};

constexpr uint32_t kPointsBetweenClocks = 4096;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

PointEcho point_echo_start(const PointReader& reader) {
  PointEcho echo;
  echo.reader = &reader;
  if (screen_is_terminal()) echo.full_lines = static_cast<uint64_t>(screen_rows());
  echo.start = echo.shown = std::chrono::steady_clock::now();
  return echo;
}

void show_progress(PointEcho& echo, std::chrono::steady_clock::time_point now) {
  echo.shown = now;
  // Built by appending: g++'s -O3 sees a false overlap in "\r" + string.
  std::string line(1, '\r');
  line += std::to_string(echo.points);
  line += " Punkte gelesen";
  uint64_t done = 0;
  uint64_t size = 0;
  if (point_reader_progress(*echo.reader, done, size) && size > 0) {
    line += ", " + std::to_string(done * 100 / size) + " % der Datei";
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - echo.start).count();
  line += ", " + std::to_string(seconds) + " s";
  console_write(line);
  console_flush();
}

[[gnu::always_inline]] inline void echo_point(PointEcho& echo, const Coordinate& x,
                                              const Coordinate& y, unsigned console_x_decimals) {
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

void write_symbol_section(PointReader& reader, const SeriesTarget& target,
                          const SeriesOptions& options, TextStream& document,
                          FileFindings& findings) {
  point_reader_open_pass(reader, findings, true);
  const bool reduced = target.print.dpi != 0;
  SymbolReduction symbols;
  if (reduced) symbol_reduction_start(symbols, target.print);
  write_file_line(document, reader, target.reading, " (Symbole)");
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
  PointEcho echo = point_echo_start(reader);
  while (!reader.at_end) {
    Coordinate x;
    Coordinate y;
    if (point_reader_next(reader, x, y) == PointStep::point) {
      if (!reduced || symbol_reduction_keep(symbols, x.value, y.value)) {
        write_document_point(document, x, y);
        if (target.pictex_load != nullptr) ++target.pictex_load->symbols;
      }
      echo_point(echo, x, y, 5);
    }
    if (reader.at_end) {
      point_echo_finish(echo);
      console_write_line(" /");
      stream_write_line(document, " /");
    }
  }
  if (reduced) write_reduced_symbols_count(symbols, document);
}

// The end of a piece of a line: the closing point of a quadratic piece of
// an even count, and its "/".
void close_line_piece(const SeriesTarget& target, const SeriesOptions& options,
                      PictexLine& pictex_line, uint32_t piece_points, Real last_x, Real last_y,
                      TextStream& document) {
  if (options.quadratic && piece_points % 2 == 0 && piece_points != 0) {
    const Real closing_x = last_x * kClosingPointFactor;
    const Real closing_y = last_y * kClosingPointFactor;
    write_document_point(document, "", closing_x, closing_y);
    count_line_point(target, pictex_line, closing_x, closing_y);
  }
  stream_write_line(document, "/");
}

// A line that breaks (a table's missing values and blocks) is written as
// pieces, each a \plot of its own, so that no segment runs across a break.
// PiCTeX rejects a \plot of one point ("Missing number"): a piece's first
// point waits for a second, and a lone point between two breaks belongs to
// no piece (its symbol still shows it). A line of no piece at all is the
// "\plot " and "/" of a file without points.
struct LinePieces {
  const PictexArea* clip_area = nullptr;
  PictexLine pictex_line;
  bool have_waiting = false;
  Coordinate waiting_x, waiting_y;
  uint32_t points = 0;  // of the open piece
  bool any_piece = false;
  Real last_x = 0, last_y = 0;
};

void piece_point(LinePieces& pieces, const SeriesTarget& target, const SeriesOptions& options,
                 const Coordinate& x, const Coordinate& y, TextStream& document) {
  if (pieces.points == 0 && !pieces.have_waiting) {
    pieces.have_waiting = true;
    pieces.waiting_x = x;
    pieces.waiting_y = y;
    return;
  }
  if (pieces.have_waiting) {
    stream_write_line(document, "\\plot ");
    pieces.pictex_line = pictex_line_start(options.quadratic, pieces.clip_area);
    write_document_point(document, pieces.waiting_x, pieces.waiting_y);
    count_line_point(target, pieces.pictex_line, pieces.waiting_x.value, pieces.waiting_y.value);
    pieces.have_waiting = false;
    pieces.points = 1;
    pieces.any_piece = true;
  }
  write_document_point(document, x, y);
  count_line_point(target, pieces.pictex_line, x.value, y.value);
  ++pieces.points;
  pieces.last_x = x.value;
  pieces.last_y = y.value;
}

void piece_break(LinePieces& pieces, const SeriesTarget& target, const SeriesOptions& options,
                 TextStream& document) {
  pieces.have_waiting = false;
  if (pieces.points == 0) return;
  close_line_piece(target, options, pieces.pictex_line, pieces.points, pieces.last_x, pieces.last_y,
                   document);
  pieces.points = 0;
}

void pieces_finish(LinePieces& pieces, const SeriesTarget& target, const SeriesOptions& options,
                   TextStream& document) {
  piece_break(pieces, target, options, document);
  if (!pieces.any_piece) {
    stream_write_line(document, "\\plot ");
    stream_write_line(document, "/");
  }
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
  // Only a table's reading breaks a line; the TechPlot reading is one \plot.
  const bool in_pieces = !reduced && reader.how.reading.table;
  uint32_t point_count = 0;
  point_reader_open_pass(reader, findings, noting);
  write_file_line(document, reader, target.reading, " (Linie)");
  copy_header(reader, document);
  if (options.clipping) stream_write_line(document, "\\inboundscheckon");
  stream_write_line(document, options.quadratic ? "\\setquadratic" : "\\setlinear");
  // A reduced line writes its own \plot lines, one for each piece.
  if (!reduced && !in_pieces) stream_write_line(document, "\\plot ");
  const PictexArea* clip_area = options.clipping ? &target.picture.plot_area : nullptr;
  PictexLine pictex_line = pictex_line_start(options.quadratic, clip_area);
  LinePieces pieces;
  pieces.clip_area = clip_area;
  Real last_x = 0;
  Real last_y = 0;
  PointEcho echo = point_echo_start(reader);
  while (!reader.at_end) {
    Coordinate x;
    Coordinate y;
    const PointStep step = point_reader_next(reader, x, y);
    if (step == PointStep::gap) {
      if (reduced) {
        reduced_line_break(reduced_line, document);
      } else if (in_pieces) {
        piece_break(pieces, target, options, document);
      }
    }
    if (step == PointStep::point) {
      ++point_count;
      last_x = x.value;
      last_y = y.value;
      if (reduced) {
        reduced_line_point(reduced_line, x.value, y.value, document);
      } else if (in_pieces) {
        piece_point(pieces, target, options, x, y, document);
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
  } else if (in_pieces) {
    pieces_finish(pieces, target, options, document);
  } else {
    close_line_piece(target, options, pictex_line, point_count, last_x, last_y, document);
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
