// axes/coordinate_system.cpp: coordinate system, plot area and axes of a scale.

#include "axes/coordinate_system.h"

#include "axes/axis_lines.h"
#include "axes/coordinates.h"
#include "platform/console.h"

namespace datenbild {
namespace {

// Writes the coordinate system, plot area and axes of one scale twice, first to the console and
// then into the document. Both passes take the same axis settings and write the frame lines before
// the axis lines; the copy kind picks the number forms. Limits stay as typed until the moment they
// are written, so a logarithmic limit of 0 or below is reported anew at each place and in each
// copy.
void write_frame_lines(TextStream& out, CopyKind copy, Real x_unit, Real y_unit,
                       const AxisSettings& x, const AxisSettings& y) {
  const CopyForms& forms = forms_of(copy);
  stream_write(out, "\\setcoordinatesystem units <");
  write_in_form(out, x_unit, forms.unit);
  stream_write(out, "mm,");
  write_in_form(out, y_unit, forms.unit);
  // The reference point is the lower left corner of the plot area below. A logarithmic x minimum
  // of 100 has the coordinate 2, written as 2.00000 on the screen and 2.000000 in the file.
  stream_write(out, "mm> point at ");
  write_in_form(out, coordinate(x, x.minimum), forms.point);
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

// With a logarithmic x minimum of 0 in the first call, each copy converts that limit three times
// (reference point, plot area, left axis) and walks its decades seven times (four for the bottom
// ticks, three for the top), so lg reports it 20 times in all.
void write_coordinate_system(TextStream& document, bool first_call, Real x_unit, Real y_unit,
                             bool x_logarithmic, bool y_logarithmic, bool second_scale, bool x_grid,
                             bool y_grid, Real x_minimum, Real x_maximum, Real x_step,
                             Real x_sub_step, Real y_minimum, Real y_maximum, Real y_step,
                             Real y_sub_step, uint8_t x_decimals, uint8_t y_decimals,
                             std::string label_bottom, std::string label_top,
                             std::string label_right, std::string label_left) {
  const AxisSettings x{.minimum = x_minimum,
                       .maximum = x_maximum,
                       .logarithmic = x_logarithmic,
                       .step = x_step,
                       .sub_step = x_sub_step,
                       .decimals = x_decimals,
                       .grid = x_grid};
  const AxisSettings y{.minimum = y_minimum,
                       .maximum = y_maximum,
                       .logarithmic = y_logarithmic,
                       .step = y_step,
                       .sub_step = y_sub_step,
                       .decimals = y_decimals,
                       .grid = y_grid};

  // The screen copy: logarithmic tick parts through the console device
  // stream, everything else on the console, in the order written.
  TextStream& device = console_device_open();
  TextStream& console = console_out();
  write_frame_lines(console, CopyKind::screen, x_unit, y_unit, x, y);
  write_axis_lines(console, device, CopyKind::screen, first_call, second_scale, x, y, label_bottom,
                   label_top, label_right, label_left);
  console_device_close(device);

  write_frame_lines(document, CopyKind::file, x_unit, y_unit, x, y);
  // The document stands for both streams here, so a logarithmic tick part follows its axis head
  // directly, just as a linear one does.
  write_axis_lines(document, document, CopyKind::file, first_call, second_scale, x, y, label_bottom,
                   label_top, label_right, label_left);
}

}  // namespace datenbild
