// tests/table_files_test.cpp: files as instruments, simulators, loggers and
// spreadsheets write them, read by the built program with --table: the
// points, the pieces of the line and the warnings on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/figure_run.h"
#include "test_support/files.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

// The figure of FigureAnswers (x 0 to 10, y 0 to 100) with one data file
// `bytes` named `name`, answered as `answer` (the name and perhaps columns),
// drawn as a polygon, the program started with `arguments`.
FigureRun run_table(const std::string& name, const std::string& bytes, const std::string& answer,
                    const std::vector<std::string>& arguments, bool symbols = false) {
  // The name at the start of `answer` has to be the same as `name`: the first is what the program
  // is told to open, the second is what the file is written as. Columns may follow the name after
  // a space, as in "daq.lvm 0*0.5:2*100"; with none there, they come from --columns in `arguments`
  // or from the default 1:2.
  SeriesAnswers series = polygon_series(answer);
  series.symbols = symbols;
  // The limits and the document name are the defaults of FigureAnswers, so a test that uses this
  // helper varies only the file, the options and the one series. Tests that need another kind of
  // series or a second run in the same directory build their answers themselves.
  return run_figure({{name, bytes}}, arguments, FigureAnswers{}, {series});
}

// The lines of the line section, from its %Datei line up to the figure's end
// of the picture.
std::vector<std::string> line_section(const std::string& document) {
  // Stays empty when the document has no line section, so a comparison with an expected section
  // then fails instead of passing by accident.
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : split_lines(document)) {
    // "(Linie)" is what tells the line section from other %Datei lines. The %Datei line itself is
    // collected too, since `inside` is set before the line is stored; it shows which columns and
    // which start time the program used.
    if (line.starts_with("%Datei ") && line.find("(Linie)") != std::string::npos) inside = true;
    if (line.starts_with("\\dontsavelinesandcurves") || line.starts_with("\\savelinesandcurves")) {
      // The two commands end the section only once it has begun; one that stands earlier in the
      // picture is passed over. The ending line itself is not collected.
      if (inside) break;
    }
    // The lines are kept as they stand, with the trailing blank of "\\plot " and the two leading
    // blanks of a point. Expected sections must spell these out.
    if (inside) lines.push_back(line);
  }
  return lines;
}

// The entries of kFileCases fill this type by position, so a new or moved field means changing
// each entry. One entry is one run of the program with one file and one data series.
struct FileCase {
  // Used only in the messages of failed checks, to tell which entry of the table went wrong.
  const char* kind;
  std::string name;
  std::string bytes;
  std::string answer;  // the name, perhaps with its columns
  std::vector<std::string> arguments;
  // Compared whole and in order, so an additional point, a missing break or a changed header line
  // fails the case.
  std::vector<std::string> section;  // the line section expected
  // Each line of standard error in the order written; an empty list demands that the file is read
  // without a word.
  std::vector<std::string> warnings;
};

