// Tests of the data-file number scanner.
#include "series/scanner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "numeric/decimal_number.h"
#include "numeric/number_readers.h"
#include "platform/data_file.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "test_support/fake_reads.h"
#include "test_support/random.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

using datenbild_tests::FailingReads;
using datenbild_tests::MemoryConsole;
using datenbild_tests::ReadsInPieces;
using datenbild_tests::ScopedOsVersion;
using datenbild_tests::TestRandom;

const std::string kWaitTranscript = "Weiter mit beliebiger Taste" + std::string(27, ' ');
const std::string kQuitPrompt = "Programm wirklich beenden (j/n) ? ";

class ScannerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    data_file_take_result();
    if (file_.fd >= 0) data_file_close(file_);
    if (!path_.empty()) std::filesystem::remove(path_);
  }

  void open_with(const std::string& bytes) {
    if (path_.empty()) {
      path_ = (std::filesystem::temp_directory_path() /
               (std::string("datenbild_scan_") + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat"))
                  .string();
    }
    std::ofstream(path_, std::ios::binary) << bytes;
    data_file_open(file_, path_);
  }

  // The values of successive read_number calls until the end of the file.
  std::vector<Real> numbers_in(const std::string& bytes) {
    open_with(bytes);
    std::vector<Real> values;
    while (!data_file_eof(file_)) {
      Real value;
      if (read_number(file_, value)) values.push_back(value);
    }
    return values;
  }

  std::string transcript() {
    console_flush();
    return output_;
  }

  DataFile file_;
  std::string path_;
  std::string output_;
  MemoryConsole console_{"", &output_};
};

void expect_values(const std::vector<Real>& actual, const std::vector<Real>& expected,
                   const std::string& input) {
  ASSERT_EQ(actual.size(), expected.size()) << input;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(actual[i]), static_cast<double>(expected[i]),
                1e-15 * std::fabs(static_cast<double>(expected[i])))
        << input << " value " << i;
  }
}

TEST(ClassifyCharTest, ClassesAndSignsOfTheCharacters) {
  struct Case {
    unsigned char c;
    CharClass char_class;
    SignMark sign;
  };
  const Case cases[] = {
      {',', CharClass::separator, SignMark::none},  {' ', CharClass::separator, SignMark::none},
      {';', CharClass::separator, SignMark::none},  {'\n', CharClass::separator, SignMark::none},
      {'\r', CharClass::separator, SignMark::none}, {'\t', CharClass::other, SignMark::none},
      {'+', CharClass::sign, SignMark::plus},       {'-', CharClass::sign, SignMark::minus},
      {'0', CharClass::digit, SignMark::none},      {'9', CharClass::digit, SignMark::none},
      {'.', CharClass::point, SignMark::none},      {'e', CharClass::other, SignMark::none},
      {'E', CharClass::other, SignMark::none},      {26, CharClass::other, SignMark::none},
      {'/', CharClass::other, SignMark::none},      {':', CharClass::other, SignMark::none},
  };
  for (const Case& c : cases) {
    SignMark sign = SignMark::plus;
    EXPECT_EQ(classify_char(c.c, sign), c.char_class) << int{c.c};
    EXPECT_EQ(sign, c.sign) << int{c.c};
  }
  EXPECT_TRUE(is_exponent_mark('e'));
  EXPECT_TRUE(is_exponent_mark('E'));
  EXPECT_FALSE(is_exponent_mark('d'));
  // The codes of both enumerations are fixed, not left to the compiler.
  static_assert(static_cast<int>(CharClass::separator) == 0);
  static_assert(static_cast<int>(CharClass::sign) == 1);
  static_assert(static_cast<int>(CharClass::digit) == 2);
  static_assert(static_cast<int>(CharClass::point) == 3);
  static_assert(static_cast<int>(CharClass::other) == 4);
  static_assert(static_cast<int>(SignMark::plus) == 0);
  static_assert(static_cast<int>(SignMark::minus) == 1);
  static_assert(static_cast<int>(SignMark::none) == 2);
}

