// test_support/axes_texts.h: texts that the tests of the axes subsystem
// expect from it.
//
// Expected texts, not code under test (and typed_limit, which makes a limit
// as the dialogue keeps it): they are written out here once so
// that the tests of the axis lines and of the coordinate system, which both
// draw the 1-to-1000 axis, cannot drift apart.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "numeric/number_readers.h"
#include "numeric/real48.h"

namespace datenbild_tests {

// The console line that lg writes for a limit of 0 or below.
inline constexpr const char* kLgMessage = "Argumentfehler: lg(x): x <= 0 !!!\r\n";

// A limit as the dialogue keeps it: the text read in 80 bits, then stored in
// the 6-byte form, which is where a decade typed as 0.1 or 1e18 moves off the
// double that the decade walk of the logarithmic ticks holds.
inline datenbild::Real typed_limit(const char* text) {
  const datenbild::TextToRealResult read = datenbild::text_to_real(text);
  if (read.position != 0) ADD_FAILURE() << "not a number: " << text;
  return datenbild::store_real48(read.value, datenbild::ErrorSite{0, 0}, {text, "zu groß"});
}

// The tick parts of a logarithmic axis from 1 to 1000, as the axis lines of
// both copies carry them: the head names the variant (numbered, with the grid
// "andacross", or unlabeled), then the labels of a numbered axis, then the
// same ticks in every variant.
inline const std::string kDecades1To1000Labels =
    "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
    "{\\small 2} {\\small 3} {\\small 5} $10^{2}$ {\\small 2} {\\small 3} "
    "{\\small 5} $10^{3}$  /\r\n";
inline const std::string kDecades1To1000Ticks =
    " at 1 2 3 5 10 20 30 50 100 200 300 500 1000  /\r\n"
    " unlabeled at \r\n"
    "4 6 7 8 9 40 60 70 80 90 400 600 700 800 900  /\r\n"
    " unlabeled short at \r\n"
    "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 "
    "35 45 120 140 160 180 200 220 240 260 280 350 450  /\r\n"
    " /\r\n";
inline const std::string kDecades1To1000Numbered =
    " ticks logged  \r\nnumbered \r\n" + kDecades1To1000Labels + kDecades1To1000Ticks;
inline const std::string kDecades1To1000NumberedGrid =
    " ticks logged  \r\nandacross numbered \r\n" + kDecades1To1000Labels + kDecades1To1000Ticks;
inline const std::string kDecades1To1000Unlabeled =
    " ticks logged  \r\nunlabeled \r\n" + kDecades1To1000Ticks;

// Logarithmic axes whose ends are decades as typed, whose 6-byte form lies
// off the double of the decade walk: the "withvalues" line of the numbered
// axis and its " at " line, which the unlabeled axis shares, each without
// its line end. Both end labels and both end ticks must stand.
struct TypedDecadeEnds {
  const char* minimum;
  const char* maximum;
  const char* labels;
  const char* ticks;
};
inline constexpr TypedDecadeEnds kTypedDecadeEnds[] = {
    {"0.1", "1000",
     "withvalues $10^{-1}$ {\\small 2} {\\small 3} {\\small 5} $10^{0}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{1}$ {\\small 2} {\\small 3} {\\small 5} $10^{2}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{3}$  /",
     " at 0.1 0.2 0.3 0.5 1 2 3 5 10 20 30 50 100 200 300 500 1000  /"},
    {"0.01", "10",
     "withvalues $10^{-2}$ {\\small 2} {\\small 3} {\\small 5} $10^{-1}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$  /",
     " at 0.01 0.02 0.03 0.05 0.1 0.2 0.3 0.5 1 2 3 5 10  /"},
    {"1e-5", "1e-3",
     "withvalues $10^{-5}$ {\\small 2} {\\small 3} {\\small 5} $10^{-4}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{-3}$  /",
     " at 0.00001 0.00002 0.00003 0.00005 0.0001 0.0002 0.0003 0.0005 0.001  /"},
    {"1e17", "1e18", "withvalues $10^{17}$ {\\small 2} {\\small 3} {\\small 5} $10^{18}$  /",
     " at 100000000000000000 200000000000000000 300000000000000000 500000000000000000 "
     "1000000000000000000  /"},
    {"1e20", "1e25",
     "withvalues $10^{20}$ {\\small 2} {\\small 3} {\\small 5} $10^{21}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{22}$ {\\small 2} {\\small 3} {\\small 5} $10^{23}$ {\\small 2} {\\small 3} "
     "{\\small 5} $10^{24}$ {\\small 2} {\\small 3} {\\small 5} $10^{25}$  /",
     " at 100000000000000000000 200000000000000000000 300000000000000000000 "
     "500000000000000000000 1000000000000000000000 2000000000000000000000 "
     "3000000000000000000000 5000000000000000000000 10000000000000000000000 "
     "20000000000000000000000 30000000000000000000000 49999999999999995800000 "
     "100000000000000000000000 200000000000000017000000 300000000000000008000000 "
     "500000000000000059000000 999999999999999999000000 1999999999999999970000000 "
     "2999999999999999950000000 4999999999999999380000000 10000000000000000000000000  /"},
};

}  // namespace datenbild_tests
