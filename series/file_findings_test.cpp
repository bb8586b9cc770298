// Tests of what decides the warnings about a data file.
#include "series/file_findings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace datenbild {
namespace {

TEST(BeginsNumberTest, ADigitOrASignOrPointBeforeADigitAfterBlanks) {
  struct Case {
    std::string line;
    bool begins;
  };
  const Case cases[] = {
      {"0;21,26", true}, {"  12 3", true},     {"\t-1.5", true},    {"+2", true},   {".5", true},
      {"-.5", true},     {"Zeit;Wert", false}, {"", false},         {"   ", false}, {"- 5", false},
      {"..5", false},    {"e5", false},        {"TIME,CH1", false}, {"+-5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(begins_number(c.line), c.begins) << c.line;
}

TEST(OutsideAxisTest, TheEndsBelongToTheAxisAsTheyWereTyped) {
  const AxisBounds ends = axis_bounds(AxisEnds{0.1L, 10});
  EXPECT_FALSE(outside_axis(static_cast<double>(0.1L), ends));
  // The typed 0.1 is kept in 40 significant bits, a little above the data's.
  EXPECT_FALSE(outside_axis(0.1, ends));
  EXPECT_FALSE(outside_axis(10, ends));
  EXPECT_FALSE(outside_axis(5, ends));
  EXPECT_TRUE(outside_axis(0.0999, ends));
  EXPECT_TRUE(outside_axis(10.001, ends));
  // No span, nothing outside: the run has other troubles then.
  EXPECT_FALSE(outside_axis(100, axis_bounds(AxisEnds{})));
  EXPECT_FALSE(outside_axis(100, axis_bounds(AxisEnds{5, 1})));
  EXPECT_FALSE(outside_axis(std::numeric_limits<double>::infinity(), axis_bounds(AxisEnds{})));
  EXPECT_FALSE(outside_axis(-std::numeric_limits<double>::infinity(), axis_bounds(AxisEnds{})));
  EXPECT_FALSE(outside_axis(std::numeric_limits<double>::quiet_NaN(), axis_bounds(AxisEnds{})));
  // A NaN lies outside no axis either.
  EXPECT_FALSE(outside_axis(std::numeric_limits<double>::quiet_NaN(), ends));
}

TEST(LineSpanTest, KeepsTheFirstLineAndCountsEveryOne) {
  LineSpan span;
  span.note(7);
  span.note(9);
  span.note(3);
  EXPECT_EQ(span.first_line, 7u);
  EXPECT_EQ(span.count, 3u);
}

}  // namespace
}  // namespace datenbild
