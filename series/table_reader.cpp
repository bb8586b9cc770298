// series/table_reader.cpp: a data file read as a table of cells.
#include "series/table_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "numeric/decimal_number.h"
#include "platform/characters.h"
#include "platform/error.h"

namespace datenbild {
namespace {

constexpr ErrorSite kRowReadSite{0x0008, 0x0010};
constexpr ErrorSite kRowEndSite{0x0008, 0x0020};

// Tables of other cells or names remembered while the file is looked at;
// a file of more kinds than this keeps its first ones.
constexpr size_t kMostCandidates = 32;

// Whether the shortcuts for rows of the outline of the row before are
// taken (set_table_shortcuts).
bool g_shortcuts = true;

void check_file(DataFile& file, ErrorSite site) {
  const int16_t code = data_file_take_result();
  if (code != 0) data_file_fail(file, code, site);
}

bool at_file_end(DataFile& file) {
  const bool at_end = data_file_eof(file);
  check_file(file, kRowEndSite);
  return at_end;
}

// Reads the next line into `row`, cleaned of a byte-order mark and NULs.
// False when the line is longer than a row may be (`row` is then empty).
bool read_row(DataFile& file, std::string& row) {
  const bool first = file.lines_passed == 0;
  data_file_read_line_into(file, row, kMaxRowBytes + 1);
  check_file(file, kRowReadSite);
  if (row.size() > kMaxRowBytes) {
    row.clear();
    return false;
  }
  clean_row(row, first);
  return true;
}

// read_row without a copy where it can: `row` is the line in the file's
// buffer (valid up to the next read) when it stands there whole and needs
// no cleaning, else the cleaned line in `room`.
bool read_row_view(DataFile& file, std::string& room, std::string_view& row) {
  const bool first = file.lines_passed == 0;
  bool has_nul = false;
  if (data_file_line_in_buffer(file, row, has_nul)) {
    check_file(file, kRowReadSite);
    if (!has_nul && !(first && (row.starts_with("\xEF\xBB\xBF") || row.starts_with("\xFF\xFE") ||
                                row.starts_with("\xFE\xFF")))) {
      return true;
    }
    room.assign(row);
    clean_row(room, first);
    row = room;
    return true;
  }
  const bool fits = read_row(file, room);
  row = room;
  return fits;
}

bool passed_over(std::string_view row);

// The cells of a row set apart by blanks.
size_t blank_separated_cells(std::string_view row) {
  size_t count = 0;
  bool in_cell = false;
  for (const char c : row) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !in_cell) ++count;
    in_cell = !blank;
  }
  return count;
}

// read_row_view, and for a Touchstone file of three ports or more
// (record_cells) the lines behind a record's first one, comments passed
// over, joined to it (in `record`) until the record holds its cells or the
// file ends.
bool read_table_row(DataFile& file, const TableLayout& layout, std::string& room,
                    std::string& record, std::string_view& row) {
  if (!read_row_view(file, room, row)) return false;
  if (layout.record_cells == 0 || passed_over(row)) return true;
  size_t cells = blank_separated_cells(row);
  if (cells >= layout.record_cells) return true;
  record.assign(row);
  std::string_view next;
  while (cells < layout.record_cells && !at_file_end(file)) {
    if (!read_row_view(file, room, next)) break;
    if (passed_over(next)) continue;
    record += ' ';
    record.append(next);
    cells += blank_separated_cells(next);
  }
  row = record;
  return true;
}

// read_table_row's shortcut for a row of the outline that `cells` keep
// (has_kept_outline): a row of its length that stands in the buffer with
// its line end, passed as data_file_line_in_buffer passes it. False,
// nothing moved, for any other row (and for the file's first, which may
// begin with a byte-order mark).
bool next_row_as_before(DataFile& file, CellSeparator separator, const RowCells& cells,
                        std::string_view& row) {
  const size_t n = cells.outline_length;
  const size_t pos = file.pos;
  // The row, its line end and the byte behind it (an LF behind a CR).
  if (n == 0 || pos + n + 1 >= file.len || file.lines_passed == 0) return false;
  const unsigned char end = file.buffer[pos + n];
  if (end != '\r' && end != '\n') return false;
  const std::string_view text(reinterpret_cast<const char*>(file.buffer + pos), n);
  if (!has_kept_outline(text, separator, cells)) return false;
  file.pos = pos + n + (end == '\r' && file.buffer[pos + n + 1] == '\n' ? 2 : 1);
  ++file.lines_passed;
  row = text;
  return true;
}

// Touchstone's name for a file of n ports is NAME.snp (any case); from
// three ports on its records span lines: their cells, 1 + 2 n². 0 for any
// other name.
size_t touchstone_record_cells(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return 0;
  const std::string_view ending = std::string_view(name).substr(dot + 1);
  if (ending.size() < 3 || ending.size() > 4 || (ending.front() | 0x20) != 's' ||
      (ending.back() | 0x20) != 'p') {
    return 0;
  }
  size_t ports = 0;
  for (const char c : ending.substr(1, ending.size() - 2)) {
    if (c < '0' || c > '9') return 0;
    ports = ports * 10 + static_cast<size_t>(c - '0');
  }
  return ports >= 3 ? 1 + 2 * ports * ports : 0;
}

bool passed_over(std::string_view row) {
  // The usual row begins with what neither a blank row nor a comment does.
  if (!row.empty()) {
    const char c = row.front();
    if (c != ' ' && c != '\t' && c != '#' && c != '!' && c != '*' && c != '%') return false;
  }
  return is_blank_row(row) || is_comment_row(row);
}

