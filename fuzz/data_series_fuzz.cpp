// fuzz/data_series_fuzz.cpp: the whole data-series path on arbitrary file bytes.
//
// Input: an options byte, a reading byte, a failure byte, then the bytes of
// the data file.
//   options bit 0 symbols, 1 line, 2 quadratic (else polygon), 3 clipping,
//           4 logarithmic x, 5 logarithmic y, 6 second scale, 7 left scale;
//   reading bits 0-2 the size of each read call (1, 2, 3, 7, 64, 511, 4096,
//           all), bit 3 one read fails (EIO) at the byte named by the
//           failure byte, bit 4 decimal commas, bit 7 the short form of the
//           I/O error report;
// The file is served through the data-file read call, the answers through
// the in-memory console ("n" to every wait and quit question), the document goes to memory. The
// call must come back (or end with error 100 at a read failure), and the document must be well
// formed: every line ends CR LF and the lines follow the layout of the two sections, with the same
// points in both when no read failed. The estimate of what PiCTeX draws
// counts symbols only for symbols and dots only for a line.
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
#include "pictex/data_series.h"
#include "platform/characters.h"
#include "platform/data_file.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace {

std::string g_data_path;    // an empty regular file: the existence test needs one
std::string g_data_folder;  // the folder of g_data_path, removed at exit

void remove_data_folder() {
  ::unlink(g_data_path.c_str());
  ::rmdir(g_data_folder.c_str());
}
std::string_view g_bytes;
size_t g_read_size = 0;
bool g_fail = false;
size_t g_fail_at = 0;

// Serves g_bytes as the content of the file; the descriptor's offset (the
// real file is empty, seeking past its end is allowed) keeps the place, so
// each opening starts from the first byte again.
ssize_t serve_bytes(int fd, void* buffer, size_t count) {
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return -1;
  const size_t at = static_cast<size_t>(offset);
  size_t end = g_bytes.size();
  if (g_fail) {
    if (at >= g_fail_at) {
      g_fail = false;  // one failure, then the reading goes on
      errno = EIO;
      return -1;
    }
    end = std::min(end, g_fail_at);
  }
  if (at >= end) return 0;
  const size_t n = std::min({count, g_read_size, end - at});
  std::memcpy(buffer, g_bytes.data() + at, n);
  ::lseek(fd, static_cast<off_t>(n), SEEK_CUR);
  return static_cast<ssize_t>(n);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    FUZZ_CHECK(end != std::string_view::npos);  // the last line ends CR LF too
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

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

void check_document(std::string_view document, uint8_t options, bool failed) {
  const bool symbols = options & 1, line = options & 2, quadratic = options & 4,
             clipping = options & 8, second_scale = options & 64, left_scale = options & 128;
  Reader r{lines_of(document)};
  Section symbol_section, line_section;
  std::string_view x, y;
  if (symbols) {
    r.expect("%Datei " + g_data_path + " (Symbole)");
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
  }
  if (line) {
    r.expect("%Datei " + g_data_path + " (Linie)");
    line_section.header = read_header(r);
    if (clipping) r.expect("\\inboundscheckon");
    r.expect(quadratic ? "\\setquadratic" : "\\setlinear");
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
    if (clipping) r.expect("\\inboundscheckoff");
  }
  FUZZ_CHECK(r.next == r.lines.size());
  if (symbols && line && !failed) {
    FUZZ_CHECK(symbol_section.header == line_section.header);
    FUZZ_CHECK(symbol_section.points == line_section.points);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  datenbild_fuzz::silence_standard_output();
  char pattern[] = "/tmp/datenbild-fuzz-XXXXXX";
  const char* directory = ::mkdtemp(pattern);
  if (directory == nullptr) std::abort();
  g_data_folder = directory;
  g_data_path = g_data_folder + "/messung.dat";
  const int fd = ::open(g_data_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  ::close(fd);
  std::atexit(remove_data_folder);
  datenbild::set_data_file_read_call(serve_bytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t options = data[0];
  const uint8_t reading = data[1];
  static constexpr size_t kReadSizes[] = {1, 2, 3, 7, 64, 511, 4096, 1 << 20};
  g_read_size = kReadSizes[reading & 7];
  g_fail = (reading & 8) != 0;
  g_fail_at = data[2];
  g_bytes = std::string_view(reinterpret_cast<const char*>(data + 3), size - 3);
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
  // Every rejected number text and the failed read cost a wait and a quit
  // answer; a text needs at least one byte, each section reads the file once.
  std::string answers;
  for (size_t i = 0; i < 4 * g_bytes.size() + 8; ++i) answers += "n\n";

  static std::string console;
  static std::string document_text;
  static datenbild::TextStream document;
  console.clear();
  document_text.clear();
  datenbild::console_use_memory(answers, &console);
  datenbild::stream_attach_memory(document, &document_text);

  const int status = datenbild_fuzz::run_until_end(
      [&] { datenbild::plot_data_file(target, g_data_path, series, document); });
  datenbild::stream_flush_quietly(document);
  datenbild::stream_flush_quietly(datenbild::console_out());
  // A failed read that no guarded read meets ends the run on the spot.
  if (status != -1) {
    FUZZ_CHECK(status == 100 && (reading & 8));
    return 0;
  }
  check_document(document_text, options, (reading & 8) != 0);
  FUZZ_CHECK(series.symbols || load.symbols == 0);
  FUZZ_CHECK(series.line || load.dots == 0);
  FUZZ_CHECK(document_text.size() <= 2048 + 64 * g_bytes.size());
  // The console: no line feed without its carriage return.
  for (size_t i = 0; i < console.size(); ++i) {
    if (console[i] == '\n') FUZZ_CHECK(i > 0 && console[i - 1] == '\r');
  }
  return 0;
}
