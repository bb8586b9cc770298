// test_support/figure_run.h: one figure made by the built program from data
// files in a scratch folder, with its standard error and its document.
//
// REQUIRES: DATENBILD_BINARY is defined (see program_runner.h).
#pragma once

#include <string>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/files.h"
#include "test_support/text.h"

namespace datenbild_tests {

struct DataFileText {
  std::string name;
  std::string bytes;
};

struct FigureRun {
  ArgumentsResult result;
  std::string document;
};

// Makes the figure `figure` (document bild.tex) with `left` and then, with a
// second scale, `right` as the data files of the two scales, in a scratch
// folder holding `files`, the program started with `arguments`.
inline FigureRun run_figure(const std::vector<DataFileText>& files,
                            const std::vector<std::string>& arguments, const FigureAnswers& figure,
                            const std::vector<SeriesAnswers>& left,
                            const std::vector<SeriesAnswers>& right = {}) {
  ScratchDirectory scratch;
  for (const DataFileText& file : files) write_file(scratch.path / file.name, file.bytes);
  std::string answers = figure_block("bild.tex", figure);
  for (const SeriesAnswers& series : left) answers += series_block(series);
  answers += series_end();
  if (figure.second_scale) {
    for (const SeriesAnswers& series : right) answers += series_block(series);
    answers += series_end();
  }
  ArgumentsRun run;
  run.arguments = arguments;
  run.answers = answers;
  FigureRun figure_run;
  figure_run.result = run_with_arguments(scratch.path, run);
  figure_run.document = read_file(scratch.path / "bild.tex");
  return figure_run;
}

// The lines of the run's standard error, without their LF.
inline std::vector<std::string> error_lines(const ArgumentsResult& result) {
  return lf_lines(result.errors);
}

}  // namespace datenbild_tests
