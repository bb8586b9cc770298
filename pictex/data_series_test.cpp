// Tests of the data series: header copy, symbol and line sections.
#include "pictex/data_series.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data_file.h"
#include "platform/terminal/console.h"
#include "test_support/fake_reads.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

SeriesOptions symbols_and_line(bool quadratic, bool clipping, const std::string& symbol) {
  SeriesOptions options;
  options.symbols = true;
  options.line = true;
  options.quadratic = quadratic;
  options.clipping = clipping;
  options.symbol_text = symbol;
  return options;
}

SeriesOptions symbols_only(const std::string& symbol) {
  SeriesOptions options;
  options.symbols = true;
  options.symbol_text = symbol;
  return options;
}

SeriesOptions line_only(bool quadratic) {
  SeriesOptions options;
  options.line = true;
  options.quadratic = quadratic;
  return options;
}

SeriesTarget target_of(Side side, bool second_scale, bool x_logarithmic = false,
                       bool y_logarithmic = false) {
  SeriesTarget target;
  target.side = side;
  target.second_scale = second_scale;
  target.x_logarithmic = x_logarithmic;
  target.y_logarithmic = y_logarithmic;
  return target;
}

// Each test works in a directory of its own, so data files have short names.
class DataSeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("datenbild_series_") + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    stream_attach_memory(*document_, &document_text_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(dir_);
  }

  void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  // One call of plot_data_file; `typed` answers the scanner's wait and
  // quit questions.
  void run(const std::string& name, const SeriesOptions& options,
           const SeriesTarget& target = SeriesTarget{}, const std::string& typed = "") {
    console_text_.clear();
    document_text_.clear();
    datenbild_tests::MemoryConsole console(typed, &console_text_);
    plot_data_file(target, name, options, *document_);
    console_flush();
    stream_flush(*document_);
  }

  // The warnings about the files, kept off the real standard error.
  datenbild_tests::ScopedErrorLines error_lines_;
  std::filesystem::path dir_;
  std::filesystem::path previous_dir_;
  std::unique_ptr<TextStream> document_ = std::make_unique<TextStream>();
  std::string document_text_;
  std::string console_text_;
};

TEST_F(DataSeriesTest, MessDatExampleWithEitherLineEnd) {
  const std::string console =
      "\\multiput {$\\circ$} at \r\n"
      " 0.50000   1.2500\r\n"
      " 1.00000   2.5000\r\n"
      " 2.00000   5.0000\r\n"
      "10.00000  25.0000\r\n"
      " /\r\n"
      "  0.5000   1.2500\r\n"
      "  1.0000   2.5000\r\n"
      "  2.0000   5.0000\r\n"
      " 10.0000  25.0000\r\n";
  const std::string document =
      "%Datei mess.dat (Symbole)\r\n"
      "%% Probe 7, 300 K\r\n"
      "%% BEGIN\r\n"
      "% Daten fuer y-Achse ...\r\n"
      "\\multiput {$\\circ$} at  %\r\n"
      "  0.500000 1.250000 %\r\n"
      "  1.000000 2.500000 %\r\n"
      "  2.000000 5.000000 %\r\n"
      "  10.000000 25.000000 %\r\n"
      " /\r\n"
      "%Datei mess.dat (Linie)\r\n"
      "%% Probe 7, 300 K\r\n"
      "%% BEGIN\r\n"
      "\\inboundscheckon\r\n"
      "\\setquadratic\r\n"
      "\\plot \r\n"
      "  0.500000 1.250000 %\r\n"
      "  1.000000 2.500000 %\r\n"
      "  2.000000 5.000000 %\r\n"
      "  10.000000 25.000000 %\r\n"
      "10.000100 25.000250 %\r\n"
      "/\r\n"
      "\\inboundscheckoff\r\n";
  for (const std::string line_end : {"\r\n", "\n"}) {
    write_file("mess.dat", "Probe 7, 300 K" + line_end + "BEGIN" + line_end + "0.5 1.25" +
                               line_end + "1 2.5" + line_end + "2 5" + line_end + "10 25" +
                               line_end);
    run("mess.dat", symbols_and_line(true, true, "$\\circ$"));
    EXPECT_EQ(document_text_, document) << "line end " << line_end.size();
    EXPECT_EQ(console_text_, console) << "line end " << line_end.size();
  }
}

