// Tests of the table reader: where the table stands in a file and the steps
// it gives.
#include "series/table_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "numeric/text_forms.h"
#include "test_support/fake_reads.h"
#include "test_support/files.h"
#include "test_support/random.h"

namespace datenbild {
namespace {

using datenbild_tests::ScratchDirectory;
using datenbild_tests::write_file;

DataFile g_file;

// The steps of one reading of `bytes` as "x y" for a point and "|" for a
// gap, with `columns` (a table's column choice, "" for 1:2).
struct Reading {
  TableLayout layout;
  std::vector<std::string> header;
  std::vector<std::string> steps;
  TableFindings findings;
};

// A file of `bytes` named `file_name`, its table found and opened for a
// reading with `columns` (its column choice, "" for 1:2), counting into
// `findings` when given; the file is closed and removed with it.
struct OpenedTable {
  ScratchDirectory scratch;
  ReadingSettings settings;
  TableLayout layout;
  TableReader reader;
  OpenedTable(const std::string& bytes, const std::string& columns, TableFindings* findings,
              bool decimal_comma = false, const std::string& file_name = "t.dat") {
    const std::string name = (scratch.path / file_name).string();
    write_file(name, bytes);
    settings.table = true;
    settings.decimal_comma = decimal_comma;
    if (!columns.empty()) {
      settings.columns_chosen = true;
      EXPECT_TRUE(parse_table_column_choice(columns, settings.columns)) << columns;
    }
    layout = table_find_layout(g_file, name, settings);
    table_open(reader, g_file, name, layout, settings, findings);
  }
  OpenedTable(const OpenedTable&) = delete;
  ~OpenedTable() { data_file_close(g_file); }
};

// `step_read(step, x, y)` for each step of `reader` up to the end.
template <typename StepRead>
void each_step(TableReader& reader, StepRead step_read) {
  for (;;) {
    Real x = 0;
    Real y = 0;
    const TableStep step = table_next(reader, x, y);
    if (step == TableStep::end) return;
    step_read(step, x, y);
  }
}

Reading read_table(const std::string& bytes, const std::string& columns = "",
                   bool decimal_comma = false, const std::string& file_name = "t.dat") {
  Reading reading;
  OpenedTable table(bytes, columns, &reading.findings, decimal_comma, file_name);
  reading.layout = table.layout;
  TableReader& reader = table.reader;
  std::string line;
  while (table_header_line(reader, line)) reading.header.push_back(line);
  each_step(reader, [&](TableStep step, Real x, Real y) {
    if (step == TableStep::gap) {
      reading.steps.push_back("|");
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%g %g", static_cast<double>(x), static_cast<double>(y));
      reading.steps.push_back(text);
    }
  });
  return reading;
}

TEST(TableReaderTest, TheLongestRunOfRowsWithValuesIsTheTable) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string columns;
    std::vector<std::string> header;
    std::vector<std::string> steps;
    size_t cells;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a header with its naming row",
       "Probe 7\nt;U\n0;1\n1;2\n",
       "",
       {"Probe 7", "t;U"},
       {"0 1", "1 2"},
       2,
       {"t", "U"}},
      {"a header line that begins with a digit",
       "526 B25 DP2\n1 2\n3 4\n",
       "",
       {"526 B25 DP2"},
       {"1 2", "3 4"},
       2,
       {}},
      {"a header line that begins with a quote",
       "\"Messung\";\"A\"\n1;2\n3;4\n",
       "",
       {"\"Messung\";\"A\""},
       {"1 2", "3 4"},
       2,
       {"Messung", "A"}},
      {"empty trailing cells",
       "a;b;c\n1;2;\n3;4;5\n",
       "1:2",
       {"a;b;c"},
       {"1 2", "3 4"},
       3,
       {"a", "b", "c"}},
      {"a header of words and their values longer than the table",
       "Center;1000;Hz\nSpan;2000;Hz\nRBW;10;Hz\nRef;0;dBm\n1;-80\n2;-79\n3;-78\n",
       "1:2",
       {"Center;1000;Hz", "Span;2000;Hz", "RBW;10;Hz", "Ref;0;dBm"},
       {"1 -80", "2 -79", "3 -78"},
       2,
       {}},
      {"a Touchstone file of two frequencies below keywords with a value",
       "[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n[Number of Frequencies] 2\n"
       "[Network Data]\n1.0 0.9 -20 3.1 160 0.01 80 0.8 -15\n2.0 0.8 -40 2.9 140 0.02 70 0.7 -30\n"
       "[End]\n",
       "1:4",
       {"[Version] 2.0", "# GHz S MA R 50", "[Number of Ports] 2", "[Number of Frequencies] 2",
        "[Network Data]"},
       {"1 3.1", "2 2.9", "|"},
       9,
       {}},
      {"comments and empty lines",
       "# Kopf\n1;2\n\n! Mitte\n3;4\n",
       "",
       {"# Kopf"},
       {"1 2", "3 4"},
       2,
       {}},
      {"a summary behind the table",
       "1;2\n3;4\n5;6\nSumme;9;12\n",
       "",
       {},
       {"1 2", "3 4", "5 6", "|"},
       2,
       {}},
      {"a summary with a label behind the table",
       "1;2\n3;4\nMittelwert: 2;3\n",
       "",
       {},
       {"1 2", "3 4", "|"},
       2,
       {}},
      {"labels in every x cell are the table's",
       "Vgs=1;2\nVgs=3;4\n",
       "",
       {},
       {"1 2", "3 4"},
       2,
       {}},
      {"a run of missing values keeps the table together",
       "1;10\n2;20\n-;-\n3;30\n4;40\n5;50\n",
       "",
       {},
       {"1 10", "2 20", "|", "3 30", "4 40", "5 50"},
       2,
       {}},
      {"the row number", "0.5\n0.7\n0.9\n", "0:1", {}, {"0 0.5", "1 0.7", "2 0.9"}, 1, {}},
      {"an LTspice complex cell is two columns",
       "Freq.\tV(out)\n1\t(-3dB,-45°)\n2\t(-6dB,-60°)\n",
       "1:3",
       {"Freq.\tV(out)"},
       {"1 -45", "2 -60"},
       2,
       {"Freq.", "V(out)"}},
      {"named columns",
       "Zeit [s];Strom (mA)\n0;5\n1;6\n",
       "Strom:zeit",
       {"Zeit [s];Strom (mA)"},
       {"5 0", "6 1"},
       2,
       {"Zeit [s]", "Strom (mA)"}},
      {"a time of day past midnight counts on",
       "23:59:59;1\n00:00:01;2\n",
       "",
       {},
       {"0 1", "2 2"},
       2,
       {}},
      {"a date cell and a time cell beside it",
       "2026-12-20;23:59:00;1\n2026-12-21;00:01:00;2\n",
       "1:3",
       {},
       {"0 1", "120 2"},
       3,
       {}},
  };
  for (const Case& c : cases) {
    const Reading reading = read_table(c.bytes, c.columns);
    EXPECT_TRUE(reading.layout.found) << c.what;
    EXPECT_EQ(reading.header, c.header) << c.what;
    EXPECT_EQ(reading.steps, c.steps) << c.what;
    EXPECT_EQ(reading.layout.cells, c.cells) << c.what;
    EXPECT_EQ(reading.layout.names, c.names) << c.what;
  }
}

