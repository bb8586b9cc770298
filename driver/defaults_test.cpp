// driver/defaults_test.cpp: an answers file's lines matched to the questions
// by walking the table, without running the program.
#include "driver/defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/files.h"

namespace datenbild {
namespace {

using Answers = std::map<std::string, std::string>;

std::string key(const std::string& context, const std::string& prompt) {
  return context + "\x1f" + prompt;
}

std::string lines(const std::vector<std::string>& typed) {
  std::string text;
  for (const std::string& line : typed) text += line + "\n";
  return text;
}

// The figure dialogue with a logarithmic x axis (its step questions are not
// asked), j/n and language answers that are asked again, and no second scale.
const std::vector<std::string> kFigure = {
    "bild.tex", "1",     "1000",  "x", "J",     "n", "0",     "10",        "N",   "2",
    "0.5",      "1",     "n",     "n", "unten", "",  "",      "links",     "120", "80",
    "Bild",     "Titel", "fig:a", "q", "e",     "",  "b.sav", "Kommentar",
};

TEST(MatchAnswersTest, TheFigureFollowsTheTableAndItsConditions) {
  const Answers answers = match_answers(lines(kFigure) + "\n");
  EXPECT_EQ(answers.at(key("", "PiCTeX-Datei                     : ")), "bild.tex");
  // Asked twice: the last answer stays.
  EXPECT_EQ(answers.at(key("", "x-Achse logarithmisch (j/n) ? ")), "J");
  EXPECT_EQ(answers.count(key("", "X-Achse : Schrittweite = ")), 0u);
  EXPECT_EQ(answers.at(key("", "x-Achse Markierungen durchziehen (Gitter) (j/n) ? ")), "n");
  EXPECT_EQ(answers.at(key("", "y-Achse : Minimum = ")), "0");
  EXPECT_EQ(answers.at(key("", "y-Achse : Schrittweite = ")), "2");
  EXPECT_EQ(answers.at(key("", "y-Achse : Dezimalstellen der Beschriftung = ")), "1");
  EXPECT_EQ(answers.at(key("", "zweite unabhängige Skala auf rechter y-Achse (j/n) ? ")), "n");
  EXPECT_EQ(answers.count(key("", "rechte y-Achse : Minimum = ")), 0u);
  EXPECT_EQ(answers.at(key("", "Beschriftung links      : ")), "links");
  EXPECT_EQ(answers.at(key("", " a=austrian, e=english, f=french, g=german, u=USenglish ? ")), "e");
  // An empty save-file name is asked again.
  EXPECT_EQ(answers.at(key("", "Dateiname für \\savelinesandcurves bzw. \\replot = ")), "b.sav");
  EXPECT_EQ(answers.at(key("", "Kommentar im Save-File = ")), "Kommentar");
  // The empty line behind the figure ends the series of the left scale.
  EXPECT_EQ(answers.at(key("links 1", "Daten -Datei (TechPlot-Format!!) : ")), "");
}

TEST(MatchAnswersTest, DataFilesAreTakenAsARedirectedRunFindsThem) {
  datenbild_tests::ScratchDirectory scratch;
  const std::string a = (scratch.path / "a.dat").string();
  const std::string b = (scratch.path / "b.dat").string();
  datenbild_tests::write_file(a, "BEGIN\n1 2\n");
  datenbild_tests::write_file(b, "BEGIN\n1 2 3\n");
  std::vector<std::string> typed = {
      "bild.tex", "0",  "10", "n", "2",   "1",  "0", "n",  // x axis
      "0",        "10", "n",  "2", "1",   "0",  "n",       // left y axis
      "j",                                                 // a second scale
      "0",        "5",  "j",  "n",                         // right y axis, logarithmic
      "",         "",   "",   "",  "100", "60", "",  "",  "", "g", "s.sav", "",
  };
  const std::vector<std::string> series = {
      // Left scale: a name that finds no file is asked again; then symbols
      // and a polygon, the line kind asked again.
      scratch.path.string() + "/fehlt.dat",
      a,
      "j",
      "j",
      "3",
      "2",
      "n",
      "*",
      "",
      // Right scale: a file with its columns, a line only.
      b + " 1:3",
      "n",
      "j",
      "1",
      "j",
      "",
  };
  typed.insert(typed.end(), series.begin(), series.end());
  const Answers answers = match_answers(lines(typed));
  const std::string file_prompt = "Daten -Datei (TechPlot-Format!!) : ";
  EXPECT_EQ(answers.at(key("", "rechte y-Achse logarithmisch (j/n) ? ")), "j");
  EXPECT_EQ(answers.count(key("", "rechte y-Achse : Schrittweite = ")), 0u);
  EXPECT_EQ(answers.at(key("links 1", file_prompt)), a);
  EXPECT_EQ(answers.at(key("links 1", "Quadratische Interpolation (1) oder Polygonzug (2) ? ")),
            "2");
  EXPECT_EQ(answers.at(key("links 1", "Plotsymbol (LaTeX-Text) : ")), "*");
  EXPECT_EQ(answers.at(key("links 2", file_prompt)), "");
  EXPECT_EQ(answers.at(key("rechts 1", file_prompt)), b + " 1:3");
  EXPECT_EQ(answers.at(key("rechts 1", "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? ")),
            "j");
  // No symbols: no symbol question.
  EXPECT_EQ(answers.count(key("rechts 1", "Plotsymbol (LaTeX-Text) : ")), 0u);
  EXPECT_EQ(answers.at(key("rechts 2", file_prompt)), "");
}

// A data file gone since the answers were written keeps its question (the
// line behind it answers how to draw it), so that the user sees it and the
// answers behind it stay with theirs; a name that was refused then (the
// line behind it names a file, or ends the series) is passed over.
TEST(MatchAnswersTest, ADataFileGoneSinceKeepsItsQuestion) {
  datenbild_tests::ScratchDirectory scratch;
  const std::string here = (scratch.path / "da.dat").string();
  const std::string gone = (scratch.path / "weg.dat").string();
  const std::string typo = (scratch.path / "tippfehler.dat").string();
  datenbild_tests::write_file(here, "BEGIN\n1 2\n");
  std::vector<std::string> typed(kFigure.begin(), kFigure.end());
  const std::vector<std::string> series = {
      gone, "j",  "n", "o",            // drawn last time, gone now
      typo, here, "n", "j", "2", "n",  // refused then, the next name taken
      typo, "",                        // refused then, and the series ended
  };
  typed.insert(typed.end(), series.begin(), series.end());
  const Answers answers = match_answers(lines(typed));
  const std::string file_prompt = "Daten -Datei (TechPlot-Format!!) : ";
  EXPECT_EQ(answers.at(key("links 1", file_prompt)), gone);
  EXPECT_EQ(answers.at(key("links 1", "Plotsymbol (LaTeX-Text) : ")), "o");
  EXPECT_EQ(answers.at(key("links 2", file_prompt)), here);
  EXPECT_EQ(answers.at(key("links 2", "durchgezogene Linie (j/n) ? ")), "j");
  EXPECT_EQ(answers.at(key("links 3", file_prompt)), "");
}

TEST(MatchAnswersTest, LinesAreReadAsTheRedirectedConsoleReadsThem) {
  const std::string long_line(200, 'x');
  const Answers answers = match_answers("bild.tex\r\n" + long_line + "\n7");
  EXPECT_EQ(answers.at(key("", "PiCTeX-Datei                     : ")), "bild.tex");
  EXPECT_EQ(answers.at(key("", "X-Achse : Minimum = ")), std::string(126, 'x'));
  // A last line without its line end is a line too; then the text ends.
  EXPECT_EQ(answers.at(key("", "X-Achse : Maximum = ")), "7");
  EXPECT_EQ(answers.size(), 3u);
}

TEST(MatchAnswersTest, WithATableADataFileAnswerMayNameItsColumns) {
  datenbild_tests::ScratchDirectory scratch;
  const std::string a = (scratch.path / "a.csv").string();
  datenbild_tests::write_file(a, "Zeit;CH2\n1;2\n");
  std::vector<std::string> typed = kFigure;
  const std::vector<std::string> series = {a + " Zeit:CH2", "n", "j", "2", "n", ""};
  typed.insert(typed.end(), series.begin(), series.end());
  const std::string file_prompt = "Daten -Datei (TechPlot-Format!!) : ";
  const Answers table = match_answers(lines(typed), true);
  EXPECT_EQ(table.at(key("links 1", file_prompt)), a + " Zeit:CH2");
  EXPECT_EQ(table.at(key("links 1", "durchgezogene Linie (j/n) ? ")), "j");
  EXPECT_EQ(table.at(key("links 2", file_prompt)), "");
  // The default reading knows no names: the answer names no file. As the
  // line behind it answers a series question, not another name, it is a
  // file gone since the run, kept for its question with the answers behind.
  const Answers plain = match_answers(lines(typed));
  EXPECT_EQ(plain.at(key("links 1", file_prompt)), a + " Zeit:CH2");
  EXPECT_EQ(plain.at(key("links 1", "durchgezogene Linie (j/n) ? ")), "j");
  // Followed by a name that the default reading takes, it was refused and
  // asked again: the next name is the question's answer.
  std::vector<std::string> retyped = kFigure;
  const std::vector<std::string> again = {a + " Zeit:CH2", a, "n", "j", "2", "n", ""};
  retyped.insert(retyped.end(), again.begin(), again.end());
  const Answers refused = match_answers(lines(retyped));
  EXPECT_EQ(refused.at(key("links 1", file_prompt)), a);
  EXPECT_EQ(refused.at(key("links 1", "durchgezogene Linie (j/n) ? ")), "j");
}

}  // namespace
}  // namespace datenbild