TEST_F(DataSeriesTest, NeitherSymbolsNorALineWritesNothingAndOpensNothing) {
  write_file("da.dat", "BEGIN\r\n1 2\r\n");
  run("da.dat", SeriesOptions{});
  EXPECT_EQ(document_text_, "");
  EXPECT_EQ(console_text_, "");
  // A name that finds no file would end the run at its opening.
  run("fehlt.dat", SeriesOptions{});
  EXPECT_EQ(document_text_, "");
}

TEST_F(DataSeriesTest, AFileWithoutBeginIsAllHeader) {
  write_file("kopf.dat", "Kopf 1 2\r\n3 4\r\n");
  run("kopf.dat", symbols_and_line(false, true, "*"));
  EXPECT_EQ(document_text_,
            "%Datei kopf.dat (Symbole)\r\n%% Kopf 1 2\r\n%% 3 4\r\n% Daten fuer y-Achse ...\r\n"
            "%Datei kopf.dat (Linie)\r\n%% Kopf 1 2\r\n%% 3 4\r\n"
            "\\inboundscheckon\r\n\\setlinear\r\n\\plot \r\n/\r\n\\inboundscheckoff\r\n");
  EXPECT_EQ(console_text_.find("multiput"), std::string::npos);
  // One warning for the file, though both sections read it.
  ASSERT_EQ(error_lines_.lines().size(), 1u);
  EXPECT_EQ(error_lines_.lines()[0].rfind("Warnung: kopf.dat: keine Zeile BEGIN", 0), 0u);
}

TEST_F(DataSeriesTest, AnEmptyFileCopiesOneEmptyHeaderLine) {
  write_file("leer.dat", "");
  run("leer.dat", symbols_and_line(true, false, ""));
  EXPECT_EQ(document_text_,
            "%Datei leer.dat (Symbole)\r\n%% \r\n% Daten fuer y-Achse ...\r\n"
            "%Datei leer.dat (Linie)\r\n%% \r\n\\setquadratic\r\n\\plot \r\n/\r\n");
}

TEST_F(DataSeriesTest, AQuadraticLineGetsAClosingPointWhenItsCountIsEven) {
  struct Case {
    std::string points;
    bool closing_point;
  };
  const Case cases[] = {
      {"", false},
      {"1 2\r\n2 4\r\n", true},
      {"1 2\r\n2 4\r\n3 6\r\n", false},
      {"1 2\r\n2 4\r\n3 6\r\n4 8\r\n", true},
  };
  for (const Case& c : cases) {
    write_file("q.dat", "BEGIN\r\n" + c.points);
    run("q.dat", line_only(true));
    const bool has_closing =
        document_text_.find("\r\n2.000020 4.000040 %\r\n/") != std::string::npos ||
        document_text_.find("\r\n4.000040 8.000080 %\r\n/") != std::string::npos;
    EXPECT_EQ(has_closing, c.closing_point) << c.points;
    EXPECT_NE(document_text_.find("\\plot \r\n"), std::string::npos);
  }
}

// A target that counts PiCTeX's load, with `unit` millimetres per unit on
// both axes and the plot area from 0 to `right` (x) and -100 to 100 (y).
SeriesTarget counting_target(PictexLoad& load, double unit, double right = 1000,
                             bool y_logarithmic = false) {
  SeriesTarget target = target_of(Side::left, false, false, y_logarithmic);
  target.pictex_load = &load;
  target.picture.x_unit_mm = unit;
  target.picture.y_unit_mm = unit;
  target.picture.plot_area = {0, right * unit, -100 * unit, 100 * unit};
  return target;
}