// Whether a cell begins as a number does: a digit, or a sign or a point
// before one ("1", "-.5", "20.12.2026 14:03"). The search takes such a cell
// for a value without reading it; the rows are read in full when the table
// is drawn, where a cell such as "3cba6c7" gives no point.
bool begins_as_value(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

using Column = TableColumn;
namespace CellPart {
constexpr uint8_t whole = 0;
constexpr uint8_t gain = 1;
constexpr uint8_t phase = 2;
}  // namespace CellPart

// The columns of a row up to `needed` of them (all when more are needed
// than there are), by the kinds of cells of the file: a complex cell gives
// its gain and its phase, a time with values behind it the time and the
// rest; a cell that is not of its column's kind in one row gives the column
// its text (no value) and an empty one, so that the columns behind it stay.
void row_columns_of_kinds(const RowCells& cells, const TableLayout& layout, size_t needed,
                          std::vector<Column>& columns) {
  columns.clear();
  const size_t kinds = layout.cell_kinds.size();
  for (size_t k = 0; k < cells.cells.size() && columns.size() < needed; ++k) {
    const std::string_view cell = cells.cells[k];
    const CellKind kind = k < kinds ? layout.cell_kinds[k] : CellKind::single;
    if (kind == CellKind::complex) {
      columns.push_back({cell, CellPart::gain});
      columns.push_back({cell, CellPart::phase});
    } else if (kind == CellKind::time_and_rest) {
      TimeStamp stamp;
      const size_t length = scan_date_time(cell, stamp);
      if (length > 0 && length < cell.size() && cell[length] == ' ') {
        std::string_view rest = cell.substr(length);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        columns.push_back({cell.substr(0, length), CellPart::whole});
        columns.push_back({rest, CellPart::whole});
      } else {
        columns.push_back({cell, CellPart::whole});
        columns.push_back({std::string_view(), CellPart::whole});
      }
    } else {
      columns.push_back({cell, CellPart::whole});
    }
  }
}

// The usual row, every cell one column, inline; rows of other kinds of
// cells by row_columns_of_kinds.
inline void row_columns(const RowCells& cells, const TableLayout& layout, size_t needed,
                        std::vector<Column>& columns) {
  const size_t plain = std::min(needed, cells.cells.size());
  if (plain > layout.single_cells) {
    row_columns_of_kinds(cells, layout, needed, columns);
    return;
  }
  if (columns.size() != plain) columns.resize(plain);
  Column* const to = columns.data();
  const std::string_view* const from = cells.cells.data();
  // Pointer and length apart: the splitter has just stored them so, and
  // one wide load of both would wait for the two stores.
  for (size_t k = 0; k < plain; ++k) {
    const char* const text = from[k].data();
    const size_t size = from[k].size();
    to[k].text = std::string_view(text, size);
    to[k].part = CellPart::whole;
  }
}

// The kind of a cell as the survey sees it.
CellKind kind_of_cell(std::string_view cell, DecimalMark mark) {
  if (!cell.empty() && cell.front() == '(' && read_cell(cell, mark).count == 2) {
    return CellKind::complex;
  }
  if (cell.find(' ') != std::string_view::npos) {
    TimeStamp stamp;
    const size_t length = scan_date_time(cell, stamp);
    if (length > 0 && length < cell.size() && cell[length] == ' ') return CellKind::time_and_rest;
  }
  return CellKind::single;
}

enum class ValueKind : uint8_t { none, number, time };

struct ColumnValue {
  ValueKind kind = ValueKind::none;
  Real number = 0;
  TimeStamp stamp;
};

// The value of a column into `value` (as ColumnValue{} leaves it when
// none). With `memory`, a time is read as the column's cell after the one
// remembered there.
void read_column_value(const Column& column, DecimalMark mark, bool time_allowed,
                       ColumnValue& value, TimeCellMemory* memory = nullptr) {
  if (column.part != CellPart::whole) {
    const CellValues values = read_cell(column.text, mark);
    if (values.count == 2) {
      value.kind = ValueKind::number;
      value.number = column.part == CellPart::gain ? values.first : values.second;
    }
    return;
  }
  // A time first: read as a number, "23:59:59" would be 23 with a unit.
  // A plain number is never a time.
  if (time_allowed && (memory != nullptr ? read_time_cell(column.text, value.stamp, *memory)
                                         : read_time_cell(column.text, value.stamp))) {
    value.kind = ValueKind::time;
  } else if (read_cell_number(column.text, mark, value.number)) {
    value.kind = ValueKind::number;
  }
}

ColumnValue column_value(const Column& column, DecimalMark mark, bool time_allowed) {
  ColumnValue value;
  read_column_value(column, mark, time_allowed, value);
  return value;
}

// `text` without the blanks around it.
std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The text of a column without blanks around it, for a warning.
std::string_view column_text(const Column& column) { return without_blanks(column.text); }

bool fits(const RowCells& cells, size_t table_cells) {
  return cells.shape <= table_cells && cells.cells.size() >= table_cells;
}

bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper_case(a[i]) != upper_case(b[i])) return false;
  }
  return true;
}

bool same_names(const RowCells& cells, const std::vector<std::string>& names) {
  if (names.empty()) return false;
  size_t shape = std::min(cells.shape, names.size());
  for (size_t i = 0; i < shape; ++i) {
    if (!same_text(cells.cells[i], names[i])) return false;
  }
  for (size_t i = shape; i < names.size(); ++i) {
    if (!names[i].empty() && (i >= cells.cells.size() || !cells.cells[i].empty())) return false;
  }
  return true;
}

// How a row's values are judged while the table is looked for.
struct RowTest {
  bool by_majority = false;  // the names are not known yet
  unsigned x = 1;
  unsigned y = 2;
  DecimalMark mark = DecimalMark::point;
};

size_t columns_needed(const RowTest& test) {
  return test.by_majority ? SIZE_MAX : std::max(test.x, test.y) + 1;
}

// Whether a row holds values: in a chosen column, or (names not known)
// in more columns than hold texts.
bool holds_values(const RowTest& test, const std::vector<Column>& columns, ColumnValue* x_value,
                  TimeCellMemory* x_memory = nullptr) {
  if (test.by_majority) {
    size_t values = 0;
    size_t texts = 0;
    for (const Column& column : columns) {
      if (column_value(column, test.mark, true).kind != ValueKind::none) {
        ++values;
      } else if (!column_text(column).empty()) {
        ++texts;
      }
    }
    return values > texts;
  }
  bool any = false;
  if (test.x != 0 && test.x <= columns.size()) {
    ColumnValue own;
    ColumnValue& value = x_value != nullptr ? *x_value : own;
    read_column_value(columns[test.x - 1], test.mark, true, value, x_memory);
    any = value.kind != ValueKind::none;
  }
  if (!any && test.y != 0 && test.y <= columns.size()) {
    any = column_value(columns[test.y - 1], test.mark, false).kind != ValueKind::none;
  }
  return any;
}

