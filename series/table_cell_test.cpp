// Tests of reading the number in one cell of a table.
#include "series/table_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numeric/number_readers.h"
#include "numeric/text_forms.h"
#include "test_support/random.h"

namespace datenbild {
namespace {

// The value the default reading gives for a plain number text: what a cell
// must give for the same digits, to the last bit.
Real plain(std::string_view text) {
  const TextToRealResult result = text_to_real(text);
  EXPECT_EQ(result.position, 0u) << text;
  return result.value;
}

struct NumberCase {
  std::string cell;
  DecimalMark mark;
  std::string same_as;  // the plain number text of the value
};

void expect_numbers(const NumberCase* begin, const NumberCase* end) {
  for (const NumberCase* c = begin; c != end; ++c) {
    const CellValues values = read_cell(c->cell, c->mark);
    EXPECT_EQ(values.count, 1) << c->cell;
    if (values.count == 1) {
      EXPECT_EQ(values.first, plain(c->same_as)) << c->cell;
    }
  }
}

constexpr DecimalMark kPoint = DecimalMark::point;
constexpr DecimalMark kComma = DecimalMark::comma;

TEST(ReadCellTest, ThePlainNumbersOfEitherMarkGiveTheDefaultReadingsBits) {
  const NumberCase cases[] = {
      {"0.1", kPoint, "0.1"},
      {"0,1", kComma, "0.1"},
      {"-21.26", kPoint, "-21.26"},
      {"-21,26", kComma, "-21.26"},
      {"+5", kPoint, "5"},
      {".5", kPoint, "0.5"},
      {",5", kComma, "0.5"},
      {"-,5", kComma, "-0.5"},
      {"5.", kPoint, "5"},
      {"  42  ", kPoint, "42"},
      {"\t3.25\t", kPoint, "3.25"},
      {"-0", kPoint, "-0"},
      {"1234567890123456789", kPoint, "1234567890123456789"},
      {"0.30000000000000000001", kPoint, "0.30000000000000000001"},
      {"1.5e-3", kPoint, "1.5e-3"},
      {"1,5E+03", kComma, "1.5E+03"},
  };
  expect_numbers(std::begin(cases), std::end(cases));
}

TEST(ReadCellTest, APlainNumberIsTakenApartFromItsDigits) {
  // Taken apart from the digits: the parts of the value, as the number
  // forms take it apart; every other cell is read as before, its parts
  // left to the caller.
  const struct {
    std::string_view cell;
    DecimalMark mark;
    bool parts_known;
  } cases[] = {
      {"52,123456", kComma, true},
      {"-21,26", kComma, true},
      {"0,000001", kComma, true},
      {"-0", kPoint, true},
      {"0", kPoint, true},
      {"+5", kPoint, true},
      {"123456789012345678", kPoint, true},
      {"1234567890123456789", kPoint, false},
      {"0.12345678901234567", kPoint, true},
      {"0.123456789012345678", kPoint, false},
      {".123456789012345678", kPoint, true},
      {"1.5e-3", kPoint, false},
      {"  42  ", kPoint, false},
      {"26.69C", kPoint, false},
      {"11.996,5", kComma, false},
  };
  for (const auto& c : cases) {
    Real value = -1, alone = -2;
    RealDigits parts{};
    bool known = !c.parts_known;
    ASSERT_TRUE(read_cell_number(c.cell, c.mark, value, parts, known)) << c.cell;
    ASSERT_TRUE(read_cell_number(c.cell, c.mark, alone)) << c.cell;
    EXPECT_EQ(value, alone) << c.cell;
    EXPECT_EQ(std::signbit(value), std::signbit(alone)) << c.cell;
    EXPECT_EQ(known, c.parts_known) << c.cell;
    if (known) {
      const RealDigits expected = real_digits(value);
      EXPECT_EQ(parts.kind, expected.kind) << c.cell;
      EXPECT_EQ(parts.negative, expected.negative) << c.cell;
      EXPECT_EQ(parts.digits, expected.digits) << c.cell;
      EXPECT_EQ(parts.power, expected.power) << c.cell;
    }
  }
  Real value = 7;
  RealDigits parts{};
  bool known = true;
  EXPECT_FALSE(read_cell_number("NaN", kPoint, value, parts, known));
  EXPECT_FALSE(known);
  EXPECT_EQ(value, 7);
}

TEST(ReadCellTest, ShortPlainCellsOfEveryShapeGiveTheDefaultReadingsBitsAndParts) {
  // Cells of one to eighteen characters drawn from digits, signs and both
  // marks: each that the default reading reads whole as one number (the
  // comma turned into the point) must give its bits, and its parts where
  // they are given; none that it does not read so may give a number
  // without a unit's or a label's rules (read_cell's own way then).
  datenbild_tests::TestRandom random{0xce11};
  const char kChars[] = "0123456789000999,.-+";
  size_t numbers = 0;
  for (int i = 0; i < 20000; ++i) {
    const uint64_t draw = random.next();
    std::string cell(1 + draw % 18, '0');
    for (char& c : cell) {
      const uint64_t pick = random.next();
      // Mostly digits, a sign in front, a mark or two.
      c = pick % 8 != 0 ? kChars[pick / 8 % 10] : kChars[10 + pick / 8 % 10];
    }
    for (const DecimalMark mark : {kPoint, kComma}) {
      Real value = -1;
      RealDigits parts{};
      bool known = false;
      const bool read = read_cell_number(cell, mark, value, parts, known);
      std::string text = cell;
      if (mark == kComma) {
        for (char& c : text) c = c == ',' ? '.' : c == '.' ? ',' : c;
      }
      const TextToRealResult plain_reading = text_to_real(text);
      // ("." alone the default reading takes for 0; a cell holds no digit.)
      const bool whole = plain_reading.position == 0 && text.find(',') == std::string::npos &&
                         text.find_first_of("+-", 1) == std::string::npos &&
                         text.find_first_of("0123456789") != std::string::npos;
      if (!whole) continue;
      ++numbers;
      ASSERT_TRUE(read) << cell;
      EXPECT_EQ(value, plain_reading.value) << cell;
      EXPECT_EQ(std::signbit(value), std::signbit(plain_reading.value)) << cell;
      ASSERT_TRUE(known) << cell;
      const RealDigits expected = real_digits(value);
      EXPECT_EQ(parts.kind, expected.kind) << cell;
      EXPECT_EQ(parts.digits, expected.digits) << cell;
      EXPECT_EQ(parts.power, expected.power) << cell;
      EXPECT_EQ(parts.negative, expected.negative) << cell;
    }
  }
  EXPECT_GT(numbers, 5000u);
}

TEST(ReadCellTest, AnExponentNeedsNoSign) {
  const NumberCase cases[] = {
      {"1.0E1", kPoint, "10"},
      {"2,5e3", kComma, "2500"},
      {"1e0", kPoint, "1"},
      {"7.5E-2", kPoint, "0.075"},
  };
  expect_numbers(std::begin(cases), std::end(cases));
}

TEST(ReadCellTest, ThousandsAreGroupedByTheOtherMarkABlankOrAnApostrophe) {
  const NumberCase cases[] = {
      {"11.996,5", kComma, "11996.5"},
      {"12 345,6", kComma, "12345.6"},
      {"1.234.567,25", kComma, "1234567.25"},
      {"1,234.5", kPoint, "1234.5"},
      {"1'234.5", kPoint, "1234.5"},
      {"1'234,5", kComma, "1234.5"},
      {"-1,234,567", kPoint, "-1234567"},
      {"12\xC2\xA0"
       "345,6",
       kComma, "12345.6"},  // no-break space
      {"12\xE2\x80\xAF"
       "345,6",
       kComma, "12345.6"},  // narrow no-break space
      {"1.000", kComma, "1000"},
      {"1,000", kPoint, "1000"},
  };
  expect_numbers(std::begin(cases), std::end(cases));
}

TEST(ReadCellTest, ALabelOrAUnitAroundTheNumberIsPassedOver) {
  const NumberCase cases[] = {
      {"26.69C", kPoint, "26.69"},
      {"-3.02dB", kPoint, "-3.02"},
      {"45 %", kPoint, "45"},
      {"PWM Percent: 50%", kPoint, "50"},
      {"Vgs=400m", kPoint, "400"},  // units and their prefixes are not interpreted
      {"CH2=5", kPoint, "5"},
      {"26,69\xC2\xB0"
       "C",
       kComma, "26.69"},  // °C
      {"-90.0\xC2\xB0", kPoint, "-90"},
      {"9.81 m/s2", kPoint, "9.81"},
      {"3 µs", kPoint, "3"},
      {"5eV", kPoint, "5"},  // an E without digits is the unit's
      {"T=-12,5 K", kComma, "-12.5"},
  };
  expect_numbers(std::begin(cases), std::end(cases));
}

TEST(ReadCellTest, ComplexCellsGiveGainThenPhase) {
  struct Case {
    std::string cell;
    DecimalMark mark;
    std::string gain, phase;
  };
  const Case cases[] = {
      {"(-3.02dB,-90.0\xC2\xB0)", kPoint, "-3.02", "-90.0"},
      {"(1.20412e+001dB,-1.79999e+002\xC2\xB0)", kPoint, "12.0412", "-179.999"},
      {"(-3,02dB,-90,0\xC2\xB0)", kComma, "-3.02", "-90.0"},
      {"(-3,02dB;-90,0\xC2\xB0)", kComma, "-3.02", "-90.0"},
      {" (0.5, 1.5) ", kPoint, "0.5", "1.5"},
      // As LTspice writes it on Windows: the degree sign the one byte B0.
      {"(-5.39879373612431e+001dB,8.99884945816811e+001\xB0)", kPoint, "-5.39879373612431e+001",
       "8.99884945816811e+001"},
  };
  for (const Case& c : cases) {
    const CellValues values = read_cell(c.cell, c.mark);
    ASSERT_EQ(values.count, 2) << c.cell;
    EXPECT_EQ(values.first, plain(c.gain)) << c.cell;
    EXPECT_EQ(values.second, plain(c.phase)) << c.cell;
  }
  Real value = 0;
  EXPECT_FALSE(read_cell_number("(-3.02dB,-90.0\xC2\xB0)", kPoint, value));
}

TEST(ReadCellTest, MissingValuesAndWordsGiveNoValueAndKeepTheirText) {
  struct Case {
    std::string cell;
    DecimalMark mark;
    std::string text;
  };
  const Case cases[] = {
      {"", kPoint, ""},
      {"   ", kPoint, ""},
      {"NaN", kPoint, "NaN"},
      {" nan ", kPoint, "nan"},
      {"---", kComma, "---"},
      {"-", kComma, "-"},
      {"#NV", kComma, "#NV"},
      {"#N/A", kPoint, "#N/A"},
      {"n/a", kPoint, "n/a"},
      {"inf", kPoint, "inf"},
      {"-INF", kPoint, "-INF"},
      {"OVL", kPoint, "OVL"},
      {"1.#INF", kPoint, "1.#INF"},
      {"1.#INF", kComma, "1.#INF"},  // the point is no mark here
      {"-1,#IND", kComma, "-1,#IND"},
      {"#DIV/0!", kPoint, "#DIV/0!"},  // a spreadsheet's error values
      {"#DIV/0!", kComma, "#DIV/0!"},
      {"#BEZUG!", kComma, "#BEZUG!"},
      {"3cba6c7", kPoint, "3cba6c7"},  // a hash
      {"Trace5", kPoint, "Trace5"},
      {"Trace-5", kPoint, "Trace-5"},
      {"v1.5", kPoint, "v1.5"},
      {"0x1F", kPoint, "0x1F"},
      {"Temp, \xC2\xB0"
       "C",
       kPoint,
       "Temp, \xC2\xB0"
       "C"},
      {"1.5", kComma, "1.5"},  // a point in a file of decimal commas
      {"1,5", kPoint, "1,5"},
      {"1 2", kPoint, "1 2"},            // two numbers
      {"14:03:11", kPoint, "14:03:11"},  // a time is no number
      {"12:30", kComma, "12:30"},
      {"5/3", kPoint, "5/3"},
      {"20.12.2026", kComma, "20.12.2026"},
      {"2026-12-20", kPoint, "2026-12-20"},
      {"1-2", kPoint, "1-2"},
      {"3 m^2", kPoint, "3 m^2"},
      {"12 34,5", kComma, "12 34,5"},
      {"Vgs=400m (Step: 2/11)", kPoint, "Vgs=400m (Step: 2/11)"},
      {"1E5000", kPoint, "1E5000"},  // beyond every real
      {"(-3.02dB)", kPoint, "(-3.02dB)"},
      {"(a,b)", kPoint, "(a,b)"},
  };
  for (const Case& c : cases) {
    const CellValues values = read_cell(c.cell, c.mark);
    EXPECT_EQ(values.count, 0) << c.cell;
    EXPECT_EQ(values.text, c.text) << c.cell;
    Real value = 7;
    EXPECT_FALSE(read_cell_number(c.cell, c.mark, value)) << c.cell;
    EXPECT_EQ(value, 7) << c.cell;
  }
}

TEST(ReadCellTest, HugeDigitStringsAreReadLikeTheDefaultReading) {
  const std::string digits(5000, '7');
  const NumberCase cases[] = {
      {digits.substr(0, 400), kPoint, digits.substr(0, 400)},
      {"0," + digits, kComma, "0." + digits},
      {"1" + std::string(4000, '0') + "E-4000", kPoint, "1" + std::string(4000, '0') + "E-4000"},
  };
  expect_numbers(std::begin(cases), std::end(cases));
  // Beyond the range of every real: no value.
  EXPECT_EQ(read_cell(digits, kPoint).count, 0);
}

TEST(ChooseDecimalMarkTest, SampleCellsDecideTheMark) {
  struct Case {
    std::vector<std::string> cells;
    bool forced;
    DecimalMark mark;
  };
  const Case cases[] = {
      {{"0.5", "1.25"}, false, kPoint},
      {{"0,5", "1,25"}, false, kComma},
      {{"11.996,5"}, false, kComma},
      {{"1,234.5"}, false, kPoint},
      {{"1'234.5"}, false, kPoint},
      {{"1.234.567"}, false, kComma},
      {{"1,234,567"}, false, kPoint},
      {{"1.234", "0.5"}, false, kPoint},
      {{"1,234", "0,5"}, false, kComma},
      {{"1,234", "5,678"}, false, kComma},  // only maybes: commas
      {{"1.234"}, false, kPoint},
      {{"1,234", "1.234"}, false, kPoint},
      {{"0,123"}, false, kComma},  // thousands never begin with 0
      {{"20.12.2026", "14:03:11,5"}, false, kPoint},
      {{"20.12.2026 14:03:11", "21,5"}, false, kComma},
      {{"12/25/2023", "26.69C"}, false, kPoint},
      {{"(-3.02dB,-90.0\xC2\xB0)"}, false, kPoint},
      {{"Temp, \xC2\xB0"
        "C",
        "1200", "---"},
       false,
       kPoint},
      {{}, false, kPoint},
      {{"0.5", "1.25"}, true, kComma},
  };
  for (const Case& c : cases) {
    DecimalMarkVotes votes;
    std::string shown;
    for (const std::string& cell : c.cells) {
      count_decimal_mark(cell, votes);
      shown += cell + " | ";
    }
    EXPECT_EQ(choose_decimal_mark(votes, c.forced), c.mark) << shown;
  }
}

}  // namespace
}  // namespace datenbild
