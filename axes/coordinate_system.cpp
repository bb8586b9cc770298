// axes/coordinate_system.cpp: coordinate system, plot area and axes of a scale.

#include "axes/coordinate_system.h"

#include "axes/axis_lines.h"
#include "numeric/log_power.h"
#include "numeric/text_forms.h"
#include "platform/console.h"

namespace datenbild {
namespace {

struct LineForms {
  unsigned point_width, point_decimals;  // the pair after "point at"
  unsigned limit_width, limit_decimals;  // the plot-area limits
};
constexpr LineForms kScreenForms{1, 5, 8, 5};
constexpr LineForms kFileForms{1, 6, 1, 6};

// Every coordinate is computed at the place where it is written, after the
// text before it: lg's message for a limit <= 0 then stands behind that text
// on the screen, once for every place, in both copies.
void write_coordinate(TextStream& out, const AxisSettings& axis, Real limit, unsigned width,
                      unsigned decimals) {
  write_real(out, axis.logarithmic ? lg(limit) : limit, width, decimals);
}

void write_frame_lines(TextStream& out, const LineForms& forms, Real x_unit, Real y_unit,
                       const AxisSettings& x, const AxisSettings& y) {
  stream_write(out, "\\setcoordinatesystem units <");
  write_real(out, x_unit, 1, 5);
  stream_write(out, "mm,");
  write_real(out, y_unit, 1, 5);
  stream_write(out, "mm> point at ");
  write_coordinate(out, x, x.minimum, forms.point_width, forms.point_decimals);
  stream_write_char(out, ' ');
  write_coordinate(out, y, y.minimum, forms.point_width, forms.point_decimals);
  stream_end_line(out);

  stream_write(out, "\\setplotarea x from ");
  write_coordinate(out, x, x.minimum, forms.limit_width, forms.limit_decimals);
  stream_write(out, " to ");
  write_coordinate(out, x, x.maximum, forms.limit_width, forms.limit_decimals);
  stream_write(out, ", y from ");
  write_coordinate(out, y, y.minimum, forms.limit_width, forms.limit_decimals);
  stream_write(out, " to ");
  write_coordinate(out, y, y.maximum, forms.limit_width, forms.limit_decimals);
  stream_end_line(out);
}

}  // namespace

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
  write_frame_lines(console, kScreenForms, x_unit, y_unit, x, y);
  write_axis_lines(console, device, CopyKind::screen, first_call, second_scale, x, y, label_bottom,
                   label_top, label_right, label_left);
  console_device_close(device);

  write_frame_lines(document, kFileForms, x_unit, y_unit, x, y);
  write_axis_lines(document, document, CopyKind::file, first_call, second_scale, x, y, label_bottom,
                   label_top, label_right, label_left);
}

}  // namespace datenbild
