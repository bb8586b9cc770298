// pictex/log_ticks_test.cpp

#include "pictex/log_ticks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/text_stream.h"
#include "test_support/axes_texts.h"
#include "test_support/seams.h"
#include "test_support/text.h"

namespace datenbild {
namespace {

using datenbild_tests::count_of;
using datenbild_tests::kLgMessage;
using datenbild_tests::typed_limit;

struct LogTicksCase {
  const char* name;
  Real minimum;
  Real maximum;
  bool numbered;
  bool grid;
  const char* expected;
  size_t lg_messages;
};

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
    datenbild_tests::MemoryConsole console("", &screen);
    auto doc = std::make_unique<TextStream>();
    std::string text;
    stream_attach_memory(*doc, &text);

    write_log_ticks(*doc, c.minimum, c.maximum, c.numbered, c.grid);
    stream_flush(*doc);
    console_flush();

    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(count_of(screen, kLgMessage), c.lg_messages);
    EXPECT_EQ(screen.size(), c.lg_messages * std::string(kLgMessage).size());
  }
}

// The tick part of an axis whose limits were typed, without lg messages.
std::string typed_ticks(const char* minimum, const char* maximum, bool numbered) {
  std::string screen;
  datenbild_tests::MemoryConsole console("", &screen);
  auto doc = std::make_unique<TextStream>();
  std::string text;
  stream_attach_memory(*doc, &text);
  write_log_ticks(*doc, typed_limit(minimum), typed_limit(maximum), numbered, false);
  stream_flush(*doc);
  console_flush();
  EXPECT_EQ(screen, "");
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// How many entries a list line holds behind its lead: labels by their
// openings, positions as the words between the blanks (a position too large
// for fixed notation is written with a blank in front).
size_t entries_of(const std::string& list_line, const std::string& lead) {
  if (list_line.size() < lead.size() + 2) {
    ADD_FAILURE() << "not a list line: >" << list_line << "<";
    return 0;
  }
  EXPECT_EQ(list_line.substr(0, lead.size()), lead);
  EXPECT_EQ(list_line.substr(list_line.size() - 2), " /");
  const std::string body = list_line.substr(lead.size(), list_line.size() - 2 - lead.size());
  if (lead == "withvalues ") return count_of(body, "$10^{") + count_of(body, "{\\small ");
  size_t words = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != ' ' && (i == 0 || body[i - 1] == ' ')) ++words;
  }
  return words;
}

// Beside the decades of kTypedDecadeEnds, whose 6-byte form lies off the
// double of the walk, ends at 2 and 3 times a decade: each end keeps its
// label and its tick, and there are as many ticks as labels.
const datenbild_tests::TypedDecadeEnds kTypedEnds[] = {
    {"0.2", "30",
     "withvalues {\\small 2} {\\small 3} {\\small 5} $10^{0}$ {\\small 2} {\\small 3} {\\small 5} "
     "$10^{1}$ {\\small 2} {\\small 3}  /",
     " at 0.2 0.3 0.5 1 2 3 5 10 20 30  /"},
    // Ends a billionth of a percent off a decade (10^-11 relative, far
    // beyond the 2^-39 that the 6-byte form leaves) are not that decade.
    {"0.10000000001", "999.99999999",
     "withvalues {\\small 2} {\\small 3} {\\small 5} $10^{0}$ {\\small 2} {\\small 3} {\\small 5} "
     "$10^{1}$ {\\small 2} {\\small 3} {\\small 5} $10^{2}$ {\\small 2} {\\small 3} {\\small 5}  /",
     " at 0.2 0.3 0.5 1 2 3 5 10 20 30 50 100 200 300 500  /"},
};

TEST(LogTicksTest, TypedEndsKeepTheirLabelsAndTicks) {
  std::vector<datenbild_tests::TypedDecadeEnds> cases(std::begin(datenbild_tests::kTypedDecadeEnds),
                                                      std::end(datenbild_tests::kTypedDecadeEnds));
  cases.insert(cases.end(), std::begin(kTypedEnds), std::end(kTypedEnds));
  for (const datenbild_tests::TypedDecadeEnds& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " to " + c.maximum);
    const std::vector<std::string> numbered = lines_of(typed_ticks(c.minimum, c.maximum, true));
    ASSERT_EQ(numbered.size(), 9u);
    EXPECT_EQ(numbered[2], c.labels);
    EXPECT_EQ(numbered[3], c.ticks);
    EXPECT_EQ(entries_of(numbered[2], "withvalues "), entries_of(numbered[3], " at "));
    // The unlabeled variant ticks the same places.
    const std::vector<std::string> unlabeled = lines_of(typed_ticks(c.minimum, c.maximum, false));
    ASSERT_EQ(unlabeled.size(), 8u);
    EXPECT_EQ(unlabeled[2], c.ticks);
  }
}

