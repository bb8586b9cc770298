// fuzz/table_reader_fuzz.cpp: a data file read as a table (--table), on arbitrary file bytes.
//
// Input: an options byte, a reading byte, then the bytes of the data file.
//   options bit 0 symbols, 1 line, 2 quadratic (else polygon), 3 clipping,
//           4 the decimal comma forced, 5-7 the column choice (kChoices);
//   reading bits 0-2 the size of each read call (1, 2, 3, 7, 64, 511, 4096,
//           all), bits 3-4 the date order (found, dmy, mdy, ymd), bit 5 the
//           file named as a Touchstone file of four ports (netz.s4p).
// The file is served through the data-file read call, the document goes to
// memory. The call must come back, and the document must be well formed:
// every line ends CR LF; each section opens with its %Datei line and the
// file's header as "%% " lines of at most 255 characters; the point lines
// are "  x y %"; the line is one or more "\plot" pieces of two points or
// more, each ended by "/"; with symbols and a polygon line the line's points
// are the symbols' points in their order, less those alone between gaps.
// The reading's shortcuts for rows of the outline of the row before give
// the document and the warnings of the full way, byte for byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/served_file.h"
#include "pictex/data_series.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"
#include "series/reading.h"
#include "series/table_reader.h"

namespace {

using datenbild_fuzz::lines_of;
using datenbild_fuzz::served_file;

// Column choices as --columns gives them: cells, the row number, names,
// factors and offsets.
constexpr const char* kChoices[8] = {
    "1:2", "2:3", "0:1", "1/60:2", "Zeit:CH2", "1:3", "1*0.002-10.6:2", "2/3600+1:4"};

bool is_number_text(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!(datenbild::is_digit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == 'E' ||
          c == '+' || c == ' ')) {
      return false;
    }
  }
  return true;
}

// "  x y %": gives "x y".
bool point_line(std::string_view line, std::string_view& point) {
  if (line.size() < 5 || line.substr(0, 2) != "  " || line.substr(line.size() - 2) != " %") {
    return false;
  }
  point = line.substr(2, line.size() - 4);
  const size_t blank = point.find(' ', 1);
  return blank != std::string_view::npos && is_number_text(point);
}

struct Reader {
  std::vector<std::string_view> lines;
  size_t next = 0;
  bool more() const { return next < lines.size(); }
  std::string_view peek() const { return more() ? lines[next] : std::string_view(); }
  bool starts(std::string_view prefix) const { return peek().substr(0, prefix.size()) == prefix; }
};

void read_header(Reader& r) {
  while (r.starts("%% ")) {
    FUZZ_CHECK(r.peek().size() - 3 <= datenbild::kMaxTextLength);
    ++r.next;
  }
}