TEST(TableReaderTest, TheSeparatorAndTheDecimalMarkArePerFile) {
  struct Case {
    std::string bytes;
    bool decimal_comma;
    CellSeparator separator;
    DecimalMark mark;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"0;21,26\n60;21,84\n",
       false,
       CellSeparator::semicolon,
       DecimalMark::comma,
       {"0 21.26", "60 21.84"}},
      {"0.5,1.5\n1.5,2.5\n",
       false,
       CellSeparator::comma,
       DecimalMark::point,
       {"0.5 1.5", "1.5 2.5"}},
      {"1,5 2,5\n3,5 4,5\n",
       false,
       CellSeparator::blanks,
       DecimalMark::comma,
       {"1.5 2.5", "3.5 4.5"}},
      {"1,234|2\n2,500|3\n", true, CellSeparator::bar, DecimalMark::comma, {"1.234 2", "2.5 3"}},
      {"\"1,5\",\"2\"\n\"3,5\",\"4\"\n",
       false,
       CellSeparator::comma,
       DecimalMark::comma,
       {"1.5 2", "3.5 4"}},
  };
  for (const Case& c : cases) {
    const Reading reading = read_table(c.bytes, "", c.decimal_comma);
    EXPECT_EQ(reading.layout.separator, c.separator) << c.bytes;
    EXPECT_EQ(reading.layout.mark, c.mark) << c.bytes;
    EXPECT_EQ(reading.steps, c.steps) << c.bytes;
  }
}

