// tests/hostile_input_test.cpp: whole runs on answers and data files that no
// instrument and no careful user would produce.
//
// Each run has an address-space limit of 256 MB and a generous time limit;
// nothing may end by a signal or hang, and the document must be well formed
// up to where the run ended. Each case asserts the status, the report and
// what the document holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "platform/characters.h"
#include "test_support/fault_runner.h"
#include "test_support/files.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

using datenbild::character_count;

// The peak resident size allowed; AddressSanitizer's shadow and quarantine
// need more.
constexpr long kPeakKilobytes = kAddressSpaceLimitWorks ? 256L << 10 : 1L << 20;

HostileResult run_case(const fs::path& directory, const std::string& answers) {
  HostileRun run = hostile_run(directory, answers);
  const HostileResult result = run_hostile(run);
  EXPECT_FALSE(result.killed_by_time_limit);
  EXPECT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_LE(result.peak_kilobytes, kPeakKilobytes);
  return result;
}

// The text between `before` and the next `after` in `document`.
std::string between(const std::string& document, const std::string& before,
                    const std::string& after) {
  const size_t start = document.find(before);
  if (start == std::string::npos) return "<missing>";
  const size_t from = start + before.size();
  return document.substr(from, document.find(after, from) - from);
}

// The answers of figure_answers with the bottom label, the caption and the
// heading replaced.
std::string answers_with_texts(const std::string& label, const std::string& caption,
                               const std::string& heading) {
  FigureAnswers figure;
  figure.label_bottom = label;
  figure.caption = caption;
  figure.heading = heading;
  return figure_block("bild.tex", figure) + series_end();
}

TEST(HostileInputTest, TypedTextGoesIntoTheDocumentByteForByte) {
  std::string cp437;
  for (int c = 0x80; c <= 0xFF; ++c) cp437 += static_cast<char>(c);
  struct Case {
    const char* what;
    std::string label, caption, heading;
  } const cases[] = {
      {"NUL bytes", std::string("a\0b", 3), std::string("\0\0", 2), std::string("x\0", 2)},
      {"invalid UTF-8", "\xff\xfe\xc3(", "\xc0\xaf", "\xed\xa0\x80"},
      {"code page 437 umlauts", "\x84\x94\x81\x8e\x99\x9a\xe1", "\x94",
       "\x81"
       "ber"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const HostileResult result =
        run_case(scratch.path, answers_with_texts(c.label, c.caption, c.heading));
    EXPECT_EQ(result.exit_status, 0);
    const std::string document = read_file(scratch.path / "bild.tex");
    expect_well_formed(document);
    EXPECT_TRUE(ends_with(document,
                          "\\caption{" + c.caption + " \\label{fig:probe}}\r\n\\end{figure}\r\n"));
    EXPECT_NE(document.find("\r\n\\plotheading {" + c.heading + "}\r\n"), std::string::npos);
    EXPECT_NE(document.find("label {" + c.label + "}"), std::string::npos);
  }
}

TEST(HostileInputTest, LongTypedLinesAreCutTo126Characters) {
  std::string cp437_line;
  for (int i = 0; i < 10000; ++i) cp437_line += static_cast<char>(0x80 + i % 128);
  struct Case {
    const char* what;
    std::string line;
  } const cases[] = {
      {"10 kB of letters", std::string(10000, 'x')},
      {"10 kB of umlauts in UTF-8",
       [] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "\xc3\xa4";
         return s;
       }()},
      {"10 kB of code page 437 bytes", cp437_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const HostileResult result = run_case(scratch.path, answers_with_texts(c.line, c.line, "Kopf"));
    EXPECT_EQ(result.exit_status, 0);
    const std::string document = read_file(scratch.path / "bild.tex");
    expect_well_formed(document);
    const std::string caption = between(document, "\\caption{", " \\label{fig:probe}}\r\n");
    EXPECT_EQ(character_count(caption), 126u);
    EXPECT_EQ(caption, c.line.substr(0, caption.size()));
    EXPECT_LE(document.size(), 8000u);
  }
}

TEST(HostileInputTest, HostileNumberAnswersEndWithTheirErrors) {
  struct Case {
    const char* what;
    std::string minimum;
    int status;
  } const cases[] = {
      {"10 kB of digits", std::string(10000, '1'), 205},        // 64 digits used: 1.1e63
      {"NUL before the number", std::string("\0\0005", 3), 0},  // control characters are skipped
      {"a 10 kB run of signs", std::string(10000, '-'), 106},
      {"code page 437 bytes", "\x84\x94", 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    FigureAnswers figure;
    figure.x.minimum = c.minimum;
    const std::string answers = figure_block("bild.tex", figure) + series_end();
    const HostileResult result = run_case(scratch.path, answers);
    EXPECT_EQ(result.exit_status, c.status);
    const std::string document = read_file(scratch.path / "bild.tex");
    if (c.status == 0) {
      expect_well_formed(document);
      EXPECT_TRUE(ends_with(document, kDocumentTail));
    } else {
      char report[64];
      std::snprintf(report, sizeof report, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$",
                    c.status);
      EXPECT_TRUE(std::regex_search(result.output, std::regex(report)))
          << result.output.substr(0, 400);
      EXPECT_EQ(document, "");  // created, then the dialogue ended the run
    }
  }
}

// Deterministic garbage: every byte value, in no order.
std::string garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 23);
  }
  return bytes;
}

