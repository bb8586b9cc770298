// driver/series_dialogue.cpp: the questions for each data file of a scale.
#include "driver/series_dialogue.h"

#include <string_view>

#include "console/prompts.h"
#include "platform/console.h"
#include "platform/data_file.h"
#include "platform/standard_error.h"

namespace datenbild {
namespace {

constexpr std::string_view kSeriesEndHint = "Ende durch leere Eingabe !!";
constexpr std::string_view kDataFilePrompt = "Daten -Datei (TechPlot-Format!!) : ";
constexpr std::string_view kSymbolsPrompt = "mit Plotsymbol      (j/n) ? ";
constexpr std::string_view kLinePrompt = "durchgezogene Linie (j/n) ? ";
constexpr std::string_view kLineKindPrompt =
    "Quadratische Interpolation (1) oder Polygonzug (2) ? ";
constexpr std::string_view kClippingPrompt = "Clipping nötig (Achtung, das dauert LANGE) (j/n) ? ";
constexpr std::string_view kSymbolTextPrompt = "Plotsymbol (LaTeX-Text) : ";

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

std::string ask_data_file_name() {
  console_write_line(kSeriesEndHint);
  for (;;) {
    console_write(kDataFilePrompt);
    std::string name = console_read_rest_of_line();
    if (name.empty()) return name;
    if (console_at_terminal() ? data_file_taken_at_terminal(name) : data_file_exists(name)) {
      return name;
    }
  }
}

SeriesOptions ask_series_options() {
  SeriesOptions options;
  options.symbols = ask_yes_no(kSymbolsPrompt);
  options.line = ask_yes_no(kLinePrompt);
  if (options.line) {
    options.quadratic = ask_choice(kLineKindPrompt, "12") == '1';
    options.clipping = ask_yes_no(kClippingPrompt);
  }
  if (options.symbols) {
    console_write(kSymbolTextPrompt);
    options.symbol_text = console_read_rest_of_line();
  }
  return options;
}

}  // namespace datenbild
