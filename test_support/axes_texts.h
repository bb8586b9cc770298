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
  return datenbild::store_real48(read.value, datenbild::ErrorSite{0, 0});
}

// The tick parts of a logarithmic axis from 1 to 1000, as the axis lines of
// both copies carry them.
inline const std::string kDecades1To1000Numbered =
    " ticks logged  \r\n"
    "numbered \r\n"
    "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
    "{\\small 2} {\\small 3} {\\small 5} $10^{2}$ {\\small 2} {\\small 3} "
    "{\\small 5} $10^{3}$  /\r\n"
    " at 1 2 3 5 10 20 30 50 100 200 300 500 1000  /\r\n"
    " unlabeled at \r\n"
    "4 6 7 8 9 40 60 70 80 90 400 600 700 800 900  /\r\n"
    " unlabeled short at \r\n"
    "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 "
    "35 45 120 140 160 180 200 220 240 260 280 350 450  /\r\n"
    " /\r\n";
inline const std::string kDecades1To1000NumberedGrid =
    " ticks logged  \r\n"
    "andacross numbered \r\n"
    "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
    "{\\small 2} {\\small 3} {\\small 5} $10^{2}$ {\\small 2} {\\small 3} "
    "{\\small 5} $10^{3}$  /\r\n"
    " at 1 2 3 5 10 20 30 50 100 200 300 500 1000  /\r\n"
    " unlabeled at \r\n"
    "4 6 7 8 9 40 60 70 80 90 400 600 700 800 900  /\r\n"
    " unlabeled short at \r\n"
    "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 "
    "35 45 120 140 160 180 200 220 240 260 280 350 450  /\r\n"
    " /\r\n";
inline const std::string kDecades1To1000Unlabeled =
    " ticks logged  \r\n"
    "unlabeled \r\n"
    " at 1 2 3 5 10 20 30 50 100 200 300 500 1000  /\r\n"
    " unlabeled at \r\n"
    "4 6 7 8 9 40 60 70 80 90 400 600 700 800 900  /\r\n"
    " unlabeled short at \r\n"
    "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 "
    "35 45 120 140 160 180 200 220 240 260 280 350 450  /\r\n"
    " /\r\n";

}  // namespace datenbild_tests
