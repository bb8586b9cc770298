// series/table_rows.cpp: rows, separators and cells of a table file.
#include "series/table_rows.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/characters.h"

namespace datenbild {
namespace {

constexpr char kSeparatorChars[SeparatorFinder::kCandidates] = {';', '\t', '|', ',', ' '};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// How often each candidate separates the row, outside quotes and
// parentheses; whether every comma of it stood between two digits.
struct RowCounts {
  uint32_t count[SeparatorFinder::kCandidates] = {};
  bool comma_between_digits_only = true;
};

RowCounts count_separators(std::string_view row) {
  RowCounts counts;
  bool quoted = false;
  int depth = 0;
  bool in_field = false;  // for the blank runs: inside a field of non-blanks
  bool seen_field = false;
  for (size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (c == '"') quoted = !quoted;
    const bool outside = !quoted && depth == 0;
    if (!quoted) {
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
    }
    if (is_blank(c)) {
      if (c == '\t' && outside) ++counts.count[1];
      in_field = false;
      continue;
    }
    if (!in_field) {
      if (seen_field && outside) ++counts.count[4];
      in_field = true;
      seen_field = true;
    }
    if (!outside) continue;
    if (c == ';') ++counts.count[0];
    if (c == '|') ++counts.count[2];
    if (c == ',') {
      ++counts.count[3];
      const bool between =
          i > 0 && i + 1 < row.size() && is_digit_char(row[i - 1]) && is_digit_char(row[i + 1]);
      if (!between) counts.comma_between_digits_only = false;
    }
  }
  return counts;
}

// split_row for the usual row of a file with a separator character: no
// quote in it and no cell that opens with '('. False, `out` not to be used,
// for any other row. The separators are found sixteen bytes at a time where
// the machine has SSE2.
bool split_plain_row(std::string_view row, char mark, RowCells& out) {
  out.cells.clear();
  const char* const data = row.data();
  const size_t n = row.size();
  size_t start = 0;
  // The cell in front of the separator at `at` (or the row's end).
  auto end_cell = [&](size_t at) {
    size_t first = start;
    while (first < at && is_blank(data[first])) ++first;
    if (first < at && data[first] == '(') return false;
    size_t last = at;
    while (last > first && is_blank(data[last - 1])) --last;
    out.cells.emplace_back(data + first, last - first);
    start = at + 1;
    return true;
  };
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i marks = _mm_set1_epi8(mark);
  const __m128i quotes = _mm_set1_epi8('"');
  // The last sixteen bytes of a longer row are looked at once more in
  // one load, without the bytes already seen.
  while (n >= 16 && i < n) {
    const size_t at = std::min(i, n - 16);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const unsigned unseen = ~0u << (i - at);
    if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes))) & unseen) != 0) {
      return false;
    }
    unsigned found =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, marks))) & unseen;
    while (found != 0) {
      if (!end_cell(at + static_cast<size_t>(__builtin_ctz(found)))) return false;
      found &= found - 1;
    }
    i = at + 16;
  }
#endif
  for (; i < n; ++i) {
    if (data[i] == '"') return false;
    if (data[i] == mark && !end_cell(i)) return false;
  }
  if (!end_cell(n)) return false;
  size_t shape = out.cells.size();
  while (shape > 0 && out.cells[shape - 1].empty()) --shape;
  out.shape = shape;
  return true;
}

#if defined(__SSE2__)
// Rows longer than this keep no outline.
constexpr size_t kLongestOutlinedRow = 1024;

// The outline of a row, sixteen bytes a word: its low bytes (those up to
// '(': blanks, tabs, quotes, opening parentheses, line ends, NUL, 26 and a
// few marks), each plus one where it stands and 0 elsewhere, in two words,
// then where the separator `mark` stands, one bit a byte. Rows of the same
// outline have their separators, blanks, quotes and parentheses at the same
// places, which is all that split_plain_row looks at. kOutlineWords words a
// sixteen.
constexpr size_t kOutlineWords = 3;

// Bytes 0 in front of `seen` bytes, FF from there (loaded at 16 - seen).
constexpr unsigned char kSeenMask[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The low bytes of the sixteen at `p` (as the outline keeps them) and the
// bits of the separator among them, the first `seen` bytes (read before)
// left out.
struct SixteenOutline {
  __m128i low;
  uint64_t marks;
};

inline SixteenOutline sixteen_outline(const char* p, __m128i mark, unsigned seen) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i is_low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8('(')), bytes);
  __m128i low = _mm_and_si128(_mm_add_epi8(bytes, _mm_set1_epi8(1)), is_low);
  uint64_t marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, mark)));
  if (seen != 0) {
    low = _mm_and_si128(low,
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSeenMask + 16 - seen)));
    marks = (marks >> seen) << seen;
  }
  return {low, marks};
}

