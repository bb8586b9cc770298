// series/table_time.cpp: dates and times in the cells of a table.
#include "series/table_time.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "numeric/powers_of_ten.h"
#include "platform/characters.h"

namespace datenbild {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool digit_at(std::string_view s, size_t i) {
  return i < s.size() && is_digit(static_cast<unsigned char>(s[i]));
}

// Reads a run of `min` to `max` digits at s[i]; a longer run is refused.
bool take_digits(std::string_view s, size_t& i, size_t min, size_t max, uint32_t& value,
                 uint8_t& count) {
  size_t j = i;
  uint32_t v = 0;
  while (digit_at(s, j)) {
    if (j - i == max) return false;
    v = v * 10 + static_cast<uint32_t>(s[j] - '0');
    ++j;
  }
  if (j - i < min) return false;
  count = static_cast<uint8_t>(j - i);
  value = v;
  i = j;
  return true;
}

bool take_digits(std::string_view s, size_t& i, size_t min, size_t max, uint32_t& value) {
  uint8_t count;
  return take_digits(s, i, min, max, value, count);
}

// Reads exactly two digits at s[i], whatever follows them.
bool take_two_digits(std::string_view s, size_t& i, uint32_t& value) {
  if (!digit_at(s, i) || !digit_at(s, i + 1)) return false;
  value = static_cast<uint32_t>((s[i] - '0') * 10 + (s[i + 1] - '0'));
  i += 2;
  return true;
}

// The two digits at s[i, i + 2) as a number, or false. REQUIRES: i + 2 <= size.
[[gnu::always_inline]] inline bool two_digits_at(std::string_view s, size_t i, uint32_t& value) {
  const unsigned high = static_cast<unsigned char>(s[i]) - unsigned{'0'};
  const unsigned low = static_cast<unsigned char>(s[i + 1]) - unsigned{'0'};
  if (high > 9 || low > 9) return false;
  value = high * 10 + low;
  return true;
}

// The dates of ten characters that nearly every file writes, dd.mm.yyyy
// (also with '/' or '-') and yyyy-mm-dd (also with '/'), read at their
// fixed places; any other form is left to take_date's general way.
[[gnu::always_inline]] inline bool take_fixed_date(std::string_view s, size_t& i, uint32_t& f0,
                                                   uint32_t& f1, uint32_t& f2, uint8_t& d0,
                                                   uint8_t& d1, uint8_t& d2, char& separator) {
  if (s.size() - i < 10 || digit_at(s, i + 10)) return false;
  const char* p = s.data() + i;
  uint32_t high, low;
  if (p[2] == p[5] && (p[2] == '.' || p[2] == '/' || p[2] == '-')) {
    if (!two_digits_at(s, i, f0) || !two_digits_at(s, i + 3, f1) ||
        !two_digits_at(s, i + 6, high) || !two_digits_at(s, i + 8, low)) {
      return false;
    }
    f2 = high * 100 + low;
    d0 = d1 = 2;
    d2 = 4;
  } else if (p[4] == p[7] && (p[4] == '-' || p[4] == '/')) {
    if (!two_digits_at(s, i, high) || !two_digits_at(s, i + 2, low) ||
        !two_digits_at(s, i + 5, f1) || !two_digits_at(s, i + 8, f2)) {
      return false;
    }
    f0 = high * 100 + low;
    d0 = 4;
    d1 = d2 = 2;
  } else {
    return false;
  }
  separator = p[d0];
  i += 10;
  return true;
}

// Whether a date's day and month fields (the first two, or the last two
// behind a year of four digits) lie within 1 to 31.
[[gnu::always_inline]] inline bool day_and_month_fit(uint32_t f0, uint32_t f1, uint32_t f2,
                                                     uint8_t d0) {
  return d0 == 4 ? f1 >= 1 && f1 <= 31 && f2 >= 1 && f2 <= 31
                 : f0 >= 1 && f0 <= 31 && f1 >= 1 && f1 <= 31;
}

// The date's three fields, their digits and separator into `stamp`.
[[gnu::always_inline]] inline void set_date(TimeStamp& stamp, uint32_t f0, uint32_t f1, uint32_t f2,
                                            uint8_t d0, uint8_t d1, uint8_t d2, char separator) {
  stamp.has_date = true;
  stamp.date_separator = separator;
  stamp.fields[0] = static_cast<uint16_t>(f0);
  stamp.fields[1] = static_cast<uint16_t>(f1);
  stamp.fields[2] = static_cast<uint16_t>(f2);
  stamp.field_digits[0] = d0;
  stamp.field_digits[1] = d1;
  stamp.field_digits[2] = d2;
}

// The date at s[i]: three fields joined by one separator. A first field of
// four digits is a year with two fields of one or two digits behind it;
// otherwise two fields of one or two digits come before a year of two or
// four.
bool take_date(std::string_view s, size_t& i, TimeStamp& stamp) {
  size_t j = i;
  uint32_t f0, f1, f2;
  uint8_t d0, d1, d2;
  char separator;
  if (!take_fixed_date(s, j, f0, f1, f2, d0, d1, d2, separator)) {
    if (!take_digits(s, j, 1, 4, f0, d0) || d0 == 3 || j >= s.size()) return false;
    separator = s[j];
    if (separator != '.' && separator != '/' && separator != '-') return false;
    ++j;
    if (!take_digits(s, j, 1, 2, f1, d1) || j >= s.size() || s[j] != separator) return false;
    ++j;
    if (d0 == 4) {
      if (!take_digits(s, j, 1, 2, f2, d2)) return false;
    } else {
      if (!take_digits(s, j, 2, 4, f2, d2) || d2 == 3) return false;
    }
  }
  if (!day_and_month_fit(f0, f1, f2, d0)) return false;
  set_date(stamp, f0, f1, f2, d0, d1, d2, separator);
  i = j;
  return true;
}

// AM or PM (either case, no letter behind it) at s[i], after optional blanks.
// Gives 'A', 'P', or 0 with `i` unchanged.
char take_meridiem(std::string_view s, size_t& i) {
  size_t j = i;
  while (j < s.size() && s[j] == ' ') ++j;
  if (j + 1 >= s.size() || (s[j + 1] | 0x20) != 'm') return 0;
  const char c = static_cast<char>(s[j] | 0x20);
  if (c != 'a' && c != 'p') return 0;
  if (j + 2 < s.size() && is_ascii_letter(static_cast<unsigned char>(s[j + 2]))) return 0;
  i = j + 2;
  return c == 'a' ? 'A' : 'P';
}

// A zone right behind the time: Z, or a sign and hh, hhmm or hh:mm.
void take_zone(std::string_view s, size_t& i, TimeStamp& stamp) {
  if (i < s.size() && s[i] == 'Z') {
    stamp.has_zone = true;
    stamp.zone_minutes = 0;
    ++i;
    return;
  }
  if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return;
  size_t j = i + 1;
  uint32_t hours, minutes = 0;
  if (!take_two_digits(s, j, hours) || hours > 14) return;
  if (j < s.size() && s[j] == ':') ++j;
  if (digit_at(s, j) && !take_digits(s, j, 2, 2, minutes)) return;
  if (minutes > 59) return;
  const int total = static_cast<int>(hours * 60 + minutes);
  stamp.has_zone = true;
  stamp.zone_minutes = static_cast<int16_t>(s[i] == '-' ? -total : total);
  i = j;
}

// Gives `stamp` its time of day, the hour on the 24-hour clock.
void set_clock(TimeStamp& stamp, uint32_t hour, uint32_t minute, uint32_t second, uint64_t fraction,
               uint8_t fraction_digits) {
  stamp.has_time = true;
  stamp.hour = static_cast<uint16_t>(hour);
  stamp.minute = static_cast<uint8_t>(minute);
  stamp.second = static_cast<uint8_t>(second);
  stamp.fraction = fraction;
  stamp.fraction_digits = fraction_digits;
}

// The time at s[i]: h:mm, h:mm:ss or h:mm:ss.fff, then AM/PM and a zone.
// A time `alone` (no date in front) may be a duration of more than 23
// hours, as a spreadsheet's [h]:mm:ss writes elapsed time: "25:13:07", up to
// kMostDurationHours; a time of day has 0 to 23.
bool take_time(std::string_view s, size_t& i, TimeStamp& stamp, bool alone = false) {
  size_t j = i;
  uint32_t hour, minute, second = 0;
  // hh:mm at fixed places, as nearly every file writes it; else h:mm.
  if (s.size() - j >= 5 && s[j + 2] == ':' && two_digits_at(s, j, hour) &&
      two_digits_at(s, j + 3, minute) && !digit_at(s, j + 5)) {
    j += 5;
  } else {
    if (!take_digits(s, j, 1, alone ? 4 : 2, hour) || j >= s.size() || s[j] != ':') return false;
    ++j;
    if (!take_digits(s, j, 2, 2, minute)) return false;
  }
  if (minute > 59) return false;
  uint64_t fraction = 0;
  uint8_t fraction_digits = 0;
  if (j < s.size() && s[j] == ':' && digit_at(s, j + 1)) {
    ++j;
    if (!take_digits(s, j, 2, 2, second) || second > 60) return false;
    if (j < s.size() && (s[j] == '.' || s[j] == ',') && digit_at(s, j + 1)) {
      ++j;
      while (digit_at(s, j)) {
        // Digits past the 18th are below an attosecond: cut.
        if (fraction_digits < 18) {
          fraction = fraction * 10 + static_cast<uint64_t>(s[j] - '0');
          ++fraction_digits;
        }
        ++j;
      }
    }
  }
  const char meridiem = take_meridiem(s, j);
  if (meridiem != 0) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (meridiem == 'P' ? 12 : 0);
  } else if (hour > (alone ? kMostDurationHours : 23)) {
    return false;
  }
  set_clock(stamp, hour, minute, second, fraction, fraction_digits);
  take_zone(s, j, stamp);
  i = j;
  return true;
}

