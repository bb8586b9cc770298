// driver/driver.cpp: one run of the program, from the banner to the tail.
//
// The driver owns the run's FigureSettings, PlotScale, output document and
// series loops; every other part gets what it needs as arguments. The
// frame of the figure is written by pictex/figure_frame.h.
#include "driver/driver.h"

#include <string>
#include <string_view>
#include <vector>

#include "axes/scale.h"
#include "driver/dialogue.h"
#include "driver/pdf_output.h"
#include "driver/questions.h"
#include "driver/series_dialogue.h"
#include "driver/version.h"
#include "figure/figure_settings.h"
#include "pictex/coordinate_system.h"
#include "pictex/data_series.h"
#include "pictex/figure_frame.h"
#include "pictex/page_fit.h"
#include "pictex/pictex_limits.h"
#include "pictex/pictex_load.h"
#include "platform/characters.h"
#include "platform/document.h"
#include "platform/os_version.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"
#include "platform/text_stream.h"

namespace datenbild {

namespace {

const std::string kBanner[] = {
    "",
    "          Datei-Konverter Daten -->PiCTeX input ...  ",
    "             datenbild – ein Werkzeug des datenbild-Projekts",
    "                Version " + std::string(kProgramVersion) + ", 3.7.1991 ",
    "",
};

constexpr std::string_view kLeftSeriesNotice = "Nur Daten für die LINKE (!!) y- Achse jetzt !!!!";
constexpr std::string_view kRightSeriesNotice =
    "Nur Daten für die RECHTE (!!) y- Achse ab jetzt !!!!";

// What PiCTeX must draw for the whole figure, and the engines the user has
// been told it is too large for.
struct FigureLoad {
  PictexLoad pictex;
  PictexLoadTold told;
  bool ticks_told = false;  // the tick check has said the marks are too many
};

// The axes' tick marks are the first of what PiCTeX must draw. When they
// alone are too much, that is told before the first data file; when the
// tick check has found too many of them, it has told so already.
FigureLoad start_figure_load(const FigureSettings& settings, const PlotScale& scale) {
  FigureLoad load;
  const PictexVerdict verdict = check_pictex_limits(settings, scale);
  load.pictex.tick_marks = verdict.tick_marks;
  load.ticks_told = verdict.limit == PictexLimit::too_many_ticks;
  load.told = {load.ticks_told, load.ticks_told};
  if (verdict.limit == PictexLimit::none) warn_pictex_load_after_file(load.pictex, "", load.told);
  return load;
}

// The limits once more below the figure's last line, where a user at a
// terminal looks when the run ends: the tick check's warning, then the
// figure's load.
void repeat_pictex_warnings(const FigureSettings& settings, const PlotScale& scale,
                            const FigureLoad& load) {
  warn_beyond_pictex_limits(settings, scale);
  if (!load.ticks_told) warn_pictex_load(load.pictex);
}

AxisEnds ends_of(const AxisSettings& axis) { return {axis.minimum, axis.maximum}; }

// What the data files of the scale of `side` are drawn on: its axes, the
// print of --dpi (dpi 0: every point), the picture PiCTeX draws them in, and
// how they are read (the options; the columns of an answer come per file).
SeriesTarget series_target(const FigureSettings& settings, const PlotScale& scale, Side side,
                           const ProgramOptions& options) {
  SeriesTarget target;
  target.side = side;
  target.second_scale = settings.second_scale;
  target.x_logarithmic = settings.x.logarithmic;
  target.y_logarithmic = y_axis(settings, side).logarithmic;
  target.print = print_grid(options.dpi, settings, scale, side);
  target.picture = pictex_scale(settings, scale, side);
  target.x_ends = ends_of(settings.x);
  target.y_ends = ends_of(y_axis(settings, side));
  target.reading = options.reading;
  return target;
}

// One series loop: the questions for a data file, then its points, until
// the user ends the series with an empty name. After each file its load
// joins the figure's, with a warning when that takes it beyond latex or
// pdflatex. `drawn` gets the answer to each data-file question taken.
void run_series(SeriesTarget target, std::string_view notice, TextStream& document,
                FigureLoad& load, std::vector<std::string>& drawn) {
  for (int number = 1;; ++number) {
    // The questions about each file are told apart by scale and number.
    console_set_question_context(series_context(target.side, number));
    console_end_line();
    if (!notice.empty()) console_write_line(notice);
    const DataFileAnswer file = ask_data_file_name(target.reading.table);
    if (file.name.empty()) break;
    const SeriesOptions options = ask_series_options();
    drawn.push_back(file.answer);
    PictexLoad file_load;
    SeriesTarget file_target = target;
    file_target.pictex_load = &file_load;
    if (file.columns_chosen) {
      file_target.reading.columns_chosen = true;
      file_target.reading.columns = file.columns;
    }
    plot_data_file(file_target, file.name, options, document);
    pictex_load_add(load.pictex, file_load);
    warn_pictex_load_after_file(load.pictex, file.name, load.told);
  }
  console_set_question_context("");
}

// The name of the output document. At a terminal a name whose folder is
// missing or cannot be written is told why and asked for again; from an
// answers file its creation ends the run (3, 5), as it always has.
std::string ask_document_name() {
  for (;;) {
    console_write(document_name_question().prompt);
    std::string name = console_read_rest_of_line();
    if (!console_at_terminal()) return name;
    const std::string refusal = document_name_refusal(name);
    if (refusal.empty()) return name;
    console_withdraw_line();
    error_write_line("datenbild: " + name + ": " + refusal);
  }
}

}  // namespace

int run_program(const ProgramOptions& options) {
  for (const std::string& line : kBanner) console_write_line(line);

  uint16_t os_minor_version = 0;
  get_os_version(os_major_version, os_minor_version);

  const std::string document_name = ask_document_name();
  TextStream& document = create_document(document_name);
  console_end_line();

  FigureSettings settings;
  run_figure_dialogue(settings);

  const PlotScale scale = compute_plot_scale(settings);
  warn_beyond_pictex_limits(settings, scale);
  warn_page_fit(settings, scale, document_name);
  FigureLoad load = start_figure_load(settings, scale);

  write_figure_head(console_out(), document, settings);

  write_coordinate_system(document, Side::left, scale, settings);
  write_plot_heading(document, settings);

  // The notice tells the user which scale the files go to; it is needed only
  // when there are two.
  std::vector<std::string> drawn;
  run_series(series_target(settings, scale, Side::left, options),
             settings.second_scale ? kLeftSeriesNotice : std::string_view(), document, load, drawn);
  if (settings.second_scale) {
    write_coordinate_system(document, Side::right, scale, settings);
    run_series(series_target(settings, scale, Side::right, options), kRightSeriesNotice, document,
               load, drawn);
  }

  write_figure_tail(console_out(), document, settings);

  close_document(document);
  console_flush();
  repeat_pictex_warnings(settings, scale, load);
  warn_default_files_not_drawn(drawn);

  if (options.pdf) {
    PdfFigure figure;
    figure.document_path =
        document_name.substr(0, character_offset(document_name, kMaxDocumentName));
    figure.language_word = language_name(settings.language);
    // pdflatex unless the estimate of what PiCTeX draws says it cannot hold
    // the figure, even with its lines as paths (pdflatex's "TeX capacity
    // exceeded" would bring lualatex all the same, after the time pdflatex
    // took to find out).
    figure.pdflatex_holds = pictex_load_fits(load.pictex, TexEngine::pdflatex);
    figure.pdflatex_holds_as_paths = pictex_load_fits_as_paths(load.pictex, TexEngine::pdflatex);
    figure.width_mm = static_cast<double>(settings.width_mm);
    figure.label_left = settings.label_left;
    figure.label_right = settings.label_right;
    figure.second_scale = settings.second_scale;
    typeset_figure_pdf(figure);
  }
  return 0;
}

}  // namespace datenbild
