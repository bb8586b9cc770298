// driver/dialogue.cpp: the dialogues, run from the table of questions
// (driver/questions.h).
//
// Every answer ends with the end of a typed line; whatever a reader leaves of
// that line is discarded, so the next question always starts on a fresh line.
// Nothing is validated here: ranges, steps and sizes go on exactly as typed.
#include "driver/dialogue.h"

#include <string>
#include <string_view>

#include "driver/questions.h"
#include "numeric/number_readers.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"
#include "prompts/prompts.h"

namespace datenbild {
namespace {

// A number that the reader refuses at a terminal: the line is discarded and
// withdrawn from the record, and standard error says what is wrong with it,
// below the echo of the answer.
void refuse_number(const NumberReading& reading) {
  console_withdraw_line();
  console_skip_line();
  error_write_line(number_refusal_line(reading));
}

// At a terminal a refused number is explained and the question asked again;
// from an answers file it ends the run (106, 205).
Real ask_real(std::string_view prompt) {
  for (;;) {
    console_write(prompt);
    Real value;
    if (console_at_terminal()) {
      NumberReading reading;
      value = read_real_or_refusal(reading);
      if (reading.refusal != NumberRefusal::none) {
        refuse_number(reading);
        continue;
      }
    } else {
      value = read_real();
    }
    console_skip_line();
    return value;
  }
}

// The decimals field is an 8-bit count: only the low 8 bits of the typed
// 32-bit number survive (300 becomes 44, -1 becomes 255).
uint8_t ask_decimals(std::string_view prompt) {
  for (;;) {
    console_write(prompt);
    int32_t value;
    if (console_at_terminal()) {
      NumberReading reading;
      value = read_whole_number_or_refusal(reading);
      if (reading.refusal != NumberRefusal::none) {
        refuse_number(reading);
        continue;
      }
    } else {
      value = read_whole_number();
    }
    console_skip_line();
    return static_cast<uint8_t>(static_cast<uint32_t>(value));
  }
}

std::string ask_line(std::string_view prompt) {
  console_write(prompt);
  return console_read_rest_of_line();
}

// Unlike a j/n question the title line is repeated with the prompt.
char ask_language(const Question& question, const QuestionSubject& subject) {
  for (;;) {
    console_write_line(question.title);
    const std::string answer = ask_line(question.prompt);
    if (take_choice_answer(question, answer, subject)) {
      return *static_cast<char*>(question.place(subject));
    }
  }
}

// PiCTeX needs a save-file name; only an empty line is refused, blanks count.
std::string ask_save_file_name(std::string_view prompt) {
  std::string name;
  while (name.empty()) name = ask_line(prompt);
  return name;
}

// One question of the table: its lines around it, the asking by its kind,
// the answer into its place.
void ask_question(const Question& question, const QuestionSubject& subject) {
  if (question.blank_line_before) console_end_line();
  if (!question.title.empty() && question.kind != QuestionKind::language) {
    console_write_line(question.title);
  }
  void* const place = question.place(subject);
  switch (question.kind) {
    case QuestionKind::real:
      *static_cast<Real*>(place) = ask_real(question.prompt);
      break;
    case QuestionKind::decimals:
      *static_cast<uint8_t*>(place) = ask_decimals(question.prompt);
      break;
    case QuestionKind::yes_no:
      *static_cast<bool*>(place) = ask_yes_no(question.prompt);
      break;
    case QuestionKind::line_kind:
      *static_cast<bool*>(place) = ask_choice(question.prompt, "12") == '1';
      break;
    case QuestionKind::language:
      ask_language(question, subject);
      break;
    case QuestionKind::save_name:
      *static_cast<std::string*>(place) = ask_save_file_name(question.prompt);
      break;
    case QuestionKind::text:
      *static_cast<std::string*>(place) = ask_line(question.prompt);
      break;
    case QuestionKind::file_name:
      break;
  }
  if (question.blank_line_after) console_end_line();
}

}  // namespace

void run_questions(std::span<const Question> questions, const QuestionSubject& subject) {
  for (const Question& question : questions) {
    if (question_asked(question, subject)) ask_question(question, subject);
  }
}

void run_figure_dialogue(FigureSettings& settings) {
  run_questions(figure_questions(), {.figure = &settings});
}

}  // namespace datenbild
