// driver/options.cpp: the command line, read before the run begins.
#include "driver/options.h"

#include <charconv>
#include <optional>

#include "driver/version.h"
#include "series/point_reduction.h"

namespace datenbild {
namespace {

// Grouped by what an option is about, one line an option, so that the text
// keeps to a terminal of 80 by 25 with room for more options.
constexpr std::string_view kHelpText =
    "Aufruf: datenbild [OPTION...]   oder   datenbild --help | --version\n"
    "Macht aus Messdaten eine LaTeX-figure mit PiCTeX-Befehlen; alles fragt der\n"
    "Dialog ab. Ohne Terminal ist jede Zeile eine Antwort: datenbild < a.txt\n"
    "Werte auch mit \"=\" (--dpi=600). Warnungen: auf der Standardfehlerausgabe.\n"
    "\n"
    "Antworten:\n"
    "  --record DATEI    schreibt jede Antwort in DATEI (für datenbild < DATEI)\n"
    "  --defaults DATEI  am Terminal beginnt jede Frage mit ihrer Antwort aus DATEI\n"
    "Datendateien:\n"
    "  --decimal-comma   ein Komma zwischen zwei Ziffern ist das Dezimalkomma\n"
    "  --begin-optional  ohne Zeile BEGIN: Daten ab der ersten Zeile mit einer Zahl\n"
    "  --columns X:Y     x, y: X-te, Y-te Zahl (Faktor 1*1000:2); je Datei NAME X:Y\n"
    "Abbildung:\n"
    "  --dpi N           zeichnet Datenreihen so fein, wie ein Druck mit N dpi zeigt\n"
    "  --pdf             setzt die fertige Abbildung NAME.tex, NAME.pdf daneben\n"
    "  --help, --version dieser Text; Name und Version des Programms\n"
    "\n"
    "Eine Wiederholung mit datenbild < DATEI braucht dieselben Optionen.\n"
    "Das Handbuch: man datenbild (im Quellbaum: man -l doc/datenbild.de.1)\n";

// option_value compares arguments with these names, but the refusal texts and kHelpText spell them
// out again, so a renamed option has to be changed there too.
constexpr std::string_view kRecordOption = "--record";
constexpr std::string_view kColumnsOption = "--columns";
constexpr std::string_view kDpiOption = "--dpi";
constexpr std::string_view kDefaultsOption = "--defaults";
constexpr std::string_view kHelpHint = " (Hilfe: datenbild --help)";

// Starts from fresh ProgramOptions, so nothing taken from earlier arguments survives a refusal.
// The prefix and the help hint are added here; callers pass only the middle of the line.
ProgramOptions refused(std::string text) {
  ProgramOptions options;
  options.action = ProgramAction::refuse;
  options.refusal = "datenbild: " + text + std::string(kHelpHint);
  return options;
}

// An option with a value, "NAME VALUE" or "NAME=VALUE": false when
// arguments[i] is neither. Otherwise `value` is the value, or nullopt when
// NAME stands last without one; i has stepped over a separate value.
bool option_value(std::span<const std::string_view> arguments, size_t& i, std::string_view name,
                  std::optional<std::string_view>& value) {
  const std::string_view argument = arguments[i];
  if (argument == name) {
    // The next argument is taken as it stands, even one that begins with a dash. Stepping i here
    // keeps the caller's loop from reading the value as an option of its own.
    value =
        i + 1 == arguments.size() ? std::nullopt : std::optional<std::string_view>(arguments[++i]);
    return true;
  }
  // The length is tested first because argument[name.size()] needs a character there. For
  // "--dpi=600" the name has 5 characters, index 5 is '=' and the value starts at 6. "--dpix"
  // fails on the 'x', and "--dpi=" gives an empty value, not nullopt.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    value = argument.substr(name.size() + 1);
    return true;
  }
  return false;
}

// The reading options: true when `argument` is one of them (its value, for
// --columns, taken from behind it); `refusal` is set when it is wrong.
bool parse_reading_option(std::span<const std::string_view> arguments, size_t& i,
                          ReadingSettings& reading, std::string& refusal) {
  const std::string_view argument = arguments[i];
  // Points at the switch that `argument` names, so both switches share one check for repetition;
  // null means it is neither and may still be --columns.
  bool* flag = nullptr;
  if (argument == "--decimal-comma") flag = &reading.decimal_comma;
  if (argument == "--begin-optional") flag = &reading.begin_optional;
  if (flag != nullptr) {
    if (*flag) refusal = std::string(argument) + " ist mehr als einmal angegeben";
    *flag = true;
    return true;
  }
  std::optional<std::string_view> value;
  if (!option_value(arguments, i, kColumnsOption, value)) return false;
  if (!value) {
    refusal = "--columns braucht die Spalten X:Y";
    return true;
  }
  const std::string_view choice = *value;
  // Repetition is tested before parsing, so a second --columns is refused as such whatever its
  // value, and the first choice is not overwritten.
  if (reading.columns_chosen) {
    refusal = "--columns ist mehr als einmal angegeben";
  } else if (!parse_column_choice(choice, reading.columns)) {
    refusal = "--columns " + std::string(choice) +
              ": die Spalten heißen X:Y, ganze Zahlen von 1 bis 255, jede mit einem Faktor "
              "dahinter, wenn nötig (1:3, 1*1000:2)";
  }
  // Set after a refusal as well; parse_options then returns refused(), which drops these settings.
  reading.columns_chosen = true;
  return true;
}

// N of --dpi: a whole number from kFewestDpi to kMostDpi, digits only.
bool read_dpi(std::string_view text, unsigned& dpi) {
  // The test for empty text must come first, since front() needs a character.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, dpi);
  // stop == end refuses trailing characters: "600x" parses as 600 but stops at the 'x'. A number
  // too large for unsigned comes back as an error and leaves dpi as it was.
  return error == std::errc() && stop == end && dpi >= kFewestDpi && dpi <= kMostDpi;
}

// Used both for a missing and for a wrong value; the limits come from the constants that read_dpi
// tests, so text and check agree.
std::string dpi_refusal() {
  return "--dpi braucht eine ganze Zahl von " + std::to_string(kFewestDpi) + " bis " +
         std::to_string(kMostDpi);
}

}  // namespace

