// series/table_reader.h: a data file read as a table of cells (--table).
//
// The file is read a row at a time, never held whole: a survey of its
// first kSurveyRows rows finds the separator, the decimal mark and the kinds
// of cells, a pass over the whole file finds the table (table_find_layout),
// and each section of the series then reads it once more from its start
// (table_open, table_header_line, table_next). Rows are lines up to
// kMaxRowBytes; a longer line is noted and gives no point. A failed read
// ends the run with the run-time error report, as every data-file operation
// outside the number scanner of the default reading does.
//
// Which rows are the table:
// - a row's cells count as far as they are not empty at its end ("1;2;;"
//   fits a table of two cells and one of three or four);
// - a table row is a row whose chosen columns (x and y; the row number
//   needs none) hold at least one value; while the table is looked for, a
//   chosen cell that begins as a number does (a digit, or a sign or point
//   before one) counts as a value unread, and the drawing reads it in full
//   ("3cba6c7" then gives no point); with a column named by its header the
//   names are first matched against the table that rows with more values
//   than texts make;
// - the table is the longest run of table rows with the same cells (but
//   where x and y are chosen, a run of which no row holds values in both,
//   such as a header of words and their values, "Center;1000;Hz", only
//   where no run gives a point); every
//   line in front of its first run is the header, copied as "%% " lines
//   (a line beginning with a digit or a quote too);
// - the last row of texts in front of a run with the table's number of
//   cells names its columns; a column named by its header may also be
//   named by the rows of texts of the same cells right above that row (a
//   logger's names above its units), the nearest that names it;
// - later runs of the same cells and names continue the series as blocks;
//   rows between them that are no data (sweep steps, "Step Information: ...",
//   a page's repeated header, a summary behind the table) break the line;
//   where the table's first x cell is a plain number or time, a row whose x
//   is a number behind a label ("Mittelwert: 22,0") is no data either;
// - a row of other names with the table's cells, or a row with values and
//   other cells (two or more), starts a second table: it is not read, up
//   to a repeat of the table's own naming row, or, for a table without
//   names and for a second table of other cells, up to a row that fits the
//   table again (unless a row of other names with the table's cells came:
//   the rows under it belong to those names), as the search takes such
//   rows as the table's: a row with a separator too many loses no row
//   behind it;
// - lines that begin with '#', '!', '*' or '%' are comments, empty lines are
//   passed over; neither ends a block.
//
// Columns (ColumnChoice, counted from 1) are the cells, except that a
// complex cell "(gain,phase)" is two columns and a cell that opens with a
// date or time followed by a blank and more ("12/25/2023 16:36:31 26.69C")
// is two: the time, then the rest. Which cells are such is seen in the
// file's first rows, so that a column keeps its number in every row. Column 0 is the row number: 0
// for the table's first row, one more for every table row after it. A cell that holds a date and
// the cell beside it a time count as one x. An x that is a date or time gives seconds since the
// table's first row (series/table_time.h); the choice's factor and offset apply to it then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/real.h"
#include "numeric/text_forms.h"
#include "platform/data_file.h"
#include "series/file_findings.h"
#include "series/reading.h"
#include "series/table_cell.h"
#include "series/table_rows.h"
#include "series/table_time.h"

