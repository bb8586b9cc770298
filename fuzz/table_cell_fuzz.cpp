// fuzz/table_cell_fuzz.cpp: one table cell's number, date and time on arbitrary text.
//
// Input: a mode byte (bit 0 the decimal comma, bits 1-2 the date order
// dmy, mdy, ymd, unknown), then the cell's text.
// Beside "nothing undefined happens" the target holds the cell readers to
// their contracts: the text a warning quotes lies inside the cell; the two
// ways of asking for one number agree; a text the default reading accepts
// as a number (with a digit) gives that number to the bit, with either decimal mark; a
// date or time stands at most over the text's length and, written as the
// figure's time origin, reads back as the same instant.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "numeric/number_readers.h"
#include "series/table_cell.h"
#include "series/table_time.h"

namespace {

using datenbild::CellValues;
using datenbild::DateOrder;
using datenbild::DecimalMark;
using datenbild::Real;
using datenbild::TimeStamp;

void check_number(std::string_view cell, DecimalMark mark) {
  const CellValues values = datenbild::read_cell(cell, mark);
  FUZZ_CHECK(values.count <= 2);
  FUZZ_CHECK(values.text.size() <= cell.size());
  if (!values.text.empty()) {
    FUZZ_CHECK(values.text.data() >= cell.data() &&
               values.text.data() + values.text.size() <= cell.data() + cell.size());
  }
  if (values.count >= 1) FUZZ_CHECK(std::isfinite(values.first));
  if (values.count == 2) FUZZ_CHECK(std::isfinite(values.second));
  Real value = 7;
  const bool one = datenbild::read_cell_number(cell, mark, value);
  FUZZ_CHECK(one == (values.count == 1));
  if (one) FUZZ_CHECK(value == values.first || (std::isnan(value) && std::isnan(values.first)));
  if (!one) FUZZ_CHECK(value == 7);
}

// A text of the default reading's number syntax reads as the same number in
// a cell: with the point as it stands, with the comma after swapping the two.
// A point without digits (".", "-.", ".E+026") is a number there, in a cell
// a dash.
void check_plain_number(std::string_view cell) {
  const datenbild::TextToRealResult plain = datenbild::text_to_real(cell);
  const std::string_view mantissa = cell.substr(0, cell.find_first_of("eE"));
  if (plain.position != 0 || mantissa.find_first_of("0123456789") == std::string_view::npos) {
    return;
  }
  Real value = 0;
  FUZZ_CHECK(datenbild::read_cell_number(cell, DecimalMark::point, value));
  FUZZ_CHECK(value == plain.value);
  FUZZ_CHECK(std::signbit(value) == std::signbit(plain.value));
  std::string with_comma(cell);
  for (char& c : with_comma) {
    if (c == '.') c = ',';
  }
  FUZZ_CHECK(datenbild::read_cell_number(with_comma, DecimalMark::comma, value));
  FUZZ_CHECK(value == plain.value);
}

void check_time(std::string_view cell, DateOrder forced) {
  TimeStamp stamp;
  const size_t length = datenbild::scan_date_time(cell, stamp);
  FUZZ_CHECK(length <= cell.size());
  if (length > 0) FUZZ_CHECK(stamp.has_date || stamp.has_time);

  TimeStamp whole;
  if (!datenbild::read_time_cell(cell, whole)) return;
  datenbild::DateOrderEvidence evidence;
  datenbild::note_date_order(evidence, whole);
  const DateOrder order = datenbild::choose_date_order(evidence, forced).order;
  FUZZ_CHECK(order != DateOrder::unknown);
  datenbild::TimeAxis axis;
  Real seconds = -1;
  if (!datenbild::elapsed_seconds(axis, whole, order, seconds)) return;
  FUZZ_CHECK(seconds == 0);
  // The origin as the %Datei line writes it is a stamp of its own, year
  // first, that names the same instant: one second later is one second on.
  const std::string origin = datenbild::format_time_origin(whole, order);
  TimeStamp again;
  FUZZ_CHECK(datenbild::read_time_cell(origin, again));
  FUZZ_CHECK(datenbild::format_time_origin(again, DateOrder::ymd) == origin);
  datenbild::TimeAxis check_axis;
  Real zero = -1, later = -1;
  FUZZ_CHECK(datenbild::elapsed_seconds(check_axis, again, DateOrder::ymd, zero));
  FUZZ_CHECK(zero == 0);
  TimeStamp next = whole;
  if (next.has_time && next.second < 59) {
    ++next.second;
    FUZZ_CHECK(datenbild::elapsed_seconds(axis, next, order, later));
    FUZZ_CHECK(later == 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string cell(reinterpret_cast<const char*>(data) + 1, size - 1);
  static constexpr DateOrder kOrders[4] = {DateOrder::dmy, DateOrder::mdy, DateOrder::ymd,
                                           DateOrder::unknown};
  check_number(cell, (mode & 1) != 0 ? DecimalMark::comma : DecimalMark::point);
  check_plain_number(cell);
  check_time(cell, kOrders[(mode >> 1) & 3]);
  datenbild::DecimalMarkVotes votes;
  datenbild::count_decimal_mark(cell, votes);
  (void)datenbild::choose_decimal_mark(votes, (mode & 1) != 0);
  return 0;
}