bool holds_any_value(const std::vector<Column>& columns, DecimalMark mark) {
  for (const Column& column : columns) {
    if (column_value(column, mark, true).kind != ValueKind::none) return true;
  }
  return false;
}

// A row of other names with the table's cells: texts only (no value in any
// column), and not the table's own names. It begins a second table of the
// same cells.
bool other_names_row(const RowCells& cells, const std::vector<Column>& columns,
                     const TableLayout& layout) {
  return fits(cells, layout.cells) && !layout.names.empty() && !same_names(cells, layout.names) &&
         !holds_any_value(columns, layout.mark);
}

// A table being looked for: rows of the same cells under the same names.
struct Candidate {
  size_t cells = 0;
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> names_above;  // TextRow::above of the names
  uint32_t first_line = 0;
  uint32_t longest = 0;
  uint32_t time_rows = 0;
  DateOrderEvidence evidence;
  bool have_origin = false;
  TimeStamp origin;
  bool x_plain = false;  // the first row's x cell begins as a number does
  // A row of it holds values in x and in y: it gives a point. A run whose
  // x (or y) never holds one, a header of words and their values
  // ("Center;1000;Hz"), gives none.
  bool gives_points = false;
};

// A row of texts, for the names of the runs behind it.
struct TextRow {
  size_t shape = 0;
  size_t cells = 0;
  uint32_t line = 0;
  std::vector<std::string> texts;
  // The rows of texts of the same cells right above it, nearest first (a
  // logger writes its names above a row of units, or two): a column's name
  // may stand in them.
  std::vector<std::vector<std::string>> above;
};

// The rows of texts kept above a naming row.
constexpr size_t kMostRowsAbove = 3;

struct Search {
  std::vector<Candidate> candidates;
  std::vector<TextRow> text_rows;  // the last one of each shape
  uint32_t last_text_line = 0;     // of the last row of texts, 0 after a row with values
  bool run_open = false;
  size_t candidate = 0;
  size_t low = 0, high = 0;  // the cells the run's rows allow
  uint32_t run_length = 0;
};

const TextRow* naming_row(const Search& search, const RowCells& cells) {
  const TextRow* found = nullptr;
  for (const TextRow& row : search.text_rows) {
    if (row.shape >= cells.shape && row.shape <= cells.cells.size() &&
        (found == nullptr || row.line > found->line)) {
      found = &row;
    }
  }
  return found;
}

bool same_name_list(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!same_text(a[i], b[i])) return false;
  }
  return true;
}

void close_run(Search& search) {
  if (!search.run_open) return;
  Candidate& candidate = search.candidates[search.candidate];
  candidate.longest = std::max(candidate.longest, search.run_length);
  candidate.cells = std::max(candidate.cells, search.low);
  search.run_open = false;
}

bool open_run(Search& search, const RowCells& cells, uint32_t line) {
  const TextRow* names_row = naming_row(search, cells);
  const std::vector<std::string> none;
  const std::vector<std::string>& names = names_row != nullptr ? names_row->texts : none;
  size_t index = 0;
  while (index < search.candidates.size() &&
         !(fits(cells, search.candidates[index].cells) &&
           same_name_list(search.candidates[index].names, names))) {
    ++index;
  }
  if (index == search.candidates.size()) {
    if (search.candidates.size() == kMostCandidates) return false;
    Candidate candidate;
    candidate.cells = cells.shape;
    candidate.names = names;
    if (names_row != nullptr) candidate.names_above = names_row->above;
    candidate.first_line = line;
    search.candidates.push_back(std::move(candidate));
  }
  search.run_open = true;
  search.candidate = index;
  search.low = cells.shape;
  search.high = cells.cells.size();
  search.run_length = 0;
  return true;
}

// Whether a cell could be a column's name: a letter in it, and not one of
// the words that stand for a missing value ("-;NaN" names nothing).
bool could_name(std::string_view cell) {
  static constexpr std::string_view kMissing[] = {"nan", "inf",  "-inf", "+inf", "n/a",
                                                  "#nv", "#n/a", "ovl",  "na"};
  if (std::none_of(cell.begin(), cell.end(), [](char c) {
        return is_ascii_letter(static_cast<unsigned char>(c)) || (c & 0x80) != 0;
      })) {
    return false;
  }
  for (std::string_view word : kMissing) {
    if (same_text(cell, word)) return false;
  }
  return true;
}

// Whether a cell is a unit in brackets ("(ms)", "[V]"): a row of units
// under the names names nothing.
bool is_bracketed_unit(std::string_view cell) {
  cell = without_blanks(cell);
  return cell.size() >= 2 && (cell.front() == '(' || cell.front() == '[') &&
         (cell.back() == ')' || cell.back() == ']');
}

void note_text_row(Search& search, const RowCells& cells, uint32_t line) {
  const size_t shape = cells.shape;
  const auto begin = cells.cells.begin();
  const auto end = begin + static_cast<ptrdiff_t>(shape);
  if (std::none_of(begin, end, could_name)) return;
  if (std::all_of(begin, end,
                  [](std::string_view cell) { return cell.empty() || is_bracketed_unit(cell); })) {
    return;
  }
  TextRow row;
  row.shape = cells.shape;
  row.cells = cells.cells.size();
  row.line = line;
  for (size_t i = 0; i < cells.shape; ++i) row.texts.emplace_back(cells.cells[i]);
  const uint32_t row_above = search.last_text_line;
  search.last_text_line = line;
  for (TextRow& known : search.text_rows) {
    if (known.shape == row.shape) {
      if (row_above != 0 && known.line == row_above) {
        row.above.push_back(std::move(known.texts));
        for (auto& texts : known.above) {
          if (row.above.size() == kMostRowsAbove) break;
          row.above.push_back(std::move(texts));
        }
      }
      known = std::move(row);
      return;
    }
  }
  if (search.text_rows.size() < kMostCandidates) search.text_rows.push_back(std::move(row));
}

// The date part of a time cell, as written: what stands in front of the
// first blank or 'T'. Rows of the same date add nothing to the evidence of
// the date order.
std::string_view date_text(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != 'T') ++end;
  return text.substr(0, end);
}

