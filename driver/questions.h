// driver/questions.h: every question of the program, in one table.
//
// Each question has a key (a name for the tests and for --defaults), its
// prompt, its kind (what it reads and what it accepts), the condition under
// which it is asked, the lines that stand around it on the console, and
// where its answer goes. The figure dialogue (driver/dialogue.h) and the
// series dialogue (driver/series_dialogue.h) run the tables; --defaults
// (driver/defaults.h) walks them with the same conditions to match an
// answers file's lines to the questions; the tests build their answers from
// them (test_support/answers.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "figure/figure_settings.h"
#include "pictex/data_series.h"

namespace datenbild {

enum class QuestionKind : uint8_t {
  real,       // a real in the 6-byte form; a line that is none: error 106
  decimals,   // a whole number, of which the low 8 bits are kept
  yes_no,     // j or n (either case), asked again until one of them
  line_kind,  // 1 (quadratic) or 2 (a polygon), asked again until one of them
  language,   // a, e, f, g or u (either case), asked again with its title
  save_name,  // any text but an empty line, asked again until one
  text,       // the line as typed
  file_name,  // a file's name, asked by its own code (document, data files)
};

enum class Condition : uint8_t {
  always,
  x_linear,      // the x axis is linear
  left_linear,   // the left y axis is linear
  second_scale,  // the figure has a right scale
  right_linear,  // ... and its axis is linear
  line,          // the data file is drawn with a line
  symbols,       // the data file is drawn with symbols
};

// What the questions are asked about: the figure, or one data file of it.
struct QuestionSubject {
  FigureSettings* figure = nullptr;
  SeriesOptions* series = nullptr;
};

struct Question {
  std::string_view key;
  std::string_view prompt;
  QuestionKind kind;
  Condition condition = Condition::always;
  bool blank_line_before = false;  // an empty console line in front of it
  std::string_view title;          // a line in front of it ("" none)
  bool blank_line_after = false;   // an empty console line behind it
  // Where the answer goes: a Real for real, uint8_t for decimals, bool for
  // yes_no and line_kind (true: quadratic), char for language (upper case),
  // std::string for save_name and text. Null for file_name.
  void* (*place)(const QuestionSubject& subject) = nullptr;
};

// The first question of a run, the output document's name.
const Question& document_name_question();

// The figure dialogue, in its order.
std::span<const Question> figure_questions();

// The data-file question, asked before each data file of a scale.
const Question& data_file_question();

// The questions about one data file, in their order.
std::span<const Question> series_questions();

// The line written in front of every data-file question.
constexpr std::string_view kSeriesEndHint = "Ende durch leere Eingabe !!";

// The question of `key` in any of the tables; null when there is none.
const Question* find_question(std::string_view key);

// Whether `question` is asked, given the answers taken before it.
bool question_asked(const Question& question, const QuestionSubject& subject);

// Whether the typed `line` is an answer that `question` takes; a j/n, line
// kind, language or save-name question asks again on any other. With
// `subject`, a taken answer of a yes_no, line_kind or language question is
// stored in its place (the walk of --defaults needs those for the
// conditions).
bool take_choice_answer(const Question& question, std::string_view line,
                        const QuestionSubject& subject);

// The key under which the console notes the line that answers `prompt`
// in `context` (platform/terminal/console.h): the context, a unit
// separator, the prompt.
std::string console_key(std::string_view context, std::string_view prompt);

// The question context of the data files of one scale: "links 1", "rechts 2".
std::string series_context(Side side, int number);

}  // namespace datenbild
