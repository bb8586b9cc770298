// axes/log_ticks_test.cpp

#include "axes/log_ticks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/text_stream.h"
#include "test_support/axes_texts.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::count_of;
using datenbild_tests::kLgMessage;

// Runs write_log_ticks over a table of axis ranges and compares the complete text with the
// expected one, blanks and line ends included. Each case gets its own console buffer and its own
// document stream, so output and lg messages of one case cannot leak into the next. The ranges
// cover ends inside a decade, ends that are ticks themselves, minima of 0 and below, values too
// small for the written decimals, and a maximum below the minimum.
struct LogTicksCase {
  const char* name;
  // Fractional limits in the table carry the L suffix, so that they enter as long double and are
  // not rounded to double first.
  Real minimum;
  Real maximum;
  // Besides changing the keyword, true adds the withvalues list, and with it a fourth walk over
  // the decades.
  bool numbered;
  // Adds only the word "andacross " before the keyword; the tick lists stay the same.
  bool grid;
  const char* expected;
  // A minimum of 0 or below gives 4 for a numbered axis and 3 for an unlabeled one: one message
  // per walk, since only the first position of a walk comes from the minimum and later ones come
  // from a decade.
  size_t lg_messages;
};

// Tracing 1.5 to 150: lg(0.15) is about -0.82 and rounds to -1, so the walk starts at 0.1, where
// even 9 times the decade lies below the minimum. The decades 1, 10 and 100 follow, and the walk
// ends because 1000 exceeds 150. Short ticks of decade 1 have one decimal, hence "2.0", while
// those of decade 10 have none, hence "20".
const LogTicksCase kCases[] = {
    {"numbered 1.5 to 150", 1.5L, 150, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues {\\small 2} {\\small 3} {\\small 5} $10^{1}$ {\\small 2} "
     "{\\small 3} {\\small 5} $10^{2}$  /\r\n"
     " at 2 3 5 10 20 30 50 100  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9 40 60 70 80 90  /\r\n"
     " unlabeled short at \r\n"
     "1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 35 45 "
     "120 140  /\r\n"
     " /\r\n",
     0},
    {"unlabeled 1.5 to 150", 1.5L, 150, false, false,
     " ticks logged  \r\n"
     "unlabeled \r\n"
     " at 2 3 5 10 20 30 50 100  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9 40 60 70 80 90  /\r\n"
     " unlabeled short at \r\n"
     "1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 35 45 "
     "120 140  /\r\n"
     " /\r\n",
     0},
    {"numbered with grid 1.5 to 150", 1.5L, 150, true, true,
     " ticks logged  \r\n"
     "andacross numbered \r\n"
     "withvalues {\\small 2} {\\small 3} {\\small 5} $10^{1}$ {\\small 2} "
     "{\\small 3} {\\small 5} $10^{2}$  /\r\n"
     " at 2 3 5 10 20 30 50 100  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9 40 60 70 80 90  /\r\n"
     " unlabeled short at \r\n"
     "1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 35 45 "
     "120 140  /\r\n"
     " /\r\n",
     0},
    {"unlabeled 0.015 to 0.47", 0.015L, 0.47L, false, false,
     " ticks logged  \r\n"
     "unlabeled \r\n"
     " at 0.02 0.03 0.05 0.1 0.2 0.3  /\r\n"
     " unlabeled at \r\n"
     "0.04 0.06 0.07 0.08 0.09 0.4  /\r\n"
     " unlabeled short at \r\n"
     "0.016 0.018 0.020 0.022 0.024 0.026 0.028 0.035 0.045 "
     "0.12 0.14 0.16 0.18 0.20 0.22 0.24 0.26 0.28 0.35 0.45  /\r\n"
     " /\r\n",
     0},
    {"numbered 1.5 to 1.9", 1.5L, 1.9L, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues  /\r\n"
     " at  /\r\n"
     " unlabeled at \r\n"
     " /\r\n"
     " unlabeled short at \r\n"
     "1.6 1.8  /\r\n"
     " /\r\n",
     0},
    // lg reports the bad minimum once per walk; every walk starts at 10^0.
    {"numbered from 0", 0, 25, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
     "{\\small 2}  /\r\n"
     " at 1 2 3 5 10 20  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9  /\r\n"
     " unlabeled short at \r\n"
     "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24  /\r\n"
     " /\r\n",
     4},
    {"unlabeled from -3", -3, 4, false, false,
     " ticks logged  \r\n"
     "unlabeled \r\n"
     " at 1 2 3  /\r\n"
     " unlabeled at \r\n"
     " /\r\n"
     " unlabeled short at \r\n"
     "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5  /\r\n"
     " /\r\n",
     3},
    // Ends that are whole decades or 2, 3, 5 times one are labelled and
    // ticked alike, so PiCTeX pairs every label with its own tick.
    {"numbered 1 to 100", 1, 100, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
     "{\\small 2} {\\small 3} {\\small 5} $10^{2}$  /\r\n"
     " at 1 2 3 5 10 20 30 50 100  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9 40 60 70 80 90  /\r\n"
     " unlabeled short at \r\n"
     "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 "
     "12 14 16 18 20 22 24 26 28 35 45  /\r\n"
     " /\r\n",
     0},
    {"numbered 0.025 to 5", 0.025L, 5, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues {\\small 3} {\\small 5} $10^{-1}$ {\\small 2} "
     "{\\small 3} {\\small 5} $10^{0}$ {\\small 2} {\\small 3} {\\small 5}  /\r\n"
     " at 0.03 0.05 0.1 0.2 0.3 0.5 1 2 3 5  /\r\n"
     " unlabeled at \r\n"
     "0.04 0.06 0.07 0.08 0.09 0.4 0.6 0.7 0.8 0.9 4  /\r\n"
     " unlabeled short at \r\n"
     "0.026 0.028 0.035 0.045 "
     "0.12 0.14 0.16 0.18 0.20 0.22 0.24 0.26 0.28 0.35 0.45 "
     "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5  /\r\n"
     " /\r\n",
     0},
    // Decades below 10^-18 need more decimals than the forms write.
    {"unlabeled 1.5e-20 to 2.5e-20", 1.5e-20L, 2.5e-20L, false, false,
     " ticks logged  \r\n"
     "unlabeled \r\n"
     " at 0.000000000000000000  /\r\n"
     " unlabeled at \r\n"
     " /\r\n"
     " unlabeled short at \r\n"
     "0.000000000000000000 0.000000000000000000 0.000000000000000000 "
     "0.000000000000000000 0.000000000000000000  /\r\n"
     " /\r\n",
     0},
    // A maximum below the minimum: the walk makes its pass, nothing fits.
    {"numbered 100 down to 1", 100, 1, true, false,
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues  /\r\n"
     " at  /\r\n"
     " unlabeled at \r\n"
     " /\r\n"
     " unlabeled short at \r\n"
     " /\r\n"
     " /\r\n",
     0},
};

TEST(LogTicksTest, WritesTheListsOfEachAxis) {
  for (const LogTicksCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string screen;
    // lg reports to the console and not to the stream it is working for, so the messages are
    // caught here, apart from the tick text.
    console_use_memory("", &screen);
    auto doc = std::make_unique<TextStream>();
    std::string text;
    stream_attach_memory(*doc, &text);

    write_log_ticks(*doc, c.minimum, c.maximum, c.numbered, c.grid);
    // Both streams are flushed before the comparisons, so that text they still hold reaches the
    // strings.
    stream_flush(*doc);
    console_flush();

    // A failed expectation does not end the test, so the message checks and the remaining cases
    // still run.
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(count_of(screen, kLgMessage), c.lg_messages);
    // The count alone would miss other console output. The message is 35 characters long, so four
    // of them must make up exactly 140, and a case without messages must leave the screen empty.
    EXPECT_EQ(screen.size(), c.lg_messages * std::string(kLgMessage).size());
  }
}

}  // namespace
}  // namespace datenbild
