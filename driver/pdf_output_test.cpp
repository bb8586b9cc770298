// driver/pdf_output_test.cpp: the pieces of --pdf that need no TeX: the PDF's
// name, the document around the figure, TeX's first error, the package's
// search path, and the one line when there is no file to typeset. The
// typesetting itself is tested with real TeX in tests/pdf_output.sh.
#include "driver/pdf_output.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/source_tree.h"

namespace datenbild {
namespace {

// Each test calls a function with fixed input and compares what comes back, so the tests share no
// state and can run in any order. The tables are walked with EXPECT, which goes on after a
// mismatch, and the input is streamed so that a failure names its case. The last test calls the
// typesetting entry itself, with a figure that has no document path.
TEST(PdfOutputTest, ThePdfStandsBesideTheFigureUnderItsName) {
  // Only one .tex at the end is exchanged: a.tex.tex gives a.tex.pdf, and bild.txt keeps its
  // ending. A name that is nothing but .tex, with or without a folder, counts as having no ending.
  const struct {
    const char* document;
    const char* pdf;
  } cases[] = {
      {"bild.tex", "bild.pdf"},     {"dir/bild.tex", "dir/bild.pdf"},
      {"bild", "bild.pdf"},         {"bild.txt", "bild.txt.pdf"},
      {"a.tex.tex", "a.tex.pdf"},   {".tex", ".tex.pdf"},
      {"dir/.tex", "dir/.tex.pdf"}, {"Bild mit Leerzeichen.tex", "Bild mit Leerzeichen.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdf_file_name(c.document), c.pdf) << c.document;
}

TEST(PdfOutputTest, BabelHasGermanAndTheFiguresLanguageLast) {
  // german gives one option, not ngerman twice; austrian and USenglish turn into babel's names
  // naustrian and american.
  const struct {
    const char* word;
    const char* options;
  } cases[] = {
      {"german", "ngerman"},          {"austrian", "ngerman,naustrian"},
      {"english", "ngerman,english"}, {"USenglish", "ngerman,american"},
      {"french", "ngerman,french"},
  };
  for (const auto& c : cases) EXPECT_EQ(babel_options(c.word), c.options) << c.word;
}

TEST(PdfOutputTest, TheDocumentInputsTheFigureOnACroppedPage) {
  const std::string document = pdf_wrapper_document("french");
  // Each text ends in LF, so a match also shows that nothing, not even a CR, stands before the
  // line end.
  for (const char* line :
       {"\\documentclass{article}\n", "\\usepackage[ngerman,french]{babel}\n",
        "\\usepackage{datenbild}\n", "\\usepackage[active,tightpage,floats]{preview}\n",
        "\\begin{document}\n\\input{figure}\n\\end{document}\n"}) {
    EXPECT_NE(document.find(line), std::string::npos) << line;
  }
  // babel before the package, as the package's tests set it up most.
  EXPECT_LT(document.find("{babel}"), document.find("{datenbild}"));
}

TEST(PdfOutputTest, AConfigurationFileBringsDatenbildinput) {
  const std::string document = pdf_wrapper_document("german", 0, true);
  EXPECT_NE(document.find("\\begin{document}\n\\datenbildinput{figure}\n\\end{document}\n"),
            std::string::npos);
  EXPECT_EQ(document.find("\\input{figure}"), std::string::npos);
}

TEST(PdfOutputTest, AWiderPictureWidensTheText) {
  EXPECT_EQ(pdf_wrapper_document("german").find("\\addtolength"), std::string::npos);
  const std::string document = pdf_wrapper_document("german", 178);
  const size_t widening = document.find("\\addtolength\\textwidth{178pt}\n");
  // ASSERT stops here when the line is missing, as npos makes the comparison below meaningless.
  ASSERT_NE(widening, std::string::npos);
  // LaTeX takes the line width from \textwidth at \begin{document}, so the widening has to stand
  // before it.
  EXPECT_LT(widening, document.find("\\begin{document}"));
}

TEST(PdfOutputTest, LinesAsPathsAreSetInTheDocument) {
  EXPECT_EQ(pdf_wrapper_document("german").find("lines=pdf"), std::string::npos);
  const std::string document = pdf_wrapper_document("german", 0, false, true);
  const size_t key = document.find("\\datenbildset{lines=pdf}\n");
  ASSERT_NE(key, std::string::npos);
  EXPECT_LT(document.find("\\usepackage{datenbild}"), key);
  EXPECT_LT(key, document.find("\\begin{document}"));
}

TEST(PdfOutputTest, TheTextIsAsWideAsThePictureAndItsLabels) {
  PdfFigure figure;
  // 60 mm (171 pt) and a short label fit the article's text.
  figure.width_mm = 60;
  figure.label_left = "$U$";
  EXPECT_EQ(figure_text_width_pt(figure), kArticleTextWidthPt);
  // The README's example: 90 mm (256.1 pt), the left side 30 + 8 * 5 pt,
  // twice: 396.1 pt, rounded up.
  figure.width_mm = 90;
  figure.label_left = "$U$ / mV";
  EXPECT_EQ(figure_text_width_pt(figure), 397);
  // 150 mm (426.8 pt) with the same label: 567 pt.
  figure.width_mm = 150;
  EXPECT_EQ(figure_text_width_pt(figure), 567);
  // A second scale with a longer right label: that side counts, on both.
  figure.second_scale = true;
  figure.label_right = "Druck $p$ / kPa";
  EXPECT_EQ(figure_text_width_pt(figure), 427 + 2 * (30 + 15 * 5));
  // Umlauts count as one character each.
  figure.label_right = "Länge";
  EXPECT_EQ(figure_text_width_pt(figure), 567);
  // No size (an unanswered width): the article's text.
  figure = PdfFigure{};
  EXPECT_EQ(figure_text_width_pt(figure), kArticleTextWidthPt);
}

TEST(PdfOutputTest, WhatStuckOutOfItsLineInTheLog) {
  const struct {
    const char* log;
    int points;
  } cases[] = {
      {"Overfull \\hbox (175.54446pt too wide) detected at line 72\n[]\n", 177},
      {"Overfull \\hbox (0.5pt too wide) detected at line 3\n"
       "Overfull \\hbox (20.0pt too wide) detected at line 9\n",
       22},
      // A paragraph's overfull line is not the picture.
      {"Overfull \\hbox (30.1pt too wide) in paragraph at lines 4--6\n", 0},
      {"Output written on abbildung.pdf (1 page).\n", 0},
      {"Overfull \\hbox (x too wide) detected at line 2\n", 0},
      {"Overfull \\hbox (", 0},
      // The package's warning for a figure input by \datenbildinput, broken
      // where TeX breaks a log line.
      {"Package datenbild Warning: figure figure is 84.75128pt wider than \\linewidt\nh;\n", 86},
  };
  for (const auto& c : cases) EXPECT_EQ(display_overflow_pt(c.log), c.points) << c.log;
}

TEST(PdfOutputTest, TheFirstErrorLineOfTheLog) {
  // The first of several errors wins, CR LF is taken off whole, and a last line without a line end
  // still counts.
  const struct {
    const char* log;
    const char* error;
  } cases[] = {
      {"This is pdfTeX\n(./a.tex\n! LaTeX Error: File `x.sty' not found.\n\n! Emergency stop.\n",
       "! LaTeX Error: File `x.sty' not found."},
      {"! TeX capacity exceeded, sorry [main memory size=5000000].\r\nl.12\r\n",
       "! TeX capacity exceeded, sorry [main memory size=5000000]."},
      {"Output written on a.pdf (1 page).\n", ""},
      {"", ""},
      {"no line end at the end\n!", "!"},
      {"a line with ! inside\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(first_tex_error(c.log), c.error) << c.log;
}

TEST(PdfOutputTest, TheBuildFolderTypesetsWithTheSourceTreesPackage) {
  const std::string source(kSourceLatexFolder);
  // The colon at the end leaves an empty entry, which TeX replaces by its own search path; without
  // it the standard classes would not be found.
  EXPECT_EQ(tex_inputs_for(kBuildFolder, ""), source + ":");
  EXPECT_EQ(tex_inputs_for(kBuildFolder, "/mine:"), source + ":/mine:");
  // The same folder spelled differently must still be recognised, so comparing the bare texts is
  // not enough.
  EXPECT_EQ(tex_inputs_for(std::string(kBuildFolder) + "/.", ""), source + ":");
  // Anywhere else, an installed program: TeX's own search, unchanged.
  EXPECT_EQ(tex_inputs_for("/usr/bin", "/mine:"), "");
  EXPECT_EQ(tex_inputs_for("", ""), "");
}

TEST(PdfOutputTest, AFigureOnStandardOutputHasNoFileToTypeset) {
  PdfFigure figure;
  figure.language_word = "german";
  // The capture lasts until GetCapturedStderr, so only the call stands between the two and the
  // checks follow.
  testing::internal::CaptureStderr();
  const bool written = typeset_figure_pdf(figure);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(written);
  EXPECT_EQ(error,
            "datenbild: --pdf: die Abbildung ging auf die Standardausgabe, es gibt keine Datei "
            "zu setzen\n");
}

}  // namespace
}  // namespace datenbild