struct DataCase {
  const char* what;
  std::string data;
  // Lines that the document must hold (each with its CR LF), in this order.
  std::vector<std::string> lines;
  // The number of "%% " header lines of each of the two sections, or -1.
  long header_lines;
};

TEST(HostileInputTest, HostileDataFilesGiveWellFormedDocuments) {
  const std::string plus_minus = [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "+-";
    return s;
  }();
  const DataCase cases[] = {
      {"binary garbage",
       "BEGIN\r\n" + garbage(8192),
       {"\\multiput {*} at  %", " /", "\\setlinear"},
       -1},
      {"a single 10 MB line", std::string(10 << 20, 'x'), {"%% " + std::string(255, 'x')}, 1},
      {"a 10 MB line of numbers",
       "BEGIN\r\n" +
           [] {
             std::string s;
             while (s.size() < (10u << 20)) s += "12345678 ";
             return s;
           }(),
       {"  12345678.000000 12345678.000000 %", " /"},
       1},
      {"only CRs", std::string(100000, '\r'), {"\\plot ", "/"}, 100000},
      {"only LFs", std::string(100000, '\n'), {"\\plot ", "/"}, 100000},
      {"only end marks", std::string(100000, '\x1a'), {"%% ", "\\plot ", "/"}, 1},
      {"a 300-digit number",
       "BEGIN\r\n" + std::string(300, '1') + " 2\r\n",
       {"   1.11111111111111111E+0254 2.000000 %"},
       1},
      {"1e4933", "BEGIN\r\n1e4933 5\r\n", {"  1.000000 933.000000 %"}, 1},
      {"1e+4933, beyond the range", "BEGIN\r\n1e+4933 5\r\n", {"  0.000000 5.000000 %"}, 1},
      {"runs of signs and points",
       "BEGIN\r\n" + plus_minus + std::string(5000, '.') + "5 6\r\n",
       {"  5.000000 6.000000 %"},
       1},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    write_file(scratch.path / "daten.dat", c.data);
    // Every rejected number costs a wait and a quit answer; spare "n" lines
    // are taken as names of files that do not exist.
    std::string answers = figure_answers("bild.tex") + series_answers("daten.dat");
    for (int i = 0; i < 20000; ++i) answers += "n\n";
    answers += series_end();
    const HostileResult result = run_case(scratch.path, answers);
    EXPECT_EQ(result.exit_status, 0)
        << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000 : 0);
    const std::string document = read_file(scratch.path / "bild.tex");
    expect_well_formed(document);
    EXPECT_TRUE(ends_with(document, kDocumentTail));
    EXPECT_LE(document.size(), 4u << 20);
    const std::vector<std::string> lines = split_lines(document);
    size_t at = 0;
    for (const std::string& line : c.lines) {
      while (at < lines.size() && lines[at] != line) ++at;
      EXPECT_LT(at, lines.size()) << "missing line: " << line.substr(0, 80);
    }
    if (c.header_lines >= 0) {
      size_t header = 0;
      for (const std::string& line : lines) header += line.compare(0, 3, "%% ") == 0;
      EXPECT_EQ(header, 2u * c.header_lines);
    }
  }
}

TEST(HostileInputTest, RejectedNumberTextIsReportedWithItsPosition) {
  ScratchDirectory scratch;
  write_file(scratch.path / "daten.dat", "BEGIN\r\n1e+4933 5\r\n");
  SeriesAnswers series;
  series.file = "daten.dat";
  series.line = false;
  // The key of the wait and n to the quit question.
  const std::string answers =
      figure_answers("bild.tex") + series_block(series) + "\nn\n" + series_end();
  const HostileResult result = run_case(scratch.path, answers);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_NE(result.output.find("Fehler beim Einlesen von >1e+4933< an Position 8 !!\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace datenbild_tests
