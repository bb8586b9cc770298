// pictex/figure_frame.h: the frame of the figure around the picture.
//
// The head opens the figure environment and the picture and names PiCTeX's
// save file; the plot heading follows the left coordinate system; the tail
// closes the picture, switches back to the document's language and sets the
// caption and label. Most of the frame is shown on the console as well, in a
// slightly different form: the console's head says "horizontal zentrierte",
// and the console's tail leaves out \dontsavelinesandcurves, since nothing is
// saved on the screen.
#pragma once

#include <string_view>

#include "figure/figure_settings.h"
#include "platform/text_stream.h"

namespace datenbild {

// The head on `console`, then on `document` with the save-file lines.
void write_figure_head(TextStream& console, TextStream& document, const FigureSettings& settings);

// \plotheading and the %\replot comment, into `document` only.
void write_plot_heading(TextStream& document, const FigureSettings& settings);

// The tail on `document`, then on `console`.
void write_figure_tail(TextStream& console, TextStream& document, const FigureSettings& settings);

// The LaTeX name of the figure's language (`settings.language`, one of
// A E F G U): "austrian", "english", "french", "german", "USenglish".
std::string_view language_name(char letter);

}  // namespace datenbild