int64_t widen_year(uint16_t field, uint8_t digits) {
  if (digits != 2) return field;
  return field < 69 ? 2000 + field : 1900 + field;
}

// The word of letters at s[i] (ASCII letters and the bytes of other
// characters, "März" in UTF-8 or Latin-1), in lower case.
std::string_view take_word(std::string_view s, size_t& i, char (&lower)[12]) {
  size_t n = 0;
  size_t j = i;
  while (j < s.size() && (is_ascii_letter(static_cast<unsigned char>(s[j])) ||
                          static_cast<unsigned char>(s[j]) >= 0x80)) {
    if (n == sizeof lower) return {};
    lower[n++] =
        static_cast<char>(is_ascii_letter(static_cast<unsigned char>(s[j])) ? s[j] | 0x20 : s[j]);
    ++j;
  }
  i = j;
  return std::string_view(lower, n);
}

// Whether `word` is `name` or the first letters of it, at least `least`.
bool cut_from(std::string_view word, std::string_view name, size_t least) {
  return word.size() >= least && name.starts_with(word);
}

// The month that the letters at s[i] name, in English or German, written
// out or cut to three letters or more (a point behind a cut name): 1 to 12,
// `i` behind it; 0, `i` unchanged, for any other word.
uint32_t take_month_name(std::string_view s, size_t& i) {
  static constexpr struct {
    std::string_view name;
    uint32_t month;
  } kNames[] = {
      {"january", 1},  {"januar", 1},    {"j\xC3\xA4nner", 1}, {"february", 2},  {"februar", 2},
      {"feber", 2},    {"march", 3},     {"m\xC3\xA4rz", 3},   {"m\xE4rz", 3},   {"mrz", 3},
      {"april", 4},    {"may", 5},       {"mai", 5},           {"june", 6},      {"juni", 6},
      {"july", 7},     {"juli", 7},      {"august", 8},        {"september", 9}, {"october", 10},
      {"oktober", 10}, {"november", 11}, {"december", 12},     {"dezember", 12},
  };
  char lower[12];
  size_t j = i;
  const std::string_view word = take_word(s, j, lower);
  uint32_t month = 0;
  for (const auto& name : kNames) {
    if (month == 0 && cut_from(word, name.name, 3)) month = name.month;
  }
  if (month == 0) return 0;
  if (j < s.size() && s[j] == '.') ++j;
  i = j;
  return month;
}