TEST(TableReaderTest, MissingValuesGiveGapsAndNothingSlidesIn) {
  const Reading reading =
      read_table("1200;---;34,0\n1300;12,5;35,0\n1400;;36,0\n1500;NaN;37,0\n1600;OVL;38\n");
  EXPECT_EQ(reading.steps, (std::vector<std::string>{"|", "1300 12.5", "|", "|", "|"}));
  EXPECT_EQ(reading.findings.missing_y.count, 4u);
  EXPECT_EQ(reading.findings.missing_y.first_line, 1u);
  EXPECT_EQ(reading.findings.missing_y_text, "---");
  EXPECT_EQ(reading.findings.missing_x.count, 0u);
}

// The header above a table as real files write it. Names may hold numbers
// ("Kanal 1", a logger's "Date Time, GMT+01:00"), which read as values
// behind a label: such a row above rows whose x begins as a value names the
// columns and is neither a point nor a missing value (where every row has
// its labels, the first row is data). A row of units in brackets names
// nothing; names set apart by blanks name cells set apart by tabs.
TEST(TableReaderTest, TheHeaderNamesTheColumnsAsFilesWriteIt) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string columns;
    std::vector<std::string> header;
    std::vector<std::string> steps;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"channels numbered in the names",
       "Zeit;Kanal 1;Kanal 2\n0,5;1,25;3,5\n1,0;1,5;3,75\n",
       "2:3",
       {"Zeit;Kanal 1;Kanal 2"},
       {"1.25 3.5", "1.5 3.75"},
       {"Zeit", "Kanal 1", "Kanal 2"}},
      {"the x column's name without a number",
       "Time,Sensor 1,Sensor 2\n0.5,1.25,3.5\n1.0,1.5,3.75\n",
       "1:3",
       {"Time,Sensor 1,Sensor 2"},
       {"0.5 3.5", "1 3.75"},
       {"Time", "Sensor 1", "Sensor 2"}},
      {"a logger's time zone in the name of its time column",
       "\"Plot Title: Keller\"\n\"#\",\"Date Time, GMT+01:00\",\"Temp, C\"\n"
       "1,07/24/20 11:00:00 AM,21.5\n2,07/24/20 12:00:00 PM,21.75\n",
       "2:3",
       {"\"Plot Title: Keller\"", "\"#\",\"Date Time, GMT+01:00\",\"Temp, C\""},
       {"0 21.5", "3600 21.75"},
       {"#", "Date Time, GMT+01:00", "Temp, C"}},
      {"a word in x and a count in y above a spectrum",
       "Span;20000000;Hz\nDetector;AUTOPEAK;\nValues;2;\n990000000;-80.12;\n995000000;-79.5;\n",
       "1/1e6:2",
       {"Span;20000000;Hz", "Detector;AUTOPEAK;", "Values;2;"},
       {"990 -80.12", "995 -79.5"},
       {"Values", "2"}},
      {"a row of units under the names",
       "Time,Channel A,Channel B\n(ms),(V),[V]\n\n-1.0,0.25,0.5\n-0.5,0.75,0.625\n",
       "Time:Channel B",
       {"Time,Channel A,Channel B", "(ms),(V),[V]", ""},
       {"-1 0.5", "-0.5 0.625"},
       {"Time", "Channel A", "Channel B"}},
      {"names set apart by blanks above cells set apart by tabs",
       "Index   time            "
       "v(out)\n0\t0.000000e+00\t1.000000e+00\n1\t1.000000e-03\t9.000000e-01\n",
       "time:v(out)",
       {"Index   time            v(out)"},
       {"0 1", "0.001 0.9"},
       {"Index", "time", "v(out)"}},
      {"names that hold numbers, chosen by name",
       "Zeit;Kanal 1;Kanal 2\n0;1;2\n1;3;4\n",
       "Zeit:Kanal 2",
       {"Zeit;Kanal 1;Kanal 2"},
       {"0 2", "1 4"},
       {"Zeit", "Kanal 1", "Kanal 2"}},
      {"names above a row of units: a name of either row",
       "\tPt\tT\tVf\n\t#\ts\tV vs. Ref.\n\t0\t0.02\t0.5\n\t1\t0.04\t0.25\n",
       "T:Vf",
       {"\tPt\tT\tVf", "\t#\ts\tV vs. Ref."},
       {"0.02 0.5", "0.04 0.25"},
       {"", "#", "s", "V vs. Ref."}},
      {"a logger's names, units and kinds of value",
       "\"TOA5\",\"CR1000\",\"Table1\"\n\"TIMESTAMP\",\"RECORD\",\"BattV_Min\",\"PTemp_C_Avg\"\n"
       "\"TS\",\"RN\",\"Volts\",\"Deg C\"\n\"\",\"\",\"Min\",\"Avg\"\n"
       "\"2024-01-01 00:10:00\",0,12.5,20.25\n\"2024-01-01 00:20:00\",1,12.5,19.75\n",
       "TIMESTAMP/60:PTemp_C_Avg",
       {"\"TOA5\",\"CR1000\",\"Table1\"", "\"TIMESTAMP\",\"RECORD\",\"BattV_Min\",\"PTemp_C_Avg\"",
        "\"TS\",\"RN\",\"Volts\",\"Deg C\"", "\"\",\"\",\"Min\",\"Avg\""},
       {"0 20.25", "10 19.75"},
       {"", "", "Min", "Avg"}},
      {"labels in every row: the first row is data",
       "T: 1;H: 2\nT: 3;H: 4\n",
       "",
       {},
       {"1 2", "3 4"},
       {}},
      {"a label row alone at the end is data", "T: 1;H: 2\n", "", {}, {"1 2"}, {}},
  };
  for (const Case& c : cases) {
    const Reading reading = read_table(c.bytes, c.columns);
    EXPECT_TRUE(reading.layout.found) << c.what;
    EXPECT_EQ(reading.header, c.header) << c.what;
    EXPECT_EQ(reading.steps, c.steps) << c.what;
    EXPECT_EQ(reading.layout.names, c.names) << c.what;
    EXPECT_EQ(reading.findings.missing_x.count, 0u) << c.what;
    EXPECT_EQ(reading.findings.missing_y.count, 0u) << c.what;
    EXPECT_EQ(reading.findings.no_data.count, 0u) << c.what;
  }
  // Repeated inside the table, such names break the line; they give no point.
  const Reading repeated = read_table("t;Kanal 1\n0;5\n1;6\nt;Kanal 1\n2;7\n");
  EXPECT_EQ(repeated.steps, (std::vector<std::string>{"0 5", "1 6", "|", "2 7"}));
}

