// Tests of the data series: dialogue, header copy, symbol and line sections.
#include "series/data_series.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/data_file.h"
#include "test_support/fake_reads.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Kept apart from the dialogue start because a name that finds no file repeats this prompt alone,
// without the line about ending by an empty input.
const std::string kNamePrompt = "Daten -Datei (TechPlot-Format!!) : ";
// Built from kNamePrompt while the program starts, so it has to stay below it: constants of one
// source file are initialised in the order of their definition.
const std::string kDialogueStart = "Ende durch leere Eingabe !!\r\n" + kNamePrompt;

// Answers for symbols and a line: J J, the kind of line, clipping, the symbol.
std::string answers(const std::string& name, bool quadratic, bool clipping,
                    const std::string& symbol) {
  // The order of the lines is the order of the questions. For "q.dat", quadratic, no clipping and
  // symbol "o" the result is q.dat, J, J, 1, N, o. A test that answers N to symbols or line types
  // its own shorter input, since the questions belonging to that part are then not asked.
  return name + "\nJ\nJ\n" + (quadratic ? "1" : "2") + "\n" + (clipping ? "J" : "N") + "\n" +
         symbol + "\n";
}

// Each test works in a directory of its own, so data files have short names.
class DataSeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the name of the running test, so tests of this fixture that run at the
    // same time in separate processes do not overwrite each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("datenbild_series_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Does not fail when the directory is still there from a run that ended before TearDown.
    std::filesystem::create_directories(dir_);
    // Has to be read before the change of directory below, because TearDown goes back to it.
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // Attached once per test: the stream keeps writing into the same string through every call of
    // run, which therefore empties the string and does not attach it again.
    stream_attach_memory(*document_, &document_text_);
  }
  void TearDown() override {
    // The process has to leave the directory before it is removed: Windows refuses to delete a
    // current directory, and elsewhere the next test would start in one that no longer exists.
    std::filesystem::current_path(previous_dir_);
    std::filesystem::remove_all(dir_);
  }

  void write_file(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\r\n" and "\n" exactly as the test spells them on a platform that
    // translates line ends. The temporary stream closes at the end of the statement, so the file
    // is complete before run reads it.
    std::ofstream(name, std::ios::binary) << bytes;
  }

  // One call of plot_data_file with `input` typed; returns `done`.
  bool run(const std::string& input, uint8_t left_scale = 1, bool second_scale = false,
           bool x_logarithmic = false, bool y_logarithmic = false) {
    // Emptied on each call, so that a test can call run in a loop and compare the output of the
    // last call only.
    console_text_.clear();
    document_text_.clear();
    datenbild_tests::MemoryConsole console(input, &console_text_);
    bool done = false;
    plot_data_file(left_scale, done, second_scale, x_logarithmic, y_logarithmic, *document_);
    // The tests look at both strings after run has returned, so buffered output has to be pushed
    // out here, the console's while its MemoryConsole still exists.
    console_flush();
    stream_flush(*document_);
    return done;
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_dir_;
  std::unique_ptr<TextStream> document_ = std::make_unique<TextStream>();
  std::string document_text_;
  std::string console_text_;
};

// The full example: symbols and a clipped quadratic line from one file, compared to the last
// character in the document and on the console, once for each kind of line end.
TEST_F(DataSeriesTest, MessDatExampleWithEitherLineEnd) {
  const std::string dialogue = kDialogueStart + "mess.dat\r\n" +
                               "mit Plotsymbol      (j/n) ? J\r\n"
                               "durchgezogene Linie (j/n) ? J\r\n"
                               "Quadratische Interpolation (1) oder Polygonzug (2) ? 1\r\n"
                               "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? J\r\n"
                               "Plotsymbol (LaTeX-Text) : $\\circ$\r\n";
  // The symbol part shows x with five decimals and the line part with four, both in a field of
  // eight characters; y has four decimals in both. So 0.5 appears first as " 0.50000" and then as
  // "  0.5000".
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
  // The header is copied in front of both parts, the BEGIN line included. Four points are an even
  // count, so the quadratic line gets a closing point: the last point times 1.00001, which turns
  // 10 and 25 into 10.000100 and 25.000250. The clipping answer J adds the \inboundscheckon and
  // \inboundscheckoff lines.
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
  // The expected texts stay the same for both line ends: the output has "\r\n" even when the data
  // file has "\n" alone. The size in the failure message, 2 or 1, tells which case broke.
  for (const std::string line_end : {"\r\n", "\n"}) {
    write_file("mess.dat", "Probe 7, 300 K" + line_end + "BEGIN" + line_end + "0.5 1.25" +
                               line_end + "1 2.5" + line_end + "2 5" + line_end + "10 25" +
                               line_end);
    EXPECT_FALSE(run(answers("mess.dat", true, true, "$\\circ$")));
    EXPECT_EQ(document_text_, document) << "line end " << line_end.size();
    EXPECT_EQ(console_text_, dialogue + console) << "line end " << line_end.size();
  }
}

