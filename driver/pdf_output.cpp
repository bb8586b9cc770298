// driver/pdf_output.cpp: --pdf, the figure typeset on a page of its own.
#include "driver/pdf_output.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "driver/source_tree.h"
#include "platform/characters.h"
#include "platform/process.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// Every line this code writes through say() and every progress line opens with this text, so the
// two look alike on standard error.
constexpr std::string_view kMessageStart = "datenbild: ";
constexpr std::string_view kWrapperName = "abbildung";  // .tex, .log, .pdf in the folder
// Looked for in the error line that run_tex hands back, which quotes TeX's own "!" line. It
// therefore has to stay TeX's exact English wording, or the change to lualatex in typeset_in no
// longer happens.
constexpr std::string_view kCapacityExceeded = "TeX capacity exceeded";
constexpr std::string_view kConfigurationName = "datenbild.cfg";

struct BabelName {
  std::string_view word;
  std::string_view option;
};

// The babel option that each language word selects (datenbild.sty maps the
// words onto the loaded languages).
constexpr BabelName kBabelNames[] = {
    {"german", "ngerman"},     {"austrian", "naustrian"}, {"english", "english"},
    {"USenglish", "american"}, {"french", "french"},
};

void say(std::string_view text) {
  error_write_line(std::string(kMessageStart) + std::string(text));
}

// The tail of every "no PDF" line: the figure itself is there.
std::string figure_is_there(const PdfFigure& figure) {
  return "; die Abbildung steht in " + figure.document_path;
}