// Touchstone writes the record of a frequency of three ports or more over
// several lines (a row of the matrix a line, at most four pairs); such a
// file, named NAME.snp, is read a record a row: |S21| of three ports is cell
// 1 + 2·3 + 1 = 8, of four ports 10. Comments between the lines pass over.
TEST(TableReaderTest, ATouchstoneRecordOverSeveralLinesIsOneRow) {
  const std::string three_ports =
      "! 3 Tore\n# GHz S MA R 50\n"
      "1.0 0.11 -10 0.12 -20 0.13 -30\n 0.21 -40 0.22 -50 0.23 -60\n 0.31 -70 0.32 -80 0.33 -90\n"
      "2.0 0.41 -11 0.42 -21 0.43 -31\n! zwischen den Zeilen\n 0.51 -41 0.52 -51 0.53 -61\n"
      " 0.61 -71 0.62 -81 0.63 -91\n";
  const Reading s3p = read_table(three_ports, "1:8", false, "filter.s3p");
  EXPECT_EQ(s3p.header, (std::vector<std::string>{"! 3 Tore", "# GHz S MA R 50"}));
  EXPECT_EQ(s3p.steps, (std::vector<std::string>{"1 0.21", "2 0.51"}));
  EXPECT_EQ(s3p.layout.cells, 19u);
  EXPECT_EQ(s3p.findings.no_data.count + s3p.findings.second_table.count, 0u);
  std::string four_ports = "# Hz S RI R 50\n";
  for (int f = 1; f <= 3; ++f) {
    four_ports += std::to_string(f) + " 1 2 3 4 5 6 7 8\n";
    for (int row = 2; row <= 4; ++row) {
      four_ports += " " + std::to_string(10 * row + f) + " 0 3 4 5 6 7 8\n";
    }
  }
  const Reading s4p = read_table(four_ports, "1:10", false, "AMP.S4P");
  EXPECT_EQ(s4p.steps, (std::vector<std::string>{"1 21", "2 22", "3 23"}));
  EXPECT_EQ(s4p.layout.cells, 33u);
  // The same lines under another name are lines: the longest run of equal
  // rows is the matrix's later rows.
  const Reading other = read_table(four_ports, "1:2", false, "amp.txt");
  EXPECT_EQ(other.layout.cells, 8u);
}

