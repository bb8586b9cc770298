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
  // 255 is the highest column allowed. The "3*-1" case shows that a factor may be negative, "2:1"
  // that x may stand behind y in the data line.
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
  // "1:", "1:256" and "1:2*" fail only at y, after x was read; "1:2:3" is split at its first colon
  // and refused for the second; "1000:2" has too many digits.
  for (const char* text : {"", "1", "1:", ":2", "0:2", "1:256", "1:2:3", "a:b", "1 :2", "1*:2",
                           "1*x:2", "1:2*", "1,5:2", "-1:2", "1000:2"}) {
    ColumnChoice columns;
    // 7 is not the default 1, so a refused text that reset `columns` to its defaults would show as
    // well.
    columns.x = 7;
    EXPECT_FALSE(parse_column_choice(text, columns)) << text;
    EXPECT_EQ(columns.x, 7) << text;
    EXPECT_EQ(columns.text, "") << text;
  }
}

}  // namespace
}  // namespace datenbild