// date_text(text) == date, for a `date` that date_text gave.
bool same_date(std::string_view text, std::string_view date) {
  if (text.size() < date.size() || !same_bytes(text.data(), date.data(), date.size())) {
    return false;
  }
  const size_t end = date.size();
  return end == text.size() || text[end] == ' ' || text[end] == 'T';
}

// Whether a column holds a value as the search sees it: a whole cell that
// begins as a value does counts unread, any other is read in full.
bool search_holds(const Column& column, DecimalMark mark, bool time_allowed) {
  if (column.part == CellPart::whole && begins_as_value(column.text)) return true;
  return column_value(column, mark, time_allowed).kind != ValueKind::none;
}

// search_holds for the chosen `column` of a row; the row number, column 0,
// always holds one.
bool search_column_holds(const RowTest& test, const std::vector<Column>& columns, unsigned column,
                         bool time_allowed) {
  if (column == 0) return true;
  return column <= columns.size() && search_holds(columns[column - 1], test.mark, time_allowed);
}

// The value of the chosen cells of a row in the search: x's, else y's.
// `x_text` gets the x column's text when there is one.
bool search_holds_values(const RowTest& test, const std::vector<Column>& columns,
                         std::string_view& x_text) {
  x_text = std::string_view();
  if (test.x != 0 && test.x <= columns.size()) {
    x_text = columns[test.x - 1].text;
    if (search_column_holds(test, columns, test.x, true)) return true;
  }
  return test.y != 0 && search_column_holds(test, columns, test.y, false);
}

// What a run's x column holds: read in full at the run's first row, and
// for a date at each row whose date differs from the row before.
struct RunTime {
  bool is_time = false;
  bool has_date = false;
  std::string last_date;
};

void note_run_time(Search& search, const TableLayout& layout, const std::vector<Column>& columns,
                   std::string_view x_text, bool first_row, RunTime& run) {
  if (layout.x == 0 || layout.x > columns.size()) return;
  if (!first_row && (!run.is_time || !run.has_date || same_date(x_text, run.last_date))) return;
  const ColumnValue x_value = column_value(columns[layout.x - 1], layout.mark, true);
  if (first_row) run = RunTime{};
  if (x_value.kind != ValueKind::time) return;
  Candidate& candidate = search.candidates[search.candidate];
  ++candidate.time_rows;
  TimeStamp stamp = x_value.stamp;
  TimeStamp time;
  if (layout.x < columns.size() && read_time_cell(columns[layout.x].text, time)) {
    join_date_and_time(x_value.stamp, time, stamp);
  }
  if (first_row) {
    run.is_time = true;
    run.has_date = stamp.has_date;
  }
  run.last_date = std::string(date_text(x_text));
  note_date_order(candidate.evidence, stamp);
  if (!candidate.have_origin) {
    candidate.have_origin = true;
    candidate.origin = stamp;
  }
}

bool begins_as_column_value(const Column& column) {
  return column.part != CellPart::whole || begins_as_value(column.text);
}

// Whether a row with values may be names rather than data: none of its
// chosen cells (of its cells, names not known) begins as a value does, the
// values standing behind labels ("Kanal 1", "Date Time, GMT+01:00"), or its
// x cell does not and holds a word ("Values;691", above a spectrum).
bool may_be_names(const RowTest& test, const std::vector<Column>& columns) {
  if (test.by_majority) return std::none_of(columns.begin(), columns.end(), begins_as_column_value);
  const Column* x = test.x != 0 && test.x <= columns.size() ? &columns[test.x - 1] : nullptr;
  const Column* y = test.y != 0 && test.y <= columns.size() ? &columns[test.y - 1] : nullptr;
  if (x != nullptr && begins_as_column_value(*x)) return false;
  if (y == nullptr || !begins_as_column_value(*y)) return true;
  return x != nullptr && could_name(column_text(*x));
}

// Whether the row behind one that may be names shows it to be names: its x
// cell (one of its cells, names not known) begins as a value does.
bool begins_as_data(const RowTest& test, const std::vector<Column>& columns) {
  if (test.by_majority) return std::any_of(columns.begin(), columns.end(), begins_as_column_value);
  if (test.x != 0) return test.x <= columns.size() && begins_as_column_value(columns[test.x - 1]);
  return test.y != 0 && test.y <= columns.size() && begins_as_column_value(columns[test.y - 1]);
}

