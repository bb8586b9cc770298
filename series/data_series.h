// series/data_series.h: one data file of a scale, drawn as symbols and lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_stream.h"

namespace datenbild {

// Asks for a data file ("TechPlot-Format": header up to a BEGIN line, then
// x y pairs) and how to draw it, and writes its header as comment lines and its
// points under \multiput and/or \plot into `document`, echoing the points on
// the console. An empty name sets `done` and returns at once; a name that
// finds no regular file is asked again without a message. Every complete
// x y pair is a point, the last one too when no line end follows it; an x
// without y at the end of the file is dropped. `left_scale` (1 left, 0 right)
// only words a comment line. Failed file operations end the run, except the
// scanner's character reads, which ask the user.
void plot_data_file(uint8_t left_scale, bool& done, bool second_scale, bool x_logarithmic,
                    bool y_logarithmic, TextStream& document);

// True when `line`, with its letters a to z upper-cased and its leading
// blanks removed, equals `keyword`.
bool is_keyword_line(std::string_view line, std::string_view keyword);

}  // namespace datenbild
