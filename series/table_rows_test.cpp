// Tests of the rows and cells of a table file.
#include "series/table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace datenbild {
namespace {

std::vector<std::string> cells_of(std::string_view row, CellSeparator separator) {
  RowCells cells;
  split_row(row, separator, cells);
  return std::vector<std::string>(cells.cells.begin(), cells.cells.end());
}

TEST(TableRowsTest, CellsAtTheirSeparatorQuotedCellsKeepTheirSeparators) {
  struct Case {
    const char* row;
    CellSeparator separator;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"1;2,5;3", CellSeparator::semicolon, {"1", "2,5", "3"}},
      {"\"0,6\",\"Temp, °C\",\"a \"\"b\"\"\"",
       CellSeparator::comma,
       {"0,6", "Temp, °C", "a \"b\""}},
      {"\"0,6\",7", CellSeparator::comma, {"0,6", "7"}},
      {"  1.5   -2.0\t 3 ", CellSeparator::blanks, {"1.5", "-2.0", "3"}},
      {"1\t(-3.02dB,-90.0°)", CellSeparator::tab, {"1", "(-3.02dB,-90.0°)"}},
      {"1,(-3.02dB,-90.0°),2", CellSeparator::comma, {"1", "(-3.02dB,-90.0°)", "2"}},
      {"Temp (C,1;2", CellSeparator::comma, {"Temp (C", "1;2"}},
      {"a | b |c", CellSeparator::bar, {"a", "b", "c"}},
      {"1;;3;", CellSeparator::semicolon, {"1", "", "3", ""}},
      {"   ", CellSeparator::blanks, {}},
      // Rows longer than sixteen bytes, separators, quotes and a complex
      // cell in and behind their first sixteen.
      {"20.12.2026 14:00:00,000;0,001000;52,123456",
       CellSeparator::semicolon,
       {"20.12.2026 14:00:00,000", "0,001000", "52,123456"}},
      {" 1 ;2;3;4;5;6;7;8;9;10;11;12 ;; ",
       CellSeparator::semicolon,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "", ""}},
      {"1;2;3;4;5;6;7;8;9;\"1;0\";x",
       CellSeparator::semicolon,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1;0", "x"}},
      {"0.000001\t1.5e-3\t(-3.02dB,-90.0°)\t2",
       CellSeparator::tab,
       {"0.000001", "1.5e-3", "(-3.02dB,-90.0°)", "2"}},
      {"a label of many words|b|c \"d\"",
       CellSeparator::bar,
       {"a label of many words", "b", "c \"d\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(cells_of(c.row, c.separator), c.cells) << c.row;
}

TEST(TableRowsTest, ARowSplitAfterAnotherGivesTheCellsItGivesAlone) {
  // Rows one after the other through the same RowCells, each of the length
  // of the one before: the same outline (other digits), then blanks,
  // separators, quotes and parentheses where the row before had none, at
  // lengths around the sixteen bytes the outline is kept in.
  const std::vector<std::string> rows = {
      "20.12.2026 14:00:00,000;0,001000;52,123456",
      "20.12.2026 14:00:00,001;0,002000;49,232104",
      "20.12.2026 14:00:00,002;0,003000; 9,232104",
      "20.12.2026 14:00:00,003;0,004000;;9,232104",
      "20.12.2026 14:00:00,004;0,005000;\"9,23210\"",
      "20.12.2026 14:00:00,005;0,006000;(9,23210)",
      "20.12.2026 14:00:00,006;0,007000;(9;23210)",
      "20.12.2026 14:00:00,007;0,0080;0;49,232104",
      "20.12.2026 14:00:00,008;0,0080;0;49,232104",
      "x1;234567890123456;z",
      "(1;234567890123456;z",
      "1;2;3;4;5;6;7;8;",
      "1;2;3;4;5;6;7; ;",
      "1;2;3;4;5;6;7;8;9",
      "1;2;3;4;5;6;7;8;9",
      "1;2;;;",
      "1;2;3;4;5;6;7;8;9",
      "\"1\";2;3;4;5;6;7;8",
      "1;2;3;4;5;6;7;8;9",
      "1;2;3;4;5;6;7;8 9",
      "1;2;3;4;5;6;7;8\t9",
      "0123456789abcdef;0123456789abcde",
      "0123456789abcdef;0123456789abcde",
      "0123456789abcdef0123456789abcde;",
      ";0123456789abcdef0123456789abcde",
      "                                ",
  };
  RowCells after;
  for (const CellSeparator separator : {CellSeparator::semicolon, CellSeparator::tab}) {
    for (const std::string& row : rows) {
      RowCells alone;
      split_row(row, separator, alone);
      split_row(row, separator, after);
      EXPECT_EQ(after.cells, alone.cells) << row;
      EXPECT_EQ(after.shape, alone.shape) << row;
    }
  }
}

TEST(TableRowsTest, TheShapeLeavesOutEmptyCellsAtTheEnd) {
  RowCells cells;
  split_row("1;2;;", CellSeparator::semicolon, cells);
  EXPECT_EQ(cells.cells.size(), 4u);
  EXPECT_EQ(cells.shape, 2u);
  split_row(";;", CellSeparator::semicolon, cells);
  EXPECT_EQ(cells.shape, 0u);
}

TEST(TableRowsTest, TheSeparatorIsFoundFromTheRowsOfTheFile) {
  struct Case {
    std::vector<std::string> rows;
    CellSeparator separator;
  };
  const Case cases[] = {
      {{"Zeit;Temp", "0;21,5", "1;22,5"}, CellSeparator::semicolon},
      {{"TIME,CH1,CH2", "0.1,0.2,0.3", "0.2,0.3,0.4"}, CellSeparator::comma},
      {{"1,5 2,5", "2,5 3,5", "3,5 4,5"}, CellSeparator::blanks},
      {{"1.0\t2.0", "2.0\t3.0"}, CellSeparator::tab},
      {{"1 | 2", "3 | 4"}, CellSeparator::bar},
      {{"  1.0   2.0", "  2.0   3.0"}, CellSeparator::blanks},
      {{"\"1,5\",\"2,5\"", "\"3,5\",\"4,5\""}, CellSeparator::comma},
      {{"12/25/2023 16:36:31 26.69C, 26.63C", "12/25/2023 16:36:41 26.70C, 26.61C"},
       CellSeparator::comma},
      {{"Freq.\tV(out)", "1e1\t(-3.0dB,-45°)", "1e2\t(-20dB,-84°)"}, CellSeparator::tab},
      // Blanks inside the cells and a row of words do not outweigh the ';'.
      {{"Zeit;Wert", "20.12.2026 23:59:59;1,5", "21.12.2026 00:00:01;NaN", "Step 2",
        "21.12.2026 00:00:03;3,5"},
       CellSeparator::semicolon},
      // The longest run decides, not the header in front of it.
      {{"a;b;c;d", "1,2", "3,4", "5,6"}, CellSeparator::comma},
  };
  for (const Case& c : cases) {
    SeparatorFinder finder;
    for (const std::string& row : c.rows) separator_finder_add(finder, row);
    EXPECT_EQ(separator_found(finder), c.separator) << c.rows.front();
  }
}

TEST(TableRowsTest, AByteOrderMarkAndNulBytesAreDropped) {
  std::string row =
      "\xEF\xBB\xBF"
      "1;2";
  EXPECT_TRUE(clean_row(row, true));
  EXPECT_EQ(row, "1;2");
  row = std::string(
      "1\0;\0"
      "2",
      5);
  EXPECT_TRUE(clean_row(row, false));
  EXPECT_EQ(row, "1;2");
  row =
      "\xEF\xBB\xBF"
      "1";
  EXPECT_FALSE(clean_row(row, false));  // a mark counts only in front of the file
  row = "1;2";
  EXPECT_FALSE(clean_row(row, true));
  // UTF-16 of either order, as a spreadsheet saves "Unicode text".
  row = std::string("\xFF\xFEx\0\t\0y\0", 8);
  EXPECT_TRUE(clean_row(row, true));
  EXPECT_EQ(row, "x\ty");
  row = std::string("\xFE\xFF\0x\0\t\0y", 8);
  EXPECT_TRUE(clean_row(row, true));
  EXPECT_EQ(row, "x\ty");
}

TEST(TableRowsTest, CommentsBeginWithTheirMarkBlankRowsHoldNothing) {
  for (const char* row : {"# GHZ S MA R 50", "! Touchstone", "* SPICE", "% MATLAB"}) {
    EXPECT_TRUE(is_comment_row(row)) << row;
  }
  for (const char* row : {"", " # later", "1 # 2", "Zeit"})
    EXPECT_FALSE(is_comment_row(row)) << row;
  EXPECT_TRUE(is_blank_row(""));
  EXPECT_TRUE(is_blank_row(" \t "));
  EXPECT_FALSE(is_blank_row(" 1"));
}

}  // namespace
}  // namespace datenbild
