// driver/series_dialogue.cpp: the questions for each data file of a scale.
#include "driver/series_dialogue.h"

#include <string_view>

#include "driver/dialogue.h"
#include "driver/questions.h"
#include "platform/data_file.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// "NAME X:Y": the file NAME with the columns X:Y, when NAME exists. Tried
// only for an answer that is no file's name as a whole, so that a name as
// typed always means that file.
bool split_columns(const std::string& answer, DataFileAnswer& result) {
  const size_t blank = answer.rfind(' ');
  if (blank == std::string::npos || blank == 0) return false;
  ColumnChoice columns;
  if (!parse_column_choice(std::string_view(answer).substr(blank + 1), columns)) return false;
  const std::string name = answer.substr(0, blank);
  if (!data_file_exists(name)) return false;
  result.name = name;
  result.columns_chosen = true;
  result.columns = columns;
  return true;
}

// At a terminal, a name that is not taken is told why, on standard error
// below the echo of the answer; a file that cannot be read is refused here,
// not after the series questions.
bool data_file_taken_at_terminal(const std::string& name) {
  const std::string refusal = data_file_refusal(name);
  if (refusal.empty()) return true;
  error_write_line("datenbild: " + name + ": " + refusal);
  return false;
}

}  // namespace

bool take_data_file_answer(const std::string& answer, DataFileAnswer& result) {
  if (data_file_exists(answer)) {
    result.name = answer;
    return true;
  }
  return split_columns(answer, result);
}

DataFileAnswer ask_data_file_name() {
  console_write_line(kSeriesEndHint);
  for (;;) {
    console_write(data_file_question().prompt);
    DataFileAnswer result;
    const std::string answer = console_read_rest_of_line();
    if (answer.empty()) return result;
    if (!take_data_file_answer(answer, result)) {
      if (console_at_terminal()) data_file_taken_at_terminal(answer);
      continue;
    }
    if (!console_at_terminal() || data_file_taken_at_terminal(result.name)) return result;
  }
}

SeriesOptions ask_series_options() {
  SeriesOptions options;
  run_questions(series_questions(), {.series = &options});
  return options;
}

}  // namespace datenbild
