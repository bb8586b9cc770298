// tests/measurement_files_test.cpp: files as instruments and spreadsheets
// write them, read by the built program: the warnings on standard error, the
// reading options and the columns of one answer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/figure_run.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

// The point lines of the document, without their two leading blanks and
// the " %" behind.
std::vector<std::string> points_of(const std::string& document) {
  std::vector<std::string> points;
  for (const std::string& line : split_lines(document)) {
    // The size test comes first because `line.size() - 2` would wrap around on a shorter line.
    // More than four characters also means that the two blanks in front and the " %" behind cannot
    // overlap and that something stands between them.
    if (line.size() > 4 && line.compare(0, 2, "  ") == 0 &&
        line.compare(line.size() - 2, 2, " %") == 0) {
      // Four characters go, two on either side: the 21 characters of "  1.000000 2.000000 %"
      // become the 17 of "1.000000 2.000000". Further blanks in front would stay in the result, so
      // a test that expects exact strings notices a changed width.
      points.push_back(line.substr(2, line.size() - 4));
    }
  }
  return points;
}

// A German logger: no BEGIN line, decimal commas, semicolons between.
const DataFileText kLogger{"logger.csv",
                           "Datenlogger DL-2;Kanal 1\r\nZeit/s;Temperatur/C\r\n"
                           "0;21,26\r\n60;21,84\r\n120;22,30\r\n"};

// An oscilloscope: three columns, the time in seconds, commas between.
const DataFileText kScope{"scope.csv",
                          "TIME,CH1,CH2\nBEGIN\n0.0000,0.10,-1.5\n0.0005,0.20,-1.0\n"
                          "0.0010,0.40,-0.5\n"};

// A frequency response: frequency, gain and phase.
const DataFileText kBode{"bode.csv", "f;gain;phase\nBEGIN\n10;-0.1;-1\n100;-3;-45\n1000;-20;-84\n"};

// The last point, 10 100, lies exactly on the upper limits of the default axes (x 0 to 10, y 0 to
// 100). Empty standard error therefore also shows that the limits themselves count as inside.
TEST(MeasurementFilesTest, ACleanFileLeavesStandardErrorEmpty) {
  const FigureRun run = run_figure({{"gut.dat", "Probe\r\nBEGIN\r\n1 2\r\n3 4\r\n10 100\r\n"}}, {},
                                   FigureAnswers{}, {polygon_series("gut.dat")});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.errors, "");
  EXPECT_EQ(
      points_of(run.document),
      (std::vector<std::string>{"1.000000 2.000000", "3.000000 4.000000", "10.000000 100.000000"}));
}

