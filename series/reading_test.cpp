// Tests of the column choice of a data line.
#include "series/reading.h"

#include <gtest/gtest.h>

#include <string>

namespace datenbild {
namespace {

TEST(ColumnChoiceTest, ColumnsAndFactorsAsTyped) {
  struct Case {
    std::string text;
    unsigned x, y;
    double x_factor, y_factor;
  };
  // In "1*1e+3:2" the factor scan takes the exponent with its sign, so the "+" does not start an
  // offset and x_factor is 1000. 255 is the highest column accepted.
  const Case cases[] = {
      {"1:2", 1, 2, 1, 1},           {"1:3", 1, 3, 1, 1},         {"1*1000:2", 1, 2, 1000, 1},
      {"2:1*0.001", 2, 1, 1, 0.001}, {"3*-1:255", 3, 255, -1, 1}, {"1*1e+3:2", 1, 2, 1000, 1},
  };
  for (const Case& c : cases) {
    ColumnChoice columns;
    ASSERT_TRUE(parse_column_choice(c.text, columns)) << c.text;
    EXPECT_EQ(columns.x, c.x) << c.text;
    EXPECT_EQ(columns.y, c.y) << c.text;
    EXPECT_DOUBLE_EQ(static_cast<double>(columns.x_factor), c.x_factor) << c.text;
    EXPECT_DOUBLE_EQ(static_cast<double>(columns.y_factor), c.y_factor) << c.text;
    EXPECT_EQ(columns.text, c.text);
  }
}

TEST(ColumnChoiceTest, AnyOtherTextIsRefusedAndChangesNothing) {
  // The first colon splits the text: "1:2:3" leaves "2:3" for y, and ":3" is no scale. "1000:2"
  // fails on its four digits, before the limit of 255 is tested.
  for (const char* text : {"", "1", "1:", ":2", "0:2", "1:256", "1:2:3", "a:b", "1 :2", "1*:2",
                           "1*x:2", "1:2*", "1,5:2", "-1:2", "1000:2"}) {
    ColumnChoice columns;
    // 7 differs from the default 1, so a refused text that still wrote the column, even with its
    // default, would show.
    columns.x = 7;
    EXPECT_FALSE(parse_column_choice(text, columns)) << text;
    EXPECT_EQ(columns.x, 7) << text;
    EXPECT_EQ(columns.text, "") << text;
  }
}

TEST(ColumnChoiceTest, FactorsDivisorsAndOffsetsInEveryReading) {
  struct Case {
    std::string text;
    unsigned x, y;
    double x_factor;
    bool x_divides;
    double x_offset, y_factor;
    bool y_divides;
    double y_offset;
  };
  // In "1*-2+1e+1" the factor ends at the "+" behind -2, because no exponent mark stands before
  // it; the rest, "+1e+1", is the offset 10.
  const Case cases[] = {
      {"1*0.002-10.6:2", 1, 2, 0.002, false, -10.6, 1, false, 0},
      {"1:2/3600", 1, 2, 1, false, 0, 3600, true, 0},
      {"3+5:1*-2+1e+1", 3, 1, 1, false, 5, -2, false, 10},
      {"2/60-1.5:1", 2, 1, 60, true, -1.5, 1, false, 0},
  };
  for (const Case& c : cases) {
    // A column that begins with a digit is parsed by the same code in both readings, so the
    // results must agree.
    for (bool table : {false, true}) {
      ColumnChoice columns;
      ASSERT_TRUE(table ? parse_table_column_choice(c.text, columns)
                        : parse_column_choice(c.text, columns))
          << c.text;
      EXPECT_EQ(columns.x, c.x) << c.text;
      EXPECT_EQ(columns.y, c.y) << c.text;
      EXPECT_DOUBLE_EQ(static_cast<double>(columns.x_factor), c.x_factor) << c.text;
      EXPECT_EQ(columns.x_divides, c.x_divides) << c.text;
      EXPECT_DOUBLE_EQ(static_cast<double>(columns.x_offset), c.x_offset) << c.text;
      EXPECT_DOUBLE_EQ(static_cast<double>(columns.y_factor), c.y_factor) << c.text;
      EXPECT_EQ(columns.y_divides, c.y_divides) << c.text;
      EXPECT_DOUBLE_EQ(static_cast<double>(columns.y_offset), c.y_offset) << c.text;
    }
  }
  ColumnChoice columns;
  // A divisor of 0 is refused while parsing, so scale_column never gets one from a parsed choice.
  EXPECT_FALSE(parse_column_choice("1/0:2", columns));
  EXPECT_FALSE(parse_column_choice("1*2+:2", columns));
  EXPECT_FALSE(parse_column_choice("1+x:2", columns));
}

TEST(ColumnChoiceTest, ATableTakesTheRowNumberAndHeaderNames) {
  struct Case {
    std::string text;
    unsigned x, y;
    std::string x_name, y_name;
    double x_factor;
    bool x_divides;
  };
  // A named column keeps the number 0, as the row number does; only the name tells them apart. In
  // "Zeit/s" no number follows the "/", so the whole text is the name.
  const Case cases[] = {
      {"0*0.977:1", 0, 1, "", "", 0.977, false},
      {"0:2", 0, 2, "", "", 1, false},
      {"Zeit:CH2", 0, 0, "Zeit", "CH2", 1, false},
      {"Zeit/60:Temp [C]", 0, 0, "Zeit", "Temp [C]", 60, true},
      {"Zeit/s:2", 0, 2, "Zeit/s", "", 1, false},
      {"V(out):1", 0, 1, "V(out)", "", 1, false},
  };
  for (const Case& c : cases) {
    ColumnChoice columns;
    ASSERT_TRUE(parse_table_column_choice(c.text, columns)) << c.text;
    EXPECT_EQ(columns.x, c.x) << c.text;
    EXPECT_EQ(columns.y, c.y) << c.text;
    EXPECT_EQ(columns.x_name, c.x_name) << c.text;
    EXPECT_EQ(columns.y_name, c.y_name) << c.text;
    EXPECT_DOUBLE_EQ(static_cast<double>(columns.x_factor), c.x_factor) << c.text;
    EXPECT_EQ(columns.x_divides, c.x_divides) << c.text;
  }
  // "1*:2" begins with a digit and is therefore not tried as a name. " a" fails on its leading
  // blank, "Zeit:" on the empty y.
  for (const char* text : {"", "1", ":2", "Zeit:", "1:256", " a:2", "1*:2"}) {
    ColumnChoice columns;
    columns.x = 7;
    EXPECT_FALSE(parse_table_column_choice(text, columns)) << text;
    EXPECT_EQ(columns.x, 7) << text;
  }
  // Without --table a name and the row number stay refused.
  ColumnChoice columns;
  EXPECT_FALSE(parse_column_choice("Zeit:CH2", columns));
  EXPECT_FALSE(parse_column_choice("0:1", columns));
}

}  // namespace
}  // namespace datenbild
