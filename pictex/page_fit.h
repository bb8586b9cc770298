// pictex/page_fit.h: whether the figure, labels included, fits a text line,
// and whether its logarithmic labels have room; told on standard error.
//
// The asked width is the plot area's. LaTeX sets beside it, at the text's
// size (10 pt, about 1.8 mm a character), the tick marks and the spaces
// PiCTeX leaves (about 6 mm a side), the tick labels and the left label,
// and with a second scale its tick labels and the right label on the right.
// From the number of characters of those texts the width of the picture is
// estimated; beyond 160 mm (a wide text line) the figure will stick out of
// the line, and datenbild.sty's \datenbildinput[width=\linewidth] sets it to
// the line with its texts at their size. A logarithmic axis labels 1, 2, 3
// and 5 of every decade; shorter than 15 mm a decade, those labels overlap,
// and loglabels=decades (or auto) leaves the 2, 3 and 5 out.
//
// The figure file is never changed for any of it; the lines go to standard
// error only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "axes/scale.h"
#include "figure/figure_settings.h"

namespace datenbild {

// The text line the estimate is measured against, and the shortest decade
// whose labels 2, 3 and 5 stand apart.
inline constexpr double kTextLineMm = 160;
inline constexpr double kShortestLabelledDecadeMm = 15;

// The estimate of the picture's width: the plot area and what stands left
// and right of it (the right part with a second scale is its scale's).
struct PictureWidth {
  double plot_mm = 0;
  double left_mm = 0;
  double right_mm = 0;
};

// The characters a label text shows: $, braces, ^ and _ show nothing, a
// command (\alpha, \,) one character; the rest is counted a character each
// (UTF-8 letters as one).
size_t shown_characters(std::string_view label);

PictureWidth estimate_picture_width(const FigureSettings& settings);

// The German warning lines (no line ends) for the figure in `figure_name`
// (the name \datenbildinput takes): the width and each logarithmic axis
// whose decades are too short for their labels; none when all fits.
std::vector<std::string> page_fit_warnings(const FigureSettings& settings, const PlotScale& scale,
                                           std::string_view figure_name);

// Writes the warnings, each as one line on standard error, after flushing
// the console. Standard output and the document stay as they are.
void warn_page_fit(const FigureSettings& settings, const PlotScale& scale,
                   std::string_view document_name);

}  // namespace datenbild