TEST_F(DataSeriesTest, TheWrittenPointsAreCountedAsPiCTeXDrawsThem) {
  write_file("d.dat", "BEGIN\r\n0 0\r\n5 0\r\n10 0\r\n");
  struct Case {
    const char* name;
    SeriesOptions options;
    double unit;
    double right;
    PictexLoad wanted;
  };
  SeriesOptions clipped = line_only(false);
  clipped.clipping = true;
  // 10 mm of line are 71.13 spacings of 0.4 pt: 72 dots for one segment.
  const Case cases[] = {
      {"symbols", symbols_only("$\\bullet$"), 1, 1000, {0, 3, 0, 0}},
      {"polygon, 2 mm a unit", line_only(false), 2, 1000, {144, 0, 0, 0}},
      {"symbols and a polygon", symbols_and_line(false, false, "x"), 2, 1000, {144, 3, 0, 0}},
      {"quadratic", line_only(true), 2, 1000, {143, 0, 0, 0}},
      // The first segment ends on the area's edge, where the second begins:
      // that dot is inside for both.
      {"polygon with the bounds check, area to x = 5", clipped, 2, 5, {73, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictexLoad load;
    run("d.dat", c.options, counting_target(load, c.unit, c.right));
    EXPECT_EQ(load.dots, c.wanted.dots);
    EXPECT_EQ(load.symbols, c.wanted.symbols);
    // Counting changes nothing that is written.
    const std::string counted_document = document_text_;
    const std::string counted_console = console_text_;
    run("d.dat", c.options);
    EXPECT_EQ(counted_document, document_text_);
    EXPECT_EQ(counted_console, console_text_);
  }
}

TEST_F(DataSeriesTest, TheCountTakesTheWrittenCoordinatesAndTheClosingPoint) {
  // On a logarithmic y axis 10 and 100 are written as 1 and 2: a decade of
  // 10 mm, one segment of 72 dots.
  write_file("log.dat", "BEGIN\r\n0 10\r\n0 100\r\n");
  PictexLoad load;
  run("log.dat", line_only(false), counting_target(load, 10, 1000, true));
  EXPECT_EQ(load.dots, 72u);
  // Two points of a quadratic line get the closing point 1.00001 times the
  // last: the parabola through it runs on to 22.5 and back to 20. PiCTeX's
  // Simpson rule over the two halves makes that 23.33 mm (the turn at t =
  // 3/4 falls between its samples): 165.97 spacings, 166 dots.
  write_file("q.dat", "BEGIN\r\n0 0\r\n20 0\r\n");
  load = PictexLoad{};
  run("q.dat", line_only(true), counting_target(load, 1));
  EXPECT_EQ(load.dots, 166u);
}

TEST_F(DataSeriesTest, APolygonGetsNoClosingPointAndNegativeFieldsGrow) {
  write_file("p.dat", "BEGIN\r\n-1.5 10\r\n2 -20\r\n");
  run("p.dat", line_only(false));
  EXPECT_EQ(document_text_,
            "%Datei p.dat (Linie)\r\n%% BEGIN\r\n\\setlinear\r\n\\plot \r\n"
            "  -1.500000 10.000000 %\r\n  2.000000 -20.000000 %\r\n/\r\n");
  const std::string tail = " -1.5000  10.0000\r\n  2.0000 -20.0000\r\n";
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

// Each coordinate is taken apart once and written in two forms; each form
// still rounds on its own: 9.99996 carries only in form 8:4.
TEST_F(DataSeriesTest, DocumentAndConsoleFormsRoundEachOnTheirOwn) {
  write_file("r.dat", "BEGIN\r\n9.99996 0.123456789\r\n-0.0000004 99.99995\r\n");
  run("r.dat", symbols_and_line(false, false, "o"));
  const std::string points =
      "  9.999960 0.123457 %\r\n"
      "  -0.000000 99.999950 %\r\n";
  EXPECT_EQ(document_text_,
            "%Datei r.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {o} at  %\r\n" +
                points +
                " /\r\n"
                "%Datei r.dat (Linie)\r\n%% BEGIN\r\n\\setlinear\r\n\\plot \r\n" +
                points + "/\r\n");
  const std::string tail =
      " 9.99996   0.1235\r\n"
      "-0.00000 100.0000\r\n"
      " /\r\n"
      " 10.0000   0.1235\r\n"
      " -0.0000 100.0000\r\n";
  ASSERT_GE(console_text_.size(), tail.size());
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

TEST_F(DataSeriesTest, TheLastPointCountsWithoutALineEndButAnXAloneDoesNot) {
  struct Case {
    std::string data;
    std::string points;
  };
  const Case cases[] = {
      {"1 2\r\n3 4", "  1.000000 2.000000 %\r\n  3.000000 4.000000 %\r\n"},
      {"1 2\n3 4", "  1.000000 2.000000 %\r\n  3.000000 4.000000 %\r\n"},
      {"1 2\r\n3", "  1.000000 2.000000 %\r\n"},
      {"1 2\r\n3\r\n\r\n", "  1.000000 2.000000 %\r\n"},
      // One number on a line takes y from the next line; a third is ignored.
      {"1\r\n2 9\r\n3 4 5\r\n", "  1.000000 2.000000 %\r\n  3.000000 4.000000 %\r\n"},
  };
  for (const Case& c : cases) {
    write_file("e.dat", "BEGIN\r\n" + c.data);
    run("e.dat", symbols_only("x"));
    EXPECT_EQ(document_text_,
              "%Datei e.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
              "\\multiput {x} at  %\r\n" +
                  c.points + " /\r\n")
        << c.data;
  }
}

// A 26 ends the data wherever it stands; the point behind it is never drawn.
TEST_F(DataSeriesTest, AMarkEndsTheDataWhereverItStands) {
  const char* const cases[] = {
      "1 2\r\n\r\n\x1a",  // after a skipped line end
      "1 2\r\n   \x1a",   // after blanks
      "1 2\r\n\x1a",      // after a point line
      "1 2 \x1a",         // behind the point, in its line
      "1 2\r\n-\x1a",     // behind a sign
      "1 2\r\n.\x1a",     // behind a point
  };
  for (const char* data : cases) {
    write_file("m.dat", "BEGIN\r\n" + std::string(data) + "3 4\r\n");
    run("m.dat", symbols_only("x"));
    EXPECT_EQ(document_text_,
              "%Datei m.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
              "\\multiput {x} at  %\r\n  1.000000 2.000000 %\r\n /\r\n")
        << data;
  }
}

TEST_F(DataSeriesTest, TheCommentLineNamesTheScaleOnlyWithASecondScale) {
  write_file("s.dat", "BEGIN\r\n");
  struct Case {
    Side side;
    bool second_scale;
    std::string line;
  };
  const Case cases[] = {
      {Side::left, true, "% Daten fuer linke y-Achse ...\r\n"},
      {Side::right, true, "% Daten fuer rechte y-Achse ...\r\n"},
      {Side::left, false, "% Daten fuer y-Achse ...\r\n"},
      {Side::right, false, "% Daten fuer y-Achse ...\r\n"},
  };
  for (const Case& c : cases) {
    run("s.dat", symbols_only(""), target_of(c.side, c.second_scale));
    EXPECT_EQ(document_text_, "%Datei s.dat (Symbole)\r\n%% BEGIN\r\n" + c.line);
  }
}

TEST_F(DataSeriesTest, LogarithmicAxesGetTheLogarithmsAndZeroIsReported) {
  write_file("log.dat", "BEGIN\r\n100 0\r\n");
  run("log.dat", symbols_only(""), target_of(Side::left, false, true, true));
  EXPECT_EQ(document_text_,
            "%Datei log.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {} at  %\r\n  2.000000 0.000000 %\r\n /\r\n");
  const std::string tail =
      "\\multiput {} at \r\nArgumentfehler: lg(x): x <= 0 !!!\r\n 2.00000   0.0000\r\n /\r\n";
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

TEST_F(DataSeriesTest, HeaderLinesAreCutTo255Characters) {
  write_file("lang.dat", std::string(300, 'h') + "\r\nBEGIN\r\n");
  run("lang.dat", symbols_only(""));
  EXPECT_EQ(document_text_, "%Datei lang.dat (Symbole)\r\n%% " + std::string(255, 'h') +
                                "\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n");
}

TEST_F(DataSeriesTest, ARejectedNumberThatTheUserPassesIsDrawnAsZero) {
  write_file("z.dat", "BEGIN\r\n3e+ 4\r\n");
  run("z.dat", symbols_only("o"), SeriesTarget{}, "Taste\nn\n");
  EXPECT_EQ(document_text_,
            "%Datei z.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {o} at  %\r\n  0.000000 4.000000 %\r\n /\r\n");
  EXPECT_NE(console_text_.find("Fehler beim Einlesen von >3e+< an Position 4 !!\r\n"),
            std::string::npos);
}

TEST_F(DataSeriesTest, AFailedHeaderReadEndsTheRunOnTheSpot) {
  write_file("kaputt.dat", "Kopf\r\nBEGIN\r\n1 2\r\n");
  EXPECT_EXIT(
      {
        // The report goes to the real standard error, where the test looks.
        set_error_line_writer(nullptr);
        datenbild_tests::FailingReads failing(0, EIO, -1);
        run("kaputt.dat", symbols_only("o"));
      },
      ::testing::ExitedWithCode(100), "^datenbild: kaputt.dat: Ein-/Ausgabefehler des Geräts\n$");
}

// The readings of the options have no quit question: a read that fails in
// a data line under --columns, or anywhere before the first number line
// under --begin-optional (the search for it reads the whole file when there
// is no BEGIN), ends the run on the spot with 100.
TEST_F(DataSeriesTest, AFailedReadUnderTheReadingOptionsEndsTheRunOnTheSpot) {
  struct Case {
    const char* what;
    bool columns;
    const char* data;
  } const cases[] = {
      {"--columns 1:2", true, "BEGIN\r\n1 2\r\n-3 4\r\n"},
      {"--begin-optional", false, "Kopf\r\n1 2\r\n-3 4\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeriesTarget target;
    if (c.columns) {
      target.reading.columns_chosen = true;
      target.reading.columns.text = "1:2";
    } else {
      target.reading.begin_optional = true;
    }
    write_file("kaputt.dat", c.data);
    EXPECT_EXIT(
        {
          // The report goes to the real standard error, where the test looks.
          set_error_line_writer(nullptr);
          // The third line's first byte fails.
          datenbild_tests::FailingReads failing(std::string(c.data).find('-'), EIO, 1);
          run("kaputt.dat", symbols_only("o"), target);
        },
        ::testing::ExitedWithCode(100), "^datenbild: kaputt.dat: Ein-/Ausgabefehler des Geräts\n$");
  }
}

TEST_F(DataSeriesTest, AnOptionalBeginStartsTheDataAtTheFirstNumberLine) {
  SeriesTarget target;
  target.reading.begin_optional = true;
  struct Case {
    std::string data;
    std::string document;
  };
  const Case cases[] = {
      // No BEGIN: the lines in front of the first number line are the header.
      {"Logger 7\r\nZeit;Wert\r\n  1;2\r\n3;4\r\n",
       "%Datei o.dat (Symbole)\r\n%% Logger 7\r\n%% Zeit;Wert\r\n% Daten fuer y-Achse ...\r\n"
       "\\multiput {x} at  %\r\n  1.000000 2.000000 %\r\n  3.000000 4.000000 %\r\n /\r\n"},
      {"-.5 1\r\n",
       "%Datei o.dat (Symbole)\r\n% Daten fuer y-Achse ...\r\n"
       "\\multiput {x} at  %\r\n  -0.500000 1.000000 %\r\n /\r\n"},
      // A BEGIN line anywhere: read as always, the number lines before it
      // are header.
      {"1 2\r\nBEGIN\r\n3 4\r\n",
       "%Datei o.dat (Symbole)\r\n%% 1 2\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
       "\\multiput {x} at  %\r\n  3.000000 4.000000 %\r\n /\r\n"},
      // Neither: all header, as always.
      {"Kopf\r\nText\r\n",
       "%Datei o.dat (Symbole)\r\n%% Kopf\r\n%% Text\r\n% Daten fuer y-Achse ...\r\n"},
  };
  for (const Case& c : cases) {
    write_file("o.dat", c.data);
    run("o.dat", symbols_only("x"), target);
    EXPECT_EQ(document_text_, c.document) << c.data;
  }
}

TEST_F(DataSeriesTest, ChosenColumnsNameTheFileLineAndTakeTheirNumbers) {
  SeriesTarget target;
  target.reading.columns_chosen = true;
  ASSERT_TRUE(parse_column_choice("3:1*10", target.reading.columns));
  write_file("c.dat", "BEGIN\r\n1 2 3\r\n4 5\r\n7;8;9;10\r\n");
  run("c.dat", line_only(false), target);
  EXPECT_EQ(document_text_,
            "%Datei c.dat 3:1*10 (Linie)\r\n%% BEGIN\r\n\\setlinear\r\n\\plot \r\n"
            "  3.000000 10.000000 %\r\n  9.000000 70.000000 %\r\n/\r\n");
}

TEST_F(DataSeriesTest, DecimalCommasAreReadInTheDataButNotInTheHeader) {
  SeriesTarget target;
  target.reading.decimal_comma = true;
  write_file("k.dat", "Probe 7,5 K\r\nBEGIN\r\n0,5;1,25\r\n");
  run("k.dat", symbols_only("o"), target);
  EXPECT_EQ(document_text_,
            "%Datei k.dat (Symbole)\r\n%% Probe 7,5 K\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {o} at  %\r\n  0.500000 1.250000 %\r\n /\r\n");
}

TEST(IsKeywordLineTest, UpperCasesLettersAndDropsLeadingBlanksOnly) {
  struct Case {
    std::string line;
    bool match;
  };
  const Case cases[] = {
      {"BEGIN", true},    {"begin", true}, {"   Begin", true}, {"BEGIN ", false}, {"BEGIN;", false},
      {"\tBEGIN", false}, {"   ", false},  {"", false},        {"BEGINN", false}, {"BEG", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_keyword_line(c.line, "BEGIN"), c.match) << c.line;
}

}  // namespace
}  // namespace datenbild