// The outline of `row` (a separator character, at least sixteen bytes, at
// most kLongestOutlinedRow) into `outline`, kOutlineWords words a sixteen:
// whole sixteens, then the last sixteen bytes once more for the rest.
void outline_of(std::string_view row, char mark, uint64_t* outline) {
  const __m128i marks = _mm_set1_epi8(mark);
  const size_t n = row.size();
  const size_t words = (n + 15) / 16;
  for (size_t k = 0; k < words; ++k) {
    const bool last = k + 1 == words;
    const SixteenOutline word = sixteen_outline(row.data() + (last ? n - 16 : 16 * k), marks,
                                                last ? static_cast<unsigned>(16 * words - n) : 0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(outline + kOutlineWords * k), word.low);
    outline[kOutlineWords * k + 2] = word.marks;
  }
}

// Splits `row` (a separator character, at least sixteen bytes, at most
// kLongestOutlinedRow) where the row whose outline `out` keeps was split,
// when the two outlines are the same: the cells and the shape that
// split_plain_row gives depend on nothing else. True when the row is split;
// else `outline` holds the row's outline for keep_outline.
bool split_as_before(std::string_view row, char mark, RowCells& out, uint64_t* outline,
                     size_t words) {
  outline_of(row, mark, outline);
  if (out.outline_length != row.size() || out.outline_mark != mark) return false;
  uint64_t differ = 0;
  for (size_t k = 0; k < kOutlineWords * words; ++k) differ |= out.outline[k] ^ outline[k];
  if (differ != 0) return false;
  const size_t count = kept_cells(out);
  out.cells.resize(count);
  for (size_t k = 0; k < count; ++k) out.cells[k] = kept_cell(row, out, k);
  out.shape = out.outline_shape;
  return true;
}

// Whether the outline_length bytes at `row` have the outline `out` keeps.
// The kept row held no quote (split_plain_row splits none), no line end, NUL
// or 26 (no row holds them): such a byte, low, differs from its outline.
bool same_outline(const char* row, char mark, const RowCells& out) {
  const size_t n = out.outline_length;
  const size_t last = (n - 1) / 16;  // the last sixteen's word
  const uint64_t* const kept = out.outline.data();
  const __m128i marks = _mm_set1_epi8(mark);
  // The low bytes compared sixteen at a time (their bits stay set where
  // they are equal), the marks word by word.
  auto compare = [&](const SixteenOutline& word, size_t k, unsigned& equal, uint64_t& differ) {
    const __m128i kept_low =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + kOutlineWords * k));
    equal &= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(word.low, kept_low)));
    differ |= word.marks ^ kept[kOutlineWords * k + 2];
  };
  unsigned equal = 0xFFFF;
  uint64_t differ = 0;
  compare(sixteen_outline(row + n - 16, marks, static_cast<unsigned>(16 * last + 16 - n)), last,
          equal, differ);
  for (size_t k = 0; k < last; ++k)
    compare(sixteen_outline(row + 16 * k, marks, 0), k, equal, differ);
  return equal == 0xFFFF && differ == 0;
}

// Keeps the outline of a row that split_plain_row has split.
void keep_outline(std::string_view row, char mark, RowCells& out, const uint64_t* outline,
                  size_t words) {
  out.outline_mark = mark;
  out.outline_length = row.size();
  out.outline_shape = out.shape;
  out.outline.assign(outline, outline + kOutlineWords * words);
  out.outline_cells.resize(2 * out.cells.size());
  for (size_t k = 0; k < out.cells.size(); ++k) {
    out.outline_cells[2 * k] = static_cast<uint32_t>(out.cells[k].data() - row.data());
    out.outline_cells[2 * k + 1] = static_cast<uint32_t>(out.cells[k].size());
  }
}
#endif

}  // namespace

char separator_char(CellSeparator separator) {
  return kSeparatorChars[static_cast<int>(separator)];
}

bool clean_row(std::string& row, bool first_row) {
  const size_t before = row.size();
  if (first_row && row.starts_with("\xEF\xBB\xBF")) {
    row.erase(0, 3);
  } else if (first_row && (row.starts_with("\xFF\xFE") || row.starts_with("\xFE\xFF"))) {
    // UTF-16 (a spreadsheet's "Unicode text"): its NULs go below.
    row.erase(0, 2);
  }
  if (row.find('\0') != std::string::npos) std::erase(row, '\0');
  return row.size() != before;
}

bool is_comment_row(std::string_view row) {
  return !row.empty() &&
         (row.front() == '#' || row.front() == '!' || row.front() == '*' || row.front() == '%');
}

bool is_blank_row(std::string_view row) { return std::all_of(row.begin(), row.end(), is_blank); }

void separator_finder_add(SeparatorFinder& finder, std::string_view row) {
  const RowCounts counts = count_separators(row);
  if (counts.count[3] != 0 && !counts.comma_between_digits_only) {
    finder.comma_between_digits_only = false;
  }
  for (int k = 0; k < SeparatorFinder::kCandidates; ++k) {
    const uint32_t count = counts.count[k];
    if (count == 0) {
      finder.run[k] = 0;
    } else if (count == finder.count[k]) {
      ++finder.run[k];
    } else {
      finder.run[k] = 1;
    }
    finder.count[k] = count;
    finder.best[k] = std::max(finder.best[k], finder.run[k]);
  }
}