// Each case is made to trigger one warning and no second one, because the whole error output is
// compared with a single line. New sample bytes must keep their points within x 0 to 10 and y 0 to
// 100, or the range warning joins in.
TEST(MeasurementFilesTest, EachWarningNamesTheFileTheFirstLineAndHowMany) {
  struct WarningCase {
    const char* what;
    std::string bytes;
    std::string warning;
  };
  // Line numbers in the warnings start at 1 and count header and BEGIN. One affected line is named
  // as "Zeile 3", several as a count with the first, such as "2 Zeilen ab Zeile 2". With decimal
  // commas, "1;2,5" splits into three numbers, yet only the comma is reported and not the surplus
  // number. With one number, "2 OVL" takes its y from the next line, which gives 2 3 and then 4 5.
  const WarningCase cases[] = {
      {"no BEGIN line", "Kopf\n1 2\n3 4\n",
       "Warnung: w.dat: keine Zeile BEGIN, also keine Punkte – 3 Zeilen ab Zeile 1 sind Kopf "
       "(--begin-optional liest ab der ersten Zeile, die mit einer Zahl beginnt; --table "
       "findet die Tabelle darin)"},
      {"no points behind BEGIN", "Kopf\nBEGIN\nleer\n---\n",
       "Warnung: w.dat: keine Punkte – in den 2 Zeilen ab Zeile 3 hinter dem Kopf steht kein "
       "Paar von Zahlen"},
      {"decimal commas", "BEGIN\n1;2,5\n2;3,5\n3 4\n",
       "Warnung: w.dat: 2 Zeilen ab Zeile 2: Komma zwischen Ziffern neben Semikolon oder "
       "Leerzeichen, gelesen als Trennzeichen (--decimal-comma liest es als Dezimalkomma)"},
      {"more than two numbers", "BEGIN\n1 2\n2 3 4\n",
       "Warnung: w.dat: Zeile 3: mehr als zwei Zahlen, x und y sind die ersten beiden (andere "
       "Spalten: --columns X:Y oder die Antwort \"w.dat X:Y\"; Zellen statt Zahlen: --table)"},
      {"one number", "BEGIN\n1 2\n2 OVL\n3 4\n5 6\n",
       "Warnung: w.dat: Zeile 3: nur eine Zahl, y kam aus einer späteren Zeile; die Punkte "
       "danach sind verschoben (--columns 1:2 nimmt jede Zeile für sich, --table liest Zellen "
       "und lässt für fehlende Werte eine Lücke)"},
      {"exponent without sign", "BEGIN\n1e5 2\n3 4\n5E2 6\n",
       "Warnung: w.dat: 2 Zeilen ab Zeile 2: Exponent ohne Vorzeichen (wie 1e5), gelesen als "
       "die Ziffern davor (1e+5 schreibt ihn mit Vorzeichen)"},
      {"outside the ranges", "BEGIN\n1 2\n-1 50\n5 500\n",
       "Warnung: w.dat: 2 von 3 Punkten außerhalb der Achsen (x 0 bis 10, y 0 bis 100), der "
       "erste in Zeile 3; die Daten reichen über x -1 bis 5, y 2 bis 500"},
      // Beyond every double, named as the figure holds them.
      {"values beyond every double", "BEGIN\n3 2\n1e+4000 -5.5e+400\n",
       "Warnung: w.dat: 1 von 2 Punkten außerhalb der Achsen (x 0 bis 10, y 0 bis 100), der "
       "erste in Zeile 3; die Daten reichen über x 3 bis 1e+4000, y -5.5e+400 bis 2"},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FigureRun run =
        run_figure({{"w.dat", c.bytes}}, {}, FigureAnswers{}, {polygon_series("w.dat")});
    // A warning leaves the exit status at 0, even where the file gave no point at all.
    EXPECT_EQ(run.result.status, 0);
    // Comparing the complete list, not searching for the text, makes an additional or repeated
    // warning fail the case.
    EXPECT_EQ(error_lines(run.result), std::vector<std::string>{c.warning});
    // Warnings never reach the console transcript or the document.
    EXPECT_EQ(run.result.output.find("Warnung"), std::string::npos);
    EXPECT_EQ(run.document.find("Warnung"), std::string::npos);
  }
}

// The same file is read three times, with no option, with one and with both, so that the effect of
// each option shows in the points and in the warnings.
TEST(MeasurementFilesTest, TheLoggerFileIsReadWithDecimalCommasAndWithoutBegin) {
  const SeriesAnswers logger = polygon_series("logger.csv");
  FigureAnswers figure;
  // The times run to 120, beyond the default x limit of 10. Without the wider axis the range
  // warning would appear and the checks of the error output below would fail.
  figure.x.maximum = "200";
  const FigureRun plain = run_figure({kLogger}, {}, figure, {logger});
  // No line BEGIN means that the whole file is header, so the figure is drawn without a point.
  EXPECT_EQ(points_of(plain.document), std::vector<std::string>{});
  const FigureRun begin = run_figure({kLogger}, {"--begin-optional"}, figure, {logger});
  // The comma separates: 21 and 26 are read, the 26 as a third number.
  EXPECT_EQ(points_of(begin.document),
            (std::vector<std::string>{"0.000000 21.000000", "60.000000 21.000000",
                                      "120.000000 22.000000"}));
  EXPECT_EQ(error_lines(begin.result).size(), 1u);
  EXPECT_NE(begin.result.errors.find("logger.csv: 3 Zeilen ab Zeile 3: Komma zwischen Ziffern"),
            std::string::npos);
  // Now "0;21,26" is two numbers, 0 and 21.26. The semicolon still separates, nothing is left over
  // on the line, and so nothing is warned about.
  const FigureRun both =
      run_figure({kLogger}, {"--decimal-comma", "--begin-optional"}, figure, {logger});
  EXPECT_EQ(both.result.status, 0);
  EXPECT_EQ(both.result.errors, "");
  EXPECT_EQ(points_of(both.document),
            (std::vector<std::string>{"0.000000 21.260000", "60.000000 21.840000",
                                      "120.000000 22.300000"}));
  // The lines before the data are the header, copied as "%% " lines; no
  // BEGIN line is made up.
  EXPECT_NE(both.document.find("%Datei logger.csv (Linie)\r\n%% Datenlogger DL-2;Kanal 1\r\n"
                               "%% Zeit/s;Temperatur/C\r\n\\setlinear\r\n"),
            std::string::npos);
}