TEST(TableReaderTest, BlocksSecondTablesAndRowsOfNoDataAreCounted) {
  const Reading blocks = read_table(
      "Freq.\tV(out)\nStep Information: R=1k  (Step: 1/2)\n1\t(-3dB,-45°)\n2\t(-6dB,-60°)\n"
      "Step Information: R=2k  (Step: 2/2)\n1\t(-4dB,-50°)\n2\t(-7dB,-65°)\n");
  EXPECT_EQ(blocks.findings.blocks, 2u);
  EXPECT_EQ(blocks.findings.no_data.count, 1u);
  EXPECT_EQ(blocks.findings.no_data.first_line, 5u);
  EXPECT_EQ(blocks.findings.no_data_behind.count, 0u);
  EXPECT_EQ(blocks.steps, (std::vector<std::string>{"1 -3", "2 -6", "|", "1 -4", "2 -7"}));
  const Reading second = read_table("t;u\n1;2\n3;4\nf;v\n10;20\n30;40\nt;u\n5;6\n");
  EXPECT_EQ(second.steps, (std::vector<std::string>{"1 2", "3 4", "|", "5 6"}));
  EXPECT_EQ(second.findings.second_table.count, 3u);
  EXPECT_EQ(second.findings.second_table.first_line, 4u);
  EXPECT_EQ(second.findings.no_data.first_line, 7u);  // the table's own names again
  EXPECT_EQ(second.findings.blocks, 2u);
  // A row of other cells inside a table with names (a separator too many
  // in a comment) is a second table of one row: the rows behind it that
  // fit the table are the table's again, unless other names of the
  // table's cells came between.
  const Reading odd =
      read_table("t;U;Kommentar\n1;2;ok\n2;3;T\xC3\xBCr; offen\n3;4;ok\n4;5;\n", "1:2");
  EXPECT_EQ(odd.steps, (std::vector<std::string>{"1 2", "|", "3 4", "4 5"}));
  EXPECT_EQ(odd.findings.second_table.count, 1u);
  EXPECT_EQ(odd.findings.second_table.first_line, 3u);
  EXPECT_EQ(odd.findings.blocks, 2u);
  const Reading renamed = read_table("t;u\n1;2\n3;4;5\na;b\n6;7\n", "1:2");
  EXPECT_EQ(renamed.steps, (std::vector<std::string>{"1 2", "|"}));
  EXPECT_EQ(renamed.findings.second_table.count, 3u);
  // Rows of no data behind the last block end the table; those between
  // blocks are counted with them.
  const Reading behind = read_table("t;u\n1;2\nx\n3;4\nMittelwert: 2;3\nEnde\n");
  EXPECT_EQ(behind.steps, (std::vector<std::string>{"1 2", "|", "3 4", "|", "|"}));
  EXPECT_EQ(behind.findings.no_data.count, 3u);
  EXPECT_EQ(behind.findings.no_data_behind.count, 2u);
  EXPECT_EQ(behind.findings.no_data_behind.first_line, 5u);
}

// A spreadsheet's "Unicode text" is UTF-16: its mark and NULs are dropped,
// and its CR NUL LF NUL leaves empty lines, which are passed over.
TEST(TableReaderTest, AUtf16FileReadsAsItsText) {
  const std::string text = "Zeit\tWert\r\n0,5\t1,25\r\n1,0\t1,5\r\n";
  std::string little = "\xFF\xFE";
  for (const char c : text) little += std::string{c, '\0'};
  const Reading reading = read_table(little, "Zeit:Wert");
  EXPECT_TRUE(reading.layout.found) << reading.layout.refusal;
  EXPECT_EQ(reading.layout.names, (std::vector<std::string>{"Zeit", "Wert"}));
  EXPECT_EQ(reading.steps, (std::vector<std::string>{"0.5 1.25", "1 1.5"}));
  EXPECT_EQ(reading.findings.no_data.count, 0u);
}