// The longest run of table rows by `test`, with what its x column held.
//
// A row that may be names (may_be_names) and would begin a run is held back
// until the next row shows what it is: names above rows that begin as
// values (a header), or the first row of a table whose rows all have labels.
Search search_table(DataFile& file, const std::string& name, const TableLayout& layout,
                    const RowTest& test) {
  Search search;
  data_file_open(file, name);
  std::string room;
  std::string_view row;
  RowCells cells;
  std::vector<Column> columns;
  RunTime run_time;
  std::string record;
  std::string held;  // the row held back, when `held_line` is not 0
  uint32_t held_line = 0;
  // A row with values (split into `cells` and `columns`) taken into the runs.
  auto take_row = [&](uint32_t line, std::string_view x_text) {
    const bool continues = search.run_open && std::max(search.low, cells.shape) <=
                                                  std::min(search.high, cells.cells.size());
    if (!continues) {
      close_run(search);
      if (!open_run(search, cells, line)) return;
    }
    search.low = std::max(search.low, cells.shape);
    search.high = std::min(search.high, cells.cells.size());
    ++search.run_length;
    search.last_text_line = 0;
    if (!test.by_majority) {
      Candidate& candidate = search.candidates[search.candidate];
      if (candidate.longest == 0 && search.run_length == 1 && candidate.first_line == line) {
        candidate.x_plain = begins_as_value(x_text);
      }
      if (!candidate.gives_points) {
        candidate.gives_points = search_column_holds(test, columns, test.x, true) &&
                                 search_column_holds(test, columns, test.y, false);
      }
      note_run_time(search, layout, columns, x_text, search.run_length == 1, run_time);
    }
  };
  auto split = [&](std::string_view text) {
    split_row(text, layout.separator, cells);
    row_columns(cells, layout, columns_needed(test), columns);
  };
  auto values_of = [&](std::string_view& x_text) {
    return test.by_majority ? holds_values(test, columns, nullptr)
                            : search_holds_values(test, columns, x_text);
  };
  // The held row, taken as data after all (it is split again).
  auto take_held = [&] {
    if (held_line == 0) return;
    const uint32_t line = held_line;
    held_line = 0;
    split(held);
    std::string_view x_text;
    values_of(x_text);
    take_row(line, x_text);
  };
  // The shortcut for a row of the outline the cells keep (has_kept_outline)
  // inside a run: it has the cells and the shape of the row the outline was
  // kept from, so that its x cell, a plain one, alone decides. A row whose x
  // cell begins as a value does, of the date of the run's last (or in a run
  // of no dates), continues the run as the full way below continues it.
  const size_t x_cell = test.x;
  const bool as_before = g_shortcuts && !test.by_majority && x_cell != 0 &&
                         columns_needed(test) <= layout.single_cells && layout.record_cells == 0;
  while (!at_file_end(file)) {
    const uint32_t line = file.lines_passed + 1;
    const bool quick = as_before && held_line == 0 && search.run_open && search.run_length > 0 &&
                       next_row_as_before(file, layout.separator, cells, row);
    if (!quick && !read_table_row(file, layout, room, record, row)) {
      take_held();
      close_run(search);
      continue;
    }
    if (passed_over(row)) continue;
    if (quick) {
      const size_t count = kept_cells(cells);
      const size_t shape = cells.outline_shape;
      if (x_cell <= count && std::max(search.low, shape) <= std::min(search.high, count)) {
        const std::string_view x_text = kept_cell(row, cells, x_cell - 1);
        if (begins_as_value(x_text) &&
            (!run_time.is_time || !run_time.has_date || same_date(x_text, run_time.last_date))) {
          search.low = std::max(search.low, shape);
          search.high = std::min(search.high, count);
          ++search.run_length;
          search.last_text_line = 0;
          Candidate& candidate = search.candidates[search.candidate];
          // x begins as a value: whether the row gives a point is y's.
          if (!candidate.gives_points) {
            candidate.gives_points =
                test.y == 0 || (test.y <= count &&
                                search_holds({kept_cell(row, cells, test.y - 1), CellPart::whole},
                                             test.mark, false));
          }
          continue;
        }
      }
    }
    split(row);
    std::string_view x_text;
    const bool values = values_of(x_text);
    if (held_line != 0) {
      if (values && begins_as_data(test, columns)) {
        // The held row named the columns of the rows that follow it.
        const uint32_t names_line = held_line;
        held_line = 0;
        close_run(search);
        split(held);
        note_text_row(search, cells, names_line);
        split(row);
        values_of(x_text);
      } else {
        take_held();
        split(row);
        values_of(x_text);
      }
    }
    if (!values) {
      close_run(search);
      if (layout.separator == CellSeparator::tab && cells.shape == 1) {
        // Names set apart by blanks above cells set apart by tabs (a
        // simulator's print).
        RowCells words;
        split_row(row, CellSeparator::blanks, words);
        note_text_row(search, words, line);
      } else {
        note_text_row(search, cells, line);
      }
      continue;
    }
    const bool continues = search.run_open && std::max(search.low, cells.shape) <=
                                                  std::min(search.high, cells.cells.size());
    if (!continues && may_be_names(test, columns)) {
      held.assign(row);
      held_line = line;
      continue;
    }
    take_row(line, x_text);
  }
  take_held();
  close_run(search);
  return search;
}

// The best table: the longest run, the first of equal ones; but a table
// that gives points before any that gives none (where the columns are
// chosen: a header of words and their values is no table for them however
// long it is).
const Candidate* best_candidate(const Search& search) {
  const Candidate* best = nullptr;
  for (const Candidate& candidate : search.candidates) {
    if (best == nullptr || (candidate.gives_points && !best->gives_points) ||
        (candidate.gives_points == best->gives_points && candidate.longest > best->longest)) {
      best = &candidate;
    }
  }
  return best;
}

// The separator and the decimal mark, from the file's first rows.
void survey(DataFile& file, const std::string& name, const ReadingSettings& reading,
            TableLayout& layout) {
  std::string row;
  SeparatorFinder finder;
  data_file_open(file, name);
  for (uint32_t rows = 0; rows < kSurveyRows && !at_file_end(file);) {
    if (!read_row(file, row) || passed_over(row)) continue;
    separator_finder_add(finder, row);
    ++rows;
  }
  layout.separator = separator_found(finder);
  DecimalMarkVotes votes;
  RowCells cells;
  data_file_open(file, name);
  for (uint32_t rows = 0; rows < kSurveyRows && !at_file_end(file);) {
    if (!read_row(file, row) || passed_over(row)) continue;
    split_row(row, layout.separator, cells);
    for (std::string_view cell : cells.cells) count_decimal_mark(cell, votes);
    ++rows;
  }
  layout.mark = choose_decimal_mark(votes, reading.decimal_comma);
  data_file_open(file, name);
  for (uint32_t rows = 0; rows < kSurveyRows && !at_file_end(file);) {
    if (!read_row(file, row) || passed_over(row)) continue;
    split_row(row, layout.separator, cells);
    const size_t count = std::min(cells.cells.size(), kMostKindedCells);
    if (layout.cell_kinds.size() < count) layout.cell_kinds.resize(count, CellKind::single);
    for (size_t k = 0; k < count; ++k) {
      const CellKind kind = kind_of_cell(cells.cells[k], layout.mark);
      if (kind != CellKind::single) layout.cell_kinds[k] = kind;
    }
    ++rows;
  }
  layout.single_cells = 0;
  while (layout.single_cells < layout.cell_kinds.size() &&
         layout.cell_kinds[layout.single_cells] == CellKind::single) {
    ++layout.single_cells;
  }
  if (layout.single_cells == layout.cell_kinds.size()) layout.single_cells = SIZE_MAX;
}

// A header's words before a unit in brackets: "Temp [°C]" is "Temp".
std::string_view words_before_unit(std::string_view text) {
  const size_t bracket = text.find_first_of("[(");
  if (bracket == std::string_view::npos || bracket == 0) return text;
  std::string_view words = text.substr(0, bracket);
  while (!words.empty() && words.back() == ' ') words.remove_suffix(1);
  return words;
}

