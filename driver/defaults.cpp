// driver/defaults.cpp: last time's answers, matched to the table of questions.
#include "driver/defaults.h"

#include "driver/answers_file.h"
#include "driver/questions.h"
#include "driver/series_dialogue.h"
#include "platform/terminal/console_input.h"
#include "platform/terminal/line_editor.h"

namespace datenbild {
namespace {

// The lines of an answers file as the redirected console reads them, and
// the answers noted by key.
struct Walk {
  std::string_view text;
  size_t at = 0;
  std::map<std::string, std::string> answers;
  bool table = false;  // --table: the columns of a data-file answer are a table's
};

// The next typed line; false at the end of the text.
bool next_line(Walk& walk, std::string& line) {
  if (walk.at >= walk.text.size()) return false;
  const size_t end = walk.text.find('\n', walk.at);
  const size_t stop = end == std::string_view::npos ? walk.text.size() : end;
  line.assign(walk.text.substr(walk.at, stop - walk.at));
  walk.at = end == std::string_view::npos ? walk.text.size() : end + 1;
  finish_typed_line(line, kMaxTypedLine);
  return true;
}

// One question: lines until one it takes; false when the text ended first.
bool walk_question(Walk& walk, const Question& question, std::string_view context,
                   const QuestionSubject& subject) {
  const std::string key = console_key(context, question.prompt);
  for (;;) {
    std::string line;
    if (!next_line(walk, line)) return false;
    walk.answers[key] = line;
    if (take_choice_answer(question, line, subject)) return true;
  }
}

bool walk_questions(Walk& walk, std::span<const Question> questions, std::string_view context,
                    const QuestionSubject& subject) {
  for (const Question& question : questions) {
    if (!question_asked(question, subject)) continue;
    if (!walk_question(walk, question, context, subject)) return false;
  }
  return true;
}

// Whether the line after the one just read names a data file now, or is
// empty (the end of the series), without taking it.
bool next_line_ends_a_name(const Walk& walk) {
  Walk ahead = {walk.text, walk.at, {}, walk.table};
  std::string line;
  if (!next_line(ahead, line)) return false;
  DataFileAnswer file;
  return line.empty() || take_data_file_answer(line, walk.table, file);
}

// The data files of one scale, until the empty name; false when the text
// ended first. A name that finds no data file now was either refused in the
// run that wrote the file (which then asked again: the next line names the
// file it took, or ends the series) or names a file gone since (the next
// line answers how to draw it); only the second is that question's answer,
// kept so that the user sees the name and the answers behind it stay with
// their questions.
bool walk_series(Walk& walk, Side side) {
  for (int number = 1;; ++number) {
    const std::string context = series_context(side, number);
    const std::string key = console_key(context, data_file_question().prompt);
    for (;;) {
      std::string line;
      if (!next_line(walk, line)) return false;
      walk.answers[key] = line;
      if (line.empty()) return true;
      DataFileAnswer file;
      if (take_data_file_answer(line, walk.table, file) || !next_line_ends_a_name(walk)) break;
    }
    SeriesOptions options;
    if (!walk_questions(walk, series_questions(), context, {.series = &options})) return false;
  }
}

}  // namespace

std::map<std::string, std::string> match_answers(std::string_view text, bool table) {
  Walk walk;
  walk.text = text;
  walk.table = table;
  FigureSettings figure;
  if (walk_question(walk, document_name_question(), "", {}) &&
      walk_questions(walk, figure_questions(), "", {.figure = &figure}) &&
      walk_series(walk, Side::left) && figure.second_scale) {
    walk_series(walk, Side::right);
  }
  return std::move(walk.answers);
}

// The options of the run change no question; --table changes which answer
// "NAME X:Y" names a file.
bool read_defaults(const std::string& path, const ProgramOptions& options,
                   std::map<std::string, std::string>& answers, std::string& refusal) {
  std::string text;
  std::string reason;
  if (!read_answers_file(path, text, reason)) {
    refusal = "datenbild: --defaults " + path + ": " + reason;
    return false;
  }
  answers = match_answers(text, options.reading.table);
  return true;
}

}  // namespace datenbild