TEST_F(ScannerTest, NumbersAndSignsOfTheSyntaxTable) {
  struct Case {
    std::string input;
    std::vector<Real> values;
  };
  const Case cases[] = {
      {"1 2 3", {1, 2, 3}},
      {"-3.2, 4", {-3.2L, 4}},
      {"1.5E-03 2.0E+01", {0.0015L, 20}},
      {".5 -.5 +.5", {0.5L, -0.5L, 0.5L}},
      {"..5", {5}},
      {"+-5", {-5}},
      {"- 5", {5}},
      {"-\t5", {-5}},
      {"-x5", {-5}},
      {"1-2", {1, 2}},
      {"1e5 2", {1, 2}},
      {"1E+5", {100000}},
      {"1.2.3", {1.2L, 3}},
      {"1,,2", {1, 2}},
      {"P1: 1.0", {1, 1}},
      {"5.", {5}},
      // Behind a point, and behind a sign and a point.
      {".-5", {-5}},
      {".x5", {5}},
      {"-x.5", {-0.5L}},
      {"-. 5", {5}},
      {"-.+5", {5}},
      {"+.-5", {-5}},
      {"-.x5", {-5}},
      {"-..5", {5}},
  };
  for (const Case& c : cases) {
    expect_values(numbers_in(c.input + "\r\n"), c.values, c.input);
  }
  EXPECT_EQ(transcript(), "");  // none of them is reported
}

TEST_F(ScannerTest, LineEndsOfEveryKindSeparateNumbers) {
  expect_values(numbers_in("1\n2\n\n3\n"), {1, 2, 3}, "LF");
  expect_values(numbers_in("1\r2\r\r3"), {1, 2, 3}, "CR");
  expect_values(numbers_in("-\n5\n"), {5}, "a line end cancels a sign");
}

TEST_F(ScannerTest, ANumberLeavesTheLineEndButConsumesItsSeparator) {
  open_with("12\r\n34,5");
  Real value;
  ASSERT_TRUE(read_number(file_, value));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(data_file_read_char(file_), '\r');
  ASSERT_TRUE(read_number(file_, value));
  EXPECT_EQ(value, 34);
  EXPECT_EQ(data_file_read_char(file_), '5');
}

TEST_F(ScannerTest, ATextOfMoreThan255CharactersKeepsTheFirst255) {
  const std::vector<Real> values = numbers_in("1" + std::string(299, '0') + " 7\r\n");
  expect_values(values, {1e254L, 7}, "long number");
}

TEST_F(ScannerTest, AMarkInsideTheFileEndsTheData) {
  open_with(
      "1 2\x1a"
      "3 4\r\n");
  Real value = -1;
  bool at_end = true;
  EXPECT_TRUE(read_value(file_, value, at_end));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(at_end);
  EXPECT_TRUE(read_value(file_, value, at_end));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(at_end);
  // Behind a sign too: no read moves past the mark.
  expect_values(numbers_in("-\x1a"
                           "5\r\n"),
                {}, "mark behind a sign");
}

TEST_F(ScannerTest, ReadValueAtTheEndOfTheFile) {
  // The last number without a line end is read, and the file is at its end.
  open_with("1 2");
  Real value = -1;
  bool at_end = true;
  EXPECT_TRUE(read_value(file_, value, at_end));
  EXPECT_FALSE(at_end);
  EXPECT_TRUE(read_value(file_, value, at_end));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(at_end);
  // Already at the end: nothing read, the value stays.
  EXPECT_FALSE(read_value(file_, value, at_end));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(at_end);

  // Blank lines behind the last number: no number, value 0, at the end.
  open_with("3\r\n\r\n   \r\n");
  EXPECT_TRUE(read_value(file_, value, at_end));
  EXPECT_FALSE(at_end);
  EXPECT_FALSE(read_value(file_, value, at_end));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(at_end);
}

TEST_F(ScannerTest, ARejectedTextIsReportedAndGivesZeroWhenTheUserGoesOn) {
  struct Case {
    std::string input;
    std::string text;
    int position;
    bool negative;
  };
  const Case cases[] = {
      {"1e+\r\n", "1e+", 4, false},
      {"1e+5.2\r\n", "1e+5.2", 5, false},
      {"-1E-\r\n", "1E-", 4, true},  // the pending sign is still applied
      {"2.5e+\r\n", "2.5e+", 6, false},
      {"1e+5e+3\r\n", "1e+5e+3", 5, false},
      {"1e+5000\r\n", "1e+5000", 8, false},  // the exponent out of range
      {"-2.5E-4999 \r\n", "2.5E-4999", 10, true},
      {"9.9e+4932,\r\n", "9.9e+4932", 10, false},  // the value out of range
  };
  for (const Case& c : cases) {
    std::string output;
    MemoryConsole console("Taste\nn\n", &output);
    open_with(c.input + "8\r\n");
    Real value = -1;
    ASSERT_TRUE(read_number(file_, value));
    EXPECT_EQ(value, 0) << c.input;
    EXPECT_EQ(std::signbit(value), c.negative) << c.input;
    console_flush();
    EXPECT_EQ(output, "Fehler beim Einlesen von >" + c.text + "< an Position " +
                          std::to_string(c.position) + " !!\r\n" + kWaitTranscript + kQuitPrompt +
                          "n\r\n");
    // The scan goes on behind the number.
    ASSERT_TRUE(read_number(file_, value));
    EXPECT_EQ(value, 8);
  }
}