CellSeparator separator_found(const SeparatorFinder& finder) {
  constexpr int kBlanks = 4;
  int chosen = kBlanks;  // a file of one number a row: blanks, which split nothing
  uint32_t longest = 0;
  for (int k = 0; k < kBlanks; ++k) {
    if (finder.best[k] > longest) {
      longest = finder.best[k];
      chosen = k;
    }
  }
  const uint32_t blanks = finder.best[kBlanks];
  // Blanks also stand inside cells ("20.12.2026 23:59:59;1,5"), and a row
  // of words ("Step 2") lengthens their run: a character that separates
  // half as many rows in a run is the separator.
  if (chosen == kBlanks || 2 * longest < blanks) return CellSeparator::blanks;
  if (chosen == 3 && finder.comma_between_digits_only && blanks >= longest) {
    return CellSeparator::blanks;
  }
  return static_cast<CellSeparator>(chosen);
}

bool has_kept_outline(std::string_view row, CellSeparator separator, const RowCells& out) {
#if defined(__SSE2__)
  // A kept outline is of sixteen bytes or more, at most kLongestOutlinedRow.
  return out.outline_length != 0 && row.size() == out.outline_length &&
         separator != CellSeparator::blanks &&
         same_outline(row.data(), separator_char(separator), out);
#else
  (void)row;
  (void)separator;
  (void)out;
  return false;
#endif
}

void split_row(std::string_view row, CellSeparator separator, RowCells& out) {
  out.unquoted.clear();
  if (separator != CellSeparator::blanks) {
    const char mark = separator_char(separator);
#if defined(__SSE2__)
    if (row.size() >= 16 && row.size() <= kLongestOutlinedRow) {
      uint64_t outline[kOutlineWords * kLongestOutlinedRow / 16];
      const size_t words = (row.size() + 15) / 16;
      if (split_as_before(row, mark, out, outline, words)) return;
      if (split_plain_row(row, mark, out)) {
        keep_outline(row, mark, out, outline, words);
        return;
      }
      out.outline_length = 0;
    } else if (split_plain_row(row, mark, out)) {
      return;
    }
#else
    if (split_plain_row(row, mark, out)) return;
#endif
  }
  out.cells.clear();
  // Quoted cells lose characters, never gain: their text fits, and the
  // views into `unquoted` stay where they are.
  out.unquoted.reserve(row.size());
  const bool blanks = separator == CellSeparator::blanks;
  const char mark = separator_char(separator);
  size_t i = 0;
  const size_t n = row.size();
  auto at_separator = [&](size_t at) { return blanks ? is_blank(row[at]) : row[at] == mark; };
  if (blanks) {
    while (i < n && is_blank(row[i])) ++i;
    if (i == n) {
      out.shape = 0;
      return;
    }
  }
  for (;;) {
    while (i < n && is_blank(row[i]) && !(row[i] == mark)) ++i;
    std::string_view cell;
    if (i < n && row[i] == '"') {
      // A quoted cell: up to the quote that no second quote follows; what
      // stands between it and the separator is added as it is.
      const size_t start = out.unquoted.size();
      ++i;
      while (i < n) {
        if (row[i] == '"') {
          if (i + 1 < n && row[i + 1] == '"') {
            out.unquoted.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out.unquoted.push_back(row[i++]);
      }
      while (i < n && !at_separator(i)) {
        if (!is_blank(row[i])) out.unquoted.push_back(row[i]);
        ++i;
      }
      cell = std::string_view(out.unquoted).substr(start);
    } else {
      const size_t start = i;
      // Only a cell that opens with '(' holds separators: a '(' further in
      // ("Temp (C") must not swallow the rest of the row.
      const bool complex = i < n && row[i] == '(';
      if (!complex && !blanks) {
        const size_t found = row.find(mark, i);
        i = found == std::string_view::npos ? n : found;
        size_t end = i;
        while (end > start && is_blank(row[end - 1])) --end;
        out.cells.push_back(row.substr(start, end - start));
        if (i >= n) break;
        ++i;
        continue;
      }
      int depth = 0;
      while (i < n && (depth > 0 || !at_separator(i))) {
        if (complex && row[i] == '(') ++depth;
        if (complex && row[i] == ')' && depth > 0) --depth;
        ++i;
      }
      size_t end = i;
      while (end > start && is_blank(row[end - 1])) --end;
      cell = row.substr(start, end - start);
    }
    out.cells.push_back(cell);
    if (i >= n) break;
    // Past the separator; blanks take a whole run, and a run at the row's
    // end separates nothing.
    ++i;
    if (blanks) {
      while (i < n && is_blank(row[i])) ++i;
      if (i == n) break;
    }
  }
  size_t shape = out.cells.size();
  while (shape > 0 && out.cells[shape - 1].empty()) --shape;
  out.shape = shape;
}

}  // namespace datenbild
