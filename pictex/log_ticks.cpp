// pictex/log_ticks.cpp: the tick part of an \axis line on a logarithmic scale.

#include "pictex/log_ticks.h"

#include <cstdint>

#include "axes/log_tick_walk.h"
#include "numeric/text_forms.h"

namespace datenbild {
namespace {

// The trailing blank separates entries and also stands before the closing " /", so a list ends in
// two blanks, as in "100  /".
void write_value(TextStream& stream, Real value, unsigned decimals) {
  write_real(stream, value, 1, decimals);
  stream_write_char(stream, ' ');
}

// PiCTeX pairs the nth label with the nth position, so this walk must accept the same values in
// the same order as write_labelled_ticks. Change the factors or the end tests in both together.
void write_label_list(TextStream& stream, Real minimum, Real maximum) {
  stream_write(stream, "withvalues ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    // Each multiple is tested on its own, so a decade outside the ends can still add labels: from
    // 1.5 to 150, 10^0 is dropped but its 2, 3 and 5 stay.
    if (within_ends(decade.value, minimum, maximum)) {
      stream_write(stream, "$10^{");
      write_integer(stream, decade.n);
      stream_write(stream, "}$ ");
    }
    static constexpr struct {
      int factor;
      const char* label;
    } kLabels[] = {{2, "{\\small 2} "}, {3, "{\\small 3} "}, {5, "{\\small 5} "}};
    for (const auto& label : kLabels) {
      if (within_ends(decade_times(label.factor, decade.value), minimum, maximum)) {
        stream_write(stream, label.label);
      }
    }
  });
  stream_write_line(stream, " /");
}

void write_labelled_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write(stream, " at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    // One count of decimals serves the whole decade: 0.02, 0.03 and 0.05 take two, 20, 30 and 50
    // none.
    const uint8_t d = position_decimals(decade.n);
    // The decade itself goes out as x_hoch_y gave it, before the rounding
    // to double; only its comparison uses the stored value.
    if (within_ends(decade.value, minimum, maximum)) {
      write_value(stream, decade.exact, d);
    }
    for (int factor : {2, 3, 5}) {
      const double value = decade_times(factor, decade.value);
      if (within_ends(value, minimum, maximum)) write_value(stream, value, d);
    }
  });
  stream_write_line(stream, " /");
}

void write_unlabeled_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write_line(stream, " unlabeled at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    const uint8_t d = position_decimals(decade.n);
    // 5 is absent because write_labelled_ticks already places it.
    for (int factor : {4, 6, 7, 8, 9}) {
      const double value = decade_times(factor, decade.value);
      if (strictly_within(value, minimum, maximum)) {
        write_value(stream, value, d);
      }
    }
  });
  stream_write_line(stream, " /");
}

void write_short_ticks(TextStream& stream, Real minimum, Real maximum) {
  stream_write_line(stream, " unlabeled short at ");
  walk_decades(minimum, maximum, [&](const Decade& decade) {
    // Short ticks fall between the multiples and can need one more decimal: 1.2 beside 2, or 0.016
    // beside 0.02.
    const uint8_t e = short_decimals(decade.n);
    auto tick = [&](Real factor) {
      const double value = decade_times(factor, decade.value);
      if (strictly_within(value, minimum, maximum)) {
        write_value(stream, value, e);
      }
    };
    // Counting in whole k keeps rounding errors from adding up. k = 5 gives 2.0, a place the
    // labelled list also ticks.
    for (int k = 1; k <= 9; ++k) tick(1 + kShortStep * k);
    tick(3.5L);
    tick(4.5L);
  });
  stream_write_line(stream, " /");
}

}  // namespace

void write_log_ticks(TextStream& stream, Real minimum, Real maximum, bool numbered, bool grid) {
  stream_write_line(stream, " ticks logged  ");
  if (grid) stream_write(stream, "andacross ");
  stream_write_line(stream, numbered ? "numbered " : "unlabeled ");
  // The labels must precede the " at " list they belong to.
  if (numbered) write_label_list(stream, minimum, maximum);
  write_labelled_ticks(stream, minimum, maximum);
  write_unlabeled_ticks(stream, minimum, maximum);
  write_short_ticks(stream, minimum, maximum);
  // Each list has ended with its own " /"; this further one ends the axis command.
  stream_write_line(stream, " /");
}

}  // namespace datenbild