// A day of the week in front of a named month's date ("Sun Jan  3 ...",
// "Mo, 04 Jan 2027"):
// English or German, cut to two letters or more, a point or comma behind
// it allowed, then blanks. False, `i` unchanged, for any other word.
bool take_weekday(std::string_view s, size_t& i) {
  static constexpr std::string_view kNames[] = {
      "monday",   "tuesday",  "wednesday",  "thursday", "friday",  "saturday",  "sunday", "montag",
      "dienstag", "mittwoch", "donnerstag", "freitag",  "samstag", "sonnabend", "sonntag"};
  char lower[12];
  size_t j = i;
  const std::string_view word = take_word(s, j, lower);
  bool known = false;
  for (std::string_view name : kNames) known = known || cut_from(word, name, 2);
  if (!known) return false;
  if (j < s.size() && (s[j] == '.' || s[j] == ',')) ++j;
  if (j >= s.size() || s[j] != ' ') return false;
  while (j < s.size() && s[j] == ' ') ++j;
  i = j;
  return true;
}

// Blanks at s[i], at least one; false, `i` unchanged, when none.
bool take_blanks(std::string_view s, size_t& i) {
  if (i >= s.size() || s[i] != ' ') return false;
  while (i < s.size() && s[i] == ' ') ++i;
  return true;
}