TEST_F(DataSeriesTest, AnEmptyNameEndsTheSeriesWithoutAnyQuestion) {
  // The J behind the empty line is there to be left over: if a question were still asked, it would
  // show up in the console text.
  EXPECT_TRUE(run("\nJ\n"));
  EXPECT_EQ(console_text_, kDialogueStart + "\r\n");
  EXPECT_EQ(document_text_, "");
}

TEST_F(DataSeriesTest, ANameThatFindsNoFileIsAskedAgainWithoutAMessage) {
  write_file("da.dat", "BEGIN\r\n1 2\r\n");
  // A directory exists under its name but is no regular file, so it has to be turned down just
  // like the missing name before it.
  std::filesystem::create_directory("verzeichnis");
  EXPECT_FALSE(run("fehlt.dat\nverzeichnis\nda.dat\nN\nN\n"));
  EXPECT_EQ(console_text_, kDialogueStart + "fehlt.dat\r\n" + kNamePrompt + "verzeichnis\r\n" +
                               kNamePrompt + "da.dat\r\n" +
                               "mit Plotsymbol      (j/n) ? N\r\n"
                               "durchgezogene Linie (j/n) ? N\r\n");
  EXPECT_EQ(document_text_, "");  // neither section: nothing written
}

TEST_F(DataSeriesTest, AFileWithoutBeginIsAllHeader) {
  write_file("kopf.dat", "Kopf 1 2\r\n3 4\r\n");
  run(answers("kopf.dat", false, true, "*"));
  // Without points the two parts differ: the symbol part leaves out \multiput and its closing
  // slash altogether, while the line part still writes its frame with \plot and the slash.
  EXPECT_EQ(document_text_,
            "%Datei kopf.dat (Symbole)\r\n%% Kopf 1 2\r\n%% 3 4\r\n% Daten fuer y-Achse ...\r\n"
            "%Datei kopf.dat (Linie)\r\n%% Kopf 1 2\r\n%% 3 4\r\n"
            "\\inboundscheckon\r\n\\setlinear\r\n\\plot \r\n/\r\n\\inboundscheckoff\r\n");
  EXPECT_EQ(console_text_.find("multiput"), std::string::npos);
}

TEST_F(DataSeriesTest, AnEmptyFileCopiesOneEmptyHeaderLine) {
  // Even with nothing to read, the header copy writes one line, so each part holds a single "%% "
  // line without text.
  write_file("leer.dat", "");
  run(answers("leer.dat", true, false, ""));
  EXPECT_EQ(document_text_,
            "%Datei leer.dat (Symbole)\r\n%% \r\n% Daten fuer y-Achse ...\r\n"
            "%Datei leer.dat (Linie)\r\n%% \r\n\\setquadratic\r\n\\plot \r\n/\r\n");
}

