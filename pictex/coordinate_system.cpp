// pictex/coordinate_system.cpp: coordinate system, plot area and axes of a scale.

#include "pictex/coordinate_system.h"

#include "pictex/axis_lines.h"
#include "pictex/copy_forms.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// Serves both copies, so their wording cannot drift apart; only the number forms taken from `copy`
// differ.
void write_frame_lines(TextStream& out, CopyKind copy, Side side, const PlotScale& scale,
                       const FigureSettings& settings) {
  const CopyForms& forms = forms_of(copy);
  const AxisSettings& x = settings.x;
  const AxisSettings& y = y_axis(settings, side);
  stream_write(out, "\\setcoordinatesystem units <");
  write_in_form(out, scale.x_unit, forms.unit);
  stream_write(out, "mm,");
  write_in_form(out, y_unit(scale, side), forms.unit);
  stream_write(out, "mm> point at ");
  // The coordinate is computed again for the plot area below. Keeping the result in a variable
  // would lose one lg message: a logarithmic y from 0 is reported twice per copy here.
  write_in_form(out, coordinate(x, x.minimum), forms.point);
  // The narrow point form adds no leading blank, so without this character the two minima would
  // run together.
  stream_write_char(out, ' ');
  write_in_form(out, coordinate(y, y.minimum), forms.point);
  stream_end_line(out);

  stream_write(out, "\\setplotarea x from ");
  write_in_form(out, coordinate(x, x.minimum), forms.limit);
  stream_write(out, " to ");
  write_in_form(out, coordinate(x, x.maximum), forms.limit);
  stream_write(out, ", y from ");
  write_in_form(out, coordinate(y, y.minimum), forms.limit);
  stream_write(out, " to ");
  write_in_form(out, coordinate(y, y.maximum), forms.limit);
  stream_end_line(out);
}

}  // namespace

void write_coordinate_system(TextStream& document, Side side, const PlotScale& scale,
                             const FigureSettings& settings) {
  // The screen copy: logarithmic tick parts through the console device
  // stream, everything else on the console, in the order written.
  TextStream& device = console_device_open();
  // Screen lines and logarithmic tick parts use different streams that must appear in the order
  // written, so the device stays open only for this copy and is closed before the file copy
  // starts.
  TextStream& console = console_out();
  write_frame_lines(console, CopyKind::screen, side, scale, settings);
  write_axis_lines(console, device, CopyKind::screen, side, settings);
  console_device_close(device);

  write_frame_lines(document, CopyKind::file, side, scale, settings);
  // Passing `document` for both streams puts each logarithmic tick part directly behind the head
  // of its own axis line.
  write_axis_lines(document, document, CopyKind::file, side, settings);
}

}  // namespace datenbild