// Expects the arguments without the program name. Each pass of the loop settles one option, with
// its value if it has one, and the first wrong argument ends the parse with a refusal.
ProgramOptions parse_options(std::span<const std::string_view> arguments) {
  ProgramOptions options;
  bool record_given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string reading_refusal;
    // When this returns false, i has not moved, so the tests below still look at the same
    // argument. The refusal string is new in each pass, so text in it belongs to this argument.
    if (parse_reading_option(arguments, i, options.reading, reading_refusal)) {
      if (!reading_refusal.empty()) return refused(reading_refusal);
      continue;
    }
    const std::string_view argument = arguments[i];
    const bool wants_help = argument == "--help";
    if (wants_help || argument == "--version") {
      // The first of --help and --version decides: "--version --help" prints the version. Later
      // arguments are still checked, so "--help" followed by an unknown option is refused.
      if (options.action == ProgramAction::run)
        options.action = wants_help ? ProgramAction::help : ProgramAction::version;
      continue;
    }
    if (argument == "--pdf") {
      if (options.pdf) return refused("--pdf ist mehr als einmal angegeben");
      options.pdf = true;
      continue;
    }
    std::optional<std::string_view> value;
    if (option_value(arguments, i, kDpiOption, value)) {
      if (!value) return refused(dpi_refusal());
      const std::string_view number = *value;
      // A dpi of 0 means that none has been given yet. This has to be tested before read_dpi
      // writes to options.dpi.
      if (options.dpi != 0) return refused("--dpi ist mehr als einmal angegeben");
      if (!read_dpi(number, options.dpi)) {
        return refused(dpi_refusal() + ", nicht \"" + std::string(number) + "\"");
      }
      continue;
    }
    if (option_value(arguments, i, kDefaultsOption, value)) {
      if (!value) return refused("--defaults braucht einen Dateinamen");
      const std::string_view file = *value;
      // An empty name is refused below, so a non-empty defaults_file is proof enough of an earlier
      // --defaults.
      if (!options.defaults_file.empty())
        return refused("--defaults ist mehr als einmal angegeben");
      if (file.empty()) return refused("--defaults braucht einen Dateinamen");
      options.defaults_file = std::string(file);
      continue;
    }
    // --record is the last option tried, so an argument that fails here matches none. One with a
    // leading dash is reported as an unknown option, "--pdf=1" among them, and anything else as an
    // unexpected argument.
    if (!option_value(arguments, i, kRecordOption, value)) {
      if (argument.starts_with("-")) {
        return refused("unbekannte Option \"" + std::string(argument) + "\"");
      }
      return refused("unerwartetes Argument \"" + std::string(argument) +
                     "\"; alles Weitere fragt der Dialog");
    }
    if (!value) return refused("--record braucht einen Dateinamen");
    const std::string_view file = *value;
    if (record_given) return refused("--record ist mehr als einmal angegeben");
    if (file.empty()) return refused("--record braucht einen Dateinamen");
    record_given = true;
    options.record_file = std::string(file);
  }
  return options;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view help_text() { return kHelpText; }

// Ends with its own newline because print() in main.cpp writes the text as it gets it.
std::string version_text() { return "datenbild " + std::string(kProgramVersion) + "\n"; }

}  // namespace datenbild