// False when the file cannot be opened, and `text` then keeps what it held; an empty file counts
// as read and gives an empty text.
bool read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Closing before the check matters: buffered bytes may reach the disk only then, and a full disk
// would otherwise go unnoticed. A file that could not be opened fails here too, since the stream
// keeps its error state.
bool write_file(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

// datenbild.cfg in the folder of the figure file.
std::string configuration_beside(const std::string& document_path) {
  // A bare name such as "bild.tex" has an empty parent path, and the result is then plain
  // "datenbild.cfg", looked up in the current directory.
  const std::filesystem::path folder = std::filesystem::path(document_path).parent_path();
  return (folder / std::string(kConfigurationName)).string();
}

std::string program_folder() {
  std::error_code error;
  // The link names the running executable itself, however it was called. On an error the result is
  // "", which tex_inputs_for takes as "not the build folder".
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string_view engine_name(bool lualatex) { return lualatex ? "lualatex" : "pdflatex"; }

// The engine of the TeX run going on, for its progress line.
std::string_view g_running_engine;

// At a terminal, one line while TeX runs: which engine, the seconds, and
// how to cancel.
void show_tex_seconds(int seconds) {
  error_show_progress_line(std::string(kMessageStart) + std::string(g_running_engine) +
                           " setzt die Abbildung ... " + std::to_string(seconds) +
                           " s (Strg-C bricht ab)");
}

// What the TeX runs of one figure share: the engine, the key, the text width.
struct TexSetup {
  bool lualatex = false;
  bool lines_pdf = false;
  bool configured = false;  // a datenbild.cfg beside the document
  // Points added to the article's text width, not the whole width; 0 leaves the text as it is.
  int wider_by_pt = 0;
};

std::string engine_words(const TexSetup& setup) {
  return std::string(engine_name(setup.lualatex)) +
         (setup.lines_pdf ? " und \\datenbildset{lines=pdf}" : "");
}

// Replaces the wrapper of an earlier run. After each change of `setup` it has to be called again
// before run_tex, which only knows the file's name and would otherwise typeset with the old
// settings.
bool write_wrapper(const std::string& folder, const PdfFigure& figure, const TexSetup& setup) {
  return write_file(folder + "/" + std::string(kWrapperName) + ".tex",
                    pdf_wrapper_document(figure.language_word, setup.wider_by_pt, setup.configured,
                                         setup.lines_pdf));
}

// One TeX run in `folder`; `error_line` gets TeX's first error line (or what
// kept TeX from running) when it fails.
bool run_tex(const std::string& folder, bool lualatex, std::string& error_line) {
  ProcessRun run;
  // nonstopmode keeps TeX from waiting at a prompt that nobody answers, halt-on-error ends it at
  // the first error, and no-shell-escape keeps the figure's TeX code from starting other programs.
  run.arguments = {std::string(engine_name(lualatex)), "-interaction=nonstopmode", "-halt-on-error",
                   "-no-shell-escape", std::string(kWrapperName) + ".tex"};
  // TeX runs inside the folder, so the plain names abbildung.tex and figure resolve there, and its
  // log, aux and PDF files land where remove_folder takes them away.
  run.directory = folder;
  run.output_file = folder + "/tex-output.txt";
  run.time_limit_seconds = kTexTimeLimitSeconds;
  const char* current = getenv("TEXINPUTS");
  // An unset TEXINPUTS becomes "", because a string_view must not be made from a null pointer.
  // When the result is empty, no variable is added for TeX.
  const std::string inputs = tex_inputs_for(program_folder(), current != nullptr ? current : "");
  if (!inputs.empty()) run.environment.push_back("TEXINPUTS=" + inputs);
  // A signal that ends the run ends TeX too (the caller then removes the
  // folder and lets the console end the run).
  run.interrupted = console_break_pending;
  run.group_started = console_note_child_group;
  run.each_second = show_tex_seconds;
  // show_tex_seconds receives only the seconds, so the engine has to be set here before its first
  // call.
  g_running_engine = engine_name(lualatex);
  show_tex_seconds(0);

  const ProcessResult result = run_process(run);
  // Closes the progress line first, so that the message written later does not run into it.
  error_end_progress_line();
  const std::string engine(engine_name(lualatex));
  switch (result.outcome) {
    case ProcessOutcome::not_found:
      error_line = engine + " nicht gefunden (TeX ist nicht installiert oder nicht im PATH)";
      return false;
    case ProcessOutcome::not_started:
      error_line = engine + " nicht gestartet: " + strerror(result.error);
      return false;
    case ProcessOutcome::timed_out:
      error_line = engine + " nach " + std::to_string(kTexTimeLimitSeconds) + " s abgebrochen";
      return false;
    case ProcessOutcome::killed:
      // Here `status` holds the signal's number; after a normal exit it holds the exit status.
      error_line = engine + " durch Signal " + std::to_string(result.status) + " beendet";
      return false;
    case ProcessOutcome::interrupted:
      error_line = engine + " abgebrochen";
      return false;
    // Exited only means that TeX ended by itself; whether it succeeded is decided below from the
    // status, the log and the PDF.
    case ProcessOutcome::exited:
      break;
  }
  std::string log;
  // Without a readable log the text stays empty, no error line is found, and the exit status alone
  // decides.
  read_file(folder + "/" + std::string(kWrapperName) + ".log", log);
  const std::string first_error = first_tex_error(log);
  if (result.status == 0 && first_error.empty()) {
    std::error_code error;
    // TeX can end with status 0 and no PDF, for example when no page was put out, so the file
    // itself is checked before typeset_in copies it.
    if (std::filesystem::is_regular_file(folder + "/" + std::string(kWrapperName) + ".pdf",
                                         error)) {
      return true;
    }
    error_line = engine + " endete ohne Fehler, schrieb aber kein PDF";
    return false;
  }
  error_line = first_error.empty() ? engine + " endete mit Status " + std::to_string(result.status)
                                   : engine + " meldet \"" + first_error + "\"";
  return false;
}

// Everything in the temporary folder, between its making and its removal.
bool typeset_in(const std::string& folder, const PdfFigure& figure, std::string& message) {
  TexSetup setup;
  // pdflatex_holds gives plain pdflatex; failing that, pdflatex_holds_as_paths gives pdflatex with
  // lines=pdf; when both are false, lualatex. At most one of the two flags set here is true.
  setup.lualatex = !figure.pdflatex_holds && !figure.pdflatex_holds_as_paths;
  setup.lines_pdf = !figure.pdflatex_holds && figure.pdflatex_holds_as_paths;
  // Not negative, since figure_text_width_pt returns at least kArticleTextWidthPt. A picture that
  // needs 397 pt gives 397 - 345 = 52.
  setup.wider_by_pt = figure_text_width_pt(figure) - kArticleTextWidthPt;
  std::string figure_text;
  std::string configuration;
  // A configuration that is absent or unreadable is no error: the figure is then input without it.
  const bool configured = read_file(configuration_beside(figure.document_path), configuration);
  setup.configured = configured;
  // The copy has the fixed name figure.tex, which the wrapper inputs, so blanks or special
  // characters in the user's file name do not reach TeX. The first step that fails skips the rest.
  if (!read_file(figure.document_path, figure_text) ||
      !write_file(folder + "/figure.tex", figure_text) ||
      (configured && !write_file(folder + "/" + std::string(kConfigurationName), configuration)) ||
      !write_wrapper(folder, figure, setup)) {
    message = "kein PDF: die Abbildung ließ sich nicht in den temporären Ordner " + folder +
              " kopieren" + figure_is_there(figure);
    return false;
  }
  std::string error_line;
  bool typeset = run_tex(folder, setup.lualatex, error_line);
  // The estimate can be too low, so a pdflatex run that exceeds TeX's capacity is repeated once
  // with lualatex. Other errors would only come again, and after Ctrl-C no new run may start.
  if (!typeset && !setup.lualatex && !console_break_pending() &&
      error_line.find(kCapacityExceeded) != std::string::npos) {
    setup.lualatex = true;
    // The wrapper is rewritten without lines=pdf, which may have been set for pdflatex;
    // engine_words then reports the setup that was really used.
    setup.lines_pdf = false;
    typeset = write_wrapper(folder, figure, setup) && run_tex(folder, setup.lualatex, error_line);
  }
  std::string log;
  if (typeset && !console_break_pending() &&
      read_file(folder + "/" + std::string(kWrapperName) + ".log", log)) {
    const int overflow = display_overflow_pt(log);
    if (overflow > 0) {
      // Adds to the widening already in force, because the overflow was measured against that
      // width: 52 pt and an overflow of 14 give 66. The engine stays the same, and the log of this
      // second run is not measured again.
      setup.wider_by_pt += overflow;
      typeset = write_wrapper(folder, figure, setup) && run_tex(folder, setup.lualatex, error_line);
    }
  }
  if (!typeset) {
    message = "kein PDF: " + error_line + figure_is_there(figure);
    return false;
  }
  const std::string pdf = pdf_file_name(figure.document_path);
  std::error_code error;
  // Copied only after the last run succeeded, so a failed run leaves an older PDF of that name
  // untouched; a successful one replaces it.
  std::filesystem::copy_file(folder + "/" + std::string(kWrapperName) + ".pdf", pdf,
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    message = "kein PDF: " + pdf + " ließ sich nicht schreiben (" + error.message() + ")" +
              figure_is_there(figure);
    return false;
  }
  message = "PDF der Abbildung: " + pdf + " (gesetzt mit " + engine_words(setup) + ")";
  return true;
}

}  // namespace

std::string pdf_file_name(std::string_view document_path) {
  constexpr std::string_view kTex = ".tex";
  std::string_view stem = document_path;
  // A name that is nothing but ".tex", alone or after a slash, keeps it as its stem: "dir/.tex"
  // becomes "dir/.tex.pdf". Only one ending is removed, so "a.tex.tex" becomes "a.tex.pdf".
  if (stem.size() > kTex.size() && stem.ends_with(kTex) &&
      stem[stem.size() - kTex.size() - 1] != '/') {
    stem.remove_suffix(kTex.size());
  }
  return std::string(stem) + ".pdf";
}

std::string babel_options(std::string_view language_word) {
  // A word that is not in the table keeps this value and is typeset as German.
  std::string_view option = "ngerman";
  for (const BabelName& name : kBabelNames) {
    if (name.word == language_word) option = name.option;
  }
  // Keeps ngerman from being listed twice when it is the figure's own language.
  if (option == "ngerman") return "ngerman";
  return "ngerman," + std::string(option);
}

int figure_text_width_pt(const PdfFigure& figure) {
  // A tick label of up to five characters and the gap before the label;
  // a character of a label at most as wide as a \small digit (5 pt), which
  // the TeX of a label ($U$ for U) only makes more generous.
  constexpr double kTickLabelsPt = 30;
  constexpr double kCharacterPt = 5;
  constexpr double kPointsPerMm = 72.27 / 25.4;
  const double left = kTickLabelsPt + kCharacterPt * character_count(figure.label_left);
  const double right = (figure.second_scale ? kTickLabelsPt : 0) +
                       kCharacterPt * character_count(figure.label_right);
  // The picture is centred, so the wider side needs its room on both sides. For 90 mm and the left
  // label "$U$ / mV": 8 characters give 30 + 40 = 70, and 256.07 + 2 * 70 = 396.07, which is
  // rounded up to 397.
  const double width = figure.width_mm * kPointsPerMm + 2 * std::max(left, right);
  // Written as a negation so that a width that is not a number also ends here and never reaches
  // the cast.
  if (!(width > kArticleTextWidthPt)) return kArticleTextWidthPt;
  // The cap is applied before the cast, because converting a double too large for int is
  // undefined.
  return width < 16000 ? static_cast<int>(std::ceil(width)) : 16000;
}

std::string pdf_wrapper_document(std::string_view language_word, int wider_by_pt, bool configured,
                                 bool lines_pdf) {
  // Placed before \begin{document}, where LaTeX takes over the text width for the page; a later
  // change would not move the picture.
  const std::string widening =
      wider_by_pt > 0 ? "\\addtolength\\textwidth{" + std::to_string(wider_by_pt) + "pt}\n" : "";
  return "\\documentclass{article}\n"
         "\\usepackage[" +
         babel_options(language_word) +
         "]{babel}\n"
         "\\usepackage{datenbild}\n" +
         std::string(lines_pdf ? "\\datenbildset{lines=pdf}\n" : "") +
         "% The page cropped to the figure, its caption included.\n"
         "\\usepackage[active,tightpage,floats]{preview}\n"
         "\\setlength\\PreviewBorder{5pt}\n" +
         widening + "\\begin{document}\n" +
         (configured ? "\\datenbildinput{figure}\n" : "\\input{figure}\n") + "\\end{document}\n";
}

namespace {

// The widest of the numbers that stand between `start` and `end` in `log`.
double widest_between(std::string_view log, std::string_view start, std::string_view end_text) {
  double widest = 0;
  for (size_t at = log.find(start); at != std::string_view::npos; at = log.find(start, at + 1)) {
    const size_t number = at + start.size();
    const size_t end = log.find(end_text, number);
    // No number close behind means that this warning is of another kind. Without the limit, an
    // overfull line of a paragraph would be paired with the ending of a display warning further
    // down the log.
    if (end == std::string_view::npos || end - number > 20) continue;
    const std::string text(log.substr(number, end - number));
    char* stop = nullptr;
    const double points = strtod(text.c_str(), &stop);
    // The whole text has to be a number: for "x" strtod stops at the start, and the match is
    // passed over.
    if (stop == text.c_str() + text.size() && points > widest) widest = points;
  }
  return widest;
}

}  // namespace

int display_overflow_pt(std::string_view log) {
  const double widest = std::max(
      widest_between(log, "Overfull \\hbox (", "pt too wide) detected at line"),
      widest_between(log, "Package datenbild Warning: figure figure is ", "pt wider than"));
  // Cutting off the fraction and adding 2 leaves between one and two points to spare: 175.54 gives
  // 175 + 2 = 177, and 20.0 gives 22.
  return widest > 0 ? static_cast<int>(widest) + 2 : 0;
}

std::string first_tex_error(std::string_view log) {
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    // A last line without a line end still counts; `start` then passes the end of the log and the
    // loop stops.
    if (end == std::string_view::npos) end = log.size();
    std::string_view line = log.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('!')) return std::string(line);
    start = end + 1;
  }
  return "";
}

