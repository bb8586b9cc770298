// series/reading.h: how the data files of a run are read.
//
// With every field at its default a data file is read in "TechPlot-Format"
// exactly: header up to a BEGIN line, then x and y as the first two numbers
// the scanner finds, a line with one number taking y from a later line. The
// fields offer the readings that files from instruments and spreadsheets
// need; the command line sets them for every data file of the run, and an
// answer "NAME X:Y" at the data-file question sets the columns of one file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/real.h"
#include "series/table_time.h"

namespace datenbild {

// Which numbers of a data line are x and y, counted from 1 as the scanner
// finds them, each multiplied by its factor ("1*1000:2": x is the first
// number times 1000, y the second) or divided by it ("2/3600"), then moved
// by its offset ("1*0.002-10.6"). With --table they count cells, and a
// column may be 0 (the row number) or named by its header ("Zeit:CH2").
struct ColumnChoice {
  uint8_t x = 1;
  uint8_t y = 2;
  Real x_factor = 1;
  Real y_factor = 1;
  bool x_divides = false;  // "/F": the value is divided by the factor
  bool y_divides = false;
  Real x_offset = 0;
  Real y_offset = 0;
  std::string x_name;  // --table: the header of the column, when named
  std::string y_name;
  std::string text;  // the choice as typed, for the document's %Datei line
};

// A value of a column as the choice scales it: times or divided by the
// factor, then plus the offset.
inline Real scale_column(Real value, Real factor, bool divides, Real offset) {
  if (divides) {
    value /= factor;
  } else if (factor != 1) {
    value *= factor;
  }
  return offset == 0 ? value : value + offset;
}

struct ReadingSettings {
  // A comma between two digits is the decimal point (21,26 is 21.26); every
  // other comma still separates numbers.
  bool decimal_comma = false;
  // A file without a BEGIN line starts its data at the first line whose first
  // non-blank character begins a number; a file with one is read as always.
  bool begin_optional = false;
  // Each data line on its own: x and y are the numbers `columns` names, and a
  // line with fewer numbers gives no point. Off: x and y as the TechPlot
  // reading takes them.
  bool columns_chosen = false;
  ColumnChoice columns;
  // --table: each file is read as a table of cells (series/table_reader.h):
  // the columns count cells, x and y default to 1:2.
  bool table = false;
  // --date-order: the order of day and month in the dates of a table;
  // unknown lets each file's column decide.
  DateOrder date_order = DateOrder::unknown;
};

// Reads "X:Y", each column a whole number from 1 to 255 that a factor may
// follow ("*" or "/" and a number, "1*1000:2", "1:2*0.001", "2/3600:1") and
// then an offset ("+" or "-" and a number, "1*0.002-10.6"). False,
// `columns` unchanged, for any other text.
bool parse_column_choice(std::string_view text, ColumnChoice& columns);

// The same for a table (--table): a column may also be 0, the row number
// ("0*0.977:1"), or a header name ("Zeit:CH2", "Zeit/60:Temp [C]"), a text
// that does not begin with a digit; a name that holds no valid factor or
// offset behind it is a name as a whole ("Zeit/s").
bool parse_table_column_choice(std::string_view text, ColumnChoice& columns);

}  // namespace datenbild
