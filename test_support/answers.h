// test_support/answers.h: the one place in the tests that knows the order of
// the program's questions.
//
// A test says what it answers (a figure block, a series block) and the
// builder writes the typed lines in the order the dialogue asks them, the
// questions that the answers skip left out; order, conditions and prompts
// come from the program's own table of questions (driver/questions.h). Each step carries the prompt
// it answers too, so that a script at a real terminal can wait for it (answers_tool.cpp, which the
// scripts under tests/terminal/ call). The whole-document cases under tests/cases/ stay files: they
// are the contract, not built here.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "driver/questions.h"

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

// The text field of FigureAnswers that answers the question of `key`, or
// nullptr for a question whose answer is no text of its own.
inline std::string FigureAnswers::*figure_text_field(std::string_view key) {
  static const struct {
    std::string_view key;
    std::string FigureAnswers::*field;
  } kTexts[] = {
      {"label_bottom", &FigureAnswers::label_bottom},
      {"label_top", &FigureAnswers::label_top},
      {"label_right", &FigureAnswers::label_right},
      {"label_left", &FigureAnswers::label_left},
      {"width_mm", &FigureAnswers::width_mm},
      {"height_mm", &FigureAnswers::height_mm},
      {"caption", &FigureAnswers::caption},
      {"heading", &FigureAnswers::heading},
      {"latex_label", &FigureAnswers::latex_label},
      {"language", &FigureAnswers::language},
      {"save_file_name", &FigureAnswers::save_file_name},
      {"save_comment", &FigureAnswers::save_comment},
  };
  for (const auto& text : kTexts) {
    if (key == text.key) return text.field;
  }
  return nullptr;
}

namespace answers_detail {

inline const char* yes_no(bool yes) { return yes ? "j" : "n"; }

// What `figure` answers to the question of `key` (driver/questions.h). A
// question that the builder does not know stops the test at once: a new
// question needs its answer here.
inline std::string figure_answer(const FigureAnswers& figure, std::string_view key) {
  const size_t dot = key.find('.');
  if (dot != std::string_view::npos) {
    const std::string_view name = key.substr(0, dot);
    const std::string_view field = key.substr(dot + 1);
    const AxisAnswers& axis = name == "x"        ? figure.x
                              : name == "left_y" ? figure.left_y
                                                 : figure.right_y;
    if (field == "minimum") return axis.minimum;
    if (field == "maximum") return axis.maximum;
    if (field == "logarithmic") return yes_no(axis.logarithmic);
    if (field == "step") return axis.step;
    if (field == "sub_step") return axis.sub_step;
    if (field == "decimals") return axis.decimals;
    if (field == "grid") return yes_no(axis.grid);
    std::abort();
  }
  if (std::string FigureAnswers::*field = figure_text_field(key)) return figure.*field;
  if (key == "second_scale") return yes_no(figure.second_scale);
  std::abort();
}

inline std::string series_answer(const SeriesAnswers& series, std::string_view key) {
  if (key == "symbols") return yes_no(series.symbols);
  if (key == "line") return yes_no(series.line);
  if (key == "quadratic") return series.quadratic ? "1" : "2";
  if (key == "clipping") return yes_no(series.clipping);
  if (key == "symbol_text") return series.symbol_text;
  std::abort();
}

}  // namespace answers_detail

// The answer to the first question of a run, the document name.
inline AnswerSteps document_name_steps(const std::string& document_name) {
  return {{std::string(datenbild::document_name_question().prompt), document_name}};
}

// The figure dialogue, in the order of the table of questions, the questions
// that its conditions skip left out.
inline AnswerSteps figure_steps(const FigureAnswers& figure) {
  // The conditions look only at the j/n answers.
  datenbild::FigureSettings asked;
  asked.x.logarithmic = figure.x.logarithmic;
  asked.left_y.logarithmic = figure.left_y.logarithmic;
  asked.second_scale = figure.second_scale;
  asked.right_y.logarithmic = figure.right_y.logarithmic;
  AnswerSteps steps;
  for (const datenbild::Question& question : datenbild::figure_questions()) {
    if (!datenbild::question_asked(question, {.figure = &asked})) continue;
    steps.push_back(
        {std::string(question.prompt), answers_detail::figure_answer(figure, question.key)});
  }
  return steps;
}

// The questions for one data file, in the order of the table.
inline AnswerSteps series_steps(const SeriesAnswers& series) {
  datenbild::SeriesOptions asked;
  asked.symbols = series.symbols;
  asked.line = series.line;
  AnswerSteps steps;
  steps.push_back({std::string(datenbild::data_file_question().prompt), series.file});
  for (const datenbild::Question& question : datenbild::series_questions()) {
    if (!datenbild::question_asked(question, {.series = &asked})) continue;
    steps.push_back(
        {std::string(question.prompt), answers_detail::series_answer(series, question.key)});
  }
  return steps;
}

// The empty data-file name that ends the series of a scale.
inline AnswerSteps series_end_steps() {
  return {{std::string(datenbild::data_file_question().prompt), ""}};
}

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