// Small pieces of the kinds of files instruments and programs write, each
// with every point of its line section and every warning.
const FileCase kFileCases[] = {
    {"German spreadsheet logger: dates, decimal commas, a missing value, a summary",
     "logger.csv",
     "Datenlogger DL-2;Kanal 1\r\nZeit;Temperatur [°C];Feuchte\r\n"
     "20.12.2026 14:03:11;21,26;45\r\n20.12.2026 14:04:11;---;46\r\n"
     "20.12.2026 14:05:11;22,30;47\r\n20.12.2026 14:06:11;22,50;48\r\n",
     "logger.csv Zeit/60:temperatur",
     {"--table"},
     {"%Datei logger.csv Zeit/60:temperatur (Linie), x: Zeit ab 2026-12-20 14:03:11",
      "%% Datenlogger DL-2;Kanal 1", "%% Zeit;Temperatur [°C];Feuchte", "\\setlinear",
      // The first point stands alone before the gap: no piece of a line
      // (PiCTeX takes no \plot of one point).
      "\\plot ", "  2.000000 22.300000 %", "  3.000000 22.500000 %", "/"},
     {"Warnung: logger.csv: Zeile 4: kein Wert in y (\"---\"), kein Punkt, die Linie ist dort "
      "unterbrochen"}},
    {"LTspice AC analysis with steps: complex cells, blocks",
     "bode.txt",
     "Freq.\tV(out)\n"
     "Step Information: R=1k  (Step: 1/2)\n"
     "1.00000000000000e+000\t(-3.01029995663981e+000dB,-4.50000000000000e+001°)\n"
     "2.00000000000000e+000\t(-6.98970004336019e+000dB,-6.34349488229220e+001°)\n"
     "Step Information: R=2k  (Step: 2/2)\n"
     "1.00000000000000e+000\t(-6.0dB,-60.0°)\n"
     "2.00000000000000e+000\t(-1.0E1dB,-75.0°)\n",
     "bode.txt 1:3*-1",
     {"--table"},
     {"%Datei bode.txt 1:3*-1 (Linie)", "%% Freq.\tV(out)",
      "%% Step Information: R=1k  (Step: 1/2)", "\\setlinear", "\\plot ", "  1.000000 45.000000 %",
      "  2.000000 63.434949 %", "/", "\\plot ", "  1.000000 60.000000 %", "  2.000000 75.000000 %",
      "/"},
     {"Warnung: bode.txt: Zeile 5: keine Daten in den Zeilen der Tabelle, übergangen; die Linie "
      "ist dort unterbrochen",
      "Warnung: bode.txt: 2 Blöcke gelesen, als Stücke derselben Datenreihe ohne Linie "
      "dazwischen"}},
    {"LTspice AC export as it writes it: tabs, exponents with three digits, complex cells",
     "lowpassRC.txt",
     "1.00000000000000e+000\t(-3.63125692944759e-001dB,-1.64523822639566e+001\xC2\xB0)\n"
     "1.02329299228075e+000\t(-3.79512398938385e-001dB,-1.68142056415654e+001\xC2\xB0)\n"
     "1.04712854805090e+000\t(-3.96605373844255e-001dB,-1.71830326807384e+001\xC2\xB0)\n",
     "lowpassRC.txt 1:2*-10",
     {"--table"},
     {"%Datei lowpassRC.txt 1:2*-10 (Linie)", "\\setlinear", "\\plot ", "  1.000000 3.631257 %",
      "  1.023293 3.795124 %", "  1.047129 3.966054 %", "/"},
     {}},
    {"Touchstone two-port with a noise block: comments, a second table",
     "amp.s2p",
     "! Verstaerker\n# GHZ S MA R 50\n"
     "1.0 0.9 -20 3.1 160 0.01 80 0.8 -15\n2.0 0.8 -40 2.9 140 0.02 70 0.7 -30\n"
     "! Rauschparameter\n1.0 1.2 0.5 30 0.3\n2.0 1.4 0.4 40 0.35\n",
     "amp.s2p 1:4*10",
     {"--table"},
     {"%Datei amp.s2p 1:4*10 (Linie)", "%% ! Verstaerker", "%% # GHZ S MA R 50", "\\setlinear",
      "\\plot ", "  1.000000 31.000000 %", "  2.000000 29.000000 %", "/"},
     {"Warnung: amp.s2p: 2 Zeilen ab Zeile 6: eine zweite Tabelle (5 Zellen statt 9), nicht "
      "gelesen"}},
    {"Oscilloscope CSV with a byte-order mark, quotes and a sequence number, factor and offset",
     "scope.csv",
     "\xEF\xBB\xBF\"X\",\"CH1\",\"Start\",\"Increment\"\r\n\"Sequence\",\"Volt\",-1.0e-03,2.0e-"
     "04\r\n"
     "0,2.0e-01,,\r\n1,4.0e-01,,\r\n2,\"6.0e-01\",,\r\n",
     "scope.csv 1*2.5+1:2*100",
     {"--table"},
     {"%Datei scope.csv 1*2.5+1:2*100 (Linie)", "%% \"X\",\"CH1\",\"Start\",\"Increment\"",
      "%% \"Sequence\",\"Volt\",-1.0e-03,2.0e-04", "\\setlinear", "\\plot ",
      "  1.000000 20.000000 %", "  3.500000 40.000000 %", "  6.000000 60.000000 %", "/"},
     {}},
    {"LabVIEW without an X column: the row number, a serial capture's CR CR LF",
     "daq.lvm",
     "0.10\t0.20\r\r\n0.30\t0.40\r\r\n0.50\t0.60\r\r\n",
     "daq.lvm 0*0.5:2*100",
     {"--table"},
     {"%Datei daq.lvm 0*0.5:2*100 (Linie)", "\\setlinear", "\\plot ", "  0.000000 20.000000 %",
      "  0.500000 40.000000 %", "  1.000000 60.000000 %", "/"},
     {}},
    {"Data logger line: a time followed by its values with units, month first",
     "templog.txt",
     "12/25/2023 16:36:31 26.69C, 26.63C\n12/25/2023 16:36:41 26.70C, 26.61C\n"
     "12/25/2023 16:36:51 26.72C, 26.60C\n",
     "templog.txt 1/10:3",
     {"--table"},
     {"%Datei templog.txt 1/10:3 (Linie), x: Zeit ab 2023-12-25 16:36:31", "\\setlinear", "\\plot ",
      "  0.000000 26.630000 %", "  1.000000 26.610000 %", "  2.000000 26.600000 %", "/"},
     {}},
    {"German spreadsheet: thousands points, quoted decimal commas, nothing slides in",
     "tabelle.csv",
     "Nr;Menge;Wert\n1;11.996,5;\"0,6\"\n2;11.998,5;\"0,7\"\n3;---;34,0\n4;12.001,5;\"0,8\"\n"
     "5;12 003,0;\"0,9\"\n",
     "tabelle.csv 1:2/1000",
     {"--table"},
     {"%Datei tabelle.csv 1:2/1000 (Linie)", "%% Nr;Menge;Wert", "\\setlinear", "\\plot ",
      "  1.000000 11.996500 %", "  2.000000 11.998500 %", "/", "\\plot ", "  4.000000 12.001500 %",
      "  5.000000 12.003000 %", "/"},
     {"Warnung: tabelle.csv: Zeile 4: kein Wert in y (\"---\"), kein Punkt, die Linie ist dort "
      "unterbrochen"}},
    {"A header line that begins with a digit, a hash among the data, a repeated header",
     "probe.dat",
     "526 B25 DP2 Messung\nt U\n0 1.5\n1 2.5\n3cba6c7\nt U\n2 3.5\n3 4.5\n",
     "probe.dat",
     {"--table"},
     {"%Datei probe.dat (Linie)", "%% 526 B25 DP2 Messung", "%% t U", "\\setlinear", "\\plot ",
      "  0.000000 1.500000 %", "  1.000000 2.500000 %", "/", "\\plot ", "  2.000000 3.500000 %",
      "  3.000000 4.500000 %", "/"},
     {"Warnung: probe.dat: 2 Zeilen ab Zeile 5: keine Daten in den Zeilen der Tabelle, "
      "übergangen; die Linie ist dort unterbrochen",
      "Warnung: probe.dat: 2 Blöcke gelesen, als Stücke derselben Datenreihe ohne Linie "
      "dazwischen"}},
    {"A spectrometer's marks around its data: the end mark breaks no line",
     "spektrum.txt",
     "SpectraSuite Data File\r\nIntegration Time (usec): 100000 (USB4C01234)\r\n"
     ">>>>>Begin Processed Spectral Data<<<<<\r\n177,33\t1076,00\r\n177,55\t1077,50\r\n"
     ">>>>>End Processed Spectral Data<<<<<\r\n",
     "spektrum.txt 1/100:2/1000",
     {"--table"},
     {"%Datei spektrum.txt 1/100:2/1000 (Linie)", "%% SpectraSuite Data File",
      "%% Integration Time (usec): 100000 (USB4C01234)",
      "%% >>>>>Begin Processed Spectral Data<<<<<", "\\setlinear", "\\plot ",
      "  1.773300 1.076000 %", "  1.775500 1.077500 %", "/"},
     {"Warnung: spektrum.txt: Zeile 6: keine Daten hinter der Tabelle, übergangen"}},
    {"Rows that only begin as numbers: no block, so they are the table's, not behind it",
     "hash.txt",
     "3cba6c7 9f0e1d2\n5ab1234 7c0ffee\n",
     "hash.txt",
     {"--table"},
     {"%Datei hash.txt (Linie)", "\\setlinear", "\\plot ", "/"},
     {"Warnung: hash.txt: 2 Zeilen ab Zeile 1: keine Daten in den Zeilen der Tabelle, "
      "übergangen; die Linie ist dort unterbrochen"}},
    {"Empty lines and comments inside the table end no block",
     "leer.dat",
     "x;y\n1;10\n\n# Kommentar\n2;20\n",
     "leer.dat",
     {"--table"},
     {"%Datei leer.dat (Linie)", "%% x;y", "\\setlinear", "\\plot ", "  1.000000 10.000000 %",
      "  2.000000 20.000000 %", "/"},
     {}},
    {"A second simulator table with other names",
     "sim.txt",
     "time,V(out)\n0,1\n1,2\n2,3\nfreq,V(in)\n10,5\n20,6\n",
     "sim.txt",
     {"--table"},
     {"%Datei sim.txt (Linie)", "%% time,V(out)", "\\setlinear", "\\plot ", "  0.000000 1.000000 %",
      "  1.000000 2.000000 %", "  2.000000 3.000000 %", "/"},
     {"Warnung: sim.txt: 3 Zeilen ab Zeile 5: eine zweite Tabelle (andere Spaltennamen), nicht "
      "gelesen"}},
    {"--decimal-comma forces the comma where the file cannot tell",
     "komma.csv",
     "1,234;2\n2,5;3\n",
     "komma.csv",
     {"--table", "--decimal-comma"},
     {"%Datei komma.csv (Linie)", "\\setlinear", "\\plot ", "  1.234000 2.000000 %",
      "  2.500000 3.000000 %", "/"},
     {}},
};

