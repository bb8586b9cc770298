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

namespace datenbild {

// Which numbers of a data line are x and y, counted from 1 as the scanner
// finds them, each multiplied by its factor ("1*1000:2": x is the first
// number times 1000, y the second).
struct ColumnChoice {
  uint8_t x = 1;
  uint8_t y = 2;
  Real x_factor = 1;
  Real y_factor = 1;
  std::string text;  // the choice as typed, for the document's %Datei line
};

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
};

// Reads "X:Y", each column a whole number from 1 to 255 that a factor may
// follow ("*" and a number, "1*1000:2", "1:2*0.001"). False, `columns`
// unchanged, for any other text.
bool parse_column_choice(std::string_view text, ColumnChoice& columns);

}  // namespace datenbild
