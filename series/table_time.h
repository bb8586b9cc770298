// series/table_time.h: dates and times in the cells of a table.
//
// A cell holding a date, a time or both becomes seconds since the time of
// the first data row; units other than seconds are the column's factor, not
// this module's. Reading a time takes three steps: scan_date_time takes the
// text apart into a TimeStamp (its date fields as written, since whether
// 05/06 is the fifth of June or the sixth of May is only known from the
// column), a DateOrderEvidence gathered over the column's rows chooses the
// order of day and month, and a TimeAxis turns each stamp into seconds.
//
// Forms read: a date d.m.y, d/m/y, m/d/y, y-m-d, y/m/d (and d-m-y), the year
// with four digits or with two (00 to 68 are 2000 to 2068, 69 to 99 are 1969
// to 1999, as POSIX reads %y); a time h:mm, h:mm:ss, h:mm:ss.fff (or ,fff),
// on the 24-hour clock or with AM/PM, and without a date also a duration of
// more than 23 hours (a spreadsheet's [h]:mm:ss, "25:13:07"); a date and a time joined by blanks or
// by 'T'; behind the time a zone Z, +hh:mm, +hhmm or +hh (ISO 8601). A
// month may be named, in English or German, written out or cut to three
// letters: "04-Jan-2027" (MATLAB), "4 Jan 2027", "4. Januar 2027", "Jan 4,
// 2027", C's ctime "Mon Jan  4 10:00:00 2027" and the mail stamp "Mon, 04
// Jan 2027 10:00:00 +0100" (a day of the week in front, the zone after a
// blank); such a date is kept year first, so any order reads it. Times
// without a zone are taken as they are written (no daylight-saving shifts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/real.h"