// The columns count from 1, and 0 is the row number, itself counted from 0. In daq.lvm "0*0.5"
// therefore gives x = 0, 0.5 and 1 for three rows. A complex cell takes up two columns: in
// bode.txt "1:3*-1" picks the phase, and -45° becomes y = 45.
TEST(TableFilesTest, EachKindOfFileGivesEveryPointAndNamesWhatItPassedOver) {
  for (const FileCase& c : kFileCases) {
    // Factor and offset are applied to the value read: with "1*2.5+1" the sequence numbers 0, 1, 2
    // of scope.csv become 1, 3.5 and 6. Times count in seconds from the first one: in logger.csv
    // 14:05:11 is 120 s after 14:03:11, and "/60" makes that x = 2.
    const FigureRun run = run_table(c.name, c.bytes, c.answer, c.arguments);
    // Warnings do not change the exit status: a file with gaps, skipped lines or a second table
    // still ends with 0. The checks are EXPECT and not ASSERT, so that one failing kind of file
    // does not hide the results of those after it.
    EXPECT_EQ(run.result.status, 0) << c.kind;
    // The number format shows here as well: "11.996,5" in tabelle.csv is 11996.5, and "/1000"
    // gives 11.996500. Were the point taken for a decimal one, or the row split at the comma, the
    // value or its column would differ.
    EXPECT_EQ(line_section(run.document), c.section) << c.kind;
    EXPECT_EQ(error_lines(run.result), c.warnings) << c.kind << "\n" << run.result.errors;
  }
}