void check_document(std::string_view document, uint8_t options, const std::string& path) {
  const bool symbols = options & 1, line = options & 2, quadratic = options & 4,
             clipping = options & 8;
  Reader r{lines_of(document)};
  std::vector<std::string_view> symbol_points, line_points;
  std::string_view point;
  if (symbols) {
    FUZZ_CHECK(r.starts("%Datei " + path));
    FUZZ_CHECK(r.peek().find(" (Symbole)") != std::string_view::npos);
    ++r.next;
    read_header(r);
    FUZZ_CHECK(r.peek() == "% Daten fuer y-Achse ...");
    ++r.next;
    if (r.peek() == "\\multiput {$\\circ$} at  %") {
      ++r.next;
      while (r.more() && point_line(r.peek(), point)) {
        symbol_points.push_back(point);
        ++r.next;
      }
      FUZZ_CHECK(r.peek() == " /");
      ++r.next;
    }
  }
  if (line) {
    FUZZ_CHECK(r.starts("%Datei " + path));
    FUZZ_CHECK(r.peek().find(" (Linie)") != std::string_view::npos);
    ++r.next;
    read_header(r);
    if (clipping) {
      FUZZ_CHECK(r.peek() == "\\inboundscheckon");
      ++r.next;
    }
    FUZZ_CHECK(r.peek() == (quadratic ? "\\setquadratic" : "\\setlinear"));
    ++r.next;
    // One piece at least, each "\plot " to "/", of two points or more
    // (PiCTeX takes no line of one point), or the one empty piece of a
    // series without points.
    FUZZ_CHECK(r.peek() == "\\plot ");
    size_t pieces = 0;
    while (r.peek() == "\\plot ") {
      ++r.next;
      ++pieces;
      const size_t before = line_points.size();
      while (r.more() && point_line(r.peek(), point)) {
        line_points.push_back(point);
        ++r.next;
      }
      const size_t count = line_points.size() - before;
      FUZZ_CHECK(count >= 2 || (count == 0 && pieces == 1));
      // A quadratic piece of an even count closes on a point of its own.
      if (quadratic && r.peek() != "/") ++r.next;
      FUZZ_CHECK(r.peek() == "/");
      ++r.next;
    }
    if (clipping) {
      FUZZ_CHECK(r.peek() == "\\inboundscheckoff");
      ++r.next;
    }
  }
  FUZZ_CHECK(!r.more());
  // The line draws the symbols' points in their order, but for a point
  // alone between two gaps.
  if (symbols && line && !quadratic) {
    size_t at = 0;
    for (const std::string_view p : line_points) {
      while (at < symbol_points.size() && symbol_points[at] != p) ++at;
      FUZZ_CHECK(at < symbol_points.size());
      ++at;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  datenbild_fuzz::silence_standard_output();
  datenbild_fuzz::serve_data_file("tabelle.csv");
  datenbild_fuzz::serve_other_name("netz.s4p");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const uint8_t reading = data[1];
  static constexpr size_t kReadSizes[] = {1, 2, 3, 7, 64, 511, 4096, 1 << 20};
  static constexpr datenbild::DateOrder kOrders[] = {
      datenbild::DateOrder::unknown, datenbild::DateOrder::dmy, datenbild::DateOrder::mdy,
      datenbild::DateOrder::ymd};
  served_file().read_size = kReadSizes[reading & 7];
  const std::string& path = (reading & 0x20) != 0 ? served_file().other_path : served_file().path;
  served_file().bytes = std::string_view(reinterpret_cast<const char*>(data + 2), size - 2);
  datenbild::data_file_take_result();

  datenbild::SeriesOptions series;
  series.symbols = options & 1;
  series.line = options & 2;
  series.quadratic = series.line && (options & 4);
  series.clipping = series.line && (options & 8);
  if (series.symbols) series.symbol_text = "$\\circ$";
  datenbild::SeriesTarget target;
  target.reading.table = true;
  target.reading.decimal_comma = options & 16;
  target.reading.date_order = kOrders[(reading >> 3) & 3];
  FUZZ_CHECK(datenbild::parse_table_column_choice(kChoices[options >> 5], target.reading.columns));
  target.reading.columns_chosen = true;
  datenbild::PictexLoad load;
  target.pictex_load = &load;
  target.picture.x_unit_mm = 1;
  target.picture.y_unit_mm = 1;
  target.picture.plot_area = {0, 10, 0, 10};

  static std::string console;
  static std::string document_text;
  static datenbild::TextStream document;
  // One reading into `console` and `document_text`.
  auto read_once = [&] {
    console.clear();
    document_text.clear();
    datenbild::console_use_memory("", &console);
    datenbild::stream_attach_memory(document, &document_text);
    const int status = datenbild_fuzz::run_until_end(
        [&] { datenbild::plot_data_file(target, path, series, document); });
    datenbild::stream_flush_quietly(document);
    datenbild::stream_flush_quietly(datenbild::console_out());
    // Nothing read from a table asks the user anything or ends the run.
    FUZZ_CHECK(status == -1);
  };
  read_once();
  if (series.symbols || series.line) check_document(document_text, options, path);
  FUZZ_CHECK(document_text.size() <= 2048 + 64 * served_file().bytes.size());
  const std::string shortcut_document = document_text;
  const std::string shortcut_console = console;
  datenbild::set_table_shortcuts(false);
  read_once();
  datenbild::set_table_shortcuts(true);
  FUZZ_CHECK(document_text == shortcut_document);
  FUZZ_CHECK(console == shortcut_console);
  return 0;
}