// The column choice comes from the command line here and holds for an answer that gives only the
// file name. The option is accepted with its value as a separate argument and behind an equals
// sign; one run uses each form.
TEST(MeasurementFilesTest, TheScopeFileIsReadByItsColumnsWithAFactor) {
  FigureAnswers figure;
  // The third column goes down to -1.5, below the default y axis that starts at 0. Limits of -2
  // and 2 hold both channels, so that the checks for empty errors are not disturbed by the range
  // warning.
  figure.left_y.minimum = "-2";
  figure.left_y.maximum = "2";
  const FigureRun third =
      run_figure({kScope}, {"--columns", "1:3"}, figure, {polygon_series("scope.csv")});
  EXPECT_EQ(third.result.errors, "");
  EXPECT_EQ(
      points_of(third.document),
      (std::vector<std::string>{"0.000000 -1.500000", "0.000500 -1.000000", "0.001000 -0.500000"}));
  EXPECT_NE(third.document.find("%Datei scope.csv 1:3 (Linie)\r\n"), std::string::npos);
  // The factor belongs to the column before it: x is column 1 times 1000, so 0.0005 becomes
  // 0.500000, while y is column 2 unchanged. The %Datei line repeats the choice together with its
  // factor.
  const FigureRun milliseconds =
      run_figure({kScope}, {"--columns=1*1000:2"}, figure, {polygon_series("scope.csv")});
  EXPECT_EQ(milliseconds.result.errors, "");
  EXPECT_EQ(
      points_of(milliseconds.document),
      (std::vector<std::string>{"0.000000 0.100000", "0.500000 0.200000", "1.000000 0.400000"}));
  EXPECT_NE(milliseconds.document.find("%Datei scope.csv 1*1000:2 (Linie)\r\n"), std::string::npos);
  // Without a choice the first two numbers are x and y, and the third is
  // worth a word.
  const FigureRun plain = run_figure({kScope}, {}, figure, {polygon_series("scope.csv")});
  EXPECT_NE(plain.result.errors.find("scope.csv: 3 Zeilen ab Zeile 3: mehr als zwei Zahlen"),
            std::string::npos);
}