// A name may match by the full text of a heading or by a word of it, without regard to case: ZEIT
// finds "Zeit [s]", while "Temp [F]" with its unit picks column 3 and not column 2, hence y = 68
// and 77 instead of 20 and 25.
TEST(TableFilesTest, NamesAreMatchedByTextOrWordsAndAnAmbiguousOneIsRefused) {
  const std::string bytes = "Zeit [s];Temp [C];Temp [F]\n0;20;68\n1;25;77\n";
  // The columns come from --columns here and the answer is the bare file name, yet the %Datei line
  // shows both together, just as if the columns had been typed after the name.
  const FigureRun words =
      run_table("t.csv", bytes, "t.csv", {"--table", "--columns", "ZEIT:Temp [F]"});
  EXPECT_EQ(line_section(words.document),
            (std::vector<std::string>{"%Datei t.csv ZEIT:Temp [F] (Linie)",
                                      "%% Zeit [s];Temp [C];Temp [F]", "\\setlinear", "\\plot ",
                                      "  0.000000 68.000000 %", "  1.000000 77.000000 %", "/"}));
  EXPECT_EQ(words.result.errors, "");
  // Without the unit, "temp" fits columns 2 and 3 equally well. The program does not take the
  // first match but names both candidates with their numbers and draws no points.
  const FigureRun ambiguous = run_table("t.csv", bytes, "t.csv zeit:temp", {"--table"});
  EXPECT_EQ(error_lines(ambiguous.result),
            (std::vector<std::string>{
                "Warnung: t.csv: --columns zeit:temp: der Name \"temp\" passt auf mehrere "
                "Spalten: \"Temp [C]\" (2), \"Temp [F]\" (3), keine Punkte"}));
}

