// test_support/text.h: looking into what the program wrote.
//
// Screen transcripts and documents are byte strings with CR LF line ends;
// these helpers count, split and compare them byte for byte. Counting
// characters (a UTF-8 letter is one) is the program's own job: tests use
// character_count of platform/characters.h, which the program's length
// limits follow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace datenbild_tests {

// How often `part` stands in `text`, counted left to right without overlaps
// (in "aaaa", "aa" stands twice). REQUIRES: `part` is not empty.
inline size_t count_of(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// The lines of `text` that end with `line_end`, without it; a last part
// without one is not a line and is left out.
inline std::vector<std::string> lines_ended_by(std::string_view text, std::string_view line_end) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(line_end, start)) != std::string_view::npos;
       start = end + line_end.size()) {
    lines.emplace_back(text.substr(start, end - start));
  }
  return lines;
}

// The lines of `text` that end with CR LF, without their CR LF. A last part
// without CR LF is not a line and is left out; a lone CR or LF stays inside
// its line.
inline std::vector<std::string> split_lines(std::string_view text) {
  return lines_ended_by(text, "\r\n");
}

// The lines of `text` that end with LF (standard error, typed answers),
// without their LF; a last part without LF is left out.
inline std::vector<std::string> lf_lines(std::string_view text) {
  return lines_ended_by(text, "\n");
}

inline bool starts_with(std::string_view text, std::string_view start) {
  return text.starts_with(start);
}

inline bool ends_with(std::string_view text, std::string_view end) { return text.ends_with(end); }

}  // namespace datenbild_tests