TEST_F(ScannerTest, ARejectedTextEndsWithStatus301OnYes) {
  open_with("1e+5.2\r\n");
  EXPECT_EXIT(
      {
        MemoryConsole console("Taste\nj\n", &output_);
        Real value;
        read_number(file_, value);
      },
      ::testing::ExitedWithCode(301 & 255), "");
}

// "-5" whose read fails once behind the sign with `error_number`.
TEST_F(ScannerTest, AFailedReadIsReportedAndTheUserGoesOn) {
  struct Case {
    int linux_errno;
    uint16_t version;
    std::string report;
  };
  const Case cases[] = {
      {EIO, 5,
       "NANUNANA!!!\r\nI/O-Fehler 100 --> Read fault\r\n"
       "I/O-Fehler-Klasse Media failure - storage medium\r\n"
       "I/O-Fehler-Locus  Random Access block device\r\n"},
      {ENOENT, 5,
       "I/O-Fehler 2 --> File not found\r\nI/O-Fehler-Klasse File or item not found\r\n"
       "I/O-Fehler-Locus  Random Access block device\r\n"},
      {ENOENT, 2, "I/O-Fehler 2 --> Datei nicht gefunden\r\n"},
  };
  for (const Case& c : cases) {
    ScopedOsVersion version(c.version);
    std::string output;
    MemoryConsole console("Taste\nn\n", &output);
    open_with("-5\r\n");
    FailingReads failing(1, c.linux_errno, 1);
    data_file_open(file_, path_);
    Real value = 0;
    bool at_end = true;
    // The 26 of the failed read leaves the sign standing; the retry reads on.
    EXPECT_TRUE(read_value(file_, value, at_end));
    EXPECT_EQ(value, -5);
    console_flush();
    EXPECT_EQ(output, c.report + kWaitTranscript + kQuitPrompt + "n\r\n");
  }
}

TEST_F(ScannerTest, AFailedReadEndsWithStatus300OnYes) {
  ScopedOsVersion version(5);
  open_with("-5\r\n");
  FailingReads failing(1, EIO, 1);
  data_file_open(file_, path_);
  EXPECT_EXIT(
      {
        MemoryConsole console("Taste\nj\n", &output_);
        Real value;
        bool at_end;
        read_value(file_, value, at_end);
      },
      ::testing::ExitedWithCode(300 & 255), "");
}

// The scanner converts plain numbers on its own as it gathers them, and
// takes a digit at the start of a number straight from the buffer; every
// value must still be what text_to_real gives for the gathered text, to the
// bit and sign. Random numbers of every shape the syntax allows, between
// varied separators, over more than one buffer; fixed seed.
TEST_F(ScannerTest, ValuesAreThoseOfTextToRealOnTheGatheredTexts) {
  TestRandom generator{0xD1B54A32D192ED03ULL};
  auto next = [&generator] { return generator.next(); };
  auto digits = [&](size_t count) {
    std::string run;
    for (size_t k = 0; k < count; ++k) run += static_cast<char>('0' + next() % 10);
    return run;
  };
  const char* const separators[] = {" ", "  ", ",", ";", "\r\n", "\n", " \r\n", ", "};
  std::string bytes;
  std::vector<Real> expected;
  while (bytes.size() < 3 * DataFile::kCapacity / 2) {
    std::string gathered;
    bool point_first = false;
    switch (next() % 5) {
      case 0:  // whole numbers
        gathered = digits(1 + next() % 22);
        break;
      case 1:  // decimals, up to and beyond 19 digits
      case 2: {
        const size_t whole = 1 + next() % 6;
        gathered = digits(whole) + "." + digits(next() % 16);
        break;
      }
      case 3:  // with an exponent; the scanner needs its sign
        gathered = digits(1 + next() % 3) + "." + digits(next() % 5) + (next() % 2 ? "E" : "e") +
                   (next() % 2 ? "-" : "+") + digits(1 + next() % 2);
        break;
      default:  // point first (or not): gathered behind a "0"
        gathered = "0." + digits(1 + next() % 12);
        point_first = next() % 2;
        break;
    }
    const bool negative = next() % 4 == 0;
    const std::string written = point_first ? gathered.substr(1) : gathered;
    bytes += (negative ? "-" : "") + written + separators[next() % 8];
    const TextToRealResult converted = text_to_real(gathered);
    ASSERT_EQ(converted.position, 0u) << gathered;
    expected.push_back(negative ? -converted.value : converted.value);
  }
  const std::vector<Real> values = numbers_in(bytes);
  ASSERT_EQ(values.size(), expected.size());
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i], expected[i]) << "number " << i;
    ASSERT_EQ(std::signbit(values[i]), std::signbit(expected[i])) << "number " << i;
  }
}

