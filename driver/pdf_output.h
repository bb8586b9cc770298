// driver/pdf_output.h: --pdf, the figure typeset on a page of its own.
//
// Once the figure file is complete, it is typeset alone: a small document
// (article, babel with ngerman and the figure's language, the datenbild
// package, the preview package cropping the page to the figure) inputs a copy
// of it in a temporary folder, TeX runs there, and the PDF is copied beside
// the figure file as NAME.pdf (NAME.tex without .tex, or the name and .pdf).
// The folder is removed afterwards with all that TeX wrote (log, aux, the
// figure's save file). One German line on standard error says where the PDF
// is, or why there is none: the figure went to standard output, TeX is
// missing, TeX failed (with TeX's first error line), TeX ran out of time.
// The figure file and the exit status are the figure's either way.
//
// TeX runs once: the text is as wide as the article's, or wider from the
// start when the answers say that the picture and its labels need more
// (figure_text_width_pt). Only a picture whose labels reach beyond that
// estimate makes TeX run a second time, with the text widened by what stuck
// out. A datenbild.cfg beside the figure file is copied beside the document,
// and the figure is input with \datenbildinput, so that the preview has the
// keys the documents have.
//
// TeX: pdflatex; when the estimate of what PiCTeX draws says pdflatex cannot
// hold the figure, pdflatex with \datenbildset{lines=pdf} if the lines are
// what does not fit (the package draws them as paths), lualatex otherwise,
// and lualatex when pdflatex stops with "TeX capacity exceeded". It runs
// with -interaction=nonstopmode, -halt-on-error and -no-shell-escape, with
// standard input on /dev/null and a time limit of kTexTimeLimitSeconds; it
// is started with an argument vector (the figure's
// name never reaches it: the copy is called figure.tex).
//
// The package: a program that runs from its build folder puts the source
// tree's latex/ first on TEXINPUTS, so that it typesets with the package it
// was built with; an installed program uses the installed package that TeX
// finds by itself.
#pragma once

#include <string>
#include <string_view>

namespace datenbild {

inline constexpr int kTexTimeLimitSeconds = 300;

// What --pdf needs to know of the finished figure.
struct PdfFigure {
  std::string document_path;            // the figure file as created; "" for stdout
  std::string_view language_word;       // german, austrian, english, USenglish, french
  bool pdflatex_holds = true;           // what PiCTeX draws fits pdflatex
  bool pdflatex_holds_as_paths = true;  // ... with its lines as paths (lines=pdf)
  // The picture's size as answered: the plot area's width and the labels
  // beside it (the right one with its tick labels when there is a second scale).
  double width_mm = 0;
  std::string_view label_left;
  std::string_view label_right;
  bool second_scale = false;
};

// The article's text width, in points (10pt, letter paper).
inline constexpr int kArticleTextWidthPt = 345;

// The text width that holds the picture centred, labels included: the
// plot area and, on either side, the wider of the two sides' estimates
// (tick labels and the label's characters at the width of a \small digit,
// generously: the text may be TeX code). At least kArticleTextWidthPt.
int figure_text_width_pt(const PdfFigure& figure);

// NAME.pdf for NAME.tex; a name without .tex gets .pdf added.
std::string pdf_file_name(std::string_view document_path);

// babel's options for a figure in `language_word`: ngerman always (the
// figure's texts use its shorthands), the figure's language last (the main
// language): "ngerman", "ngerman,english", ...
std::string babel_options(std::string_view language_word);

// The document that typesets figure.tex alone, lines ended by LF. A picture
// wider than the article's text (its labels included) would stick out of the
// cropped page on the right; `wider_by_pt` > 0 widens the text by that many
// points, so that the picture fits and stays centred. `configured`: a
// datenbild.cfg stands beside the figure file (it is copied beside the
// document); its keys are \datenbildinput's, so the figure is input so.
// `lines_pdf` sets \datenbildset{lines=pdf}.
std::string pdf_wrapper_document(std::string_view language_word, int wider_by_pt = 0,
                                 bool configured = false, bool lines_pdf = false);

// How many points the widest display or box of a TeX log stuck out of its
// line ("Overfull \hbox (12.5pt too wide) detected at line 8", or the
// package's "figure figure is 12.5pt wider than \linewidth;" of a figure
// input by \datenbildinput), rounded up to whole points with one to spare; 0
// when nothing did. Overfull lines of a paragraph ("in paragraph at lines")
// are not the picture and are passed over.
int display_overflow_pt(std::string_view log);

// The first error line of a TeX log (a line starting with "!"), without its
// line end; "" when there is none.
std::string first_tex_error(std::string_view log);

// TEXINPUTS for TeX: the source tree's latex/ before `current` (the
// environment's TEXINPUTS, or "" for none, which keeps TeX's own search
// path) when `program_folder` is the build folder; "" when TeX's own search
// is to be used unchanged.
std::string tex_inputs_for(std::string_view program_folder, std::string_view current);

// Typesets the figure as described above; writes one line on standard error.
// Returns true when the PDF was written.
bool typeset_figure_pdf(const PdfFigure& figure);

}  // namespace datenbild
