// series/file_findings.h: what the reading of one data file saw, and the
// warnings that tell the user.
//
// The reading is lenient: it passes over much that a measurement file may hold
// (a file without a BEGIN line, decimal commas, more or fewer than
// two numbers a line, an exponent without its sign). It notes such lines here
// while it reads, and warn_about_file writes one German line for each kind on
// standard error, right after the file's points: the file's name, the first
// line it applies to, how many lines, and the option that reads the file as
// it is meant. A clean file (a BEGIN line, two numbers a line, every point
// inside the axes) gives no line at all.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "numeric/real.h"
#include "series/reading.h"
#include "series/table_time.h"

namespace datenbild {

// Lines of one kind: the first one (counted from 1) and how many.
struct LineSpan {
  uint32_t first_line = 0;
  uint32_t count = 0;
  void note(uint32_t line) {
    if (count++ == 0) first_line = line;
  }
};

// The smallest and largest value seen; low above high while none was. In
// the values' own 80-bit form: a data value may lie beyond every double
// (1e+4000), and the warning names it as the figure holds it.
struct ValueRange {
  Real low = std::numeric_limits<Real>::infinity();
  Real high = -std::numeric_limits<Real>::infinity();
  void note(Real value) {
    if (value < low) low = value;
    if (value > high) high = value;
  }
};

// What the reading of a table (--table) passed over, by kind.
struct TableFindings {
  bool found = false;          // a table of rows with values was found
  uint32_t header_lines = 0;   // lines in front of it, copied as "%% " lines
  std::string refusal;         // a column name not found or ambiguous, worded
  LineSpan no_data;            // rows among the table's that are no data
  LineSpan no_data_behind;     // those of them behind the last block (an end mark, a summary)
  LineSpan missing_x;          // rows whose x column held no value
  std::string missing_x_text;  // the text of the first of them
  LineSpan missing_y;
  std::string missing_y_text;
  LineSpan second_table;  // rows of another table, not read
  size_t second_table_cells = 0;
  size_t cells = 0;            // cells of a row of the table
  LineSpan cut_lines;          // lines longer than a row may be
  uint32_t blocks = 0;         // runs of data rows between rows of no data
  bool order_guessed = false;  // the date order came from the times' direction
  DateOrder order = DateOrder::unknown;
};

struct FileFindings {
  uint32_t header_lines = 0;    // lines copied as "%% " lines
  bool begin_found = false;     // the header ended at a BEGIN line
  bool number_start = false;    // begin_optional: the data began at a number line
  uint32_t lines = 0;           // lines of the whole file
  uint32_t points = 0;          // points the file gave
  LineSpan decimal_commas;      // a comma between digits beside ; or blank separators
  LineSpan many_numbers;        // more than two numbers (the TechPlot reading)
  LineSpan one_number;          // one number: y came from a later line
  LineSpan few_numbers;         // fewer numbers than the chosen columns need
  LineSpan beyond_numbers;      // a factor of the chosen columns took x or y beyond every number
  LineSpan unsigned_exponents;  // an exponent mark without a sign, as in 1e5
  LineSpan outside;             // points outside the axis ranges
  ValueRange x_values;          // of the points, in data units
  ValueRange y_values;
  TableFindings table;  // --table only
};

// The ends of an axis in data units, for the check of points outside it.
struct AxisEnds {
  Real minimum = 0;
  Real maximum = 0;
};

// The values that lie inside an axis: its ends widened by what the 6-byte
// form of the typed ends cannot tell apart (far more than double loses).
// Worked out once a file, so that the test of each point is two comparisons
// of doubles. An axis without a span (minimum not below maximum) has nothing
// outside: it reaches from -infinity to infinity.
struct AxisBounds {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
};

AxisBounds axis_bounds(const AxisEnds& ends);

inline bool outside_axis(double value, const AxisBounds& bounds) {
  return value < bounds.low || value > bounds.high;
}

// True when the first character of `line` that is not a blank or tab begins
// a number: a digit, or a sign or a point followed by a digit (a sign may
// stand before a point: -.5).
bool begins_number(std::string_view line);

// Writes the warnings about the data file `name` (as typed) on standard error,
// one line for each kind that `findings` holds. `reading` chooses the hints;
// `x_ends` and `y_ends` are named by the warning about points outside them.
void warn_about_file(std::string_view name, const FileFindings& findings,
                     const ReadingSettings& reading, const AxisEnds& x_ends,
                     const AxisEnds& y_ends);

}  // namespace datenbild
