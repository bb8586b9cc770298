// figure/figure_settings.h: the answers of the figure dialogue.
//
// Plain records, filled once by run_figure_dialogue (driver/) and only read
// afterwards (scale, coordinate system, axes, data series). They stand here,
// in the lowest subsystem that reads them, so that every reader includes
// downward: axes/ needs nothing from driver/ or series/. Texts are taken
// exactly as typed; nothing is escaped for LaTeX.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/real.h"

namespace datenbild {

struct AxisSettings {
  Real minimum = 0;
  Real maximum = 0;
  bool logarithmic = false;
  Real step = 0;         // linear axis only
  Real sub_step = 0;     // linear axis only
  uint8_t decimals = 0;  // linear axis only
  bool grid = false;
};

// Which y scale a part of the figure belongs to: the left one, which every
// figure has, or the right one of a second scale.
enum class Side : uint8_t { left, right };

struct FigureSettings {
  AxisSettings x;
  AxisSettings left_y;
  bool second_scale = false;
  AxisSettings right_y;  // only with a second scale
  std::string label_bottom;
  std::string label_top;
  std::string label_right;
  std::string label_left;
  Real width_mm = 0;
  Real height_mm = 0;
  std::string caption;
  std::string heading;
  std::string latex_label;
  char language = 'G';         // one of A, E, F, G, U after the dialogue
  std::string save_file_name;  // never empty after the dialogue
  std::string save_comment;
};

// The y axis of `side`: left_y or right_y.
inline const AxisSettings& y_axis(const FigureSettings& settings, Side side) {
  return side == Side::left ? settings.left_y : settings.right_y;
}

}  // namespace datenbild