// A plain number that stands whole in the buffer is taken from it at once;
// read in pieces of one byte no number does, and every character goes
// through collect_number's loop. Both ways give the same values, to the bit
// and sign, and leave the file at the same byte behind each number.
TEST_F(ScannerTest, NumbersTakenFromTheBufferEqualThoseReadCharacterByCharacter) {
  TestRandom generator{0x9E3779B97F4A7C15ULL};
  auto next = [&generator] { return generator.next(); };
  auto digits = [&](size_t count) {
    std::string run;
    for (size_t k = 0; k < count; ++k) run += static_cast<char>('0' + next() % 10);
    return run;
  };
  // What may stand behind a number: consumed separators and other
  // characters, line ends left for the caller, and the points, exponent
  // marks and signs that the quick way leaves to collect_number.
  const char* const behind[] = {" ",  ",",  ";", "\t", "x",   "-",    "+",   "\r\n",
                                "\n", "\r", ".", "..", "e5 ", "E+2 ", ".5 ", "/"};
  std::string bytes;
  for (int i = 0; i < 6000; ++i) {
    std::string number;
    switch (next() % 4) {
      case 0:
        number = digits(1 + next() % 21);
        break;  // to 21 digits
      case 1:
        number = digits(1 + next() % 4) + "." + digits(next() % 8);
        break;
      case 2:
        number = digits(1 + next() % 3) + "." + digits(14 + next() % 8);
        break;  // 19 digits
      default:
        number = "0." + digits(1 + next() % 19);
        break;  // leading zeros
    }
    bytes += (next() % 5 == 0 ? "-" : "") + number + behind[next() % 16];
  }
  bytes += "7\x1a";  // the mark ends the data behind a last number
  struct Read {
    Real value;
    int next_byte;  // -1 at the end of the file
  };
  auto read_all = [&] {
    std::vector<Read> reads;
    while (!data_file_eof(file_)) {
      Real value;
      if (!read_number(file_, value)) break;
      reads.push_back({value, data_file_eof(file_) ? -1 : int{file_.buffer[file_.pos]}});
    }
    return reads;
  };
  open_with(bytes);
  const std::vector<Read> whole = read_all();
  ReadsInPieces in_pieces_of_one(1);
  data_file_open(file_, path_);
  const std::vector<Read> in_pieces = read_all();
  ASSERT_GT(whole.size(), 6000u);
  ASSERT_EQ(whole.size(), in_pieces.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(whole[i].value, in_pieces[i].value) << "number " << i;
    ASSERT_EQ(std::signbit(whole[i].value), std::signbit(in_pieces[i].value)) << "number " << i;
    ASSERT_EQ(whole[i].next_byte, in_pieces[i].next_byte) << "number " << i;
  }
}