TEST(TableReaderTest, ANameThatFitsNoneOrManyColumnsIsRefused) {
  const Reading none = read_table("a;b\n1;2\n", "c:b");
  EXPECT_FALSE(none.layout.found);
  EXPECT_NE(none.layout.refusal.find("keine Spalte heißt \"c\""), std::string::npos);
  // A name above the table's names is no name once a row of values stands
  // between them; one that fits several cells of its row is refused too.
  const Reading apart = read_table("x;Wert\n1;2\nt;U\n1;2\n3;4\n", "1:Wert");
  EXPECT_FALSE(apart.layout.found);
  EXPECT_NE(apart.layout.refusal.find("keine Spalte heißt \"Wert\""), std::string::npos);
  const Reading above = read_table("U;U;I\na;b;c\n1;2;3\n", "1:U");
  EXPECT_FALSE(above.layout.found);
  EXPECT_NE(above.layout.refusal.find("\"U\" (1), \"U\" (2)"), std::string::npos)
      << above.layout.refusal;
  const Reading many = read_table("U [V];U [mV]\n1;2\n", "1:u");
  EXPECT_FALSE(many.layout.found);
  EXPECT_NE(many.layout.refusal.find("\"U [V]\" (1), \"U [mV]\" (2)"), std::string::npos)
      << many.layout.refusal;
}

TEST(TableReaderTest, AFileWithoutValuesIsAllHeader) {
  const Reading reading = read_table("nur\nText\n");
  EXPECT_FALSE(reading.layout.found);
  EXPECT_EQ(reading.header, (std::vector<std::string>{"nur", "Text"}));
  EXPECT_TRUE(reading.steps.empty());
  const Reading empty = read_table("");
  EXPECT_EQ(empty.header, (std::vector<std::string>{""}));
}

TEST(TableReaderTest, RowsThatStandInPiecesOfTheBufferReadAlike) {
  const std::string bytes =
      "\xEF\xBB\xBF\"Zeit\";\"Wert\"\r\n20.12.2026 23:59:59;1,5\r\r\n21.12.2026 00:00:01;NaN\r\n"
      "21.12.2026 00:00:02;2,5\rStep 2\n21.12.2026 00:00:03;3,5";
  const Reading whole = read_table(bytes, "1:2");
  EXPECT_EQ(whole.steps, (std::vector<std::string>{"0 1.5", "|", "3 2.5", "|", "4 3.5"}));
  for (size_t piece : {1, 2, 7}) {
    datenbild_tests::ReadsInPieces pieces(piece);
    const Reading pieced = read_table(bytes, "1:2");
    EXPECT_EQ(pieced.steps, whole.steps) << piece;
    EXPECT_EQ(pieced.header, whole.header) << piece;
  }
}

TEST(TableReaderTest, AFailedReadEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        datenbild_tests::FailingReads failing(6, EIO, -1);
        read_table("1;2\n3;4\n5;6\n");
      },
      ::testing::ExitedWithCode(100), "t.dat");
}

// Every point's x and y, taken apart where the reader gives them so, and
// the values themselves taken apart: the two must agree.
void expect_parts_of_values(const std::string& bytes, const std::string& columns,
                            bool every_x_known) {
  OpenedTable table(bytes, columns, nullptr);
  TableReader& reader = table.reader;
  std::string line;
  while (table_header_line(reader, line)) {
  }
  size_t points = 0, x_known = 0;
  auto same = [](const RealDigits& a, const RealDigits& b) {
    return a.kind == b.kind && a.negative == b.negative && a.digits == b.digits &&
           a.power == b.power;
  };
  each_step(reader, [&](TableStep step, Real x, Real y) {
    if (step != TableStep::point) return;
    ++points;
    if (reader.x_parts_known) {
      ++x_known;
      EXPECT_TRUE(same(reader.x_parts, real_digits(x))) << columns << " line " << reader.line;
    }
    if (reader.y_parts_known) {
      EXPECT_TRUE(same(reader.y_parts, real_digits(y))) << columns << " line " << reader.line;
    }
  });
  EXPECT_GT(points, 0u) << columns;
  if (every_x_known) {
    EXPECT_EQ(x_known, points) << columns;
  }
}