// The cells of `names` that `wanted` names: whole texts before words.
std::vector<size_t> named_cells(const std::vector<std::string>& names, const std::string& wanted) {
  std::vector<size_t> matches;
  for (size_t i = 0; i < names.size(); ++i) {
    if (same_text(names[i], wanted)) matches.push_back(i);
  }
  if (matches.empty()) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (same_text(words_before_unit(names[i]), wanted)) matches.push_back(i);
    }
  }
  return matches;
}

// The column of the header `wanted` among `names`, or, where none of them
// is it, in the first of the rows `above` them that names it; 0 and
// `refusal` set when none or more than one match.
unsigned find_named_column(const std::vector<std::string>& names,
                           const std::vector<std::vector<std::string>>& above,
                           const std::vector<unsigned>& first_columns, const std::string& wanted,
                           std::string& refusal) {
  const std::vector<std::string>* row = &names;
  std::vector<size_t> matches = named_cells(names, wanted);
  for (size_t k = 0; matches.empty() && k < above.size(); ++k) {
    if (above[k].size() != names.size()) continue;
    row = &above[k];
    matches = named_cells(*row, wanted);
  }
  if (matches.size() == 1) return first_columns[matches.front()];
  if (matches.empty()) {
    std::string list;
    for (const std::string& name_text : names) {
      if (!list.empty()) list += ", ";
      list += "\"" + name_text + "\"";
    }
    refusal = "keine Spalte heißt \"" + wanted + "\"" +
              (names.empty() ? std::string(", die Tabelle hat keine Kopfzeile")
                             : " (die Spalten: " + list + ")");
  } else {
    std::string candidates;
    for (size_t match : matches) {
      if (!candidates.empty()) candidates += ", ";
      candidates += "\"" + (*row)[match] + "\" (" + std::to_string(first_columns[match]) + ")";
    }
    refusal = "der Name \"" + wanted + "\" passt auf mehrere Spalten: " + candidates;
  }
  return 0;
}

// The first column of each of `cells` cells: a complex cell or a time with
// values behind it takes two.
std::vector<unsigned> first_columns_of_cells(const TableLayout& layout, size_t cells) {
  std::vector<unsigned> first_columns;
  unsigned column = 1;
  for (size_t k = 0; k < cells; ++k) {
    first_columns.push_back(column);
    const CellKind kind = k < layout.cell_kinds.size() ? layout.cell_kinds[k] : CellKind::single;
    column += kind == CellKind::single ? 1 : 2;
  }
  return first_columns;
}

// Resolves the named columns of `reading` against the table that rows with
// more values than texts make. False with the refusal in `layout`.
bool resolve_names(DataFile& file, const std::string& name, const ReadingSettings& reading,
                   TableLayout& layout) {
  RowTest test;
  test.by_majority = true;
  test.mark = layout.mark;
  const Search search = search_table(file, name, layout, test);
  const Candidate* best = best_candidate(search);
  const std::vector<std::string> none;
  const std::vector<std::string>& names = best != nullptr ? best->names : none;
  const std::vector<std::vector<std::string>> no_rows;
  const std::vector<std::vector<std::string>>& above =
      best != nullptr ? best->names_above : no_rows;
  const std::vector<unsigned> first_columns = first_columns_of_cells(layout, names.size());
  const ColumnChoice& columns = reading.columns;
  if (!columns.x_name.empty()) {
    layout.x = find_named_column(names, above, first_columns, columns.x_name, layout.refusal);
    if (layout.x == 0) return false;
  }
  if (!columns.y_name.empty()) {
    layout.y = find_named_column(names, above, first_columns, columns.y_name, layout.refusal);
    if (layout.y == 0) return false;
  }
  return true;
}

// An offset >= 0 as decimal * 10^-decimals (below 10^18, at most 18
// decimals) whose nearest value it is. False for any other offset.
bool offset_as_decimal(Real offset, uint64_t& decimal, uint8_t& decimals) {
  if (offset == 0 && !std::signbit(offset)) {
    decimal = 0;
    decimals = 0;
    return true;
  }
  const RealDigits parts = real_digits(offset);
  if (parts.kind != RealDigits::Kind::finite || parts.negative) return false;
  uint64_t digits = parts.digits;  // 18 of them, the first at 10^power
  int scale = 17 - parts.power;    // the value is digits * 10^-scale
  while (digits % 10 == 0 && scale > 0) {
    digits /= 10;
    --scale;
  }
  if (scale < 0 || scale > 18) return false;
  DecimalNumber number;
  number.high = digits;
  number.scale = -scale;
  number.mantissa = true;
  Real nearest;
  if (!decimal_to_real(number, nearest) || nearest != offset) return false;
  decimal = digits;
  decimals = static_cast<uint8_t>(scale);
  return true;
}

// The parts of x = seconds + offset for the number forms, from the decimal
// seconds of `axis` and the decimal offset, when their sum has at most 18
// digits. Every term is >= 0 and each of the roundings that made x (the
// fraction, the seconds' sum, the offset, the last sum) is off by at most
// 2^-64 of x, so x lies within 3 * 2^-64 of the sum, less than half a unit
// of its 18th digit: taken apart, x gives the sum's digits.
bool time_parts(const TimeAxis& axis, const TableReader& reader, RealDigits& parts) {
  const unsigned decimals = std::max<unsigned>(axis.decimals, reader.offset_decimals);
  const unsigned __int128 sum =
      static_cast<unsigned __int128>(axis.decimal) * kWholePowersOfTen[decimals - axis.decimals] +
      static_cast<unsigned __int128>(reader.offset_decimal) *
          kWholePowersOfTen[decimals - reader.offset_decimals];
  if (sum >= kWholePowersOfTen[18]) return false;
  decimal_digits(static_cast<uint64_t>(sum), decimals, parts);
  return true;
}

