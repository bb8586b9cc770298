// fuzz/data_series_fuzz.cpp: the whole data-series path on arbitrary file bytes.
//
// Input: an options byte, a reading byte, a failure byte, then the bytes of
// the data file.
//   options bit 0 symbols, 1 line, 2 quadratic (else polygon), 3 clipping,
//           4 logarithmic x, 5 logarithmic y, 6 second scale, 7 left scale;
//   reading bits 0-2 the size of each read call (1, 2, 3, 7, 64, 511, 4096,
//           all), bit 3 one read fails (EIO) at the byte named by the
//           failure byte, bit 4 decimal commas, bits 5-6 the print the
//           series is reduced to (none, 50, 600 or 4800 dpi: --dpi), bit 7
//           the short form of the I/O error report;
// The file is served through the data-file read call, the answers through
// the in-memory console ("n" to every wait and quit question), the document goes to memory. The
// call must come back (or end with error 100 at a read failure), and the document must be well
// formed: every line ends CR LF and the lines follow the layout of the two sections, with the same
// points in both when no read failed. A reduced line is pieces of two points or more (an odd count
// when quadratic) between rules, whose ends stand in one column, and its count line counts what
// was written. The estimate of what PiCTeX draws counts symbols only for symbols and dots only
// for a line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/served_file.h"
#include "pictex/data_series.h"
#include "pictex/reduced_output.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace {

using datenbild_fuzz::lines_of;
using datenbild_fuzz::served_file;

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length of the number in form 8:6 at the start of `s`, or 0.
size_t number_length(std::string_view s) {
  // Scientific form: " " or "-", d.ddddddddddddddddd, E, sign, four digits.
  if (s.size() >= 26 && (s[0] == ' ' || s[0] == '-') && s[2] == '.' && s[20] == 'E' &&
      digits(s.substr(1, 1)) && digits(s.substr(3, 17)) && (s[21] == '+' || s[21] == '-') &&
      digits(s.substr(22, 4))) {
    return 26;
  }
  size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  const size_t integer_start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == integer_start || i >= s.size() || s[i] != '.') return 0;
  if (!digits(s.substr(i + 1, 6)) || i + 7 > s.size()) return 0;
  return i + 7;
}

// A point line: `lead`, x, a blank, y, " %". Gives the two texts.
bool point_line(std::string_view line, std::string_view lead, std::string_view& x,
                std::string_view& y) {
  if (line.substr(0, lead.size()) != lead) return false;
  line.remove_prefix(lead.size());
  const size_t nx = number_length(line);
  if (nx == 0 || line.size() < nx + 1 || line[nx] != ' ') return false;
  x = line.substr(0, nx);
  line.remove_prefix(nx + 1);
  const size_t ny = number_length(line);
  if (ny == 0 || line.substr(ny) != " %") return false;
  y = line.substr(0, ny);
  return true;
}