// A year of two or four digits at s[i], widened as a two-digit field is.
bool take_year(std::string_view s, size_t& i, uint32_t& year) {
  uint8_t digits;
  if (!take_digits(s, i, 2, 4, year, digits) || digits == 3) return false;
  year = static_cast<uint32_t>(widen_year(static_cast<uint16_t>(year), digits));
  return true;
}

// A date whose month is named, at s[i], a day of the week in front of it
// allowed: "03-Jan-2027" (MATLAB), "3 Jan 2027", "3. Januar 2027", "Jan 3,
// 2027", and a stamp as C's ctime writes it, "Sun Jan  3 14:00:00 2027",
// its time inside. The fields are kept year, month, day (a year of four
// digits first), so that every order of the column reads them alike.
bool take_named_date(std::string_view s, size_t& i, TimeStamp& stamp) {
  size_t j = i;
  take_weekday(s, j);
  uint32_t day, month, year;
  TimeStamp clock;  // ctime's, inside the date
  if (digit_at(s, j)) {
    // The day first: "03-Jan-2027", "3 Jan 2027", "3. Januar 2027".
    if (!take_digits(s, j, 1, 2, day) || j >= s.size()) return false;
    const char separator = s[j];
    if (separator == '.') {
      ++j;
      if (!take_blanks(s, j)) return false;
    } else if (separator == '-' || separator == '/') {
      ++j;
    } else if (!take_blanks(s, j)) {
      return false;
    }
    month = take_month_name(s, j);
    if (month == 0 || j >= s.size()) return false;
    if (separator == '-' || separator == '/') {
      if (s[j] != separator) return false;
      ++j;
    } else if (!take_blanks(s, j)) {
      return false;
    }
    if (!take_year(s, j, year)) return false;
  } else {
    // The month first: "Jan 3, 2027", "Jan 03 2027", ctime's "Jan  3 14:00:00 2027".
    month = take_month_name(s, j);
    if (month == 0 || !take_blanks(s, j) || !take_digits(s, j, 1, 2, day)) return false;
    if (j < s.size() && s[j] == ',') ++j;
    if (!take_blanks(s, j)) return false;
    size_t k = j;
    if (take_time(s, k, clock) && take_blanks(s, k)) {
      if (!take_digits(s, k, 4, 4, year)) return false;
      j = k;
    } else if (clock = TimeStamp{}; !take_year(s, j, year)) {
      return false;
    }
  }
  if (day < 1 || day > 31) return false;
  if (clock.has_time) stamp = clock;  // a time alone: the date is given below
  set_date(stamp, year, month, day, 4, 2, 2, '-');
  i = j;
  return true;
}

// Whether a stamp may end before s[i].
bool stamp_ends_at(std::string_view s, size_t i) {
  if (i >= s.size()) return true;
  const auto c = static_cast<unsigned char>(s[i]);
  return !(is_digit(c) || is_ascii_letter(c) || c == '.' || c == ':' || c == '/');
}