// The shortcut of table_next for a row of the outline that the row cells
// keep (has_kept_outline), inside a block and outside a second table, its
// x and y columns plain cells (TableReader::as_before): such a row has the
// cells and the shape of the row the outline was kept from, so that only
// its x and y cells are read. True with the point that the full way gives
// the row; false for a row that gives none, with nothing changed that the
// full way would not change alike (y is read first, then x; the time
// cell's memory reads every cell as without it; a time that gives no
// seconds changes the axis in nothing).
bool next_point_as_before(TableReader& reader, std::string_view row, Real& x, Real& y) {
  const TableLayout& layout = *reader.layout;
  const RowCells& cells = reader.cells;
  const size_t count = kept_cells(cells);
  if (std::max(layout.x, layout.y) > count || cells.outline_shape > layout.cells ||
      count < layout.cells) {
    return false;
  }
  Real y_value;
  if (!read_cell_number(kept_cell(row, cells, layout.y - 1), layout.mark, y_value, reader.y_parts,
                        reader.y_parts_known)) {
    return false;
  }
  const std::string_view x_text = kept_cell(row, cells, layout.x - 1);
  // The summary's test: where the table's x cells begin as numbers do, an x
  // that does not gives no point (no data, or no value).
  if (layout.x_plain && !begins_as_value(x_text)) return false;
  Real x_value;
  bool x_time = true;
  if (elapsed_seconds_of_clock(reader.axis, reader.x_memory, x_text, layout.order, x_value)) {
    // A stamp of a date and a time: nothing to join.
  } else if (read_time_cell(x_text, reader.x_stamp, reader.x_memory)) {
    // A date without a time joins the time beside it: the full way.
    if (layout.x_joined && !reader.x_stamp.has_time) return false;
    if (!elapsed_seconds(reader.axis, reader.x_stamp, layout.order, x_value)) return false;
  } else if (read_cell_number(x_text, layout.mark, x_value)) {
    x_time = false;
  } else {
    return false;
  }
  ++reader.row_number;
  const ColumnChoice& choice = reader.reading->columns;
  x = reader.x_scaled ? scale_column(x_value, choice.x_factor, choice.x_divides, choice.x_offset)
                      : x_value;
  reader.x_parts_known = x_time && reader.offset_decimal_known && reader.axis.decimal_known &&
                         time_parts(reader.axis, reader, reader.x_parts);
  y = y_value;
  if (reader.y_scaled) {
    y = scale_column(y, choice.y_factor, choice.y_divides, choice.y_offset);
    reader.y_parts_known = false;
  }
  return true;
}

// A row of no data among the table's; those behind the last block are
// kept apart as well (a block begun empties them): they break no line.
void note_no_data(TableFindings& findings, uint32_t line) {
  findings.no_data.note(line);
  findings.no_data_behind.note(line);
}

}  // namespace

bool set_table_shortcuts(bool on) {
  const bool before = g_shortcuts;
  g_shortcuts = on;
  return before;
}

TableLayout table_find_layout(DataFile& file, const std::string& name,
                              const ReadingSettings& reading) {
  TableLayout layout;
  survey(file, name, reading, layout);
  if (layout.separator == CellSeparator::blanks)
    layout.record_cells = touchstone_record_cells(name);
  if (reading.columns_chosen) {
    layout.x = reading.columns.x;
    layout.y = reading.columns.y;
    if (!reading.columns.x_name.empty() || !reading.columns.y_name.empty()) {
      if (!resolve_names(file, name, reading, layout)) return layout;
    }
  }
  RowTest test;
  test.x = layout.x;
  test.y = layout.y;
  test.mark = layout.mark;
  const Search search = search_table(file, name, layout, test);
  const Candidate* best = best_candidate(search);
  if (best == nullptr) return layout;
  layout.found = true;
  layout.first_line = best->first_line;
  layout.cells = best->cells;
  layout.names = best->names;
  layout.x_plain = best->x_plain;
  if (best->time_rows > 0 && best->have_origin) {
    layout.x_time = true;
    const DateOrderChoice choice = choose_date_order(best->evidence, reading.date_order);
    layout.order = choice.order;
    layout.order_guessed = choice.guessed && best->evidence.stamps > 0;
    layout.origin = best->origin;
    layout.x_joined = best->origin.has_date && best->origin.has_time;
  }
  return layout;
}

std::string table_time_origin(const TableLayout& layout) {
  if (!layout.x_time) return "";
  return format_time_origin(layout.origin, layout.order);
}

void table_open(TableReader& reader, DataFile& file, const std::string& name,
                const TableLayout& layout, const ReadingSettings& reading,
                TableFindings* findings) {
  reader = TableReader{};
  reader.file = &file;
  reader.layout = &layout;
  reader.reading = &reading;
  reader.findings = findings;
  const ColumnChoice& choice = reading.columns;
  reader.x_scaled = choice.x_factor != 1 || choice.x_divides || choice.x_offset != 0;
  reader.y_scaled = choice.y_factor != 1 || choice.y_divides || choice.y_offset != 0;
  reader.offset_decimal_known =
      choice.x_factor == 1 && !choice.x_divides &&
      offset_as_decimal(choice.x_offset, reader.offset_decimal, reader.offset_decimals);
  // The shortcut reads x and y from plain cells, the cells' own columns.
  const size_t needed = std::max(layout.x, layout.y) + 1;
  reader.as_before = g_shortcuts && layout.x != 0 && layout.y != 0 &&
                     needed <= layout.single_cells && layout.record_cells == 0;
  data_file_open(file, name);
  if (findings != nullptr) {
    findings->found = layout.found;
    findings->refusal = layout.refusal;
    findings->cells = layout.cells;
    findings->order_guessed = layout.order_guessed;
    findings->order = layout.order;
  }
}

bool table_header_line(TableReader& reader, std::string& line) {
  if (reader.in_table) return false;
  DataFile& file = *reader.file;
  const TableLayout& layout = *reader.layout;
  const bool done = layout.found ? file.lines_passed + 1 >= layout.first_line
                                 : reader.header_lines > 0 && at_file_end(file);
  if (done) {
    reader.in_table = true;
    if (reader.findings != nullptr) reader.findings->header_lines = reader.header_lines;
    return false;
  }
  if (!read_row(file, line)) line.clear();
  if (line.size() > kMaxTextLength) line.resize(kMaxTextLength);
  ++reader.header_lines;
  return true;
}

