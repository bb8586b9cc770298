// Tests of reading dates and times in the cells of a table.
#include "series/table_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace datenbild {
namespace {

TimeStamp stamp_of(std::string_view cell) {
  TimeStamp stamp;
  EXPECT_TRUE(read_time_cell(cell, stamp)) << cell;
  return stamp;
}

// The seconds from the first cell to each later one, under `order`.
std::vector<Real> seconds_along(const std::vector<std::string>& cells, DateOrder order) {
  TimeAxis axis;
  std::vector<Real> seconds;
  for (const std::string& cell : cells) {
    Real s = -1;
    EXPECT_TRUE(elapsed_seconds(axis, stamp_of(cell), order, s)) << cell;
    seconds.push_back(s);
  }
  return seconds;
}

TEST(ElapsedSecondsTest, EveryFormCountsFromTheFirstRow) {
  struct Case {
    std::vector<std::string> cells;
    DateOrder order;
    std::vector<Real> seconds;
  };
  const Case cases[] = {
      {{"20.12.2026 14:03:11", "20.12.2026 14:03:12", "21.12.2026 14:03:11"},
       DateOrder::dmy,
       {0, 1, 86400}},
      {{"2026-12-20 14:03:11.250", "2026-12-20 14:03:12", "2026-12-20 14:03:12.5"},
       DateOrder::ymd,
       {0, 0.75L, 1.25L}},
      // A zone moves the time to UTC: the same instant twice.
      {{"2026-12-20T14:03:11Z", "2026-12-20T15:03:11+01:00", "2026-12-20T09:03:12-0500"},
       DateOrder::ymd,
       {0, 0, 1}},
      // A humidity logger's export: milliseconds and Z.
      {{"2024-04-14T06:30:13.000Z", "2024-04-14T06:45:13.000Z", "2024-04-14T07:01:13.000Z"},
       DateOrder::ymd,
       {0, 900, 1860}},
      // The year first is the year under any order.
      {{"2026-12-20", "2026-12-21"}, DateOrder::dmy, {0, 86400}},
      {{"12/25/2023 16:36:31", "12/26/2023 16:36:31"}, DateOrder::mdy, {0, 86400}},
      {{"24/07/20 21:00:00", "25/07/20 01:00:00"}, DateOrder::dmy, {0, 14400}},
      // The 12-hour clock: 12 AM is midnight, 12 PM noon.
      {{"07/24/20 01:00:00 PM", "07/24/20 12:00:00 PM", "07/24/20 12:00:00 AM",
        "07/24/20 11:59:59 pm", "07/25/20 1:00 am"},
       DateOrder::mdy,
       {0, -3600, -46800, 39599, 43200}},
      {{"01/06/93", "01/07/93"}, DateOrder::mdy, {0, 86400}},
      {{"01/06/93", "01/07/93"}, DateOrder::dmy, {0, 30 * 86400}},
      // Two-digit years: 69 to 99 in the 1900s, 00 to 68 in the 2000s.
      {{"31.12.99", "01.01.00"}, DateOrder::dmy, {0, 86400}},
      {{"01.01.68", "01.01.2068"}, DateOrder::dmy, {0, 0}},
      {{"01.01.69", "01.01.1969"}, DateOrder::dmy, {0, 0}},
      // Leap years: by four, not by a hundred, but by four hundred.
      {{"28.02.2024", "29.02.2024", "01.03.2024"}, DateOrder::dmy, {0, 86400, 2 * 86400}},
      {{"28.02.2023", "01.03.2023"}, DateOrder::dmy, {0, 86400}},
      {{"28.02.2000", "01.03.2000"}, DateOrder::dmy, {0, 2 * 86400}},
      {{"28.02.1900", "01.03.1900"}, DateOrder::dmy, {0, 86400}},
      {{"31.12.2026 23:59:59", "01.01.2027 00:00:00"}, DateOrder::dmy, {0, 1}},
      // A time alone counts on past midnight, and past the next one.
      {{"23:59:58", "23:59:59.5", "00:00:01", "12:00", "00:00:00"},
       DateOrder::dmy,
       {0, 1.5L, 3, 43202, 86402}},
      {{"14:03:11", "14:03:11", "14:03:10.125"}, DateOrder::dmy, {0, 0, 86399.125L}},
      {{"14:03:11,25", "14:03:12"}, DateOrder::dmy, {0, 0.75L}},
      // Elapsed time past a day, as a spreadsheet's [h]:mm:ss writes it.
      {{"23:59:59", "24:00:00", "25:13:07", "123:45:10.5", "9999:59:59"},
       DateOrder::dmy,
       {0, 1, 4388, 359111.5L, 35913600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seconds_along(c.cells, c.order), c.seconds) << c.cells.front();
  }
}

TEST(ElapsedSecondsTest, ADayThatDoesNotExistOrAnotherKindOfStampGivesNothing) {
  struct Case {
    std::string first, later;
    DateOrder order;
  };
  const Case cases[] = {
      {"28.02.2023", "29.02.2023", DateOrder::dmy},
      {"01.01.1900", "29.02.1900", DateOrder::dmy},
      {"01.01.2026", "31.04.2026", DateOrder::dmy},
      {"01/01/2026", "13/01/2026", DateOrder::mdy},
      {"01/01/2026", "01/13/2026", DateOrder::dmy},
      {"20.12.2026 14:03:11", "14:03:12", DateOrder::dmy},
      {"14:03:11", "20.12.2026", DateOrder::dmy},
      {"20.12.2026", "20.12.2026 14:03:11", DateOrder::dmy},
      {"20.12.2026", "20.12.2026", DateOrder::ymd},
  };
  for (const Case& c : cases) {
    TimeAxis axis;
    Real seconds = 0;
    ASSERT_TRUE(elapsed_seconds(axis, stamp_of(c.first), DateOrder::dmy, seconds)) << c.first;
    const TimeAxis before = axis;
    seconds = 7;
    EXPECT_FALSE(elapsed_seconds(axis, stamp_of(c.later), c.order, seconds)) << c.later;
    EXPECT_EQ(seconds, 7) << c.later;
    EXPECT_EQ(axis.last_seconds, before.last_seconds) << c.later;
    EXPECT_EQ(axis.days_carried, before.days_carried) << c.later;
  }
}

TEST(ScanDateTimeTest, ALeadingStampAndWhereItEnds) {
  struct Case {
    std::string text;
    size_t length;
  };
  const Case cases[] = {
      {"12/25/2023 16:36:31 26.69C, 26.63C", 19},
      {"2026-12-20T14:03:11Z;5", 20},
      {"2026-12-20T14:03:11.250+01:00,5", 29},
      {"14:03:11 5", 8},
      {"14:03:11\t5", 8},
      {"01/06/93 26.5", 8},
      {"20.12.2026", 10},
      {"20.12.2026  14:03", 17},
      {"07/24/20 01:00:00 PM,4.5", 20},
      {"07/24/20 01:00:00PM", 19},
      {"20.12.2026 14", 10},  // no time behind the date
      {"20.12.2026 14:03:11x", 0},
      {"9:05", 4},
      // No stamp at the start.
      {"1.5", 0},
      {"2026", 0},
      {"1.234.567", 0},
      {"-20.12.2026", 0},
      {"12:5", 0},
      // More than 23 hours: a duration alone, no time of a date.
      {"25:00", 5},
      {"123:45:10;1", 9},
      {"20.12.2026 25:00", 10},
      {"10000:00", 0},
      {"25:00 PM", 0},
      {"14:60", 0},
      {"14:03:61", 0},
      {"1-2-3", 0},
      {"1/2/345", 0},
      {"123/12/2026", 0},
      {"32.12.2026", 0},
      {"00.12.2026", 0},
      {"2026-12-32", 0},
      {"13:00 PM", 0},
      {"00:30 AM", 0},
      {"3cba6c7", 0},
      {"20.12.2026x", 0},
      {"14:03:11.5.6", 0},
      {"14:03:11 AMP", 8},  // "AMP" is a word, not the meridiem
      {"", 0},
  };
  for (const Case& c : cases) {
    TimeStamp stamp;
    EXPECT_EQ(scan_date_time(c.text, stamp), c.length) << c.text;
  }
}

// A month by its name, in English or German, as MATLAB, C's ctime and the
// mail and web stamps write it: the same instant under every order of the
// column (the name says which field is the month), and words that only
// look like one are no stamp.
TEST(ScanDateTimeTest, ANamedMonthIsADateUnderEveryOrder) {
  const std::vector<std::string> same_instant = {
      "04-Jan-2027 10:00:00",     "04-jan-27 10:00:00",       "4 Jan 2027 10:00",
      "4. Januar 2027 10:00",     "Jan 4, 2027 10:00 AM",     "January 04 2027 10:00:00",
      "Mon Jan  4 10:00:00 2027", "Mo, 04 Jan 2027 10:00:00", "Mon, 04 Jan 2027 11:00:00 +0100",
      "04/Jan/2027 10:00:00"};
  for (const DateOrder order : {DateOrder::dmy, DateOrder::mdy, DateOrder::ymd}) {
    TimeAxis axis;
    for (const std::string& cell : same_instant) {
      Real seconds = -1;
      EXPECT_TRUE(elapsed_seconds(axis, stamp_of(cell), order, seconds)) << cell;
      EXPECT_EQ(seconds, 0) << cell;
    }
  }
  EXPECT_EQ(seconds_along({"28-Feb-2024", "1-Mar-2024", "3. M\xC3\xA4rz 2024", "3. Mrz. 2024",
                           "3 Dez 2024", "Dec 3, 2024"},
                          DateOrder::mdy),
            (std::vector<Real>{0, 2 * 86400, 4 * 86400, 4 * 86400, 279 * 86400, 279 * 86400}));
  struct Case {
    std::string text;
    size_t length;
  };
  const Case cases[] = {
      {"03-Jan-2027 14:00:00 5,5", 20},
      {"Sun Jan  3 14:00:00 2027;1", 24},
      {"Jan 3 2027 5:00 PM,1", 18},
      {"Jan", 0},
      {"Jan 2027", 0},
      {"3 Jan", 0},
      {"Marker 3 2027", 0},
      {"Ma 3 2027", 0},
      {"Trace 3 Jan 2027", 0},
      {"32-Jan-2027", 0},
      {"3-Jan/2027", 0},
      {"3-Jan-202", 0},
      {"Sun Jan 3 14:00:00", 0},
      {"Mai 3 2027x", 0},
  };
  for (const Case& c : cases) {
    TimeStamp stamp;
    EXPECT_EQ(scan_date_time(c.text, stamp), c.length) << c.text;
  }
  // A day the month does not have.
  TimeAxis axis;
  Real seconds = 0;
  EXPECT_FALSE(elapsed_seconds(axis, stamp_of("30-Feb-2027"), DateOrder::dmy, seconds));
}

// Every field of a stamp, for comparing two.
std::string fields_of(const TimeStamp& s) {
  std::string text;
  for (const uint64_t v :
       {uint64_t{s.has_date}, uint64_t{s.has_time}, uint64_t{s.fields[0]}, uint64_t{s.fields[1]},
        uint64_t{s.fields[2]}, uint64_t{s.field_digits[0]}, uint64_t{s.field_digits[1]},
        uint64_t{s.field_digits[2]}, uint64_t(static_cast<unsigned char>(s.date_separator)),
        uint64_t{s.hour}, uint64_t{s.minute}, uint64_t{s.second}, s.fraction,
        uint64_t{s.fraction_digits}, uint64_t{s.has_zone},
        uint64_t(static_cast<uint16_t>(s.zone_minutes))}) {
    text += std::to_string(v) + " ";
  }
  return text;
}

TEST(ScanDateTimeTest, TheLoggersUsualStampReadsAsEveryOtherForm) {
  // The usual "date hh:mm:ss[,fff]" is read at fixed places; with two
  // blanks in front of the time the same text takes the general way.
  struct Case {
    std::string text;  // with one blank between date and time
    size_t length;
  };
  const Case cases[] = {
      {"20.12.2026 14:03:11", 19},
      {"20.12.2026 14:03:11,250", 23},
      {"2026-12-20 00:00:60.5", 21},
      {"12/25/2023 23:59:59.123456789012345678", 38},
      {"12/25/2023 23:59:59.1234567890123456789", 39},  // the 19th digit is cut
      {"20-12-26 14:03:11", 17},
      {"20.12.2026 14:03:11,", 19},
      {"20.12.2026 14:03:11;5", 19},
      {"20.12.2026 01:00:00 PM", 22},
      {"20.12.2026 14:03:11Z", 20},
      {"20.12.2026 14:03:11,2x", 0},
      {"20.12.2026 24:00:00", 10},  // the date alone
      {"20.12.2026 14:60:00", 10},
      {"20.12.2026 14:03:61", 10},
      {"32.12.2026 14:03:11", 0},
      {"2026-13-20 14:03:11,5", 21},  // the month is checked by the order
      {"2026-12-32 14:03:11", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TimeStamp fixed;
    EXPECT_EQ(scan_date_time(c.text, fixed), c.length);
    std::string general_text = c.text;
    general_text.insert(general_text.find(' '), " ");
    TimeStamp general;
    const size_t general_length = scan_date_time(general_text, general);
    EXPECT_EQ(general_length, c.length > 10 ? c.length + 1 : c.length);
    EXPECT_EQ(fields_of(fixed), fields_of(general));
  }
}

TEST(ReadTimeCellTest, TheWholeCellMustBeTheStamp) {
  TimeStamp stamp;
  EXPECT_TRUE(read_time_cell("  14:03:11 ", stamp));
  EXPECT_TRUE(stamp.has_time);
  EXPECT_FALSE(stamp.has_date);
  EXPECT_FALSE(read_time_cell("14:03:11 5", stamp));
  EXPECT_FALSE(stamp.has_time);  // cleared, not half read
  EXPECT_EQ(stamp.hour, 0);
  EXPECT_FALSE(read_time_cell("", stamp));
  EXPECT_FALSE(read_time_cell("21,5", stamp));
  EXPECT_TRUE(read_time_cell("01/06/93", stamp));
  EXPECT_TRUE(stamp.has_date);
  EXPECT_FALSE(stamp.has_time);
}

TEST(ReadTimeCellTest, ACellAfterTheOneRememberedReadsAsOnItsOwn) {
  // A column in the order of the file: rows of one day, a day that
  // changes, midnight, clocks and stamps of other forms and lengths in
  // between, and cells that are no stamp at all.
  const std::vector<std::string> column = {
      "20.12.2026 23:59:58,998",
      "20.12.2026 23:59:59,999",
      "21.12.2026 00:00:00,000",
      "21.12.2026 00:00:00,001",
      "21.12.2026 24:00:00,001",
      "21.12.2026 00:60:00,001",
      "21.12.2026 00:00:61,001",
      "21.12.2026 00:00:00;001",
      "21.12.2026 00:00:00,00x",
      "21.12.2026 00:00:00,0012",
      "21.12.2026 00:00:00",
      " 21.12.2026 00:00:01 ",
      "21.12.2026 00:00:02",
      "21.12.2026 00-00-03",
      "21.12.2026T00:00:04",
      "21.12.2026 00:00:05",
      "2026-12-21 00:00:06",
      "2026-12-21 00:00:07.5",
      "2026-12-21 00:00:08.5",
      "2026-12-21 00:00:09.5Z",
      "2026-12-21 00:00:10.5",
      "12/21/2026 00:00:11.5",
      "21.12.2026 00:00:05",
      "---",
      "21.12.2026 00:00:06",
      "21.12.2026 00:00:07 PM",
      "21.12.2026 00:00:07",
      "14:03:11",
      "14:03:12",
      "",
      "31.12.2026 00:00:07",
      "31.13.2026 00:00:07",
      "32.12.2026 00:00:07",
  };
  TimeCellMemory memory;
  for (const std::string& cell : column) {
    TimeStamp alone, after;
    const bool read_alone = read_time_cell(cell, alone);
    EXPECT_EQ(read_time_cell(cell, after, memory), read_alone) << cell;
    EXPECT_EQ(fields_of(after), fields_of(alone)) << cell;
  }
}

TEST(ElapsedSecondsTest, TheClockOfTheDateRememberedCountsAsItsStampDoes) {
  // A logger's column, its first stamp with and without a fraction, under
  // both orders: rows of one day, of the next, of another length and form,
  // back to the day before, clocks that are none, a day that does not
  // exist; each cell read the short way where it can be and the long way
  // beside it.
  const std::vector<std::string> tail = {
      "20.12.2026 23:59:59,999", "21.12.2026 00:00:00,000",
      "21.12.2026 00:00:00,001", "21.12.2026 00:00:00,5",
      "21.12.2026 00:00:00,25",  "21.12.2026 00:00:00,123456789",
      "21.12.2026 00:00:00",     " 21.12.2026 00:00:01 ",
      "21.12.2026 00:00:02",     "21.12.2026 24:00:00",
      "21.12.2026 00:60:00",     "21.12.2026 00:00:0x",
      "21.12.2026 00:00:03Z",    "21.12.2026 00:00:04",
      "20.12.2026 00:00:05",     "20.12.2026 00:00:06",
      "12.11.2026 00:00:07",     "12.11.2026 00:00:08",
      "31.11.2026 00:00:09",     "31.11.2026 00:00:10",
      "2026-12-21 00:00:11",     "14:03:11",
      "21.12.2026 00:00:12,999",
  };
  for (const char* first : {"20.12.2026 23:59:58", "20.12.2026 23:59:58,750"}) {
    for (const DateOrder order : {DateOrder::dmy, DateOrder::mdy}) {
      std::vector<std::string> column = {first};
      column.insert(column.end(), tail.begin(), tail.end());
      TimeAxis long_axis, short_axis;
      TimeCellMemory long_memory, short_memory;
      size_t short_ways = 0;
      for (const std::string& cell : column) {
        TimeStamp stamp;
        Real long_seconds = -1;
        const bool counted = read_time_cell(cell, stamp, long_memory) &&
                             elapsed_seconds(long_axis, stamp, order, long_seconds);
        Real short_seconds = -1;
        if (elapsed_seconds_of_clock(short_axis, short_memory, cell, order, short_seconds)) {
          ++short_ways;
          EXPECT_TRUE(counted) << cell;
        } else if (read_time_cell(cell, stamp, short_memory)) {
          elapsed_seconds(short_axis, stamp, order, short_seconds);
        }
        EXPECT_EQ(short_seconds, long_seconds) << cell;
        EXPECT_EQ(short_axis.last_seconds, long_axis.last_seconds) << cell;
        EXPECT_EQ(short_axis.day_key, long_axis.day_key) << cell;
        EXPECT_EQ(short_axis.decimal_known, long_axis.decimal_known) << cell;
        if (long_axis.decimal_known) {
          EXPECT_EQ(short_axis.decimal, long_axis.decimal) << cell;
          EXPECT_EQ(short_axis.decimals, long_axis.decimals) << cell;
        }
      }
      EXPECT_GT(short_ways, 0u) << first;
    }
  }
}

TEST(JoinDateAndTimeTest, ADateCellAndATimeCellCountAsOne) {
  TimeStamp joined;
  ASSERT_TRUE(join_date_and_time(stamp_of("2026-12-20"), stamp_of("14:03:11.5"), joined));
  TimeAxis joined_axis, whole_axis;
  Real from_joined = 0, from_whole = 0;
  ASSERT_TRUE(elapsed_seconds(joined_axis, joined, DateOrder::ymd, from_joined));
  ASSERT_TRUE(
      elapsed_seconds(whole_axis, stamp_of("2026-12-20 14:03:11.5"), DateOrder::ymd, from_whole));
  ASSERT_TRUE(join_date_and_time(stamp_of("2026-12-21"), stamp_of("14:03:12"), joined));
  ASSERT_TRUE(elapsed_seconds(joined_axis, joined, DateOrder::ymd, from_joined));
  ASSERT_TRUE(
      elapsed_seconds(whole_axis, stamp_of("2026-12-21 14:03:12"), DateOrder::ymd, from_whole));
  EXPECT_EQ(from_joined, 86400.5L);
  EXPECT_EQ(from_whole, 86400.5L);
  EXPECT_EQ(format_time_origin(joined_axis.origin, DateOrder::ymd), "2026-12-20 14:03:11.5");

  TimeStamp untouched = stamp_of("01:02");
  EXPECT_FALSE(join_date_and_time(stamp_of("2026-12-20"), stamp_of("2026-12-21"), untouched));
  EXPECT_FALSE(join_date_and_time(stamp_of("14:03:11"), stamp_of("14:03:11"), untouched));
  EXPECT_FALSE(join_date_and_time(stamp_of("2026-12-20 14:03"), stamp_of("14:03"), untouched));
  EXPECT_FALSE(join_date_and_time(stamp_of("2026-12-20"), stamp_of("25:13:07"), untouched));
  EXPECT_FALSE(untouched.has_date);
  EXPECT_EQ(untouched.hour, 1);
}

TEST(ChooseDateOrderTest, TheColumnDecidesOrTheTimesGoForward) {
  struct Case {
    std::vector<std::string> cells;
    DateOrder forced;
    DateOrder order;
    bool guessed;
  };
  const Case cases[] = {
      {{"24/07/20 21:00:00", "25/07/20 01:00:00"}, DateOrder::unknown, DateOrder::dmy, false},
      {{"07/24/20 01:00:00 PM", "07/25/20"}, DateOrder::unknown, DateOrder::mdy, false},
      {{"01/12/2026", "13/12/2026"}, DateOrder::unknown, DateOrder::dmy, false},
      {{"2026-12-20", "2026-12-21"}, DateOrder::unknown, DateOrder::ymd, false},
      // Every field at most 12: the order under which the times go forward.
      {{"12/01/2026", "01/02/2026", "02/02/2026"}, DateOrder::unknown, DateOrder::dmy, true},
      {{"01/12/2026", "02/01/2026", "02/02/2026"}, DateOrder::unknown, DateOrder::mdy, true},
      // Forward either way: slashes month first, dots and dashes day first.
      {{"01/06/93", "01/07/93"}, DateOrder::unknown, DateOrder::mdy, true},
      {{"05.01.2026", "06.01.2026"}, DateOrder::unknown, DateOrder::dmy, true},
      {{"05-01-2026"}, DateOrder::unknown, DateOrder::dmy, true},
      // Fields above 12 in both places: the more frequent wins, as a guess.
      {{"13/01/2026", "14/01/2026", "01/13/2026"}, DateOrder::unknown, DateOrder::dmy, true},
      {{"24/07/20"}, DateOrder::mdy, DateOrder::mdy, false},
      {{"01/06/93"}, DateOrder::ymd, DateOrder::ymd, false},
      {{"14:03:11", "14:03:12"}, DateOrder::unknown, DateOrder::dmy, false},
  };
  for (const Case& c : cases) {
    DateOrderEvidence evidence;
    for (const std::string& cell : c.cells) note_date_order(evidence, stamp_of(cell));
    const DateOrderChoice choice = choose_date_order(evidence, c.forced);
    EXPECT_EQ(choice.order, c.order) << c.cells.front();
    EXPECT_EQ(choice.guessed, c.guessed) << c.cells.front();
  }
}

TEST(ParseDateOrderTest, TheThreeNamesAndNothingElse) {
  struct Case {
    std::string text;
    bool taken;
    DateOrder order;
  };
  const Case cases[] = {
      {"dmy", true, DateOrder::dmy},       {"mdy", true, DateOrder::mdy},
      {"ymd", true, DateOrder::ymd},       {"DMY", false, DateOrder::unknown},
      {"", false, DateOrder::unknown},     {"dm", false, DateOrder::unknown},
      {"ymd ", false, DateOrder::unknown}, {"ydm", false, DateOrder::unknown},
  };
  for (const Case& c : cases) {
    DateOrder order = DateOrder::unknown;
    EXPECT_EQ(parse_date_order(c.text, order), c.taken) << c.text;
    EXPECT_EQ(order, c.order) << c.text;
  }
}

TEST(FormatTimeOriginTest, IsoWithABlankTheFractionAndTheZone) {
  struct Case {
    std::string cell;
    DateOrder order;
    std::string origin;
  };
  const Case cases[] = {
      {"20.12.2026 14:03:11", DateOrder::dmy, "2026-12-20 14:03:11"},
      {"2026-12-20 14:03:11.250", DateOrder::ymd, "2026-12-20 14:03:11.250"},
      {"2026-12-20T14:03:11Z", DateOrder::ymd, "2026-12-20 14:03:11Z"},
      {"2026-12-20T14:03:11-05:30", DateOrder::ymd, "2026-12-20 14:03:11-05:30"},
      {"07/24/20 01:00:00 PM", DateOrder::mdy, "2020-07-24 13:00:00"},
      {"12/25/2023 12:00 AM", DateOrder::mdy, "2023-12-25 00:00:00"},
      {"01/06/93", DateOrder::mdy, "1993-01-06"},
      {"01/06/93", DateOrder::dmy, "1993-06-01"},
      {"9:05", DateOrder::dmy, "09:05:00"},
      {"14:03:11.05", DateOrder::dmy, "14:03:11.05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_time_origin(stamp_of(c.cell), c.order), c.origin) << c.cell;
  }
}

}  // namespace
}  // namespace datenbild