// With --dpi the points pass through the reduction before they are written. The row with NaN must
// still split the line there, or a stroke would join (2, 20) to (4, 40) across the missing value.
TEST(TableFilesTest, AGapBreaksTheReducedLineToo) {
  const FigureRun run = run_table("g.csv", "x;y\n1;10\n2;20\n3;NaN\n4;40\n5;50\n", "g.csv",
                                  {"--table", "--dpi", "300"});
  const std::vector<std::string> section = line_section(run.document);
  std::vector<std::string> plots;
  for (const std::string& line : section) {
    // Only the start of a piece, its points and its closing slash are compared; other lines of the
    // section are left out, so the test depends on nothing but the pieces.
    if (line == "\\plot " || line == "/" || line.starts_with("  ")) plots.push_back(line);
  }
  EXPECT_EQ(plots, (std::vector<std::string>{
                       "\\plot ", "  1.000000 10.000000 %", "  2.000000 20.000000 %", "/",
                       "\\plot ", "  4.000000 40.000000 %", "  5.000000 50.000000 %", "/"}));
}

// PiCTeX draws a quadratic \plot through an odd number of points. The first piece has two, so a
// third is added just beside the last one: 2 and 20 become 2.000020 and 20.000200. The second
// piece has three and gets none. The file has five points in all, so a count over the whole series
// instead of each piece would add nothing and fail here.
TEST(TableFilesTest, AQuadraticPieceOfAnEvenCountGetsItsClosingPoint) {
  ScratchDirectory scratch;
  write_file(scratch.path / "q.csv", "1;10\n2;20\n-;-\n3;30\n4;40\n5;50\n");
  // run_table has no switch for a quadratic line, so the answers are put together by hand: the
  // figure first, then the series, then the end of the series, in the order in which the program
  // asks.
  SeriesAnswers series = polygon_series("q.csv");
  series.quadratic = true;
  ArgumentsRun run;
  run.arguments = {"--table"};
  run.answers = figure_block("bild.tex", FigureAnswers{}) + series_block(series) + series_end();
  run_with_arguments(scratch.path, run);
  const std::vector<std::string> section = line_section(read_file(scratch.path / "bild.tex"));
  EXPECT_EQ(section, (std::vector<std::string>{"%Datei q.csv (Linie)", "\\setquadratic", "\\plot ",
                                               "  1.000000 10.000000 %", "  2.000000 20.000000 %",
                                               "2.000020 20.000200 %", "/", "\\plot ",
                                               "  3.000000 30.000000 %", "  4.000000 40.000000 %",
                                               "  5.000000 50.000000 %", "/"}));
}

// The heading "t;u" is an ordinary part of a table and must cause no warning. The last argument
// turns the symbols on, so the points are also looked for in the \multiput list.
TEST(TableFilesTest, ACleanTableLeavesStandardErrorEmptyAndSymbolsSkipTheGaps) {
  const FigureRun clean = run_table("c.csv", "t;u\n1;2\n3;4\n", "c.csv", {"--table"}, true);
  EXPECT_EQ(clean.result.errors, "");
  // The search runs over the raw document and not over split lines, so it also fixes the CR LF
  // line ends and the two blanks after "at".
  EXPECT_NE(clean.document.find("\\multiput {*} at  %\r\n  1.000000 2.000000 %\r\n"
                                "  3.000000 4.000000 %\r\n /\r\n"),
            std::string::npos);
}

// No row has values in columns 1:2, which apply because the answer names none. Both lines are then
// copied as header comments, and the section still has its \plot and slash with nothing between
// them. The warning is what tells the user why the picture is empty.
TEST(TableFilesTest, AFileWithoutATableIsHeaderAndSaysSo) {
  const FigureRun run = run_table("n.txt", "nur Text\nund mehr\n", "n.txt", {"--table"});
  EXPECT_EQ(line_section(run.document),
            (std::vector<std::string>{"%Datei n.txt (Linie)", "%% nur Text", "%% und mehr",
                                      "\\setlinear", "\\plot ", "/"}));
  EXPECT_EQ(error_lines(run.result),
            (std::vector<std::string>{"Warnung: n.txt: keine Tabelle, also keine Punkte – keine "
                                      "Zeile hat Werte in den Spalten 1:2; 2 Zeilen ab Zeile 1 "
                                      "sind Kopf"}));
}

