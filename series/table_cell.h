// series/table_cell.h: the number in one cell of a table.
//
// The table reader splits a row into cells; this module says what one cell
// holds: a number, two numbers (a complex cell), or no value. Nothing here
// keeps state between cells, except the votes for a file's decimal mark that
// the caller gathers from sample cells and turns into the mark once.
//
// Digits become a Real exactly as the default reading makes them
// (gather_number and decimal_to_real of numeric/decimal_number.h): the same
// digits give the same bits in both readings.
#pragma once

#include <cstdint>
#include <string_view>

#include "numeric/real.h"
#include "numeric/text_forms.h"

namespace datenbild {

// The decimal mark of a file. The other of the two marks, a blank (also the
// UTF-8 no-break and narrow no-break spaces) and an apostrophe then group
// thousands.
enum class DecimalMark : uint8_t { point, comma };

// What one cell gave.
struct CellValues {
  // 0: no value (empty, NaN, ---, #N/A, OVL, inf, any other text, a number
  //    beyond the 80-bit range); 1: one number in `first`; 2: a complex
  //    cell "(gain,phase)", the gain in `first`, the phase in `second`.
  uint8_t count = 0;
  Real first = 0;
  Real second = 0;
  // The cell without the blanks around it: the text a warning about a
  // missing value quotes. A view into the cell given to read_cell.
  std::string_view text;
};

// Reads one cell's text (already freed of its quotes by the row splitter)
// with the file's decimal mark. The cell holds a number when, blanks around
// it aside, it is a label, a number and a unit:
// - the number: [+-] digits, the decimal mark and digits, thousands grouped
//   in threes by the other mark, a blank or an apostrophe (11.996,5 and
//   12 345,6 with the comma; 1,234.5 and 1'234.5 with the point); then
//   perhaps E or e, a sign or none, and digits (1.0E1 is 10);
// - the label in front may be any text that ends in a character that is no
//   letter or digit ("PWM Percent: 50%", "Vgs=400m", "CH2=5");
// - the unit behind may be any text that holds no further number: every
//   digit in it stands behind a letter (26.69C, 45 %, -3.02dB, 26.69°C,
//   m/s2; not 12:30, 5/3, "2 of 11"). Units and prefixes are not
//   interpreted: "400m" is 400.
// Digits inside a word are no number (3cba6c7, Trace5); a unit beginning with
// '#' makes none either (1.#INF, also behind a comma), nor does a cell that
// begins with '#' (a spreadsheet's error value, #DIV/0!). A cell "(a,b)"
// whose two parts are numbers by these rules (LTspice: "(-3.02dB,-90.0°)")
// gives two values; with the comma as decimal mark the parts are split at ';'
// or at the comma that stands after a non-digit. Allocates nothing unless the
// number has more than 90 digits.
CellValues read_cell(std::string_view cell, DecimalMark mark);

// read_cell for the common case of one value: true with `value` set when the
// cell holds exactly one number; false, `value` untouched, otherwise.
bool read_cell_number(std::string_view cell, DecimalMark mark, Real& value);

// read_cell_number that also gives the value taken apart for the number
// forms (real_digits(value)) when it could do so from the cell's digits,
// for less: a plain number of at most 18 digits ("52,123456"). `parts_known`
// says whether it did.
bool read_cell_number(std::string_view cell, DecimalMark mark, Real& value, RealDigits& parts,
                      bool& parts_known);

// Votes for a file's decimal mark, gathered cell by cell.
struct DecimalMarkVotes {
  uint32_t point = 0;        // cells where only the point can be the mark (1.5, 1,234.5)
  uint32_t comma = 0;        // cells where only the comma can be the mark (1,5, 11.996,5)
  uint32_t point_maybe = 0;  // one point before three digits (1.234): a mark or thousands
  uint32_t comma_maybe = 0;  // one comma before three digits (1,234)
};

// Adds the vote of one cell's text. A cell with both marks votes for the
// last one; a mark standing twice (1.234.567) votes for the other; one mark
// before exactly three digits is a maybe. Cells that hold a date or time
// (a ':' or '/', or fields not grouped in threes: 20.12.2026) and cells
// without a mark between digits do not vote.
void count_decimal_mark(std::string_view cell, DecimalMarkVotes& votes);

// The file's decimal mark: the comma when `comma_forced` (--decimal-comma);
// else the mark with more sure votes; with none sure, the comma when only
// commas were seen as maybes, the point otherwise.
DecimalMark choose_decimal_mark(const DecimalMarkVotes& votes, bool comma_forced);

}  // namespace datenbild