bool leap_year(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap_year(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar
// (H. Hinnant's days_from_civil).
int64_t days_from_civil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// The stamp's date under `order`; a first field of four digits is always
// the year. False for a day or month that does not exist.
bool civil_date(const TimeStamp& stamp, DateOrder order, CivilDate& date) {
  const uint16_t* f = stamp.fields;
  const uint8_t* d = stamp.field_digits;
  if (d[0] == 4 || order == DateOrder::ymd) {
    date = {widen_year(f[0], d[0]), f[1], f[2]};
  } else if (order == DateOrder::mdy) {
    date = {widen_year(f[2], d[2]), f[0], f[1]};
  } else {
    date = {widen_year(f[2], d[2]), f[1], f[0]};
  }
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= days_in_month(date.year, date.month);
}

// The stamp's whole seconds under `order`: since 1970-01-01 00:00 UTC for
// a date, since midnight for a time alone.
// The date of `stamp` under `order` as one number (its fields, their digits
// and the order), never 0.
uint64_t date_key(const TimeStamp& stamp, DateOrder order) {
  return uint64_t{stamp.fields[0]} | uint64_t{stamp.fields[1]} << 16 |
         uint64_t{stamp.fields[2]} << 32 | uint64_t{stamp.field_digits[0]} << 48 |
         uint64_t{stamp.field_digits[1]} << 51 | uint64_t{stamp.field_digits[2]} << 54 |
         uint64_t{static_cast<uint8_t>(order)} << 57 | uint64_t{1} << 63;
}

// The seconds of the day `stamp` names under `order`, since 1970-01-01;
// false for a day that does not exist. `axis`, when given, keeps the last
// day, so that the rows of one day turn their date into days once.
bool date_seconds(const TimeStamp& stamp, DateOrder order, TimeAxis* axis, int64_t& seconds) {
  const uint64_t key = axis != nullptr ? date_key(stamp, order) : 0;
  if (axis != nullptr && key == axis->day_key) {
    seconds = axis->day_seconds;
    return true;
  }
  CivilDate date;
  if (!civil_date(stamp, order, date)) return false;
  seconds = days_from_civil(date.year, date.month, date.day) * kSecondsPerDay;
  if (axis != nullptr) {
    axis->day_key = key;
    axis->day_seconds = seconds;
  }
  return true;
}

bool whole_seconds(const TimeStamp& stamp, DateOrder order, int64_t& seconds,
                   TimeAxis* axis = nullptr) {
  int64_t total = 0;
  if (stamp.has_date && !date_seconds(stamp, order, axis, total)) return false;
  if (stamp.has_time) {
    total += stamp.hour * 3600 + stamp.minute * 60 + stamp.second;
    if (stamp.has_zone) total -= stamp.zone_minutes * 60;
  }
  seconds = total;
  return true;
}

// A fraction of `digits` digits as a value.
Real fraction_value(uint64_t fraction, uint8_t digits) {
  if (digits == 0) return 0;
  return static_cast<Real>(fraction) / kExactPowersOfTen[digits];
}

// fraction_value, from the axis's
// fractions where it keeps them.
Real axis_fraction(TimeAxis& axis, uint64_t fraction, uint8_t digits) {
  if (digits == 0 || digits > 3) return fraction_value(fraction, digits);
  constexpr size_t kFirst[4] = {0, 0, 10, 110};  // where each count's fractions begin
  if (!axis.fractions_made[digits - 1]) {
    axis.fractions.resize(1110);
    for (uint64_t f = 0; f < kWholePowersOfTen[digits]; ++f) {
      axis.fractions[kFirst[digits] + f] = fraction_value(f, digits);
    }
    axis.fractions_made[digits - 1] = true;
  }
  return axis.fractions[kFirst[digits] + fraction];
}

// The clock of the stamp that take_fixed_stamp reads, hh:mm:ss at s[11]
// and perhaps a fraction behind '.' or ',' up to the text's end: its hour,
// minute, second and fraction. False, nothing set, for any other text.
[[gnu::always_inline]] inline bool fixed_clock(std::string_view s, uint32_t& hour, uint32_t& minute,
                                               uint32_t& second, uint64_t& fraction,
                                               uint8_t& fraction_digits) {
  constexpr size_t kLength = 19;  // "20.12.2026 14:03:11"
  if (s.size() < kLength) return false;
  // The eight bytes hh:mm:ss at once, the first in the lowest lane: six
  // digits and two colons.
  uint64_t word;
  std::memcpy(&word, s.data() + 11, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  constexpr uint64_t kDigitLanes = 0xFFFF00FFFF00FFFFULL;
  constexpr uint64_t kColons = 0x00003A00003A0000ULL;
  const uint64_t values = (word & kDigitLanes) - (0x3030303030303030ULL & kDigitLanes);
  // A lane's top bit is set in one of the two terms when its byte is below
  // '0' or above '9'; the borrows of the subtraction run toward later
  // lanes, and any such lane fails the whole.
  const uint64_t beyond = (values | (values + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
  if ((word & ~kDigitLanes) != kColons || (beyond & kDigitLanes) != 0) return false;
  auto lane = [&](int k) { return static_cast<uint32_t>((values >> (8 * k)) & 0xFF); };
  const uint32_t h = lane(0) * 10 + lane(1);
  const uint32_t m = lane(3) * 10 + lane(4);
  const uint32_t sec = lane(6) * 10 + lane(7);
  if (h > 23 || m > 59 || sec > 60) return false;
  uint64_t f = 0;
  uint8_t digits = 0;
  if (s.size() > kLength) {
    // The fraction runs to the text's end, with at most 18 digits.
    const size_t count = s.size() - kLength - 1;
    if ((s[kLength] != '.' && s[kLength] != ',') || count == 0 || count > 18) return false;
    for (size_t k = kLength + 1; k < s.size(); ++k) {
      const unsigned digit = static_cast<unsigned char>(s[k]) - unsigned{'0'};
      if (digit > 9) return false;
      f = f * 10 + digit;
    }
    digits = static_cast<uint8_t>(count);
  }
  hour = h;
  minute = m;
  second = sec;
  fraction = f;
  fraction_digits = digits;
  return true;
}

// fixed_clock into `stamp`'s time. False, `stamp` unchanged, for any other
// text.
bool take_fixed_clock(std::string_view s, TimeStamp& stamp) {
  uint32_t hour, minute, second;
  uint64_t fraction;
  uint8_t fraction_digits;
  if (!fixed_clock(s, hour, minute, second, fraction, fraction_digits)) return false;
  set_clock(stamp, hour, minute, second, fraction, fraction_digits);
  return true;
}

// The stamp that nearly every logger writes, a date of ten characters, one
// blank and hh:mm:ss, perhaps with a fraction behind '.' or ',', and the
// text ending there: read at its fixed places into `stamp` (cleared), as
// the general way reads it. False, with `stamp` to be read the general way,
// for any other text. The date stands in the first kFixedDateBytes bytes
// and nothing else of the text decides it.
constexpr size_t kFixedDateBytes = 11;  // "20.12.2026 "

bool take_fixed_stamp(std::string_view s, TimeStamp& stamp) {
  if (s.size() < 19 || s[10] != ' ') return false;
  size_t i = 0;
  uint32_t f0, f1, f2;
  uint8_t d0, d1, d2;
  char separator;
  if (!take_fixed_date(s, i, f0, f1, f2, d0, d1, d2, separator)) return false;
  if (!day_and_month_fit(f0, f1, f2, d0) || !take_fixed_clock(s, stamp)) return false;
  set_date(stamp, f0, f1, f2, d0, d1, d2, separator);
  return true;
}

// Whether the kFixedDateBytes bytes at `a` and `b` are the same.
inline bool same_date_bytes(const char* a, const char* b) {
  static_assert(kFixedDateBytes >= 8 && kFixedDateBytes <= 16);
  return same_bytes(a, b, kFixedDateBytes);
}

[[gnu::always_inline]] inline std::string_view trim_cell(std::string_view cell) {
  size_t begin = 0, end = cell.size();
  while (begin < end && (cell[begin] == ' ' || cell[begin] == '\t')) ++begin;
  while (end > begin && (cell[end - 1] == ' ' || cell[end - 1] == '\t')) --end;
  return cell.substr(begin, end - begin);
}

}  // namespace

bool parse_date_order(std::string_view text, DateOrder& order) {
  static constexpr struct {
    std::string_view name;
    DateOrder order;
  } kOrders[] = {{"dmy", DateOrder::dmy}, {"mdy", DateOrder::mdy}, {"ymd", DateOrder::ymd}};
  for (const auto& entry : kOrders) {
    if (text == entry.name) {
      order = entry.order;
      return true;
    }
  }
  return false;
}

size_t scan_date_time(std::string_view text, TimeStamp& stamp) {
  // Read straight into `stamp`: a copy of a record filled byte by byte
  // stalls on its wide loads, and this runs for every cell of a time column.
  stamp = TimeStamp{};
  if (take_fixed_stamp(text, stamp)) return text.size();
  size_t i = 0;
  bool named = false;
  if (take_date(text, i, stamp) || (named = take_named_date(text, i, stamp))) {
    // A time may follow after blanks or a 'T'; without one the date ends
    // (ctime's stands inside its date).
    size_t j = i;
    if (j < text.size() && text[j] == 'T') {
      ++j;
    } else {
      while (j < text.size() && text[j] == ' ') ++j;
    }
    // A time glued to more ("14:03:11x") makes the whole no stamp.
    if (!stamp.has_time && j > i && take_time(text, j, stamp)) i = j;
    // Behind a named month's time the zone may stand after a blank, as
    // mail and web stamps write it ("Mon, 04 Jan 2027 10:00:00 +0100").
    if (named && stamp.has_time && !stamp.has_zone && i < text.size() && text[i] == ' ') {
      size_t k = i + 1;
      take_zone(text, k, stamp);
      if (stamp.has_zone) i = k;
    }
  } else if (!take_time(text, i, stamp, true)) {
    return 0;
  }
  if (!stamp_ends_at(text, i)) {
    stamp = TimeStamp{};
    return 0;
  }
  return i;
}

bool read_time_cell(std::string_view cell, TimeStamp& stamp) {
  const std::string_view inner = trim_cell(cell);
  if (scan_date_time(inner, stamp) == inner.size() && !inner.empty()) return true;
  stamp = TimeStamp{};
  return false;
}

bool read_time_cell(std::string_view cell, TimeStamp& stamp, TimeCellMemory& memory) {
  const std::string_view inner = trim_cell(cell);
  // The same date as the cell remembered: only the clock is new. Its
  // length is the same, so the clock stands where it stood.
  if (memory.valid && inner.size() == memory.length && same_date_bytes(inner.data(), memory.date)) {
    // take_fixed_clock changes nothing when it fails.
    stamp = memory.stamp;
    if (take_fixed_clock(inner, stamp)) return true;
  }
  stamp = TimeStamp{};
  if (take_fixed_stamp(inner, stamp)) {
    memory.valid = true;
    memory.length = inner.size();
    std::memcpy(memory.date, inner.data(), kFixedDateBytes);
    memory.stamp = stamp;
    return true;
  }
  return read_time_cell(cell, stamp);
}

bool join_date_and_time(const TimeStamp& date, const TimeStamp& time, TimeStamp& joined) {
  if (!date.has_date || date.has_time || !time.has_time || time.has_date || time.hour > 23) {
    return false;
  }
  TimeStamp both = time;
  both.has_date = true;
  both.date_separator = date.date_separator;
  for (int k = 0; k < 3; ++k) {
    both.fields[k] = date.fields[k];
    both.field_digits[k] = date.field_digits[k];
  }
  joined = both;
  return true;
}

void note_date_order(DateOrderEvidence& evidence, const TimeStamp& stamp) {
  if (!stamp.has_date) return;
  if (evidence.stamps == 0) evidence.separator = stamp.date_separator;
  ++evidence.stamps;
  if (stamp.field_digits[0] == 4) {
    ++evidence.year_first;
    return;
  }
  if (stamp.fields[0] > 12) ++evidence.first_above_12;
  if (stamp.fields[1] > 12) ++evidence.second_above_12;
  // Once a field above 12 decides, the way the times go is not asked.
  if (evidence.first_above_12 + evidence.second_above_12 > 0) return;
  int64_t dmy = 0, mdy = 0;
  const bool dmy_valid = whole_seconds(stamp, DateOrder::dmy, dmy);
  const bool mdy_valid = whole_seconds(stamp, DateOrder::mdy, mdy);
  if (evidence.have_last) {
    if (dmy_valid) ++(dmy >= evidence.last_dmy ? evidence.forward_dmy : evidence.backward_dmy);
    if (mdy_valid) ++(mdy >= evidence.last_mdy ? evidence.forward_mdy : evidence.backward_mdy);
  }
  // A stamp that one order cannot read keeps that order's last stamp.
  if (dmy_valid) evidence.last_dmy = dmy;
  if (mdy_valid) evidence.last_mdy = mdy;
  evidence.have_last = evidence.have_last || (dmy_valid && mdy_valid);
}

DateOrderChoice choose_date_order(const DateOrderEvidence& evidence, DateOrder forced) {
  if (forced != DateOrder::unknown) return {forced, false};
  if (evidence.stamps == 0) return {DateOrder::dmy, false};
  if (evidence.year_first == evidence.stamps) return {DateOrder::ymd, false};
  const uint32_t day_first = evidence.first_above_12;
  const uint32_t month_first = evidence.second_above_12;
  if (day_first > 0 && month_first == 0) return {DateOrder::dmy, false};
  if (month_first > 0 && day_first == 0) return {DateOrder::mdy, false};
  if (day_first != month_first) {
    return {day_first > month_first ? DateOrder::dmy : DateOrder::mdy, true};
  }
  if (evidence.backward_dmy != evidence.backward_mdy) {
    return {evidence.backward_dmy < evidence.backward_mdy ? DateOrder::dmy : DateOrder::mdy, true};
  }
  return {evidence.separator == '/' ? DateOrder::mdy : DateOrder::dmy, true};
}

// The end of elapsed_seconds, the axis started: the seconds of a stamp of
// `whole` seconds (days carried), and `fraction`, `stamp_fraction` in
// `decimals` digits, since the axis's origin.
[[gnu::always_inline]] inline void count_on(TimeAxis& axis, int64_t whole, int64_t days_carried,
                                            Real fraction, uint64_t stamp_fraction,
                                            unsigned decimals, Real& seconds) {
  axis.days_carried = days_carried;
  axis.last_seconds = whole;
  const int64_t since = whole - axis.origin_seconds;
  // A first stamp without a fraction takes nothing from the fraction (which
  // is never below zero): the same value, for less.
  seconds = axis.origin_whole ? static_cast<Real>(since) + fraction
                              : static_cast<Real>(since) + (fraction - axis.origin_fraction);
  axis.decimal_known = axis.origin_whole && since >= 0 &&
                       static_cast<uint64_t>(since) < kWholePowersOfTen[18 - decimals];
  if (axis.decimal_known) {
    axis.decimal = static_cast<uint64_t>(since) * kWholePowersOfTen[decimals] + stamp_fraction;
    axis.decimals = static_cast<uint8_t>(decimals);
  }
}

bool elapsed_seconds(TimeAxis& axis, const TimeStamp& stamp, DateOrder order, Real& seconds) {
  if (axis.started &&
      (stamp.has_date != axis.origin.has_date || stamp.has_time != axis.origin.has_time)) {
    return false;
  }
  int64_t whole;
  if (!whole_seconds(stamp, order, whole, &axis)) return false;
  int64_t days_carried = axis.days_carried;
  if (!stamp.has_date) {
    whole += days_carried * kSecondsPerDay;
    if (axis.started && whole < axis.last_seconds) {
      ++days_carried;
      whole += kSecondsPerDay;
    }
  }
  const Real fraction = axis_fraction(axis, stamp.fraction, stamp.fraction_digits);
  if (!axis.started) {
    axis.started = true;
    axis.origin = stamp;
    axis.origin_seconds = whole;
    axis.origin_fraction = fraction;
    axis.origin_whole = fraction == 0;
  }
  count_on(axis, whole, days_carried, fraction, stamp.fraction, stamp.fraction_digits, seconds);
  return true;
}

bool elapsed_seconds_of_clock(TimeAxis& axis, const TimeCellMemory& memory, std::string_view cell,
                              DateOrder order, Real& seconds) {
  if (!memory.valid || !axis.started || !axis.origin.has_date || !axis.origin.has_time) {
    return false;
  }
  const std::string_view inner = trim_cell(cell);
  if (inner.size() != memory.length || !same_date_bytes(inner.data(), memory.date) ||
      date_key(memory.stamp, order) != axis.day_key) {
    return false;
  }
  uint32_t hour, minute, second;
  uint64_t fraction;
  uint8_t fraction_digits;
  if (!fixed_clock(inner, hour, minute, second, fraction, fraction_digits)) return false;
  // The remembered stamp holds the date and no zone: whole_seconds is its
  // day's seconds and the clock's.
  const int64_t whole = axis.day_seconds + hour * 3600 + minute * 60 + second;
  count_on(axis, whole, axis.days_carried, axis_fraction(axis, fraction, fraction_digits), fraction,
           fraction_digits, seconds);
  return true;
}

std::string format_time_origin(const TimeStamp& stamp, DateOrder order) {
  std::string text;
  char buffer[48];
  if (stamp.has_date) {
    CivilDate date{0, 1, 1};
    civil_date(stamp, order, date);
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(date.year),
                  date.month, date.day);
    text += buffer;
  }
  if (stamp.has_time) {
    if (!text.empty()) text += ' ';
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", stamp.hour, stamp.minute, stamp.second);
    text += buffer;
    if (stamp.fraction_digits > 0) {
      std::snprintf(buffer, sizeof buffer, ".%0*llu", static_cast<int>(stamp.fraction_digits),
                    static_cast<unsigned long long>(stamp.fraction));
      text += buffer;
    }
    if (stamp.has_zone) {
      if (stamp.zone_minutes == 0) {
        text += 'Z';
      } else {
        const int magnitude = stamp.zone_minutes < 0 ? -stamp.zone_minutes : stamp.zone_minutes;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", stamp.zone_minutes < 0 ? '-' : '+',
                      magnitude / 60, magnitude % 60);
        text += buffer;
      }
    }
  }
  return text;
}

}  // namespace datenbild