// The long row has 1100000 digits, more than the 1 MiB (1048576 bytes) a row may have. It is
// dropped as a whole, and it breaks the line like a row without data: two points before it and two
// after it form separate pieces.
TEST(TableFilesTest, ALineLongerThanARowMayBeIsWarnedAndGivesNoPoint) {
  const std::string bytes = "1;2\n1.5;3\n" + std::string(1100000, '7') + ";1\n3;4\n4;5\n";
  const FigureRun run = run_table("lang.csv", bytes, "lang.csv", {"--table"});
  EXPECT_EQ(
      line_section(run.document),
      (std::vector<std::string>{"%Datei lang.csv (Linie)", "\\setlinear", "\\plot ",
                                "  1.000000 2.000000 %", "  1.500000 3.000000 %", "/", "\\plot ",
                                "  3.000000 4.000000 %", "  4.000000 5.000000 %", "/"}));
  // Two warnings are expected for the one row: first the row itself with its number, then the
  // count of the blocks it leaves behind.
  EXPECT_EQ(error_lines(run.result),
            (std::vector<std::string>{"Warnung: lang.csv: Zeile 3: länger als 1 MiB, übergangen",
                                      "Warnung: lang.csv: 2 Blöcke gelesen, als Stücke derselben "
                                      "Datenreihe ohne Linie dazwischen"}));
}

// Both dates can be read either way, and the unit of 864000 s, ten days, makes the readings tell
// apart. Month first they are 2 and 3 January, one day, x = 0.1; day first they are 1 February and
// 1 March 2026, 28 days, x = 2.8.
TEST(TableFilesTest, TheDateOrderGuessedIsToldAndForcedByTheOption) {
  const std::string bytes = "01/02/2026 10:00;1\n01/03/2026 10:00;2\n";
  const FigureRun guessed = run_table("d.csv", bytes, "d.csv 1/864000:2", {"--table"});
  EXPECT_NE(guessed.document.find("  0.100000 2.000000 %"), std::string::npos);
  // Month first is the guess, and it must be told in exactly one warning that names the option to
  // settle it. ASSERT stops here, as the checks after it mean little if the guess went unreported.
  ASSERT_EQ(error_lines(guessed.result).size(), 1u) << guessed.result.errors;
  EXPECT_NE(guessed.result.errors.find("--date-order"), std::string::npos);
  const FigureRun forced =
      run_table("d.csv", bytes, "d.csv 1/864000:2", {"--table", "--date-order", "dmy"});
  EXPECT_NE(forced.document.find("  2.800000 2.000000 %"), std::string::npos);
  // Once the order is given, nothing is guessed any more, so the warning has to be gone.
  EXPECT_EQ(forced.result.errors, "");
}

// No answers are set for these runs. Status 2 is that of a refused command line; a program that
// asked first and found its input at an end would leave with 100 instead.
TEST(TableFilesTest, TheOptionsOfATableAreCheckedBeforeAnythingIsAsked) {
  struct Case {
    std::vector<std::string> arguments;
    std::string refusal;
  };
  // In turn: an option that needs --table without it, an order of day, month and year that is not
  // offered, a column name without the header that only --table reads, and an option given twice.
  const Case cases[] = {
      {{"--date-order", "dmy"}, "--date-order gilt für Tabellen, nur mit --table"},
      {{"--table", "--date-order", "dym"}, "--date-order braucht dmy, mdy oder ymd"},
      {{"--columns", "Zeit:2"}, "Spalte 0 und Namen aus der Kopfzeile mit --table"},
      {{"--table", "--table"}, "--table ist mehr als einmal angegeben"},
  };
  for (const Case& c : cases) {
    ArgumentsRun run;
    run.arguments = c.arguments;
    ScratchDirectory scratch;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 2) << c.refusal;
    // Only a part of the message is compared, so the wording around it may change without touching
    // this test.
    EXPECT_NE(result.errors.find(c.refusal), std::string::npos) << result.errors;
  }
  // --columns before or after --table: the same cells.
  const std::string bytes = "a;b;c\n1;2;3\n4;5;6\n";
  // The name "c" needs --table, which comes later on the command line. Whether the two fit
  // together can thus be judged only after all arguments are read; judged on the spot, this run
  // would be refused like the third case above. Column 0 gives the second row x = 1, and "c" gives
  // it y = 6.
  const FigureRun after = run_table("o.csv", bytes, "o.csv", {"--columns", "0:c", "--table"});
  EXPECT_NE(after.document.find("  1.000000 6.000000 %"), std::string::npos) << after.result.errors;
}

