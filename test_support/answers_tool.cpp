// test_support/answers_tool.cpp: the answers builder (answers.h) for scripts.
//
//   answers_tool [--steps] series FILE [symbols=j|n] [line=j|n] [kind=1|2]
//                                      [clipping=j|n] [text=TEXT]
//   answers_tool [--steps] end
//   answers_tool [--steps] figure DOCUMENT [KEY=VALUE ...]
//   answers_tool [--steps] dialogue [KEY=VALUE ...]
//
// Writes the typed lines of one block, each ended by LF; with --steps each
// line is the prompt, a tab and the answer, for a script that waits for
// every prompt at a real terminal. The figure keys are the fields of
// FigureAnswers (caption=..., second_scale=j, x.minimum=..., right_y.grid=j);
// the series defaults are those of SeriesAnswers. A dialogue is a figure
// without the document name, for a script that types that name itself. Exit status 2 for a word
// it does not know.
#include <cstdio>
#include <string>
#include <string_view>

#include "test_support/answers.h"

namespace {

using datenbild_tests::AnswerStep;
using datenbild_tests::AnswerSteps;
using datenbild_tests::AxisAnswers;
using datenbild_tests::FigureAnswers;
using datenbild_tests::SeriesAnswers;

bool yes(std::string_view value) { return value == "j" || value == "J"; }

bool set_axis(AxisAnswers& axis, std::string_view field, std::string_view value) {
  if (field == "minimum") {
    axis.minimum = value;
  } else if (field == "maximum") {
    axis.maximum = value;
  } else if (field == "logarithmic") {
    axis.logarithmic = yes(value);
  } else if (field == "step") {
    axis.step = value;
  } else if (field == "sub_step") {
    axis.sub_step = value;
  } else if (field == "decimals") {
    axis.decimals = value;
  } else if (field == "grid") {
    axis.grid = yes(value);
  } else {
    return false;
  }
  return true;
}

bool set_figure(FigureAnswers& figure, std::string_view key, std::string_view value) {
  if (std::string FigureAnswers::*field = datenbild_tests::figure_text_field(key)) {
    figure.*field = value;
    return true;
  }
  if (key == "second_scale") {
    figure.second_scale = yes(value);
    return true;
  }
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view axis = key.substr(0, dot);
  const std::string_view field = key.substr(dot + 1);
  if (axis == "x") return set_axis(figure.x, field, value);
  if (axis == "left_y") return set_axis(figure.left_y, field, value);
  if (axis == "right_y") return set_axis(figure.right_y, field, value);
  return false;
}

bool set_series(SeriesAnswers& series, std::string_view key, std::string_view value) {
  if (key == "symbols") {
    series.symbols = yes(value);
  } else if (key == "line") {
    series.line = yes(value);
  } else if (key == "kind") {
    series.quadratic = value == "1";
  } else if (key == "clipping") {
    series.clipping = yes(value);
  } else if (key == "text") {
    series.symbol_text = value;
  } else {
    return false;
  }
  return true;
}

int usage(std::string_view word) {
  std::fprintf(stderr, "answers_tool: unknown word >%.*s<\n", static_cast<int>(word.size()),
               word.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  bool steps_wanted = false;
  if (at < argc && std::string_view(argv[at]) == "--steps") {
    steps_wanted = true;
    ++at;
  }
  if (at >= argc) return usage("");
  const std::string_view block = argv[at++];
  AnswerSteps steps;
  if (block == "end") {
    steps = datenbild_tests::series_end_steps();
  } else if (block == "series" || block == "figure" || block == "dialogue") {
    std::string_view name;
    if (block != "dialogue") {
      if (at >= argc) return usage(block);
      name = argv[at++];
    }
    SeriesAnswers series;
    series.file = name;
    FigureAnswers figure;
    for (; at < argc; ++at) {
      const std::string_view word = argv[at];
      const size_t equals = word.find('=');
      if (equals == std::string_view::npos) return usage(word);
      const std::string_view key = word.substr(0, equals);
      const std::string_view value = word.substr(equals + 1);
      const bool known =
          block == "series" ? set_series(series, key, value) : set_figure(figure, key, value);
      if (!known) return usage(word);
    }
    if (block == "series") {
      steps = datenbild_tests::series_steps(series);
    } else {
      if (block == "figure") steps = datenbild_tests::document_name_steps(std::string(name));
      for (const AnswerStep& step : datenbild_tests::figure_steps(figure)) steps.push_back(step);
    }
  } else {
    return usage(block);
  }
  for (const AnswerStep& step : steps) {
    if (steps_wanted) std::printf("%s\t", step.prompt.c_str());
    std::printf("%s\n", step.answer.c_str());
  }
  return 0;
}