// Two answers name the same file with different columns, once for each scale. Every line holds
// three numbers, but the empty error output shows that a choice made in the answer also silences
// the warning about more than two.
TEST(MeasurementFilesTest, OneFileGivesTheCurvesOfBothScalesByTheColumnsOfItsAnswer) {
  FigureAnswers figure;
  figure.x.minimum = "10";
  figure.x.maximum = "1000";
  figure.x.logarithmic = true;
  figure.left_y.minimum = "-30";
  figure.left_y.maximum = "0";
  figure.second_scale = true;
  figure.right_y.minimum = "-90";
  figure.right_y.maximum = "0";
  // The two series lists belong to the left and the right scale, in that order, and the points
  // appear in the document in the same order: three of the gain, then three of the phase.
  const FigureRun run = run_figure({kBode}, {}, figure, {polygon_series("bode.csv 1:2")},
                                   {polygon_series("bode.csv 1:3")});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.errors, "");
  // On a logarithmic axis the document holds the decimal logarithm of x, so 10, 100 and 1000 are
  // written as 1, 2 and 3. Both y axes are linear and keep their values.
  EXPECT_EQ(points_of(run.document),
            (std::vector<std::string>{"1.000000 -0.100000", "2.000000 -3.000000",
                                      "3.000000 -20.000000", "1.000000 -1.000000",
                                      "2.000000 -45.000000", "3.000000 -84.000000"}));
  EXPECT_NE(run.document.find("%Datei bode.csv 1:2 (Linie)\r\n"), std::string::npos);
  EXPECT_NE(run.document.find("%Datei bode.csv 1:3 (Linie)\r\n"), std::string::npos);
}

TEST(MeasurementFilesTest, ANameAsTypedIsAlwaysThatFileAndOtherwiseTheSuffixIsTried) {
  struct SuffixCase {
    const char* what;
    std::vector<DataFileText> files;
    std::string answer;
    std::string file_line;  // the %Datei line of the file drawn
  };
  const SuffixCase cases[] = {
      {"a name with a blank and columns that exists as typed",
       {{"mess 1:3", "BEGIN\n1 2 3\n"}, {"mess", "BEGIN\n7 8 9\n"}},
       "mess 1:3",
       "%Datei mess 1:3 (Linie)"},
      {"the suffix when the whole answer names no file",
       {{"mess", "BEGIN\n7 8 9\n"}},
       "mess 1:3",
       "%Datei mess 1:3 (Linie)"},
  };
  // Both cases expect the same %Datei line, since a file called "mess 1:3" and columns 1:3 of
  // "mess" are written alike. This loop cannot tell which file was read; the points compared
  // behind it can.
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FigureRun run = run_figure(c.files, {}, FigureAnswers{}, {polygon_series(c.answer)});
    EXPECT_EQ(run.result.status, 0);
    EXPECT_NE(run.document.find(c.file_line + "\r\n"), std::string::npos) << run.document;
  }
  // The file as typed: its first two numbers, no columns chosen.
  const FigureRun typed = run_figure({{"mess 1:3", "BEGIN\n1 2 3\n"}, {"mess", "BEGIN\n7 8 9\n"}},
                                     {}, FigureAnswers{}, {polygon_series("mess 1:3")});
  // The numbers of the two files differ so that the source is clear: 1 2 comes from the file as
  // typed, whereas columns 1:3 of "mess" would give 7 9.
  EXPECT_EQ(points_of(typed.document), std::vector<std::string>{"1.000000 2.000000"});
  const FigureRun suffix =
      run_figure({{"mess", "BEGIN\n7 8 9\n"}}, {}, FigureAnswers{}, {polygon_series("mess 1:3")});
  EXPECT_EQ(points_of(suffix.document), std::vector<std::string>{"7.000000 9.000000"});
}

// Neither bad answer may use up any of the answers that follow. If one were accepted, the lines of
// the series block would be taken for the wrong questions.
TEST(MeasurementFilesTest, AnAnswerWhoseSuffixIsNoColumnChoiceIsAskedAgain) {
  ScratchDirectory scratch;
  write_file(scratch.path / "mess", "BEGIN\n1 2\n");
  ArgumentsRun run;
  // "1-3" lacks the colon, and "0:2" asks for column 0 although columns count from 1. No file has
  // either name as typed, so both are refused before the plain "mess" is taken.
  run.answers = figure_block("bild.tex") + "mess 1-3\n" + "mess 0:2\n" +
                series_block(polygon_series("mess")) + series_end();
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 0);
  const std::string prompt = "Daten -Datei (TechPlot-Format!!) : ";
  // The three prompts must follow each other directly, each with the echo of its answer, so no
  // message may come between a refused answer and the next question.
  EXPECT_NE(
      result.output.find(prompt + "mess 1-3\r\n" + prompt + "mess 0:2\r\n" + prompt + "mess\r\n"),
      std::string::npos);
  EXPECT_NE(read_file(scratch.path / "bild.tex").find("%Datei mess (Linie)\r\n"),
            std::string::npos);
}