TEST(TableReaderTest, ThePartsGivenWithAPointAreThoseOfItsValues) {
  // Stamps with fractions of one to nine digits, across midnight and days,
  // each with offsets of several sizes; also factors and offsets for which
  // the values themselves are taken apart.
  std::string bytes = "Zeit;U\n";
  const char* fractions[] = {"", ",5", ",25", ",001", ",999", ",123456789", ",0000001"};
  for (int i = 0; i < 400; ++i) {
    char row[96];
    const int second = i * 37 % 60, minute = i * 7 % 60, hour = 20 + i / 100;
    std::snprintf(row, sizeof row, "%02d.12.2026 %02d:%02d:%02d%s;%d,%06d\n", 20 + hour / 24,
                  hour % 24, minute, second, fractions[i % 7], i % 97, i * 7919 % 1000000);
    bytes += row;
  }
  // The first stamp without a fraction: the seconds are decimal.
  bytes = "Zeit;U\n20.12.2026 19:00:00;1,5\n" + bytes.substr(7);
  // x is taken apart from its digits for a time and an offset of a few
  // decimals (a time and an offset of many: where the sum has 18 digits).
  const struct {
    const char* columns;
    bool every_x_known;
  } cases[] = {
      {"1:2", true},        {"1+0.001:2", true},   {"1+0.1:2", true},
      {"1+12.5:2", true},   {"1+86400:2", true},   {"1+1e-7:2", true},
      {"1/60:2", false},    {"1*1000:2*2", false}, {"1+0.3333333333333333:2", false},
      {"1-0.5:2+1", false}, {"0:2", false},
  };
  for (const auto& c : cases) expect_parts_of_values(bytes, c.columns, c.every_x_known);
}

// Everything one reading of `bytes` gives, to the last bit: the layout,
// the header, each step with x and y (and their parts where the reader gives
// them) and the findings.
std::string everything_read(const std::string& bytes, const std::string& columns) {
  TableFindings findings;
  OpenedTable table(bytes, columns, &findings);
  const TableLayout& layout = table.layout;
  TableReader& reader = table.reader;
  char text[160];
  std::snprintf(text, sizeof text, "layout %d %u %zu %zu %u %u %d %d %d %s|", layout.found,
                layout.first_line, layout.cells, layout.names.size(), layout.x, layout.y,
                layout.x_time, layout.x_plain, static_cast<int>(layout.order),
                table_time_origin(layout).c_str());
  std::string all = text;
  std::string line;
  while (table_header_line(reader, line)) all += line + "|";
  auto parts_text = [](bool known, const RealDigits& parts) {
    if (!known) return std::string("-");
    return std::to_string(parts.digits) + "e" + std::to_string(parts.power) +
           (parts.negative ? "n" : "");
  };
  each_step(reader, [&](TableStep step, Real x, Real y) {
    if (step == TableStep::gap) {
      all += "gap " + std::to_string(reader.line) + "|";
      return;
    }
    std::snprintf(text, sizeof text, "%u %La %La ", reader.line, x, y);
    all += text + parts_text(reader.x_parts_known, reader.x_parts) + " " +
           parts_text(reader.y_parts_known, reader.y_parts) + "|";
  });
  auto span = [](const LineSpan& s) {
    return std::to_string(s.count) + "@" + std::to_string(s.first_line) + " ";
  };
  all += "findings " + span(findings.no_data) + span(findings.no_data_behind) +
         span(findings.missing_x) + findings.missing_x_text + " " + span(findings.missing_y) +
         findings.missing_y_text + " " + span(findings.second_table) + span(findings.cut_lines) +
         std::to_string(findings.blocks) + " " + std::to_string(findings.header_lines);
  return all;
}

// The shortcuts of the reading turned off while it lives.
struct ShortcutsOff {
  bool before = set_table_shortcuts(false);
  ~ShortcutsOff() { set_table_shortcuts(before); }
};