namespace datenbild {

// The longest row read; lines up to 1 MiB are rows.
constexpr size_t kMaxRowBytes = size_t{1} << 20;

// The rows (comments and empty lines aside) that the survey looks at.
constexpr uint32_t kSurveyRows = 4000;

// What a cell of a column holds, as the first rows of the file show it.
enum class CellKind : uint8_t {
  single,         // one value or text
  complex,        // "(gain,phase)": two columns
  time_and_rest,  // "12/25/2023 16:36:31 26.69C": the time, then the rest
};

// Cells whose kind is kept; cells behind them are single.
constexpr size_t kMostKindedCells = 256;

// Where the table of one file stands and how its cells are read.
struct TableLayout {
  bool found = false;
  CellSeparator separator = CellSeparator::blanks;
  DecimalMark mark = DecimalMark::point;
  std::vector<CellKind> cell_kinds;  // by cell, from the first rows
  size_t single_cells = SIZE_MAX;    // the cells in front of the first that is not single
  uint32_t first_line = 0;           // the table's first row, counted from 1; 0: no table
  size_t cells = 0;                  // cells of a table row
  std::vector<std::string> names;    // the naming row's cells; empty when none
  // The chosen columns, names resolved: 0 is the row number.
  unsigned x = 1;
  unsigned y = 2;
  std::string refusal;    // a name that is not found or ambiguous: no table
  bool x_time = false;    // x holds dates or times
  bool x_plain = false;   // the table's first x cell begins as a number does
  bool x_joined = false;  // x is a date, the column behind it its time
  DateOrder order = DateOrder::dmy;
  bool order_guessed = false;
  TimeStamp origin;  // the first row's time, when x_time
  // A Touchstone file of three ports or more (NAME.s3p, .s4p, ...) writes
  // each frequency's record over several lines: the cells of one record
  // (1 + 2 n² for n ports), its lines read as one row. 0 for every other file.
  size_t record_cells = 0;
};

// Finds the layout of the file `name` (opened and read through `file`,
// left at its end) for `reading` (its columns, the forced decimal comma,
// the date order).
TableLayout table_find_layout(DataFile& file, const std::string& name,
                              const ReadingSettings& reading);

// The time origin for the figure's %Datei line, "" when x is no time.
std::string table_time_origin(const TableLayout& layout);

// A column of a row: a cell's text, or one part of a complex cell.
struct TableColumn {
  std::string_view text;
  uint8_t part = 0;  // 0 the whole cell, 1 the gain, 2 the phase of "(gain,phase)"
};

// One reading of the table from the file's start.
struct TableReader {
  DataFile* file = nullptr;
  const TableLayout* layout = nullptr;
  const ReadingSettings* reading = nullptr;
  std::string row;
  std::string record;  // a Touchstone record's lines joined (record_cells)
  RowCells cells;
  std::vector<TableColumn> columns;
  uint32_t line = 0;          // of the row just read
  uint64_t row_number = 0;    // of the next table row
  bool in_table = false;      // behind the header
  uint32_t header_lines = 0;  // handed out so far
  bool in_second = false;     // inside a second table
  bool second_named = false;  // ... which has names of the table's cells
  bool block_open = false;    // the last row was a table row
  TimeAxis axis;
  TimeCellMemory x_memory;            // the x column's last time cell
  TableFindings* findings = nullptr;  // when set, what the reading passes over
  // With a point: y taken apart for the number forms, real_digits(y), when
  // it was read from its digits as written (no factor, no offset).
  bool y_parts_known = false;
  RealDigits y_parts;
  // The same for x: a time, no factor, and an offset of a few decimals.
  bool x_parts_known = false;
  RealDigits x_parts;
  // The x offset as offset_decimal * 10^-offset_decimals, when it is so
  // (offset_decimal_known; set by table_open).
  bool offset_decimal_known = false;
  uint64_t offset_decimal = 0;
  uint8_t offset_decimals = 0;
  // Whether the columns' factors and offsets change x and y (set by
  // table_open; scale_column leaves a value of factor 1 and offset 0 as
  // it is).
  bool x_scaled = false;
  bool y_scaled = false;
  // Whether a row of the outline of the row before may take the shortcut
  // (x and y plain cells; set by table_open), and the stamp it reads x to.
  bool as_before = false;
  TimeStamp x_stamp;
};

// Opens `name` through `file` for a reading from its start; counts what it
// passes over into `findings` when set. The header comes first, a line at a
// time (table_header_line), then the steps (table_next).
void table_open(TableReader& reader, DataFile& file, const std::string& name,
                const TableLayout& layout, const ReadingSettings& reading, TableFindings* findings);

// The next line of the header, freed of a byte-order mark and NULs and cut
// to kMaxTextLength, or false when the header is done: the lines in front of
// the table, or the whole file when it holds none (an empty file gives one
// empty line, as a file without BEGIN does in the default reading).
bool table_header_line(TableReader& reader, std::string& line);

// What table_next found.
enum class TableStep : uint8_t {
  point,  // x and y of a table row (scaled, not yet the logarithm)
  gap,    // no point here, and the line must not run across
  end,    // the file is read
};

// The next step of the table; `x` and `y` with a point, and `line` the
// row's line.
TableStep table_next(TableReader& reader, Real& x, Real& y);

// Whether the reading takes its shortcuts, for rows of the outline of the
// row before (the layout's search and table_next); on unless a test turns
// them off to compare them with the full way. Returns the setting it
// replaces.
bool set_table_shortcuts(bool on);

}  // namespace datenbild
