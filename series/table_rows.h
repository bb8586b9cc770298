// series/table_rows.h: the rows of a table file and their cells (--table).
//
// A table file is read as rows of cells, one line a row, whatever wrote it:
// - a line ends at CR LF, LF or a lone CR (the data-file reader's rules), so
//   a serial capture's CR CR LF gives an empty line behind every row;
// - a byte-order mark in front of the first line (UTF-8, or UTF-16 of
//   either order) and NUL bytes anywhere are dropped (clean_row): so a
//   UTF-16 file of ASCII text reads as the same file in bytes;
// - the separator is one per file, found from its rows (SeparatorFinder):
//   ';', tab, '|', ',' or runs of blanks;
// - a cell may be quoted: "0,6", "Temp, °C", "" inside the quotes is one
//   quote, a separator inside the quotes belongs to the cell; a cell that
//   opens with '(' keeps the separators up to its ')' (LTspice's complex
//   cells "(-3.02dB,-90.0°)");
// - blanks around a cell are not part of it.
// Nothing here reads a number; series/table_cell.h reads a cell's value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datenbild {

enum class CellSeparator : uint8_t { semicolon, tab, bar, comma, blanks };

// The separator's own character; ' ' for runs of blanks (and tabs).
char separator_char(CellSeparator separator);

// Drops the NUL bytes of `row` and, when `first_row`, a byte-order mark
// at its start (UTF-8, UTF-16 little or big endian). Returns whether anything was dropped.
bool clean_row(std::string& row, bool first_row);

// A line whose first character is '#', '!', '*' or '%': a comment of the
// instrument (Touchstone's '!' and '#', SPICE's '*', MATLAB's '%').
bool is_comment_row(std::string_view row);

// A line of nothing but blanks and tabs.
bool is_blank_row(std::string_view row);

// Finds the separator of a file from its rows, one row at a time: for each
// candidate the longest run of consecutive rows in which it stands equally
// often (and at least once) outside quotes. Of ';', tab, '|' and ',' the
// longest run wins (of equal runs the first in that order); blanks win only
// over a run less than half as long as theirs, since blanks also stand
// inside cells ("20.12.2026 14:03:11;21,5"). A comma that only ever stood
// between two digits loses to blanks of an equal run: it is the decimal
// comma of "1,5 2,5", not a separator. Comment and empty rows are not given.
struct SeparatorFinder {
  static constexpr int kCandidates = 5;  // in CellSeparator's order
  uint32_t count[kCandidates] = {};      // in the row before
  uint32_t run[kCandidates] = {};        // rows of the current run
  uint32_t best[kCandidates] = {};       // longest run so far
  bool comma_between_digits_only = true;
};

void separator_finder_add(SeparatorFinder& finder, std::string_view row);
CellSeparator separator_found(const SeparatorFinder& finder);

// The cells of one row. A cell is a view into the row or, for a quoted
// cell, into `unquoted`; both stay valid until the next split_row with the
// same RowCells or a change of the row.
struct RowCells {
  std::vector<std::string_view> cells;
  std::string unquoted;
  // The cells without the empty ones at the row's end: "1;2;;" has three
  // cells and shape 2.
  size_t shape = 0;
  // The outline of the last row split at a separator character without
  // quotes: where its separators stood and its blanks, opening parentheses
  // and the other bytes up to '(' (three words a sixteen bytes), and its
  // cells as offsets and lengths and its shape. A logger writes row after row of the same outline;
  // such a row is split where the last one kept was, whatever was split in between.
  char outline_mark = 0;
  size_t outline_length = 0;  // 0: no outline kept
  size_t outline_shape = 0;
  std::vector<uint64_t> outline;
  std::vector<uint32_t> outline_cells;  // offset, length, offset, ...
};

// Splits `row` at `separator`. A row of blanks only has no cells. `out`
// may hold the split of the row before (its outline): the cells are the
// same whether it does or not.
void split_row(std::string_view row, CellSeparator separator, RowCells& out);

// Whether `row` has the outline that `out` keeps (of a row split at
// `separator`, a character): split_row(row, separator, out) then gives the
// kept cells, kept_cell(row, out, k) for k below kept_cells(out), and the
// kept shape, out.outline_shape. A row that holds a line end (CR, LF), a
// NUL or a 26 has none: no row read from a file holds them, so that bytes
// in front of a line end not yet found are a row when they have it.
// Changes nothing; false where no outline is kept (a machine without SSE2
// keeps none).
bool has_kept_outline(std::string_view row, CellSeparator separator, const RowCells& out);

inline size_t kept_cells(const RowCells& out) { return out.outline_cells.size() / 2; }

inline std::string_view kept_cell(std::string_view row, const RowCells& out, size_t k) {
  return std::string_view(row.data() + out.outline_cells[2 * k], out.outline_cells[2 * k + 1]);
}

}  // namespace datenbild