namespace datenbild {

// The order of a date's fields. `unknown` where nothing forces it.
enum class DateOrder : uint8_t { unknown, dmy, mdy, ymd };

// Reads the value of --date-order: "dmy", "mdy" or "ymd". False, `order`
// unchanged, for any other text.
bool parse_date_order(std::string_view text, DateOrder& order);

// The most hours a time without a date may have: a duration ("25:13:07").
constexpr uint32_t kMostDurationHours = 9999;

// A date, a time or both, as written.
struct TimeStamp {
  bool has_date = false;
  bool has_time = false;
  // The date's three fields left to right, and how many digits each had.
  // A field of four digits is a year; a two-digit year stays as written here
  // and is widened when the order is known.
  uint16_t fields[3] = {0, 0, 0};
  uint8_t field_digits[3] = {0, 0, 0};
  char date_separator = 0;  // '.', '/' or '-'
  // 0 to 23, AM/PM already applied (12 AM is 0); a time without a date may
  // be a duration of more hours (25:13:07), up to kMostDurationHours.
  uint16_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;           // 0 to 60 (a leap second)
  uint64_t fraction = 0;        // the digits behind the seconds' mark, as a whole number
  uint8_t fraction_digits = 0;  // how many (at most 18 kept; more are cut)
  bool has_zone = false;
  int16_t zone_minutes = 0;  // east of UTC; Z is 0
};

// Recognises a date, a time or both at the start of `text` (no blanks in
// front). Returns how many characters the stamp takes, 0 (and `stamp`
// cleared) when the text does not begin with one. The stamp must end there: at the end of the text
// or before a character that is no letter, digit, point, ':' or '/' (a logger line "12/25/2023
// 16:36:31 26.69C, 26.63C" gives the length of "12/25/2023 16:36:31"). A plain number
// (1.5, 1.234.567, 2026) is no stamp. Field ranges are checked as far as they do not depend on the
// order (a month or day field above 31, an hour above 23, minutes above 59); the rest is checked by
// TimeAxis. Allocates nothing.
size_t scan_date_time(std::string_view text, TimeStamp& stamp);

// True, with `stamp`, when the whole cell, blanks around it aside, is a date,
// a time or both; false with `stamp` cleared otherwise.
bool read_time_cell(std::string_view cell, TimeStamp& stamp);

// The last cell that read_time_cell below read in the form nearly every
// logger writes (a date of ten characters, a blank, hh:mm:ss and perhaps a
// fraction: "20.12.2026 14:03:11,250"), with the bytes of its date.
struct TimeCellMemory {
  bool valid = false;
  size_t length = 0;  // of the cell without the blanks around it
  char date[11] = {};
  TimeStamp stamp;
};

// read_time_cell for the cells of one column in the order of the file: a
// cell of that form whose date bytes and length are those of the cell
// remembered reads only its clock (the rows of one day repeat their date).
// The same result as read_time_cell for every cell.
bool read_time_cell(std::string_view cell, TimeStamp& stamp, TimeCellMemory& memory);

// A date cell and the time cell beside it as one stamp. False, `joined`
// unchanged, unless `date` holds a date only and `time` a time only.
bool join_date_and_time(const TimeStamp& date, const TimeStamp& time, TimeStamp& joined);

// What a column's stamps say about the order of day and month, gathered row
// by row in the order of the file.
struct DateOrderEvidence {
  uint32_t stamps = 0;           // stamps with a date seen
  uint32_t first_above_12 = 0;   // first field 13 to 31: day first
  uint32_t second_above_12 = 0;  // second field 13 to 31: month first
  uint32_t year_first = 0;       // first field of four digits
  // Steps between neighbouring rows that go forward (or stay) and back,
  // with the stamps read day first and month first, counted as long as no
  // field above 12 has decided; and the last stamp read each way, in
  // seconds, valid when `have_last`.
  uint32_t forward_dmy = 0;
  uint32_t backward_dmy = 0;
  uint32_t forward_mdy = 0;
  uint32_t backward_mdy = 0;
  bool have_last = false;
  int64_t last_dmy = 0;
  int64_t last_mdy = 0;
  char separator = 0;  // the date separator of the first stamp
};

// Adds one stamp of the column. Stamps without a date add nothing.
void note_date_order(DateOrderEvidence& evidence, const TimeStamp& stamp);

struct DateOrderChoice {
  DateOrder order = DateOrder::dmy;
  // True when no field above 12 and no four-digit year decided it: the
  // order is the one under which the times go forward, on a tie d.m.y and
  // d-m-y for dots and dashes and m/d/y for slashes. One warning says so.
  bool guessed = false;
};

// The column's order: `forced` (--date-order) when it is not unknown;
// year first when four-digit first fields were seen; day first after a
// first field above 12, month first after a second one (the more frequent
// if both, then guessed); otherwise the guess above.
DateOrderChoice choose_date_order(const DateOrderEvidence& evidence, DateOrder forced);

// Whether the `n` bytes at `a` and `b` are the same: a date as written, of
// eight to sixteen bytes, in two overlapping words; others by memcmp.
inline bool same_bytes(const char* a, const char* b, size_t n) {
  if (n < 8 || n > 16) return std::memcmp(a, b, n) == 0;
  uint64_t a_head, b_head, a_tail, b_tail;
  std::memcpy(&a_head, a, 8);
  std::memcpy(&b_head, b, 8);
  std::memcpy(&a_tail, a + n - 8, 8);
  std::memcpy(&b_tail, b + n - 8, 8);
  return ((a_head ^ b_head) | (a_tail ^ b_tail)) == 0;
}

// The seconds of one column, counted from its first stamp.
struct TimeAxis {
  bool started = false;
  TimeStamp origin;            // the first stamp, for the figure's %Datei line
  int64_t origin_seconds = 0;  // its whole seconds (days since 1970-01-01 for a date)
  Real origin_fraction = 0;
  bool origin_whole = false;  // origin_fraction is 0 (asked once, not at every stamp)
  int64_t days_carried = 0;   // times without a date: midnights passed
  int64_t last_seconds = 0;   // the last stamp's whole seconds, days carried included
  // The last date turned into seconds, so that the rows of one day count
  // their day once: its fields and order as one key (0: none yet).
  uint64_t day_key = 0;
  int64_t day_seconds = 0;
  // The seconds elapsed_seconds gave last as a decimal number, `decimal` *
  // 10^-`decimals` (below 10^18), when it can say them so: the first stamp
  // has no fraction and the last one does not lie before it.
  bool decimal_known = false;
  uint64_t decimal = 0;
  uint8_t decimals = 0;
  // The fractions of one to three digits, each divided once (a division of
  // 80-bit reals a row saved): 0.0 to 0.9, 0.00 to 0.99, 0.000 to 0.999
  // one after the other, filled for a count of digits when it first comes.
  std::vector<Real> fractions;
  bool fractions_made[3] = {false, false, false};
};

// The seconds of `stamp` since the axis's first stamp, into `seconds`; the
// first stamp given starts the axis and gives 0. A time without a date that
// lies before the previous one has passed midnight: it counts on into the
// next day. False, nothing changed, when the stamp is no valid date under
// `order` (31.02., month 13, 29.02. outside leap years) or when its kind
// (date, time, both) differs from the first stamp's. REQUIRES: order is not
// unknown.
bool elapsed_seconds(TimeAxis& axis, const TimeStamp& stamp, DateOrder order, Real& seconds);

// read_time_cell(cell, stamp, memory) and then elapsed_seconds(axis, stamp,
// order, seconds), for less where `cell` has the date of the cell `memory`
// remembers and its clock at the fixed places, the axis has started with a
// date and a time and its last day is that date: the same seconds and the
// same changes of the axis. False, nothing changed, for every other cell
// (the two steps then read it).
bool elapsed_seconds_of_clock(TimeAxis& axis, const TimeCellMemory& memory, std::string_view cell,
                              DateOrder order, Real& seconds);

// The time origin as the figure's %Datei line names it: ISO 8601 with a
// blank, "2026-12-20 14:03:11.250", "2026-12-20", "14:03:11": the fraction
// digits as written, a zone as Z or +hh:mm ("2026-12-20 14:03:11Z",
// "2026-12-20 14:03:11-05:30"). REQUIRES: order is not unknown; `stamp`
// valid under it.
std::string format_time_origin(const TimeStamp& stamp, DateOrder order);

}  // namespace datenbild
