// pictex/data_series.h: one data file of a scale, drawn as symbols and lines.
#pragma once

#include <string>
#include <string_view>

#include "figure/figure_settings.h"
#include "pictex/pictex_load.h"
#include "platform/text_stream.h"
#include "series/file_findings.h"
#include "series/point_reader.h"
#include "series/point_reduction.h"
#include "series/reading.h"

namespace datenbild {

// The answers for one data file: how its points are drawn. The dialogue
// that fills it lives beside the figure dialogue (driver/series_dialogue.h).
struct SeriesOptions {
  bool symbols = false;     // every point with the plot symbol (\multiput)
  bool line = false;        // a line through the points (\plot)
  bool quadratic = false;   // with `line`: quadratic interpolation, else a polygon
  bool clipping = false;    // with `line`: PiCTeX's bounds check around the line
  std::string symbol_text;  // with `symbols`: the LaTeX text of the symbol, as typed
};

// Where a data file's points go: what the scale of the figure says about
// them. The same for every file of one scale; the driver fills it from the
// FigureSettings.
struct SeriesTarget {
  Side side = Side::left;      // the y scale; words the "% Daten fuer" line
  bool second_scale = false;   // the figure has a right scale of its own
  bool x_logarithmic = false;  // the x axis is logarithmic: x is written as lg(x)
  bool y_logarithmic = false;  // this scale's y axis is logarithmic: y as lg(y)
  // The print the points are reduced to (--dpi); dpi 0 writes every point.
  PrintGrid print;
  // When set, what PiCTeX must draw for the points written (dots of the
  // line, symbols, rules of a reduced line) is added here, on this scale's
  // picture.
  PictexLoad* pictex_load = nullptr;
  PictexScale picture;
  AxisEnds x_ends;          // the x axis, for the warning about points outside
  AxisEnds y_ends;          // this scale's y axis, likewise (no span: no check)
  ReadingSettings reading;  // how the file is read (the run's options, the
                            // columns of the answer)
};

// Writes the data file `name` ("TechPlot-Format": header up to a BEGIN line,
// then x y pairs, read by series/point_reader.h) into `document` as `options`
// say: its header as comment
// lines and its points under \multiput and/or \plot, echoing the points on
// the console. Asks nothing; `name` names an existing file (the dialogue has
// checked it). Every complete x y pair is a point, the last one too when no
// line end follows it; an x without y at the end of the file is dropped.
// With chosen columns each line is read on its own (series/reading.h), and
// its line is written "%Datei NAME X:Y (...)". What the reading passed over or
// misread is told on standard error after the points (file_findings.h).
// Failed file operations end the run, except the scanner's character reads,
// which ask the user. With a print (target.print.dpi > 0) the document gets
// only what the print shows (pictex/reduced_output.h) and a count line after
// each section; the console still shows every point.
void plot_data_file(const SeriesTarget& target, const std::string& name,
                    const SeriesOptions& options, TextStream& document);

}  // namespace datenbild