std::string tex_inputs_for(std::string_view program_folder, std::string_view current) {
  if (program_folder.empty()) return "";
  std::error_code error;
  // Both paths are brought to canonical form before they are compared, so a build folder reached
  // through a link or written with "/." still matches.
  const auto here = std::filesystem::weakly_canonical(std::filesystem::path(program_folder), error);
  if (error) return "";
  const auto build = std::filesystem::weakly_canonical(std::filesystem::path(kBuildFolder), error);
  if (error || here != build) return "";
  // An empty entry (the trailing colon) is TeX's own search path.
  return std::string(kSourceLatexFolder) + ":" + std::string(current);
}

bool typeset_figure_pdf(const PdfFigure& figure) {
  // Checked before the temporary folder is made, so this case leaves nothing to remove.
  if (figure.document_path.empty()) {
    say("--pdf: die Abbildung ging auf die Standardausgabe, es gibt keine Datei zu setzen");
    return false;
  }
  const std::string folder = make_temporary_folder("datenbild");
  if (folder.empty()) {
    say("kein PDF: kein temporärer Ordner (" + std::string(strerror(errno)) + ")" +
        figure_is_there(figure));
    return false;
  }
  std::string message;
  const bool written = typeset_in(folder, figure, message);
  // remove_folder has to stand first: with the operands swapped, a failed typesetting would leave
  // the folder behind. The remark is added only to the success message; the PDF has already been
  // copied out by then.
  if (!remove_folder(folder) && written) {
    message += "; der temporäre Ordner " + folder + " ließ sich nicht ganz entfernen";
  }
  // Written before console_check_break, which may end the program and with it the chance to report
  // the result.
  say(message);
  // A signal during TeX's run ends the program now, TeX and the folder gone.
  console_check_break();
  return written;
}

}  // namespace datenbild