// Every decade of the 6-byte range, as an axis of one decade: both end
// labels, and as many ticks as labels.
TEST(LogTicksTest, EveryTypedDecadeKeepsBothEnds) {
  for (int n = -38; n <= 37; ++n) {
    const std::string lower = "1e" + std::to_string(n);
    const std::string upper = "1e" + std::to_string(n + 1);
    SCOPED_TRACE(lower + " to " + upper);
    const std::vector<std::string> lines =
        lines_of(typed_ticks(lower.c_str(), upper.c_str(), true));
    ASSERT_EQ(lines.size(), 9u);
    const std::string first = "withvalues $10^{" + std::to_string(n) + "}$ ";
    const std::string last = "$10^{" + std::to_string(n + 1) + "}$  /";
    EXPECT_EQ(lines[2].substr(0, first.size()), first);
    ASSERT_GE(lines[2].size(), last.size());
    EXPECT_EQ(lines[2].substr(lines[2].size() - last.size()), last);
    EXPECT_EQ(entries_of(lines[2], "withvalues "), 5u);
    EXPECT_EQ(entries_of(lines[3], " at "), 5u);
  }
}

struct TypedWholeCase {
  const char* minimum;
  const char* maximum;
  const char* expected;
};

const TypedWholeCase kTypedWhole[] = {
    // Ends exact in both forms: the lists as they always were.
    {"0.5", "50",
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues {\\small 5} $10^{0}$ {\\small 2} {\\small 3} {\\small 5} $10^{1}$ "
     "{\\small 2} {\\small 3} {\\small 5}  /\r\n"
     " at 0.5 1 2 3 5 10 20 30 50  /\r\n"
     " unlabeled at \r\n"
     "0.6 0.7 0.8 0.9 4 6 7 8 9 40  /\r\n"
     " unlabeled short at \r\n"
     "1.2 1.4 1.6 1.8 2.0 2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28 35 45  /\r\n"
     " /\r\n"},
    {"2", "30",
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues {\\small 2} {\\small 3} {\\small 5} $10^{1}$ {\\small 2} {\\small 3}  /\r\n"
     " at 2 3 5 10 20 30  /\r\n"
     " unlabeled at \r\n"
     "4 6 7 8 9  /\r\n"
     " unlabeled short at \r\n"
     "2.2 2.4 2.6 2.8 3.5 4.5 12 14 16 18 20 22 24 26 28  /\r\n"
     " /\r\n"},
    // The unlabeled and short lists compare strictly with the ends as
    // stored: 0.7 and 0.35 are kept a little below the list values, which
    // pass the minimum; 0.9 and 0.45 a little below theirs, which do not
    // pass the maximum.
    {"0.7", "0.9",
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues  /\r\n"
     " at  /\r\n"
     " unlabeled at \r\n"
     "0.7 0.8  /\r\n"
     " unlabeled short at \r\n"
     " /\r\n"
     " /\r\n"},
    {"0.35", "0.45",
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues  /\r\n"
     " at  /\r\n"
     " unlabeled at \r\n"
     "0.4  /\r\n"
     " unlabeled short at \r\n"
     "0.35  /\r\n"
     " /\r\n"},
    // A decade typed at the top: its one extra pass adds the end label and
    // tick and nothing to the strict lists.
    {"1e17", "1e18",
     " ticks logged  \r\n"
     "numbered \r\n"
     "withvalues $10^{17}$ {\\small 2} {\\small 3} {\\small 5} $10^{18}$  /\r\n"
     " at 100000000000000000 200000000000000000 300000000000000000 500000000000000000 "
     "1000000000000000000  /\r\n"
     " unlabeled at \r\n"
     "400000000000000000 600000000000000000 700000000000000000 800000000000000000 "
     "900000000000000000  /\r\n"
     " unlabeled short at \r\n"
     "120000000000000000 140000000000000000 160000000000000000 180000000000000000 "
     "200000000000000000 220000000000000000 240000000000000000 260000000000000000 "
     "280000000000000000 350000000000000000 450000000000000000  /\r\n"
     " /\r\n"},
};

TEST(LogTicksTest, TypedEndsLeaveTheOtherListsAsTheyWere) {
  for (const TypedWholeCase& c : kTypedWhole) {
    SCOPED_TRACE(std::string(c.minimum) + " to " + c.maximum);
    EXPECT_EQ(typed_ticks(c.minimum, c.maximum, true), c.expected);
  }
}

}  // namespace
}  // namespace datenbild
