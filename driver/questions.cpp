// driver/questions.cpp: the table of every question and its prompt.
#include "driver/questions.h"

#include "platform/characters.h"

namespace datenbild {
namespace {

using QK = QuestionKind;
using C = Condition;

// The places of the answers.
#define FIGURE_PLACE(field) [](const QuestionSubject& s) -> void* { return &s.figure->field; }
// The field's type is lost in the void pointer, so a question's kind has to fit its field:
// take_choice_answer writes a bool for yes_no and line_kind and a char for language. The subject's
// series pointer has to be set before such a place is asked for.
#define SERIES_PLACE(field) [](const QuestionSubject& s) -> void* { return &s.series->field; }

// Stands outside the table because its answer has no place in the figure's data, just as with
// kDataFile; the line typed has to be kept by whoever asks.
constexpr Question kDocumentName{
    "document", "PiCTeX-Datei                     : ", QK::file_name, C::always, false, "", false};

// The three axis blocks differ only in wording; step, sub-step and decimals
// are asked on a linear axis only.
constexpr Question kFigureQuestions[] = {
    {"x.minimum", "X-Achse : Minimum = ", QK::real, C::always, false, "", false,
     FIGURE_PLACE(x.minimum)},
    {"x.maximum", "X-Achse : Maximum = ", QK::real, C::always, false, "", false,
     FIGURE_PLACE(x.maximum)},
    {"x.logarithmic", "x-Achse logarithmisch (j/n) ? ", QK::yes_no, C::always, false, "", false,
     FIGURE_PLACE(x.logarithmic)},
    {"x.step", "X-Achse : Schrittweite = ", QK::real, C::x_linear, false, "", false,
     FIGURE_PLACE(x.step)},
    {"x.sub_step", "X-Achse : Schrittweite Sub-Unterteilungen = ", QK::real, C::x_linear, false, "",
     false, FIGURE_PLACE(x.sub_step)},
    {"x.decimals", "X-Achse : Dezimalstellen der Beschriftung = ", QK::decimals, C::x_linear, false,
     "", false, FIGURE_PLACE(x.decimals)},
    {"x.grid", "x-Achse Markierungen durchziehen (Gitter) (j/n) ? ", QK::yes_no, C::always, false,
     "", true, FIGURE_PLACE(x.grid)},

    {"left_y.minimum", "y-Achse : Minimum = ", QK::real, C::always, false,
     "Eingabe der Daten für die (linke) Y-Achse ...", false, FIGURE_PLACE(left_y.minimum)},
    {"left_y.maximum", "y-Achse : Maximum = ", QK::real, C::always, false, "", false,
     FIGURE_PLACE(left_y.maximum)},
    {"left_y.logarithmic", "(linke) y-Achse logarithmisch (j/n) ? ", QK::yes_no, C::always, false,
     "", false, FIGURE_PLACE(left_y.logarithmic)},
    {"left_y.step", "y-Achse : Schrittweite = ", QK::real, C::left_linear, false, "", false,
     FIGURE_PLACE(left_y.step)},
    {"left_y.sub_step", "y-Achse : Schrittweite Sub-Unterteilungen = ", QK::real, C::left_linear,
     false, "", false, FIGURE_PLACE(left_y.sub_step)},
    {"left_y.decimals", "y-Achse : Dezimalstellen der Beschriftung = ", QK::decimals,
     C::left_linear, false, "", false, FIGURE_PLACE(left_y.decimals)},
    {"left_y.grid", "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? ", QK::yes_no,
     C::always, false, "", true, FIGURE_PLACE(left_y.grid)},

    {"second_scale", "zweite unabhängige Skala auf rechter y-Achse (j/n) ? ", QK::yes_no, C::always,
     false, "", false, FIGURE_PLACE(second_scale)},

    {"right_y.minimum", "rechte y-Achse : Minimum = ", QK::real, C::second_scale, true, "", false,
     FIGURE_PLACE(right_y.minimum)},
    {"right_y.maximum", "rechte y-Achse : Maximum = ", QK::real, C::second_scale, false, "", false,
     FIGURE_PLACE(right_y.maximum)},
    {"right_y.logarithmic", "rechte y-Achse logarithmisch (j/n) ? ", QK::yes_no, C::second_scale,
     false, "", false, FIGURE_PLACE(right_y.logarithmic)},
    {"right_y.step", "rechte y-Achse : Schrittweite = ", QK::real, C::right_linear, false, "",
     false, FIGURE_PLACE(right_y.step)},
    {"right_y.sub_step", "rechte y-Achse : Schrittweite Sub-Unterteilungen = ", QK::real,
     C::right_linear, false, "", false, FIGURE_PLACE(right_y.sub_step)},
    {"right_y.decimals", "rechte y-Achse : Dezimalstellen der Beschriftung = ", QK::decimals,
     C::right_linear, false, "", false, FIGURE_PLACE(right_y.decimals)},
    {"right_y.grid", "rechte y-Achse Markierungen durchziehen (Gitter) (j/n) ? ", QK::yes_no,
     C::second_scale, false, "", true, FIGURE_PLACE(right_y.grid)},

    {"label_bottom", "Beschriftung Unterkante : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(label_bottom)},
    {"label_top", "Beschriftung Oberkante  : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(label_top)},
    {"label_right", "Beschriftung rechts     : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(label_right)},
    {"label_left", "Beschriftung links      : ", QK::text, C::always, false, "", true,
     FIGURE_PLACE(label_left)},

    {"width_mm", "Breite des Bildes in mm = ", QK::real, C::always, false, "", false,
     FIGURE_PLACE(width_mm)},
    {"height_mm", "Höhe   des Bildes in mm = ", QK::real, C::always, false, "", true,
     FIGURE_PLACE(height_mm)},

    {"caption", "Unterschrift des Bildes (\\caption) : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(caption)},
    {"heading", "Überschrift  des Bildes            : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(heading)},
    {"latex_label", "LaTeX-Label des Bildes : ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(latex_label)},
    // The title is repeated with every asking of the prompt.
    {"language", " a=austrian, e=english, f=french, g=german, u=USenglish ? ", QK::language,
     C::always, false, "Sprache des Textes:", true, FIGURE_PLACE(language)},

    {"save_file_name", "Dateiname für \\savelinesandcurves bzw. \\replot = ", QK::save_name,
     C::always, false, "und nun die Zwischenspeicherung ...", false, FIGURE_PLACE(save_file_name)},
    {"save_comment", "Kommentar im Save-File = ", QK::text, C::always, false, "", false,
     FIGURE_PLACE(save_comment)},
};

// Its key is the bare "file". find_question searches all questions as one set, so no other
// question may use that key.
constexpr Question kDataFile{
    "file", "Daten -Datei (TechPlot-Format!!) : ", QK::file_name, C::always, false, "", false};

// The order matters: "symbols" and "line" stand before the questions whose conditions read their
// answers. Moving "quadratic" or "clipping" above "line" would let question_asked decide on an
// answer not yet given.
constexpr Question kSeriesQuestions[] = {
    {"symbols", "mit Plotsymbol      (j/n) ? ", QK::yes_no, C::always, false, "", false,
     SERIES_PLACE(symbols)},
    {"line", "durchgezogene Linie (j/n) ? ", QK::yes_no, C::always, false, "", false,
     SERIES_PLACE(line)},
    {"quadratic", "Quadratische Interpolation (1) oder Polygonzug (2) ? ", QK::line_kind, C::line,
     false, "", false, SERIES_PLACE(quadratic)},
    {"clipping", "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? ", QK::yes_no, C::line, false,
     "", false, SERIES_PLACE(clipping)},
    {"symbol_text", "Plotsymbol (LaTeX-Text) : ", QK::text, C::symbols, false, "", false,
     SERIES_PLACE(symbol_text)},
};

#undef FIGURE_PLACE
#undef SERIES_PLACE

// The capitals of the letters offered in the prompt of "language"; a new language needs its letter
// in both places.
constexpr std::string_view kLanguageLetters = "AEFGU";

// The first character of a typed line (CR for an empty one), upper-cased,
// as the j/n and choice questions read it.
char answer_letter(std::string_view line) { return line.empty() ? '\r' : upper_case(line[0]); }

}  // namespace

const Question& document_name_question() { return kDocumentName; }
// The spans view constant tables that live as long as the program, so they and pointers into them
// may be kept. Their order is that of the tables.
std::span<const Question> figure_questions() { return kFigureQuestions; }
const Question& data_file_question() { return kDataFile; }
std::span<const Question> series_questions() { return kSeriesQuestions; }

// Compares keys exactly and returns the first match: the two single questions, then the figure's,
// then the series'. A key used twice would hide the later question. An unknown key gives null,
// which the caller has to check.
const Question* find_question(std::string_view key) {
  if (key == kDocumentName.key) return &kDocumentName;
  if (key == kDataFile.key) return &kDataFile;
  for (const Question& question : kFigureQuestions) {
    if (question.key == key) return &question;
  }
  for (const Question& question : kSeriesQuestions) {
    if (question.key == key) return &question;
  }
  return nullptr;
}

// Decides from the answers already stored in `subject`, so it has to be called when the question's
// turn comes and not for the whole table in advance. Only the pointer that the condition needs is
// followed: `figure` for the axis conditions, `series` for line and symbols, neither for always.
bool question_asked(const Question& question, const QuestionSubject& subject) {
  switch (question.condition) {
    case Condition::always:
      return true;
    case Condition::x_linear:
      // With a logarithmic x-axis, x.step, x.sub_step and x.decimals are left out, while minimum,
      // maximum and grid are still asked.
      return !subject.figure->x.logarithmic;
    case Condition::left_linear:
      return !subject.figure->left_y.logarithmic;
    case Condition::second_scale:
      return subject.figure->second_scale;
    case Condition::right_linear:
      // second_scale is tested as well, because without a second scale right_y.logarithmic was
      // never asked and its value says nothing.
      return subject.figure->second_scale && !subject.figure->right_y.logarithmic;
    case Condition::line:
      return subject.series->line;
    case Condition::symbols:
      return subject.series->symbols;
  }
  // Reached only by a value outside the enumeration. With no default in the switch, compilers can
  // warn when a new condition is not handled.
  return true;
}

// False means that the line is no answer to this question; nothing has been stored, and the
// question can be asked again. A question without a place is checked in the same way, but its
// answer is not kept.
bool take_choice_answer(const Question& question, std::string_view line,
                        const QuestionSubject& subject) {
  // Only the first character counts, in either case: "ja", "J" and "j" are all J. An empty line
  // becomes CR, which matches none of the choices.
  const char letter = answer_letter(line);
  switch (question.kind) {
    case QuestionKind::yes_no:
      if (letter != 'J' && letter != 'N') return false;
      // The cast relies on the table: a yes_no question has to point to a bool. J stores true, N
      // false.
      if (question.place != nullptr) *static_cast<bool*>(question.place(subject)) = letter == 'J';
      return true;
    case QuestionKind::line_kind:
      if (letter != '1' && letter != '2') return false;
      // True stands for quadratic interpolation, false for the polygon, following the 1 and 2 of
      // the prompt.
      if (question.place != nullptr) *static_cast<bool*>(question.place(subject)) = letter == '1';
      return true;
    case QuestionKind::language:
      if (line.empty() || kLanguageLetters.find(letter) == std::string_view::npos) return false;
      // Stores the capital whatever was typed: "g" is kept as 'G'. Code that reads the language
      // has to compare with capitals.
      if (question.place != nullptr) *static_cast<char*>(question.place(subject)) = letter;
      return true;
    case QuestionKind::save_name:
      // Only an empty name is refused. The name is not stored here although the question has a
      // place, so the caller has to do that.
      return !line.empty();
    default:
      // Numbers, texts and file names are no choices: they pass without being looked at or stored,
      // so true says nothing about whether the line is a valid number.
      return true;
  }
}

// The control character between the parts keeps pairs apart that would otherwise run together:
// "links 1" with "2 x" and "links 12" with " x" would both give "links 12 x". This holds as long
// as neither part contains it.
std::string console_key(std::string_view context, std::string_view prompt) {
  std::string key(context);
  key += '\x1f';
  key += prompt;
  return key;
}

// Gives "links 1" or "rechts 2", so that the same prompt asked for different series can be told
// apart when this is the context of console_key.
std::string series_context(Side side, int number) {
  return (side == Side::left ? "links " : "rechts ") + std::to_string(number);
}

}  // namespace datenbild