// Compare the case "one number" above: without chosen columns the 4 would take the 5 of a later
// line as its y, and the points behind it would shift.
TEST(MeasurementFilesTest, ChosenColumnsTakeEachLineOnItsOwn) {
  const FigureRun run =
      run_figure({{"k.dat", "BEGIN\n1 2 3\n4 OVL\n\n5 6 7\n"}}, {"--columns", "1:3"},
                 FigureAnswers{}, {polygon_series("k.dat")});
  // The short line gives no point and takes nothing from the next one; the
  // empty line is passed over without a word.
  EXPECT_EQ(points_of(run.document),
            (std::vector<std::string>{"1.000000 3.000000", "5.000000 7.000000"}));
  EXPECT_EQ(
      error_lines(run.result),
      std::vector<std::string>{
          "Warnung: k.dat: Zeile 3: weniger Zahlen als die Spalten 1:3 brauchen, kein Punkt"});
}

TEST(MeasurementFilesTest, AFactorThatTakesAValueBeyondEveryNumberGivesNoPoint) {
  // x of line 2 and y of line 3 times 1e+4900 are beyond 1.18973e+4932, on
  // either side; 0 times it is 0.
  const FigureRun run =
      run_figure({{"f.dat", "BEGIN\n1e+100 2\n3 -1e+50\n0 0\n"}},
                 {"--columns", "1*1e+4900:2*1e+4900"}, FigureAnswers{}, {polygon_series("f.dat")});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(points_of(run.document), std::vector<std::string>{"0.000000 0.000000"});
  EXPECT_EQ(run.document.find("INF"), std::string::npos);
  // The dropped points are reported for their factor only. They do not count as points outside the
  // axes as well, which would add a second line here.
  EXPECT_EQ(error_lines(run.result),
            std::vector<std::string>{
                "Warnung: f.dat: 2 Zeilen ab Zeile 2: mit dem Faktor der Spalten "
                "1*1e+4900:2*1e+4900 zu groß für eine Zahl (Betrag über 1.18973e+4932), kein "
                "Punkt"});
}

TEST(MeasurementFilesTest, TheRecordKeepsTheAnswersAsTyped) {
  ScratchDirectory scratch;
  write_file(scratch.path / "bode.csv", kBode.bytes);
  ArgumentsRun run;
  run.arguments = {"--record", "antworten.txt", "--begin-optional"};
  run.answers =
      figure_block("bild.tex") + series_block(polygon_series("bode.csv 1:3")) + series_end();
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 0);
  // The record must equal the typed input byte for byte, including the suffix "1:3" of the file
  // answer, so that it can serve as input again. The arguments of the run are not part of it.
  EXPECT_EQ(read_file(scratch.path / "antworten.txt"), run.answers);
}

TEST(MeasurementFilesTest, WithoutOptionsTheContractCasesReadAsAlways) {
  // A file of the TechPlot reading gives the same document with the
  // options that it does not need.
  const DataFileText file{"mess.dat", "Probe 7, 300 K\r\nBEGIN\r\n0.5 1.25\r\n1 2.5\r\n"};
  // Neither option has anything to do in this file: it has a BEGIN line, its numbers use points,
  // and the comma of the header is followed by a blank. Any difference between the two runs would
  // be a side effect of the options.
  const FigureRun plain = run_figure({file}, {}, FigureAnswers{}, {polygon_series("mess.dat")});
  const FigureRun options = run_figure({file}, {"--decimal-comma", "--begin-optional"},
                                       FigureAnswers{}, {polygon_series("mess.dat")});
  EXPECT_EQ(options.document, plain.document);
  EXPECT_EQ(options.result.output, plain.result.output);
  EXPECT_EQ(options.result.errors, "");
}

}  // namespace
}  // namespace datenbild_tests