TEST_F(DataSeriesTest, AQuadraticLineGetsAClosingPointWhenItsCountIsEven) {
  struct Case {
    std::string points;
    bool closing_point;
  };
  // Zero, two, three and four points. Zero is even too, but there is no last point to repeat, so
  // no closing point is expected.
  const Case cases[] = {
      {"", false},
      {"1 2\r\n2 4\r\n", true},
      {"1 2\r\n2 4\r\n3 6\r\n", false},
      {"1 2\r\n2 4\r\n3 6\r\n4 8\r\n", true},
  };
  for (const Case& c : cases) {
    write_file("q.dat", "BEGIN\r\n" + c.points);
    run("q.dat\nN\nJ\n1\nN\n");
    // The two texts are the closing points of the two even cases: 2 4 and 4 8, each times 1.00001.
    // The slash in the pattern makes sure that the point is the last one of the line.
    const bool has_closing =
        document_text_.find("\r\n2.000020 4.000040 %\r\n/") != std::string::npos ||
        document_text_.find("\r\n4.000040 8.000080 %\r\n/") != std::string::npos;
    EXPECT_EQ(has_closing, c.closing_point) << c.points;
    EXPECT_NE(document_text_.find("\\plot \r\n"), std::string::npos);
  }
}

TEST_F(DataSeriesTest, APolygonGetsNoClosingPointAndNegativeFieldsGrow) {
  write_file("p.dat", "BEGIN\r\n-1.5 10\r\n2 -20\r\n");
  run("p.dat\nN\nJ\n2\nN\n");
  // The document puts two blanks in front of x whatever its sign, so -1.5 makes the line one
  // character longer. On the console the sign uses up a blank of the fixed field instead, as the
  // tail below shows.
  EXPECT_EQ(document_text_,
            "%Datei p.dat (Linie)\r\n%% BEGIN\r\n\\setlinear\r\n\\plot \r\n"
            "  -1.500000 10.000000 %\r\n  2.000000 -20.000000 %\r\n/\r\n");
  const std::string tail = " -1.5000  10.0000\r\n  2.0000 -20.0000\r\n";
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

// Each coordinate is taken apart once and written in two forms; each form
// still rounds on its own: 9.99996 carries only in form 8:4.
TEST_F(DataSeriesTest, DocumentAndConsoleFormsRoundEachOnTheirOwn) {
  // The values sit on rounding edges. 9.99996 stays as it is with five decimals but becomes
  // 10.0000 with four; 99.99995 keeps its digits with six decimals and becomes 100.0000 with four;
  // -0.0000004 rounds to zero and keeps its minus sign.
  write_file("r.dat", "BEGIN\r\n9.99996 0.123456789\r\n-0.0000004 99.99995\r\n");
  run("r.dat\nJ\nJ\n2\nN\no\n");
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
  // Stops the test when the output is too short. The unsigned subtraction below would otherwise
  // wrap around, and substr would throw instead of showing a difference.
  ASSERT_GE(console_text_.size(), tail.size());
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

TEST_F(DataSeriesTest, TheLastPointCountsWithoutALineEndButAnXAloneDoesNot) {
  struct Case {
    std::string data;
    std::string points;
  };
  // In the last case 1 is x and the 2 of the next line becomes its y; the 9 is dropped with the
  // rest of that line, so the next point starts cleanly at 3.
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
    run("e.dat\nJ\nN\nx\n");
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
    // The pair 3 4 directly behind the mark would appear as a second point if reading went on. It
    // is appended at run time because, written into the literals, the 3 would become part of the
    // hex escape \x1a.
    write_file("m.dat", "BEGIN\r\n" + std::string(data) + "3 4\r\n");
    run("m.dat\nJ\nN\nx\n");
    EXPECT_EQ(document_text_,
              "%Datei m.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
              "\\multiput {x} at  %\r\n  1.000000 2.000000 %\r\n /\r\n")
        << data;
  }
}

TEST_F(DataSeriesTest, TheCommentLineNamesTheScaleOnlyWithASecondScale) {
  // No points follow BEGIN, so the document ends with the comment line that is being tested.
  write_file("s.dat", "BEGIN\r\n");
  struct Case {
    uint8_t left_scale;
    bool second_scale;
    std::string line;
  };
  const Case cases[] = {
      {1, true, "% Daten fuer linke y-Achse ...\r\n"},
      {0, true, "% Daten fuer rechte y-Achse ...\r\n"},
      {1, false, "% Daten fuer y-Achse ...\r\n"},
      {0, false, "% Daten fuer y-Achse ...\r\n"},
  };
  for (const Case& c : cases) {
    run("s.dat\nJ\nN\n\n", c.left_scale, c.second_scale);
    EXPECT_EQ(document_text_, "%Datei s.dat (Symbole)\r\n%% BEGIN\r\n" + c.line);
  }
}

TEST_F(DataSeriesTest, LogarithmicAxesGetTheLogarithmsAndZeroIsReported) {
  write_file("log.dat", "BEGIN\r\n100 0\r\n");
  // Both axes are logarithmic: x = 100 becomes 2, while y = 0 has no logarithm, is reported and
  // drawn as 0. The message stands between the \multiput line and the point because the value is
  // converted while the points are being written.
  run("log.dat\nJ\nN\n\n", 1, false, true, true);
  EXPECT_EQ(document_text_,
            "%Datei log.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {} at  %\r\n  2.000000 0.000000 %\r\n /\r\n");
  const std::string tail =
      "\\multiput {} at \r\nArgumentfehler: lg(x): x <= 0 !!!\r\n 2.00000   0.0000\r\n /\r\n";
  EXPECT_EQ(console_text_.substr(console_text_.size() - tail.size()), tail);
}

TEST_F(DataSeriesTest, HeaderLinesAreCutTo255Characters) {
  // Of the 300 characters the last 45 vanish; they do not come back as a header line of their own,
  // and BEGIN is still found on the next line.
  write_file("lang.dat", std::string(300, 'h') + "\r\nBEGIN\r\n");
  run("lang.dat\nJ\nN\n\n");
  EXPECT_EQ(document_text_, "%Datei lang.dat (Symbole)\r\n%% " + std::string(255, 'h') +
                                "\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n");
}

TEST_F(DataSeriesTest, ARejectedNumberThatTheUserPassesIsDrawnAsZero) {
  write_file("z.dat", "BEGIN\r\n3e+ 4\r\n");
  // The last two typed lines answer what follows the rejected "3e+". The run then goes on with x =
  // 0 and still takes 4 as y. Position 4 in the message is the one just behind the three
  // characters.
  run("z.dat\nJ\nN\no\nTaste\nn\n");
  EXPECT_EQ(document_text_,
            "%Datei z.dat (Symbole)\r\n%% BEGIN\r\n% Daten fuer y-Achse ...\r\n"
            "\\multiput {o} at  %\r\n  0.000000 4.000000 %\r\n /\r\n");
  EXPECT_NE(console_text_.find("Fehler beim Einlesen von >3e+< an Position 4 !!\r\n"),
            std::string::npos);
}

TEST_F(DataSeriesTest, AFailedHeaderReadEndsTheRunOnTheSpot) {
  write_file("kaputt.dat", "Kopf\r\nBEGIN\r\n1 2\r\n");
  // The statement runs in a child process, so neither the exit nor the failing reads touch the
  // other tests. The pattern is anchored at both ends: the message has to be all that standard
  // error receives.
  EXPECT_EXIT(
      {
        datenbild_tests::FailingReads failing(0, EIO, -1);
        run("kaputt.dat\nJ\nN\no\n");
      },
      ::testing::ExitedWithCode(100), "^datenbild: kaputt.dat: Ein-/Ausgabefehler des Geräts\n$");
}

TEST(IsKeywordLineTest, UpperCasesLettersAndDropsLeadingBlanksOnly) {
  struct Case {
    std::string line;
    bool match;
  };
  // Only blanks in front are dropped: a blank or semicolon behind the word, or a tab before it,
  // prevents the match, as does one letter too many. The line of three blanks is empty after the
  // removal and matches nothing.
  const Case cases[] = {
      {"BEGIN", true},    {"begin", true}, {"   Begin", true}, {"BEGIN ", false}, {"BEGIN;", false},
      {"\tBEGIN", false}, {"   ", false},  {"", false},        {"BEGINN", false}, {"BEG", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_keyword_line(c.line, "BEGIN"), c.match) << c.line;
}

}  // namespace
}  // namespace datenbild
