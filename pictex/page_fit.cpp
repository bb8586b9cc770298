// pictex/page_fit.cpp: whether the figure fits a text line and its
// logarithmic labels have room.
#include "pictex/page_fit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "numeric/text_forms.h"
#include "platform/standard_error.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

// A character of the text font at 10 pt, on average (a digit is 5 pt).
constexpr double kCharacterMm = 1.8;
// PiCTeX beside an axis: the long tick (0.4 \baselineskip), the space to the
// tick labels (0.25) and to the axis label (0.8), at a 12 pt baseline skip.
constexpr double kAxisSpacesMm = (0.4 + 0.25 + 0.8) * 12 * 25.4 / 72.27;
// A label of a logarithmic axis: "10" and its exponent in the smaller
// script size.
constexpr double kExponentCharacter = 0.7;

std::string_view suffix_less(std::string_view name) {
  constexpr std::string_view kTex = ".tex";
  if (name.size() > kTex.size() && name.ends_with(kTex)) name.remove_suffix(kTex.size());
  return name;
}

// The width, in characters, of the widest tick label of a numbered axis.
double tick_label_characters(const AxisSettings& axis) {
  if (axis.logarithmic) {
    double widest = 0;
    for (Real end : {axis.minimum, axis.maximum}) {
      if (!(end > 0) || !std::isfinite(static_cast<double>(end))) continue;
      const long exponent = std::lround(std::floor(std::log10(static_cast<double>(end))));
      const double digits = static_cast<double>(std::to_string(exponent).size());
      widest = std::max(widest, 2 + kExponentCharacter * digits);
    }
    return widest;
  }
  size_t widest = 0;
  for (Real end : {axis.minimum, axis.maximum}) {
    widest = std::max(widest, format_real(end, 1, axis.decimals).size());
  }
  return static_cast<double>(widest);
}

// What stands beside a numbered y axis: spaces, tick labels, the label.
double numbered_side_mm(const AxisSettings& axis, std::string_view label) {
  return kAxisSpacesMm + kCharacterMm * (tick_label_characters(axis) +
                                         static_cast<double>(shown_characters(label)));
}

// True when a numbered logarithmic axis from `axis.minimum` to
// `axis.maximum` has one of its 2, 3 or 5 labels.
bool has_intermediate_labels(const AxisSettings& axis) {
  const double low = static_cast<double>(axis.minimum);
  const double high = static_cast<double>(axis.maximum);
  if (!(low > 0) || !(high >= low) || !std::isfinite(high)) return false;
  const long first = std::lround(std::floor(std::log10(low)));
  const long last = std::lround(std::ceil(std::log10(high)));
  for (long n = first; n <= last && n - first < 400; ++n) {
    for (double k : {2.0, 3.0, 5.0}) {
      const double value = k * std::pow(10.0, static_cast<double>(n));
      if (value >= low && value <= high) return true;
    }
  }
  return false;
}

std::string whole_mm(double mm) { return std::to_string(std::lround(mm)) + " mm"; }

std::string short_decade_warning(std::string_view axis_name, double decade_mm,
                                 std::string_view figure) {
  return "Warnung: " + std::string(axis_name) + ": eine Dekade ist nur " + whole_mm(decade_mm) +
         " lang (unter " + whole_mm(kShortestLabelledDecadeMm) +
         "), ihre Beschriftungen 2, 3 und 5 überdecken sich; \\datenbildinput[loglabels=decades]{" +
         std::string(figure) + "} lässt sie weg (loglabels=auto, wo eine Dekade zu kurz ist).";
}

}  // namespace

size_t shown_characters(std::string_view label) {
  size_t count = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(label[i]);
    if (c == '$' || c == '{' || c == '}' || c == '^' || c == '_') continue;
    if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    if (c == '\\') {
      // A command shows as one character: a control word or one symbol.
      size_t end = i + 1;
      while (end < label.size() && std::isalpha(static_cast<unsigned char>(label[end]))) ++end;
      i = end > i + 1 ? end - 1 : end;
    }
    ++count;
  }
  return count;
}

PictureWidth estimate_picture_width(const FigureSettings& settings) {
  PictureWidth width;
  width.plot_mm = static_cast<double>(settings.width_mm);
  width.left_mm = numbered_side_mm(settings.left_y, settings.label_left);
  // Half the last x label stands out on the right, beside the ticks.
  const double x_end = kCharacterMm * tick_label_characters(settings.x) / 2;
  if (settings.second_scale) {
    width.right_mm = std::max(x_end, numbered_side_mm(settings.right_y, settings.label_right));
  } else {
    const double label = kCharacterMm * static_cast<double>(shown_characters(settings.label_right));
    width.right_mm = std::max(x_end, label > 0 ? kAxisSpacesMm + label : 0.0);
  }
  return width;
}

std::vector<std::string> page_fit_warnings(const FigureSettings& settings, const PlotScale& scale,
                                           std::string_view figure_name) {
  std::vector<std::string> warnings;
  const std::string figure(figure_name.empty() ? "DATEI" : suffix_less(figure_name));
  const std::string fit = "\\datenbildinput[width=\\linewidth]{" + figure +
                          "} setzt es mit Beschriftungen in Textgröße auf die Zeilenbreite.";
  const std::string line = " (" + whole_mm(kTextLineMm) + " passen in eine Textzeile); ";
  const PictureWidth width = estimate_picture_width(settings);
  const double without_right = width.plot_mm + width.left_mm;
  const double whole = without_right + width.right_mm;
  if (whole > kTextLineMm) {
    if (settings.second_scale && without_right <= kTextLineMm) {
      warnings.push_back("Warnung: die zweite Skala braucht rechts etwa " +
                         whole_mm(width.right_mm) + ", bei " + whole_mm(width.plot_mm) +
                         " Breite wird das Bild damit etwa " + whole_mm(whole) + " breit" + line +
                         fit);
    } else {
      warnings.push_back("Warnung: das Bild wird mit seinen Beschriftungen etwa " +
                         whole_mm(whole) + " breit" + line + fit);
    }
  }
  struct NumberedAxis {
    const AxisSettings* axis;
    Real unit;
    std::string_view name;
  };
  std::vector<NumberedAxis> axes = {{&settings.x, scale.x_unit, "x-Achse"},
                                    {&settings.left_y, scale.left_y_unit, "linke y-Achse"}};
  if (settings.second_scale)
    axes.push_back({&settings.right_y, scale.right_y_unit, "rechte y-Achse"});
  for (const NumberedAxis& numbered : axes) {
    const double decade_mm = std::fabs(static_cast<double>(numbered.unit));
    if (numbered.axis->logarithmic && decade_mm < kShortestLabelledDecadeMm &&
        has_intermediate_labels(*numbered.axis)) {
      warnings.push_back(short_decade_warning(numbered.name, decade_mm, figure));
    }
  }
  return warnings;
}

void warn_page_fit(const FigureSettings& settings, const PlotScale& scale,
                   std::string_view document_name) {
  const std::vector<std::string> warnings = page_fit_warnings(settings, scale, document_name);
  if (warnings.empty()) return;
  console_flush();
  for (const std::string& warning : warnings) error_write_line(warning);
}

}  // namespace datenbild
