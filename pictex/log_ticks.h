// pictex/log_ticks.h: the tick part of an \axis line on a logarithmic scale.
#pragma once

#include "numeric/real.h"
#include "platform/text_stream.h"

namespace datenbild {

// Writes everything of one \axis command from " ticks logged  " to its closing
// " /" line: ticks at 1, 2, 3, 5 times each decade 10^n (labelled "$10^{n}$"
// and "{\small 2}", "{\small 3}", "{\small 5}" when `numbered`), unlabeled
// ticks at 4, 6 to 9 and short ones at 1.2 to 2.8, 3.5, 4.5 times 10^n.
// `minimum` and `maximum` are the axis limits themselves, not logarithms.
// Labels and labelled ticks take the values with minimum <= v <= maximum so
// that the two lists always pair up; a value within a relative 2^-39 of an end
// counts as that end, since a limit typed as 0.1 or 1e18 is kept in the
// 6-byte form and lies a little off the double of its decade. The unlabeled
// and short lists take minimum < v < maximum, compared exactly.
// Each of the lists walks the decades anew and calls lg once on its start, so
// a minimum <= 0 makes lg report once per list and the walk starts at 10^0.
void write_log_ticks(TextStream& stream, Real minimum, Real maximum, bool numbered, bool grid);

}  // namespace datenbild
