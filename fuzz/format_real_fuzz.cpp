// fuzz/format_real_fuzz.cpp: format_real on arbitrary 80-bit bit patterns.
//
// Input: 10 bytes of an 80-bit real (significand, then sign and exponent,
// as they lie in memory), a width byte and a decimals byte; missing bytes are
// 0. Every pattern, infinities, NaNs, denormals, pseudo-denormals and the
// unnormals that arithmetic refuses included, must give a printable text of
// at least the width (capped at kMaxRealText) without overrunning a buffer of
// kMaxRealText bytes. For a value the x87 treats as a number the text must
// be in form w:d and read back to the value within the rounding of the form:
// half a unit of the last decimal shown, plus one unit of the 18th
// significant digit (the rounding to 18 digits runs in 80-bit arithmetic).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numeric/text_forms.h"

namespace {

using datenbild::kMaxRealText;
using datenbild::Real;

enum class Kind { zero, denormal, pseudo_denormal, normal, infinity, nan, invalid };

Kind kind_of(uint64_t significand, uint16_t sign_exponent) {
  const unsigned exponent = sign_exponent & 0x7FFF;
  const bool integer_bit = (significand >> 63) != 0;
  if (exponent == 0) {
    if (significand == 0) return Kind::zero;
    return integer_bit ? Kind::pseudo_denormal : Kind::denormal;
  }
  if (!integer_bit) return Kind::invalid;  // unnormal, pseudo-infinity, pseudo-NaN
  if (exponent == 0x7FFF) return (significand << 1) == 0 ? Kind::infinity : Kind::nan;
  return Kind::normal;
}

bool all_digits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// Checks the scientific form " d.ddddddddddddddddddE+dddd" (or "-" first).
void check_scientific(const std::string& core, Real value) {
  FUZZ_CHECK(core.size() == 26);
  FUZZ_CHECK(core[0] == (std::signbit(value) ? '-' : ' '));
  FUZZ_CHECK(all_digits(core, 1, 2) && core[2] == '.' && all_digits(core, 3, 20));
  FUZZ_CHECK(core[1] != '0');
  FUZZ_CHECK(core[20] == 'E' && (core[21] == '+' || core[21] == '-') && all_digits(core, 22, 26));
  const long power = std::strtol(core.c_str() + 21, nullptr, 10);
  FUZZ_CHECK(power >= 36);
  // Compared as significands: the text of the largest values reads back
  // beyond the range of the type.
  const Real significand = std::strtold(core.substr(1, 19).c_str(), nullptr);
  const Real scaled = std::fabs(value) / std::pow(10.0L, static_cast<Real>(power));
  FUZZ_CHECK(std::fabs(significand - scaled) <= 1.05e-17L);
}

void check_fixed(const std::string& core, Real value, unsigned decimals) {
  const unsigned shown = decimals > 18 ? 18 : decimals;
  size_t i = 0;
  const bool minus = !core.empty() && core[0] == '-';
  FUZZ_CHECK(minus == static_cast<bool>(std::signbit(value)));
  if (minus) ++i;
  const size_t point = core.find('.');
  const size_t integer_end = point == std::string::npos ? core.size() : point;
  FUZZ_CHECK(all_digits(core, i, integer_end));
  FUZZ_CHECK(integer_end - i == 1 || core[i] != '0');  // no leading zeros
  if (shown == 0) {
    FUZZ_CHECK(point == std::string::npos);
  } else {
    FUZZ_CHECK(point != std::string::npos);
    FUZZ_CHECK(core.size() - point - 1 == shown && all_digits(core, point + 1, core.size()));
  }
  // Behind the 18th significant digit only zeros.
  int significant = 0;
  for (size_t k = i; k < core.size(); ++k) {
    if (core[k] == '.') continue;
    if (significant > 0 || core[k] != '0') ++significant;
    if (significant > 18) FUZZ_CHECK(core[k] == '0');
  }
  const Real back = std::strtold(core.c_str(), nullptr);
  const Real tolerance =
      0.5L * std::pow(10.0L, -static_cast<Real>(shown)) + std::fabs(value) * 1e-17L;
  FUZZ_CHECK(std::fabs(back - value) <= tolerance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char bytes[12] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  Real value = 0;
  std::memcpy(&value, bytes, 10);
  const unsigned width = bytes[10];
  const unsigned decimals = bytes[11];

  uint64_t significand;
  uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  const Kind kind = kind_of(significand, sign_exponent);

  // Exactly the room the header promises: ASan sees any byte beyond it.
  std::unique_ptr<char[]> out(new char[kMaxRealText]);
  const size_t length = datenbild::format_real_into(value, width, decimals, out.get());
  FUZZ_CHECK(length <= kMaxRealText);
  const std::string text(out.get(), length);
  const unsigned capped = width > kMaxRealText ? static_cast<unsigned>(kMaxRealText) : width;
  FUZZ_CHECK(length >= capped && length >= 1);
  for (char c : text) FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
  if (width <= kMaxRealText) FUZZ_CHECK(datenbild::format_real(value, width, decimals) == text);

  if (kind == Kind::infinity || kind == Kind::nan || kind == Kind::invalid) return 0;

  // A pseudo-denormal means what the x87 makes of it: significand * 2^-16445.
  const Real meant = kind == Kind::pseudo_denormal
                         ? std::copysign(std::ldexp(static_cast<Real>(significand), -16445),
                                         (sign_exponent & 0x8000) != 0 ? -1.0L : 1.0L)
                         : value;

  // Right-aligned: blanks, then the form; a longer form is never cut.
  const bool scientific = text.find('E') != std::string::npos;
  size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  // The sign place of a positive value in scientific form is a blank.
  if (scientific && blanks > 0 && blanks < text.size() && text[blanks] != '-') --blanks;
  const std::string core = text.substr(blanks);
  FUZZ_CHECK(blanks == 0 || text.size() == capped);

  if (std::fabs(meant) >= 1e36L) {
    FUZZ_CHECK(scientific);
  } else if (std::fabs(meant) < 1e36L * (1 - 1e-17L)) {
    FUZZ_CHECK(!scientific);
  }
  if (scientific) {
    check_scientific(core, meant);
  } else {
    check_fixed(core, meant, decimals);
  }
  return 0;
}