TEST(TableReaderTest, TheShortcutsForRowsAsBeforeReadWhatTheFullWayReads) {
  // Rows of a logger, most of the outline of the row before, changed a few
  // bytes at a time: other digits, other dates and days (and with them the
  // date order taken), a text, a missing value, a unit, a label, a quote, a
  // blank, a comment mark, a line end where a byte stood, a summary, rows
  // too short for an outline between them; then the same rows of dates
  // alone and times beside them, of plain numbers, of dates that do not
  // say their order, and rows in pieces of the buffer.
  datenbild_tests::TestRandom random{0x5eed7ab1e};
  const std::string bases[] = {
      "20.12.2026 23:59:58,000;0,001000;52,123456", "20.12.2026;23:59:58;0,001000;52,123456",
      "0,0010000000;1,5000000000;52,123456",        "12/20/2026 11:59:58 PM|0.001|52.123456",
      "02/11/2026 23:59:58.5|0.001|52.123456",
  };
  const char* const kDays[] = {"01", "05", "12", "13", "25", "00"};
  const char kBytes[] = "0123456789,.:;|- #\"(xNaE/\t\r\n";
  std::vector<std::string> files;
  for (const std::string& base : bases) {
    std::string bytes = "Zeit;t;U\n";
    std::string row = base;
    for (int i = 0; i < 1500; ++i) {
      // The clock (or the first number) counts on, a digit at a time.
      for (size_t at = 18; at > 11; --at) {
        if (row[at] >= '0' && row[at] < '9') {
          ++row[at];
          break;
        }
        if (row[at] == '9') row[at] = '0';
      }
      std::string written = row;
      const uint64_t draw = random.next();
      if (draw % 4 == 0) {
        // A few bytes changed in this row alone.
        for (uint64_t k = 0; k < 1 + draw / 4 % 3; ++k) {
          const uint64_t pick = random.next();
          written[pick % written.size()] = kBytes[pick / 64 % (sizeof kBytes - 1)];
        }
      } else if (draw % 16 == 1) {
        // The date moves on for the rows behind.
        row.replace(0, 2, kDays[draw / 16 % 6]);
        written = row;
      } else if (draw % 64 == 2) {
        written = "Mittelwert: " + base.substr(12);
      } else if (draw % 64 == 3) {
        written = "";
      } else if (draw % 64 == 6) {
        written = "x=" + row.substr(2);
      } else if (draw % 64 == 7) {
        written = draw % 256 < 128 ? "1;2;3" : "1;2;3;4;5";
      }
      bytes += written + (draw % 128 < 64 ? "\n" : "\r\n");
    }
    files.push_back(bytes);
  }
  // A day above 12 within one run, which says the order of day and month;
  // a row of one cell, too few, of the outline of a row behind a row too
  // short for one; a row of texts and a short row of more cells inside a
  // run of rows of one outline.
  std::string days;
  for (int i = 0; i < 40; ++i) days += "02/11/2026 23:59:" + std::to_string(10 + i) + "|1|2\n";
  for (int i = 0; i < 4; ++i) days += "13/11/2026 00:00:0" + std::to_string(i) + "|1|2\n";
  files.push_back(days + "02/11/2026 23:59:59|1|2\n");
  const std::string row = "0,0010000000;1,5000000000;52,123456\n";
  files.push_back("Zeit;t;U\n" + row + "12345678901234567\n1;2;3\n12345678901234567\n" + row + row);
  std::string rows;
  for (int i = 0; i < 5; ++i) rows += row;
  files.push_back("Zeit;t;U\n" + rows + "x,xxxxxxxxxx;x,xxxxxxxxxx;xx,xxxxxx\n" + rows + rows);
  files.push_back("Zeit;t;U\n" + rows + "1;2;3;4;5\n" + rows + rows);
  for (const std::string& bytes : files) {
    const std::string base = bytes.substr(0, 40);
    for (const char* columns : {"1:3", "1+0.001:4", "2:3", "1/60-0.5:2*2", "3:1", "1:1", "0:3"}) {
      std::string full;
      {
        ShortcutsOff off;
        full = everything_read(bytes, columns);
      }
      EXPECT_EQ(everything_read(bytes, columns), full) << base << " " << columns;
      for (size_t piece : {7, 4096}) {
        datenbild_tests::ReadsInPieces pieces(piece);
        EXPECT_EQ(everything_read(bytes, columns), full) << base << " " << columns << " " << piece;
      }
    }
  }
}

}  // namespace
}  // namespace datenbild
