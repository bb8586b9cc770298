// driver/series_dialogue.cpp: the questions for each data file of a scale.
#include "driver/series_dialogue.h"

#include <algorithm>
#include <string_view>

#include "driver/answer_record.h"
#include "driver/dialogue.h"
#include "driver/questions.h"
#include "platform/data_file.h"
#include "platform/file_places.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// "NAME X:Y": the file NAME with the columns X:Y, when NAME exists. Tried
// only for an answer that is no file's name as a whole, so that a name as
// typed always means that file.
bool split_columns(const std::string& answer, bool table, DataFileAnswer& result) {
  const size_t blank = answer.rfind(' ');
  if (blank == std::string::npos || blank == 0) return false;
  ColumnChoice columns;
  const std::string_view choice = std::string_view(answer).substr(blank + 1);
  if (!(table ? parse_table_column_choice(choice, columns) : parse_column_choice(choice, columns)))
    return false;
  const std::string name = answer.substr(0, blank);
  if (!data_file_exists(name)) return false;
  result.name = name;
  result.columns_chosen = true;
  result.columns = columns;
  return true;
}

// At a terminal, a name that is not taken is told why, on standard error
// below the echo of the answer; a file that cannot be read, or the file of
// --record, is refused here, not after the series questions, and withdrawn
// from the record.
bool data_file_taken_at_terminal(const std::string& name) {
  // The record would be read while it is written, and end the run.
  const std::string refusal = answer_record_is(name)
                                  ? "ist die Datei von --record, keine Datendatei"
                                  : data_file_refusal(name);
  if (refusal.empty()) return true;
  // As a refused number: the record keeps only the name taken.
  console_withdraw_line();
  error_write_line("datenbild: " + name + ": " + refusal);
  return false;
}

}  // namespace

bool take_data_file_answer(const std::string& answer, bool table, DataFileAnswer& result) {
  if (data_file_exists(answer)) {
    result.name = answer;
    return true;
  }
  return split_columns(answer, table, result);
}

DataFileAnswer ask_data_file_name(bool table) {
  console_write_line(kSeriesEndHint);
  for (;;) {
    console_write(data_file_question().prompt);
    DataFileAnswer result;
    const std::string answer = console_read_rest_of_line();
    result.answer = answer;
    if (answer.empty()) return result;
    if (!take_data_file_answer(answer, table, result)) {
      if (console_at_terminal()) data_file_taken_at_terminal(answer);
      continue;
    }
    if (!console_at_terminal() || data_file_taken_at_terminal(result.name)) return result;
  }
}

void warn_default_files_not_drawn(const std::vector<std::string>& drawn) {
  for (const auto& [key, answer] : console_defaults()) {
    if (answer.empty() || !is_data_file_question(key)) continue;
    if (std::find(drawn.begin(), drawn.end(), answer) != drawn.end()) continue;
    error_write_line("datenbild: Warnung: " + answer +
                     " aus --defaults ist in dieser Abbildung nicht gezeichnet");
  }
}

bool is_data_file_question(std::string_view key) {
  const size_t context_end = key.find('\x1f');
  if (context_end == std::string_view::npos) return false;
  return key.substr(context_end + 1) == data_file_question().prompt;
}

bool data_file_answer_names(const std::string& answer, const std::string& path) {
  if (same_file(answer, path)) return true;
  // The columns of either reading (numbers, or a table's cells and names).
  for (const bool table : {false, true}) {
    DataFileAnswer split;
    if (split_columns(answer, table, split) && same_file(split.name, path)) return true;
  }
  return false;
}

SeriesOptions ask_series_options() {
  SeriesOptions options;
  run_questions(series_questions(), {.series = &options});
  return options;
}

}  // namespace datenbild