// This is the reading without --table. The byte-order mark must not spoil the first number, and
// the NUL byte between 3 and 4 must not end the line or the file, so both points have to appear.
TEST(TableFilesTest, BeginOptionalPassesOverAByteOrderMarkAndNulBytes) {
  ScratchDirectory scratch;
  // The length 12 is needed because the text holds a NUL: without it the string would end after
  // the 3. It counts 3 bytes of the mark, 4 of the first line and 5 of the second, and must change
  // with the text. The literal is split after \xBF because the digit 1 would otherwise be taken as
  // part of the hexadecimal escape.
  write_file(scratch.path / "bom.dat", std::string("\xEF\xBB\xBF"
                                                   "1 2\n3\0 4\n",
                                                   12));
  ArgumentsRun run;
  run.arguments = {"--begin-optional"};
  run.answers = figure_block("bild.tex", FigureAnswers{}) +
                series_block(polygon_series("bom.dat")) + series_end();
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  const std::string document = read_file(scratch.path / "bild.tex");
  EXPECT_NE(document.find("\\plot \r\n  1.000000 2.000000 %\r\n  3.000000 4.000000 %\r\n/"),
            std::string::npos)
      << document;
  EXPECT_EQ(result.errors, "");
}

// In "14:03:11,21" the comma separates a time from a value and is no decimal comma. A hint to use
// --decimal-comma would mislead here, while the hint to --table is the useful one and must still
// come.
TEST(TableFilesTest, TheDefaultReadingsCommaHintStaysQuietBehindAClockTime) {
  ScratchDirectory scratch;
  write_file(scratch.path / "zeit.csv", "BEGIN\n2026-12-20 14:03:11,21\n2026-12-20 14:04:11,22\n");
  ArgumentsRun run;
  // No arguments are set, so the file is read in the default way; it therefore starts with a BEGIN
  // line, unlike the files read with --table.
  run.answers = figure_block("bild.tex", FigureAnswers{}) +
                series_block(polygon_series("zeit.csv")) + series_end();
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.errors.find("--decimal-comma"), std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("--table"), std::string::npos) << result.errors;
}

// The first run writes its answers to antworten.txt, and the second gets that file as its input.
// The NaN row, the dates and --dpi are there so that gaps, time axis and reduction all take part
// in the comparison.
TEST(TableFilesTest, ARecordReplayedWithTheSameOptionsMakesTheSameFigure) {
  ScratchDirectory scratch;
  write_file(scratch.path / "log.csv",
             "Zeit;Wert\n20.12.2026 14:03:11;1,5\n20.12.2026 14:03:12;NaN\n"
             "20.12.2026 14:03:13;2,5\n20.12.2026 14:03:14;3,5\n");
  SeriesAnswers series;
  series.file = "log.csv 1:2*10";
  ArgumentsRun run;
  run.arguments = {"--table", "--dpi", "300", "--record", "antworten.txt"};
  run.answers = figure_block("bild.tex", FigureAnswers{}) + series_block(series) + series_end();
  const ArgumentsResult first = run_with_arguments(scratch.path, run);
  // Without a successful first run there is no record worth replaying, so the test stops here and
  // shows what the program said.
  ASSERT_EQ(first.status, 0) << first.errors;
  // Read before the replay, which writes to the same bild.tex; read later, the document would be
  // compared with itself.
  const std::string document = read_file(scratch.path / "bild.tex");
  EXPECT_NE(document.find("%Datei log.csv 1:2*10 (Linie), x: Zeit ab 2026-12-20 14:03:11"),
            std::string::npos);
  ArgumentsRun replay;
  // The options are given again, all but --record, so that the file just read as input is not
  // written once more.
  replay.arguments = {"--table", "--dpi", "300"};
  replay.answers = read_file(scratch.path / "antworten.txt");
  const ArgumentsResult second = run_with_arguments(scratch.path, replay);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(read_file(scratch.path / "bild.tex"), document);
  // The warnings must repeat as well, here the one about the row without a value, so both runs
  // read the table alike.
  EXPECT_EQ(second.errors, first.errors);
}

}  // namespace
}  // namespace datenbild_tests
