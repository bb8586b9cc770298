// driver/dialogue.cpp: the figure dialogue, one fixed sequence of questions.
//
// Every answer ends with the end of a typed line; whatever a reader leaves of
// that line is discarded, so the next question always starts on a fresh line.
// Nothing is validated here: ranges, steps and sizes go on exactly as typed.
#include "driver/dialogue.h"

#include <string>
#include <string_view>

#include "numeric/number_readers.h"
#include "platform/characters.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"
#include "prompts/prompts.h"

namespace datenbild {
namespace {

// The prompts of one axis block; the three blocks differ only in wording.
struct AxisPrompts {
  std::string_view minimum;
  std::string_view maximum;
  std::string_view logarithmic;
  std::string_view step;
  std::string_view sub_step;
  std::string_view decimals;
  std::string_view grid;
};

constexpr AxisPrompts kXPrompts{
    "X-Achse : Minimum = ",
    "X-Achse : Maximum = ",
    "x-Achse logarithmisch (j/n) ? ",
    "X-Achse : Schrittweite = ",
    "X-Achse : Schrittweite Sub-Unterteilungen = ",
    "X-Achse : Dezimalstellen der Beschriftung = ",
    "x-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

constexpr AxisPrompts kLeftYPrompts{
    "y-Achse : Minimum = ",
    "y-Achse : Maximum = ",
    "(linke) y-Achse logarithmisch (j/n) ? ",
    "y-Achse : Schrittweite = ",
    "y-Achse : Schrittweite Sub-Unterteilungen = ",
    "y-Achse : Dezimalstellen der Beschriftung = ",
    "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

constexpr AxisPrompts kRightYPrompts{
    "rechte y-Achse : Minimum = ",
    "rechte y-Achse : Maximum = ",
    "rechte y-Achse logarithmisch (j/n) ? ",
    "rechte y-Achse : Schrittweite = ",
    "rechte y-Achse : Schrittweite Sub-Unterteilungen = ",
    "rechte y-Achse : Dezimalstellen der Beschriftung = ",
    "rechte y-Achse Markierungen durchziehen (Gitter) (j/n) ? ",
};

constexpr std::string_view kLeftYTitle = "Eingabe der Daten für die (linke) Y-Achse ...";
constexpr std::string_view kSecondScalePrompt =
    "zweite unabhängige Skala auf rechter y-Achse (j/n) ? ";

struct LinePrompt {
  std::string_view prompt;
  std::string FigureSettings::*field;
};

constexpr LinePrompt kEdgeLabelPrompts[] = {
    {"Beschriftung Unterkante : ", &FigureSettings::label_bottom},
    {"Beschriftung Oberkante  : ", &FigureSettings::label_top},
    {"Beschriftung rechts     : ", &FigureSettings::label_right},
    {"Beschriftung links      : ", &FigureSettings::label_left},
};

constexpr std::string_view kWidthPrompt = "Breite des Bildes in mm = ";
constexpr std::string_view kHeightPrompt = "Höhe   des Bildes in mm = ";

constexpr LinePrompt kFigureTextPrompts[] = {
    {"Unterschrift des Bildes (\\caption) : ", &FigureSettings::caption},
    {"Überschrift  des Bildes            : ", &FigureSettings::heading},
    {"LaTeX-Label des Bildes : ", &FigureSettings::latex_label},
};

constexpr std::string_view kLanguageTitle = "Sprache des Textes:";
constexpr std::string_view kLanguagePrompt =
    " a=austrian, e=english, f=french, g=german, u=USenglish ? ";
constexpr std::string_view kLanguageLetters = "AEFGU";

constexpr std::string_view kSaveTitle = "und nun die Zwischenspeicherung ...";
constexpr std::string_view kSaveNamePrompt = "Dateiname für \\savelinesandcurves bzw. \\replot = ";
constexpr std::string_view kSaveCommentPrompt = "Kommentar im Save-File = ";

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

void ask_axis(AxisSettings& axis, const AxisPrompts& prompts) {
  axis.minimum = ask_real(prompts.minimum);
  axis.maximum = ask_real(prompts.maximum);
  axis.logarithmic = ask_yes_no(prompts.logarithmic);
  if (!axis.logarithmic) {
    axis.step = ask_real(prompts.step);
    axis.sub_step = ask_real(prompts.sub_step);
    axis.decimals = ask_decimals(prompts.decimals);
  }
  axis.grid = ask_yes_no(prompts.grid);
}

// Unlike a j/n question the title line is repeated with the prompt.
char ask_language() {
  for (;;) {
    console_write_line(kLanguageTitle);
    std::string answer = ask_line(kLanguagePrompt);
    if (!answer.empty()) {
      char letter = upper_case(answer[0]);
      if (kLanguageLetters.find(letter) != std::string_view::npos) return letter;
    }
  }
}

// PiCTeX needs a save-file name; only an empty line is refused, blanks count.
std::string ask_save_file_name() {
  std::string name;
  while (name.empty()) name = ask_line(kSaveNamePrompt);
  return name;
}

}  // namespace

void run_figure_dialogue(FigureSettings& settings) {
  ask_axis(settings.x, kXPrompts);
  console_end_line();
  console_write_line(kLeftYTitle);
  ask_axis(settings.left_y, kLeftYPrompts);
  console_end_line();
  settings.second_scale = ask_yes_no(kSecondScalePrompt);
  if (settings.second_scale) {
    console_end_line();
    ask_axis(settings.right_y, kRightYPrompts);
    console_end_line();
  }
  for (const LinePrompt& label : kEdgeLabelPrompts) settings.*label.field = ask_line(label.prompt);
  console_end_line();
  settings.width_mm = ask_real(kWidthPrompt);
  settings.height_mm = ask_real(kHeightPrompt);
  console_end_line();
  for (const LinePrompt& text : kFigureTextPrompts) settings.*text.field = ask_line(text.prompt);
  settings.language = ask_language();
  console_end_line();
  console_write_line(kSaveTitle);
  settings.save_file_name = ask_save_file_name();
  settings.save_comment = ask_line(kSaveCommentPrompt);
}

}  // namespace datenbild
