// driver/options.cpp: the command line, read before the run begins.
#include "driver/options.h"

#include <charconv>

#include "driver/version.h"
#include "series/point_reduction.h"

namespace datenbild {
namespace {

constexpr std::string_view kHelpText =
    "Aufruf: datenbild [--record DATEI] [--defaults DATEI] [--dpi N] [--pdf]\n"
    "        datenbild --help | --version\n"
    "\n"
    "datenbild macht aus Messdaten ein Bild für ein LaTeX-Dokument: eine\n"
    "figure-Umgebung, deren Bild mit PiCTeX-Befehlen gezeichnet ist.\n"
    "\n"
    "Alles Weitere fragt das Programm im Dialog ab: den Namen der PiCTeX-Datei,\n"
    "die Achsen, Beschriftungen, Größe und Unterschrift des Bildes und dann die\n"
    "Datendateien (TechPlot-Format) eine nach der anderen. Ist die\n"
    "Standardeingabe kein Terminal, ist jede ihrer Zeilen eine Antwort; eine\n"
    "Antwortdatei ersetzt so die Tastatur:\n"
    "\n"
    "  datenbild < antworten.txt\n"
    "\n"
    "Optionen:\n"
    "  --record DATEI  schreibt jede Antwort sofort als Zeile in DATEI (auch\n"
    "                  --record=DATEI): datenbild < DATEI macht das Bild noch einmal\n"
    "  --defaults DATEI am Terminal beginnt jede Frage mit ihrer Antwort aus DATEI\n"
    "  --dpi N         Datenreihen nur so fein, wie ein Druck mit N dpi zeigt\n"
    "  --pdf           setzt die fertige Abbildung NAME.tex, NAME.pdf daneben\n"
    "  --help          zeigt diesen Text\n"
    "  --version       zeigt Namen und Version des Programms\n"
    "\n"
    "Das Handbuch: man datenbild (im Quellbaum: man -l doc/datenbild.1)\n";

constexpr std::string_view kRecordOption = "--record";
constexpr std::string_view kDpiOption = "--dpi";
constexpr std::string_view kDefaultsOption = "--defaults";
constexpr std::string_view kHelpHint = " (Hilfe: datenbild --help)";

ProgramOptions refused(std::string text) {
  ProgramOptions options;
  options.action = ProgramAction::refuse;
  options.refusal = "datenbild: " + text + std::string(kHelpHint);
  return options;
}

// N of --dpi: a whole number from kFewestDpi to kMostDpi, digits only.
bool read_dpi(std::string_view text, unsigned& dpi) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, dpi);
  return error == std::errc() && stop == end && dpi >= kFewestDpi && dpi <= kMostDpi;
}

std::string dpi_refusal() {
  return "--dpi braucht eine ganze Zahl von " + std::to_string(kFewestDpi) + " bis " +
         std::to_string(kMostDpi);
}

}  // namespace

ProgramOptions parse_options(std::span<const std::string_view> arguments) {
  ProgramOptions options;
  bool record_given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool wants_help = argument == "--help";
    if (wants_help || argument == "--version") {
      if (options.action == ProgramAction::run)
        options.action = wants_help ? ProgramAction::help : ProgramAction::version;
      continue;
    }
    if (argument == "--pdf") {
      if (options.pdf) return refused("--pdf ist mehr als einmal angegeben");
      options.pdf = true;
      continue;
    }
    if (argument == kDpiOption || argument.starts_with("--dpi=")) {
      std::string_view number;
      if (argument == kDpiOption) {
        if (i + 1 == arguments.size()) return refused(dpi_refusal());
        number = arguments[++i];
      } else {
        number = argument.substr(kDpiOption.size() + 1);
      }
      if (options.dpi != 0) return refused("--dpi ist mehr als einmal angegeben");
      if (!read_dpi(number, options.dpi)) {
        return refused(dpi_refusal() + ", nicht \"" + std::string(number) + "\"");
      }
      continue;
    }
    if (argument == kDefaultsOption || argument.starts_with("--defaults=")) {
      std::string_view file;
      if (argument == kDefaultsOption) {
        if (i + 1 == arguments.size()) return refused("--defaults braucht einen Dateinamen");
        file = arguments[++i];
      } else {
        file = argument.substr(kDefaultsOption.size() + 1);
      }
      if (!options.defaults_file.empty())
        return refused("--defaults ist mehr als einmal angegeben");
      if (file.empty()) return refused("--defaults braucht einen Dateinamen");
      options.defaults_file = std::string(file);
      continue;
    }
    std::string_view file;
    if (argument == kRecordOption) {
      if (i + 1 == arguments.size()) return refused("--record braucht einen Dateinamen");
      file = arguments[++i];
    } else if (argument.starts_with("--record=")) {
      file = argument.substr(kRecordOption.size() + 1);
    } else if (argument.starts_with("-")) {
      return refused("unbekannte Option \"" + std::string(argument) + "\"");
    } else {
      return refused("unerwartetes Argument \"" + std::string(argument) +
                     "\"; alles Weitere fragt der Dialog");
    }
    if (record_given) return refused("--record ist mehr als einmal angegeben");
    if (file.empty()) return refused("--record braucht einen Dateinamen");
    record_given = true;
    options.record_file = std::string(file);
  }
  return options;
}

std::string_view help_text() { return kHelpText; }

std::string version_text() { return "datenbild " + std::string(kProgramVersion) + "\n"; }

}  // namespace datenbild
