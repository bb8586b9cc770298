// pictex/figure_frame.cpp: the head, plot heading and tail of the figure.
#include "pictex/figure_frame.h"

#include <span>
#include <string>

namespace datenbild {

namespace {

// The console says "horizontal zentrierte", the document only "zentrierte".
constexpr std::string_view kConsoleHead[] = {
    "\\begin{figure}[htb]",
    "\\originalTeX",
    "\\[ %horizontal zentrierte Ausgabe an",
    "\\beginpicture",
};

constexpr std::string_view kDocumentHead[] = {
    "\\begin{figure}[htb]",
    "\\originalTeX",
    "\\[  %zentrierte Ausgabe an",
    "\\beginpicture",
};

// The tail up to the language line; the console leaves out the first line,
// since nothing is saved on the screen.
constexpr std::string_view kTailStart[] = {
    "\\dontsavelinesandcurves",
    "\\endpicture",
    "\\]",
    "\\germanTeX",
};

struct LanguageName {
  char letter;
  std::string_view name;
};

constexpr LanguageName kLanguageNames[] = {
    {'A', "austrian"}, {'E', "english"}, {'F', "french"}, {'G', "german"}, {'U', "USenglish"},
};

void write_lines(TextStream& stream, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) stream_write_line(stream, line);
}

// The tail from the language line on: the same text on both streams.
void write_tail_end(TextStream& stream, const FigureSettings& settings) {
  const std::string lines[] = {
      "\\selectlanguage{\\" + std::string(language_name(settings.language)) + "}",
      "\\caption{" + settings.caption + " \\label{" + settings.latex_label + "}}",
      "\\end{figure}",
  };
  for (const std::string& line : lines) stream_write_line(stream, line);
}

}  // namespace

std::string_view language_name(char letter) {
  for (const LanguageName& entry : kLanguageNames) {
    if (entry.letter == letter) return entry.name;
  }
  // The dialogue lets only the five letters through.
  return kLanguageNames[3].name;
}

void write_figure_head(TextStream& console, TextStream& document, const FigureSettings& settings) {
  write_lines(console, kConsoleHead);
  write_lines(document, kDocumentHead);
  stream_write_line(document, "\\savelinesandcurves on \"" + settings.save_file_name + "\"");
  stream_write_line(document, "\\writesavefile {" + settings.save_comment + "}");
}

void write_plot_heading(TextStream& document, const FigureSettings& settings) {
  stream_write_line(document, "\\plotheading {" + settings.heading + "}");
  stream_write_line(document, "%\\replot \"" + settings.save_file_name + "\"");
}

void write_figure_tail(TextStream& console, TextStream& document, const FigureSettings& settings) {
  write_lines(document, kTailStart);
  write_tail_end(document, settings);
  write_lines(console, std::span(kTailStart).subspan(1));
  write_tail_end(console, settings);
}

}  // namespace datenbild
