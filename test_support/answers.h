// test_support/answers.h: the one place in the tests that knows the order of
// the program's questions.
//
// A test says what it answers (a figure block, a series block) and the
// builder writes the typed lines in the order the dialogue asks them, the
// questions that the answers skip left out. Each step carries the prompt it
// answers too, so that a script at a real terminal can wait for it
// (answers_tool.cpp, which the scripts under tests/terminal/ call). The whole-document cases
// under tests/cases/ stay files: they are the contract, not built here.
#pragma once

#include <string>
#include <vector>

namespace datenbild_tests {

// One typed line and the prompt it answers.
struct AnswerStep {
  std::string prompt;
  std::string answer;
};
using AnswerSteps = std::vector<AnswerStep>;

// The answers of one axis block, as typed. Step, sub-step and decimals are
// typed only on a linear axis.
struct AxisAnswers {
  std::string minimum = "0";
  std::string maximum = "10";
  bool logarithmic = false;
  std::string step = "2";
  std::string sub_step = "0.5";
  std::string decimals = "1";
  bool grid = false;
};

// The answers of the figure dialogue, after the document name. The right
// axis is answered only with a second scale.
struct FigureAnswers {
  AxisAnswers x;
  AxisAnswers left_y = {"0", "100", false, "20", "5", "1", false};
  bool second_scale = false;
  AxisAnswers right_y = {"0", "1000", false, "200", "50", "0", false};
  std::string label_bottom = "$t$ in s";
  std::string label_top;
  std::string label_right;
  std::string label_left = "$U$ in V";
  std::string width_mm = "120";
  std::string height_mm = "80";
  std::string caption = "Messkurve";
  std::string heading = "Probe 7";
  std::string latex_label = "fig:probe";
  std::string language = "u";
  std::string save_file_name = "probe.sav";
  std::string save_comment = "Probe 7";
};

// The answers for one data file. The kind of line and clipping are asked
// only with a line, the symbol text only with symbols.
struct SeriesAnswers {
  std::string file;
  bool symbols = true;
  bool line = true;
  bool quadratic = false;  // answer 1, else 2 (a polygon)
  bool clipping = false;
  std::string symbol_text = "*";
};

// The answers for data file `file` drawn as a polygon only.
inline SeriesAnswers polygon_series(const std::string& file) {
  SeriesAnswers series;
  series.file = file;
  series.symbols = false;
  return series;
}

// The answers for data file `file` drawn with symbols only.
inline SeriesAnswers symbols_series(const std::string& file) {
  SeriesAnswers series;
  series.file = file;
  series.line = false;
  return series;
}

namespace answers_detail {

inline const char* yes_no(bool yes) { return yes ? "j" : "n"; }

struct AxisPrompts {
  const char* minimum;
  const char* maximum;
  const char* logarithmic;
  const char* step;
  const char* sub_step;
  const char* decimals;
  const char* grid;
};

inline const AxisPrompts kXPrompts{
    "X-Achse : Minimum = ",
    "X-Achse : Maximum = ",
    "x-Achse logarithmisch (j/n) ? ",
    "X-Achse : Schrittweite = ",
    "X-Achse : Schrittweite Sub-Unterteilungen = ",
    "X-Achse : Dezimalstellen der Beschriftung = ",
    "x-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

inline const AxisPrompts kLeftYPrompts{
    "y-Achse : Minimum = ",
    "y-Achse : Maximum = ",
    "(linke) y-Achse logarithmisch (j/n) ? ",
    "y-Achse : Schrittweite = ",
    "y-Achse : Schrittweite Sub-Unterteilungen = ",
    "y-Achse : Dezimalstellen der Beschriftung = ",
    "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

inline const AxisPrompts kRightYPrompts{
    "rechte y-Achse : Minimum = ",
    "rechte y-Achse : Maximum = ",
    "rechte y-Achse logarithmisch (j/n) ? ",
    "rechte y-Achse : Schrittweite = ",
    "rechte y-Achse : Schrittweite Sub-Unterteilungen = ",
    "rechte y-Achse : Dezimalstellen der Beschriftung = ",
    "rechte y-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

inline void add_axis(AnswerSteps& steps, const AxisAnswers& axis, const AxisPrompts& prompts) {
  steps.push_back({prompts.minimum, axis.minimum});
  steps.push_back({prompts.maximum, axis.maximum});
  steps.push_back({prompts.logarithmic, answers_detail::yes_no(axis.logarithmic)});
  if (!axis.logarithmic) {
    steps.push_back({prompts.step, axis.step});
    steps.push_back({prompts.sub_step, axis.sub_step});
    steps.push_back({prompts.decimals, axis.decimals});
  }
  steps.push_back({prompts.grid, answers_detail::yes_no(axis.grid)});
}

}  // namespace answers_detail

// The answer to the first question of a run, the document name.
inline AnswerSteps document_name_steps(const std::string& document_name) {
  return {{"PiCTeX-Datei                     : ", document_name}};
}

// The figure dialogue, in its order, the skipped questions left out.
inline AnswerSteps figure_steps(const FigureAnswers& figure) {
  AnswerSteps steps;
  answers_detail::add_axis(steps, figure.x, answers_detail::kXPrompts);
  answers_detail::add_axis(steps, figure.left_y, answers_detail::kLeftYPrompts);
  steps.push_back({"zweite unabhängige Skala auf rechter y-Achse (j/n) ? ",
                   answers_detail::yes_no(figure.second_scale)});
  if (figure.second_scale)
    answers_detail::add_axis(steps, figure.right_y, answers_detail::kRightYPrompts);
  steps.push_back({"Beschriftung Unterkante : ", figure.label_bottom});
  steps.push_back({"Beschriftung Oberkante  : ", figure.label_top});
  steps.push_back({"Beschriftung rechts     : ", figure.label_right});
  steps.push_back({"Beschriftung links      : ", figure.label_left});
  steps.push_back({"Breite des Bildes in mm = ", figure.width_mm});
  steps.push_back({"Höhe   des Bildes in mm = ", figure.height_mm});
  steps.push_back({"Unterschrift des Bildes (\\caption) : ", figure.caption});
  steps.push_back({"Überschrift  des Bildes            : ", figure.heading});
  steps.push_back({"LaTeX-Label des Bildes : ", figure.latex_label});
  steps.push_back({" a=austrian, e=english, f=french, g=german, u=USenglish ? ", figure.language});
  steps.push_back({"Dateiname für \\savelinesandcurves bzw. \\replot = ", figure.save_file_name});
  steps.push_back({"Kommentar im Save-File = ", figure.save_comment});
  return steps;
}

// The questions for one data file, in their order.
inline AnswerSteps series_steps(const SeriesAnswers& series) {
  AnswerSteps steps;
  steps.push_back({"Daten -Datei (TechPlot-Format!!) : ", series.file});
  steps.push_back({"mit Plotsymbol      (j/n) ? ", answers_detail::yes_no(series.symbols)});
  steps.push_back({"durchgezogene Linie (j/n) ? ", answers_detail::yes_no(series.line)});
  if (series.line) {
    steps.push_back(
        {"Quadratische Interpolation (1) oder Polygonzug (2) ? ", series.quadratic ? "1" : "2"});
    steps.push_back({"Clipping nötig (Achtung, das dauert LANGE) (j/n) ? ",
                     answers_detail::yes_no(series.clipping)});
  }
  if (series.symbols) steps.push_back({"Plotsymbol (LaTeX-Text) : ", series.symbol_text});
  return steps;
}

// The empty data-file name that ends the series of a scale.
inline AnswerSteps series_end_steps() { return {{"Daten -Datei (TechPlot-Format!!) : ", ""}}; }

// The answers of `steps`, one line each, every line ended by LF.
inline std::string typed_lines(const AnswerSteps& steps) {
  std::string text;
  for (const AnswerStep& step : steps) text += step.answer + "\n";
  return text;
}

// Typed lines: the document name, then the figure dialogue.
inline std::string figure_block(const std::string& document_name,
                                const FigureAnswers& figure = {}) {
  return typed_lines(document_name_steps(document_name)) + typed_lines(figure_steps(figure));
}

// Typed lines for one data file.
inline std::string series_block(const SeriesAnswers& series) {
  return typed_lines(series_steps(series));
}

// The typed line that ends the series of a scale (an empty line).
inline std::string series_end() { return typed_lines(series_end_steps()); }

}  // namespace datenbild_tests