TableStep table_next(TableReader& reader, Real& x, Real& y) {
  DataFile& file = *reader.file;
  const TableLayout& layout = *reader.layout;
  const ColumnChoice& choice = reader.reading->columns;
  TableFindings* const findings = reader.findings;
  std::vector<Column>& columns = reader.columns;
  if (!layout.found) return TableStep::end;
  std::string skipped;
  while (table_header_line(reader, skipped)) {
  }
  while (!at_file_end(file)) {
    const uint32_t line = file.lines_passed + 1;
    reader.line = line;
    std::string_view row;
    RowCells& cells = reader.cells;
    const bool as_before = reader.as_before && reader.block_open && !reader.in_second &&
                           next_row_as_before(file, layout.separator, cells, row);
    if (!as_before && !read_table_row(file, layout, reader.row, reader.record, row)) {
      if (findings != nullptr) findings->cut_lines.note(line);
      reader.block_open = false;
      return TableStep::gap;
    }
    if (passed_over(row)) continue;
    if (as_before && next_point_as_before(reader, row, x, y)) return TableStep::point;
    split_row(row, layout.separator, cells);
    const size_t needed = std::max(layout.x, layout.y) + 1;
    row_columns(cells, layout, needed, columns);
    if (reader.in_second) {
      // A second table ends at the table's own names again; one of other
      // cells also at a row that fits the table, as long as no row of
      // other names with the table's cells came (the search takes such a
      // row as the table's, under the same names: a row with a separator
      // too many, a block of other cells between).
      const bool own_names = same_names(cells, layout.names);
      if (other_names_row(cells, columns, layout)) reader.second_named = true;
      if (!own_names &&
          (reader.second_named || !fits(cells, layout.cells) ||
           !holds_values({false, layout.x, layout.y, layout.mark}, columns, nullptr))) {
        if (findings != nullptr) findings->second_table.note(line);
        continue;
      }
      reader.in_second = false;
      if (own_names) {
        if (findings != nullptr) note_no_data(*findings, line);
        continue;
      }
    }
    ColumnValue x_value;
    const RowTest test{false, layout.x, layout.y, layout.mark};
    const bool values = holds_values(test, columns, &x_value, &reader.x_memory);
    if (!values || !fits(cells, layout.cells)) {
      reader.block_open = false;
      const bool other_names = !values && other_names_row(cells, columns, layout);
      const bool other_cells =
          cells.shape >= 2 && !fits(cells, layout.cells) && holds_any_value(columns, layout.mark);
      if (other_names || other_cells) {
        reader.in_second = true;
        reader.second_named = other_names;
        if (findings != nullptr) {
          if (findings->second_table.count == 0) findings->second_table_cells = cells.shape;
          findings->second_table.note(line);
        }
      } else if (findings != nullptr) {
        note_no_data(*findings, line);
      }
      return TableStep::gap;
    }
    // A summary behind the table ("Mittelwert: 22,0;46") reads as a label
    // and a number; where the table's x cells are plain numbers or times,
    // a row whose x is not is no data.
    if (layout.x_plain && layout.x != 0 && layout.x <= columns.size() &&
        x_value.kind != ValueKind::none && !begins_as_value(columns[layout.x - 1].text)) {
      reader.block_open = false;
      if (findings != nullptr) note_no_data(*findings, line);
      return TableStep::gap;
    }
    if (!reader.block_open) {
      reader.block_open = true;
      if (findings != nullptr) {
        ++findings->blocks;
        findings->no_data_behind = LineSpan{};
      }
    }
    const uint64_t row_number = reader.row_number++;
    bool have_x = false;
    reader.y_parts_known = false;
    bool have_y = false;
    if (layout.x == 0) {
      x = static_cast<Real>(row_number);
      have_x = true;
    } else if (layout.x <= columns.size()) {
      if (x_value.kind == ValueKind::number) {
        x = x_value.number;
        have_x = true;
      } else if (x_value.kind == ValueKind::time) {
        // Only a date without a time joins the time beside it.
        if (layout.x_joined && !x_value.stamp.has_time && layout.x < columns.size()) {
          TimeStamp stamp = x_value.stamp;
          TimeStamp time;
          if (read_time_cell(columns[layout.x].text, time)) {
            join_date_and_time(x_value.stamp, time, stamp);
          }
          have_x = elapsed_seconds(reader.axis, stamp, layout.order, x);
        } else {
          have_x = elapsed_seconds(reader.axis, x_value.stamp, layout.order, x);
        }
      }
    }
    if (layout.y == 0) {
      y = static_cast<Real>(row_number);
      have_y = true;
    } else if (layout.y <= columns.size()) {
      const Column& column = columns[layout.y - 1];
      if (column.part == CellPart::whole) {
        // As read_column_value reads it, and taken apart where it can be.
        Real value;
        have_y =
            read_cell_number(column.text, layout.mark, value, reader.y_parts, reader.y_parts_known);
        if (have_y) y = value;
      } else {
        const ColumnValue y_value = column_value(column, layout.mark, false);
        have_y = y_value.kind == ValueKind::number;
        if (have_y) y = y_value.number;
      }
    }
    if (have_x && have_y) {
      if (reader.x_scaled) x = scale_column(x, choice.x_factor, choice.x_divides, choice.x_offset);
      reader.x_parts_known = x_value.kind == ValueKind::time && reader.offset_decimal_known &&
                             reader.axis.decimal_known &&
                             time_parts(reader.axis, reader, reader.x_parts);
      if (reader.y_scaled) {
        y = scale_column(y, choice.y_factor, choice.y_divides, choice.y_offset);
        reader.y_parts_known = false;
      }
      return TableStep::point;
    }
    if (findings != nullptr) {
      if (!have_x) {
        if (findings->missing_x.count == 0 && layout.x <= columns.size()) {
          findings->missing_x_text = std::string(column_text(columns[layout.x - 1]));
        }
        findings->missing_x.note(line);
      }
      if (!have_y) {
        if (findings->missing_y.count == 0 && layout.y <= columns.size()) {
          findings->missing_y_text = std::string(column_text(columns[layout.y - 1]));
        }
        findings->missing_y.note(line);
      }
    }
    return TableStep::gap;
  }
  return TableStep::end;
}

}  // namespace datenbild