bool begin_line(std::string_view line) {
  while (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  if (line.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i) {
    if (datenbild::upper_case(line[i]) != "BEGIN"[i]) return false;
  }
  return true;
}

struct Reader {
  std::vector<std::string_view> lines;
  size_t next = 0;
  bool at(std::string_view line) const { return next < lines.size() && lines[next] == line; }
  void expect(std::string_view line) {
    FUZZ_CHECK(at(line));
    ++next;
  }
  bool at_count_line() const { return next < lines.size() && lines[next].substr(0, 2) == "% "; }
};

// The "%% " lines of one header copy, up to the first BEGIN line.
std::vector<std::string_view> read_header(Reader& r) {
  std::vector<std::string_view> header;
  while (r.next < r.lines.size() && r.lines[r.next].substr(0, 3) == "%% ") {
    const std::string_view text = r.lines[r.next].substr(3);
    FUZZ_CHECK(text.size() <= datenbild::kMaxTextLength);
    FUZZ_CHECK(text.find(static_cast<char>(datenbild::kEndOfFileMark)) == std::string_view::npos);
    header.push_back(text);
    ++r.next;
    if (begin_line(text)) break;
  }
  FUZZ_CHECK(!header.empty());
  return header;
}

struct Section {
  std::vector<std::string_view> header;
  std::vector<std::string_view> points;  // "x y" of each point line
};

// The number at the start of `s` and its length, or 0.
size_t read_number(std::string_view s, long double& value) {
  const size_t n = number_length(s);
  if (n != 0) value = std::strtold(std::string(s.substr(0, n)).c_str(), nullptr);
  return n;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// "\putrule from X Y to X Y_END": both ends in one column, from below up,
// inside the plot area (0..10 both ways) with clipping, but for the half of
// the rule's width that it reaches beyond its extreme points (1 mm a unit).
void check_rule(std::string_view line, bool clipping, unsigned dpi) {
  constexpr std::string_view kFrom = "\\putrule from ";
  FUZZ_CHECK(starts_with(line, kFrom));
  line.remove_prefix(kFrom.size());
  long double x = 0, y = 0, x_end = 0, y_end = 0;
  size_t n = read_number(line, x);
  FUZZ_CHECK(n != 0 && line.size() > n && line[n] == ' ');
  const std::string_view x_text = line.substr(0, n);
  line.remove_prefix(n + 1);
  n = read_number(line, y);
  FUZZ_CHECK(n != 0 && starts_with(line.substr(n), " to "));
  line.remove_prefix(n + 4);
  n = read_number(line, x_end);
  FUZZ_CHECK(n != 0 && line.substr(0, n) == x_text && line.size() > n && line[n] == ' ');
  line.remove_prefix(n + 1);
  n = read_number(line, y_end);
  FUZZ_CHECK(n != 0 && n == line.size());
  FUZZ_CHECK(y <= y_end);
  const long double overhang = datenbild::rule_thickness_pt(dpi) / 2 * 25.4L / 72.27L;
  const long double slack = overhang * (1 + 1e-6L) + 1e-6L;  // the 6 decimals written
  if (clipping) FUZZ_CHECK(x >= 0 && x <= 10 && y >= -slack && y_end <= 10 + slack);
}

// The count line of a reduced section: "% R Punkte in der Datei, W
// gezeichnet<rules> (--dpi D)"; gives R.
uint64_t check_count_line(std::string_view line, uint64_t written, std::string_view rules,
                          unsigned dpi) {
  constexpr std::string_view kLead = "% ";
  constexpr std::string_view kRead = " Punkte in der Datei, ";
  FUZZ_CHECK(starts_with(line, kLead));
  line.remove_prefix(kLead.size());
  const size_t digits_end = line.find(kRead);
  FUZZ_CHECK(digits_end != std::string_view::npos && digits(line.substr(0, digits_end)));
  const uint64_t read = std::strtoull(std::string(line.substr(0, digits_end)).c_str(), nullptr, 10);
  line.remove_prefix(digits_end + kRead.size());
  FUZZ_CHECK(line == std::to_string(written) + " gezeichnet" + std::string(rules) + " (--dpi " +
                         std::to_string(dpi) + ")");
  return read;
}

// The lines of a reduced line section after \setquadratic or \setlinear, up
// to its count line; gives the points read.
uint64_t check_reduced_line(Reader& r, bool quadratic, bool clipping, unsigned dpi) {
  uint64_t points = 0, rules = 0;
  bool thickness_set = false;
  std::string_view x, y;
  while (r.next < r.lines.size() && !starts_with(r.lines[r.next], "% ")) {
    const std::string_view line = r.lines[r.next++];
    if (line == "\\plot ") {
      uint64_t piece = 0;
      while (r.next < r.lines.size() && point_line(r.lines[r.next], "  ", x, y)) {
        ++piece;
        ++r.next;
      }
      FUZZ_CHECK(piece >= 2);
      points += piece;
      if (quadratic && piece % 2 == 0) {
        FUZZ_CHECK(r.next < r.lines.size() && point_line(r.lines[r.next], "", x, y));
        ++r.next;
      }
      r.expect("/");
    } else if (starts_with(line, "\\linethickness=") && !thickness_set) {
      // Before the first rule, and back to PiCTeX's own after the last.
      thickness_set = true;
      FUZZ_CHECK(r.next < r.lines.size() && starts_with(r.lines[r.next], "\\putrule "));
    } else if (line == "\\linethickness=0.4pt") {
      FUZZ_CHECK(rules > 0 && r.at_count_line());
    } else {
      FUZZ_CHECK(thickness_set);
      check_rule(line, clipping, dpi);
      ++rules;
    }
  }
  FUZZ_CHECK(r.next < r.lines.size());
  return check_count_line(r.lines[r.next++], points, " und " + std::to_string(rules) + " Striche",
                          dpi);
}

void check_document(std::string_view document, uint8_t options, bool failed, unsigned dpi) {
  const bool symbols = options & 1, line = options & 2, quadratic = options & 4,
             clipping = options & 8, second_scale = options & 64, left_scale = options & 128;
  Reader r{lines_of(document)};
  Section symbol_section, line_section;
  uint64_t symbols_read = 0;  // the points of the file, as a reduced symbol section counts them
  std::string_view x, y;
  if (symbols) {
    r.expect("%Datei " + served_file().path + " (Symbole)");
    symbol_section.header = read_header(r);
    r.expect(!second_scale ? "% Daten fuer y-Achse ..."
             : left_scale  ? "% Daten fuer linke y-Achse ..."
                           : "% Daten fuer rechte y-Achse ...");
    if (r.at("\\multiput {$\\circ$} at  %")) {
      ++r.next;
      while (r.next < r.lines.size() && point_line(r.lines[r.next], "  ", x, y)) {
        symbol_section.points.push_back(r.lines[r.next].substr(2));
        ++r.next;
      }
      r.expect(" /");
      // Data only behind a BEGIN line.
      FUZZ_CHECK(begin_line(symbol_section.header.back()));
    }
    if (dpi != 0) {
      FUZZ_CHECK(r.next < r.lines.size());
      symbols_read = check_count_line(r.lines[r.next++], symbol_section.points.size(), "", dpi);
      FUZZ_CHECK(symbol_section.points.size() <= symbols_read);
    }
  }
  if (line) {
    r.expect("%Datei " + served_file().path + " (Linie)");
    line_section.header = read_header(r);
    if (clipping) r.expect("\\inboundscheckon");
    r.expect(quadratic ? "\\setquadratic" : "\\setlinear");
  }
  if (line && dpi != 0) {
    const uint64_t line_read = check_reduced_line(r, quadratic, clipping, dpi);
    if (line_read > 0) FUZZ_CHECK(begin_line(line_section.header.back()));
    if (symbols && !failed) FUZZ_CHECK(line_read == symbols_read);
  } else if (line) {
    r.expect("\\plot ");
    while (r.next < r.lines.size() && point_line(r.lines[r.next], "  ", x, y)) {
      line_section.points.push_back(r.lines[r.next].substr(2));
      ++r.next;
    }
    const size_t count = line_section.points.size();
    if (count > 0) FUZZ_CHECK(begin_line(line_section.header.back()));
    if (quadratic && count % 2 == 0 && count != 0) {
      // The closing point: the last one moved out by the factor 1.00001 (a
      // coordinate that overflows there has a text of its own).
      const std::string_view extra = r.next < r.lines.size() ? r.lines[r.next] : "";
      std::string_view ex, ey;
      if (point_line(extra, "", ex, ey)) {
        const std::string last(line_section.points.back());
        const long double lx = std::strtold(last.c_str(), nullptr);
        const long double ly = std::strtold(last.c_str() + last.find(' ', 1), nullptr);
        const long double cx = std::strtold(std::string(ex).c_str(), nullptr);
        const long double cy = std::strtold(std::string(ey).c_str(), nullptr);
        // Each text is off by half its last decimal, or by the 18-digit limit.
        FUZZ_CHECK(std::fabs(cx - lx * 1.00001L) <= 1.1e-6L + 3e-17L * std::fabs(lx));
        FUZZ_CHECK(std::fabs(cy - ly * 1.00001L) <= 1.1e-6L + 3e-17L * std::fabs(ly));
      }
      FUZZ_CHECK(!extra.empty() && extra != "/");
      ++r.next;
    }
    r.expect("/");
  }
  if (line && clipping) r.expect("\\inboundscheckoff");
  FUZZ_CHECK(r.next == r.lines.size());
  if (symbols && line && !failed) {
    FUZZ_CHECK(symbol_section.header == line_section.header);
    if (dpi == 0) FUZZ_CHECK(symbol_section.points == line_section.points);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  datenbild_fuzz::silence_standard_output();
  datenbild_fuzz::serve_data_file("messung.dat");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t options = data[0];
  const uint8_t reading = data[1];
  static constexpr size_t kReadSizes[] = {1, 2, 3, 7, 64, 511, 4096, 1 << 20};
  served_file().read_size = kReadSizes[reading & 7];
  served_file().fail = (reading & 8) != 0;
  served_file().fail_at = data[2];
  served_file().bytes = std::string_view(reinterpret_cast<const char*>(data + 3), size - 3);
  static constexpr unsigned kResolutions[] = {0, 50, 600, 4800};
  const unsigned dpi = kResolutions[(reading >> 5) & 3];
  datenbild::os_major_version = (reading & 128) ? 2 : 6;
  datenbild::data_file_take_result();

  datenbild::SeriesOptions series;
  series.symbols = options & 1;
  series.line = options & 2;
  series.quadratic = series.line && (options & 4);
  series.clipping = series.line && (options & 8);
  if (series.symbols) series.symbol_text = "$\\circ$";
  datenbild::SeriesTarget target;
  target.side = (options & 128) ? datenbild::Side::left : datenbild::Side::right;
  target.second_scale = options & 64;
  target.x_logarithmic = options & 16;
  target.y_logarithmic = options & 32;
  target.reading.decimal_comma = reading & 16;
  // The estimate of what PiCTeX draws runs on every point written too.
  datenbild::PictexLoad load;
  target.pictex_load = &load;
  target.picture.x_unit_mm = 1;
  target.picture.y_unit_mm = 1;
  target.picture.plot_area = {0, 10, 0, 10};
  if (dpi != 0) {
    // The same picture: both axes 0..10 at 1 mm a unit.
    datenbild::PrintGrid& grid = target.print;
    grid.dpi = dpi;
    grid.pixel_mm = 25.4L / dpi;
    grid.x_unit_mm = 1;
    grid.y_unit_mm = 1;
    grid.x_high = 10;
    grid.y_high = 10;
    grid.rows = static_cast<int64_t>(std::ceil(10 / grid.pixel_mm));
    datenbild::print_grid_cells(grid);
  }
  // Every rejected number text and the failed read cost a wait and a quit
  // answer; a text needs at least one byte, each section reads the file once.
  std::string answers;
  for (size_t i = 0; i < 4 * served_file().bytes.size() + 8; ++i) answers += "n\n";

  static std::string console;
  static std::string document_text;
  static datenbild::TextStream document;
  console.clear();
  document_text.clear();
  datenbild::console_use_memory(answers, &console);
  datenbild::stream_attach_memory(document, &document_text);

  const int status = datenbild_fuzz::run_until_end(
      [&] { datenbild::plot_data_file(target, served_file().path, series, document); });
  datenbild::stream_flush_quietly(document);
  datenbild::stream_flush_quietly(datenbild::console_out());
  // A failed read that no guarded read meets ends the run on the spot.
  if (status != -1) {
    FUZZ_CHECK(status == 100 && (reading & 8));
    return 0;
  }
  check_document(document_text, options, (reading & 8) != 0, dpi);
  FUZZ_CHECK(series.symbols || load.symbols == 0);
  FUZZ_CHECK(series.line || load.dots == 0);
  FUZZ_CHECK(document_text.size() <= 2048 + 64 * served_file().bytes.size());
  // The console: no line feed without its carriage return.
  for (size_t i = 0; i < console.size(); ++i) {
    if (console[i] == '\n') FUZZ_CHECK(i > 0 && console[i - 1] == '\r');
  }
  return 0;
}