// Numbers with exponents are taken from the buffer as plain ones are; read in
// pieces of one byte, every character goes through collect_number's loop and
// the text through text_to_real. Both ways give the same values, to the bit
// and sign, the same reports for the rejected ones, the values of
// text_to_real on the texts and parts that are those of the values. Every
// exponent from the smallest to the largest that the scanner accepts, with
// mantissas of 1 to 25 digits with and without a point, and signs on both
// parts; fixed seed.
TEST_F(ScannerTest, ExponentNumbersFromTheBufferEqualThoseReadCharacterByCharacter) {
  TestRandom generator{0xA0761D6478BD642FULL};
  auto next = [&generator] { return generator.next(); };
  const char* const behind[] = {" ", ",", ";", "\t", "\r\n", "\n", " \r\n", "x"};
  std::string bytes;
  std::vector<Real> expected;
  int rejected = 0;
  for (int exponent = -(kExponentLimit - 1); exponent < kExponentLimit; ++exponent) {
    const size_t digits = 1 + next() % 25;
    std::string mantissa;
    for (size_t k = 0; k < digits; ++k) mantissa += static_cast<char>('0' + next() % 10);
    const size_t point = next() % (digits + 2);  // digits + 1: none
    if (point <= digits) mantissa.insert(point, ".");
    const std::string text = mantissa + (next() % 2 ? "e" : "E") + (exponent < 0 ? "-" : "+") +
                             std::to_string(exponent < 0 ? -exponent : exponent);
    const bool negative = next() % 3 == 0;
    bytes += (negative ? "-" : "") + text + behind[next() % 8];
    const TextToRealResult converted = text_to_real(text);
    if (converted.position != 0) {
      ASSERT_EQ(converted.position, text.size() + 1) << text;  // only the range rejects
      ++rejected;
    }
    expected.push_back(negative ? -converted.value : converted.value);
  }
  ASSERT_GT(rejected, 0);
  std::string answers;
  for (int i = 0; i < rejected; ++i) answers += "Taste\nn\n";

  struct Read {
    Real value;
    int next_byte;  // -1 at the end of the file
  };
  auto read_all = [&](bool with_parts, std::string& transcript) {
    MemoryConsole console(answers, &transcript);
    std::vector<Read> reads;
    bool at_end = false;
    while (!at_end) {
      Real value = 0;
      RealDigits parts;
      const bool found =
          with_parts ? read_value(file_, value, parts, at_end) : read_value(file_, value, at_end);
      if (!found) continue;
      reads.push_back({value, at_end ? -1 : int{file_.buffer[file_.pos]}});
      if (with_parts) {
        const RealDigits from_value = real_digits(value);
        EXPECT_EQ(parts.kind, from_value.kind) << static_cast<double>(value);
        EXPECT_EQ(parts.negative, from_value.negative) << static_cast<double>(value);
        EXPECT_EQ(parts.digits, from_value.digits) << static_cast<double>(value);
        EXPECT_EQ(parts.power, from_value.power) << static_cast<double>(value);
      }
    }
    console_flush();
    return reads;
  };
  open_with(bytes);
  std::string whole_transcript, pieces_transcript;
  const std::vector<Read> whole = read_all(true, whole_transcript);
  ReadsInPieces in_pieces_of_one(1);
  data_file_open(file_, path_);
  const std::vector<Read> in_pieces = read_all(false, pieces_transcript);
  ASSERT_EQ(whole.size(), expected.size());
  ASSERT_EQ(in_pieces.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(whole[i].value, expected[i]) << "number " << i;
    ASSERT_EQ(std::signbit(whole[i].value), std::signbit(expected[i])) << "number " << i;
    ASSERT_EQ(in_pieces[i].value, expected[i]) << "number " << i;
    ASSERT_EQ(std::signbit(in_pieces[i].value), std::signbit(expected[i])) << "number " << i;
    ASSERT_EQ(whole[i].next_byte, in_pieces[i].next_byte) << "number " << i;
  }
  EXPECT_EQ(whole_transcript, pieces_transcript);
  EXPECT_NE(whole_transcript.find("Fehler beim Einlesen von >"), std::string::npos);
}

// read_value with the parts: plain numbers are taken apart from their
// digits, all others from their value; the parts are always those of the
// value, and the values those of read_value without the parts.
TEST_F(ScannerTest, ReadValueGivesThePartsOfTheValue) {
  const std::string bytes =
      "52.123456 123.456\r\n0.001 0.000000000000000001\r\n-7.25 1e+3 .5\r\n"
      "999999999999999999 9999999999999999999 12345678901234567890.5\r\n"
      "4.629121e+01 1.000000e-03 -2.5E+00 9.5e-20 5.0e-20 1.0e-19 1.5e+27 1.5e+28 0.0e+00\r\n"
      "-0.0e+00 123456789012345678e+09 1234567890123456789e-3\r\n"
      "0 00000.000 1.5E-02, 99.9999999999999999999;x3\n4.";
  std::vector<Real> plain_values;
  open_with(bytes);
  bool at_end = false;
  while (!at_end) {
    Real value = 0;
    if (read_value(file_, value, at_end)) plain_values.push_back(value);
  }
  data_file_open(file_, path_);
  std::vector<Real> values;
  at_end = false;
  while (!at_end) {
    Real value = 0;
    RealDigits parts;
    if (!read_value(file_, value, parts, at_end)) continue;
    values.push_back(value);
    const RealDigits expected = real_digits(value);
    EXPECT_EQ(parts.kind, expected.kind) << static_cast<double>(value);
    EXPECT_EQ(parts.negative, expected.negative) << static_cast<double>(value);
    if (expected.kind == RealDigits::Kind::finite) {
      EXPECT_EQ(parts.digits, expected.digits) << static_cast<double>(value);
      EXPECT_EQ(parts.power, expected.power) << static_cast<double>(value);
    }
  }
  ASSERT_EQ(values.size(), 28u);
  ASSERT_EQ(values.size(), plain_values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], plain_values[i]) << i;
  // At the end on entry: the value stays, its parts are given.
  Real value = 3;
  RealDigits parts;
  EXPECT_FALSE(read_value(file_, value, parts, at_end));
  EXPECT_TRUE(at_end);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(parts.digits, 300000000000000000ULL);
}

TEST_F(ScannerTest, AFailedEndOfFileTestEndsTheRunOnTheSpot) {
  // The read behind the number fails in an end test, not in a checked read.
  open_with("1 2\r\n");
  FailingReads failing(3, EIO, -1);
  data_file_open(file_, path_);
  Real value;
  bool at_end;
  ASSERT_TRUE(read_value(file_, value, at_end));
  EXPECT_EXIT(read_value(file_, value, at_end), ::testing::ExitedWithCode(100), "");
}

}  // namespace
}  // namespace datenbild

namespace datenbild {
namespace {

std::string digits_text(const RealDigits& parts) {
  char text[kMaxRealText];
  return std::string(text, format_digits_into(parts, 1, 6, text));
}

// The values read_value gives with decimal commas, until the end of the file;
// the parts it gives are those of the value.
std::vector<Real> comma_values(DataFile& file) {
  ReadingSettings reading;
  reading.decimal_comma = true;
  std::vector<Real> values;
  bool at_end = false;
  while (!at_end) {
    Real value = 0;
    RealDigits parts;
    if (read_value(file, value, parts, at_end, reading)) {
      values.push_back(value);
      EXPECT_EQ(digits_text(parts), digits_text(real_digits(value)));
    }
  }
  return values;
}

TEST_F(ScannerTest, WithDecimalCommasACommaBetweenDigitsIsThePoint) {
  struct CommaCase {
    std::string input;
    std::vector<Real> values;
  };
  const CommaCase cases[] = {
      {"0;21,26\r\n", {0, 21.26L}},
      {"1,5 2,25\n", {1.5L, 2.25L}},
      {"-1,5;+,5;,5\n", {-1.5L, 5, 5}},  // a comma not between digits separates
      {"1, 2 ,3 4,\n", {1, 2, 3, 4}},
      {"1,5,3\n", {1.5L, 3}},     // a second comma between digits ends the number
      {"1.5,3\n", {1.5L, 3}},     // like a second point
      {"2,5e+3;4\n", {2500, 4}},  // in front of an exponent
      {"21,2600000000000000000000000000001 7\n", {21.26L, 7}},
  };
  for (const CommaCase& c : cases) {
    // From the buffer, and character by character where no number stands
    // whole in the buffer.
    {
      SCOPED_TRACE(c.input + " from the buffer");
      open_with(c.input);
      expect_values(comma_values(file_), c.values, c.input);
    }
    for (size_t piece : {size_t{1}, size_t{2}}) {
      SCOPED_TRACE(c.input + " pieces " + std::to_string(piece));
      const datenbild_tests::ReadsInPieces pieces(piece);
      open_with(c.input);
      expect_values(comma_values(file_), c.values, c.input);
    }
  }
}

TEST_F(ScannerTest, WithoutDecimalCommasTheCommaSeparatesAsAlways) {
  open_with("0;21,26\r\n");
  ReadingSettings reading;
  std::vector<Real> values;
  bool at_end = false;
  while (!at_end) {
    Real value = 0;
    RealDigits parts;
    if (read_value(file_, value, parts, at_end, reading)) values.push_back(value);
  }
  expect_values(values, {0, 21, 26}, "0;21,26");
}

}  // namespace
}  // namespace datenbild
