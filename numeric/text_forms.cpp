// numeric/text_forms.cpp: the text forms of written numbers.
//
// Every coordinate of every data point passes through here, so the fixed
// form is built from the bits of the 80-bit value with integer arithmetic:
// no locale, no printf, no allocation. The 18 significant digits are exact
// (rounded half up at the 19th digit) for every finite value.
#include "numeric/text_forms.h"

#include <algorithm>

namespace datenbild {

namespace {

using u128 = unsigned __int128;

constexpr int kShownDigits = 18;
constexpr unsigned kMaxDecimals = 18;
// From this power of ten on, the fixed form gives way to the scientific one.
constexpr int kScientificPower = 36;

constexpr uint64_t kPow10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr uint64_t kLowest18 = kPow10[17];
constexpr uint64_t kBeyond18 = kPow10[18];

struct Pow10Wide {
  u128 table[38];
  constexpr Pow10Wide() : table() {
    u128 p = 1;
    for (int i = 0; i < 38; ++i) {
      table[i] = p;
      p *= 10;
    }
  }
};
constexpr Pow10Wide kPow10Wide;

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A finite non-zero magnitude rounded to 18 significant digits:
// about digits * 10^(power - 17), with 10^17 <= digits < 10^18.
struct Decimal18 {
  uint64_t digits;
  int power;
};

// Rounds a 19-digit truncation (10^18 <= t < 10^19) to 18 digits. Only the
// 19th digit decides: a half goes up.
Decimal18 round_from_19(uint64_t t, int power) {
  uint64_t n = t / 10 + (t % 10 >= 5 ? 1 : 0);
  if (n == kBeyond18) {
    n = kLowest18;
    ++power;
  }
  return {n, power};
}

Decimal18 round_from_18(uint64_t t, bool up, int power) {
  uint64_t n = t + (up ? 1 : 0);
  if (n == kBeyond18) {
    n = kLowest18;
    ++power;
  }
  return {n, power};
}

// m * 2^(e2 - 63) with m normalised (top bit set), for -64 <= e2 <= 118.
// The value is scaled by 10^(17 - E0), where E0 = floor(e2 log10 2) is the
// power of ten of 2^e2, giving an 18- or 19-digit truncation.
Decimal18 decimal_common(uint64_t m, int e2) {
  const int e0 = (e2 * 78913) >> 18;  // floor(e2 * log10 2) on this range
  const int p = 17 - e0;
  const int s = 63 - e2;  // value = m / 2^s
  uint64_t t;
  bool up;
  if (p >= 0) {
    // s >= 4 here: values below 10^18 have e2 <= 59.
    const u128 pw = kPow10Wide.table[p];
    const uint64_t pl = static_cast<uint64_t>(pw);
    const uint64_t ph = static_cast<uint64_t>(pw >> 64);
    if (ph == 0) {
      const u128 a = static_cast<u128>(m) * pl;
      t = static_cast<uint64_t>(a >> s);
      up = (a >> (s - 1)) & 1;
    } else {
      const u128 lo = static_cast<u128>(m) * pl;
      const u128 hi = static_cast<u128>(m) * ph;
      uint64_t limb[4];
      limb[0] = static_cast<uint64_t>(lo);
      const u128 mid = (lo >> 64) + static_cast<uint64_t>(hi);
      limb[1] = static_cast<uint64_t>(mid);
      limb[2] = static_cast<uint64_t>(hi >> 64) + static_cast<uint64_t>(mid >> 64);
      limb[3] = 0;
      const int word = s / 64, bit = s % 64;
      t = limb[word] >> bit;
      if (bit) t |= limb[word + 1] << (64 - bit);
      up = (limb[(s - 1) / 64] >> ((s - 1) % 64)) & 1;
    }
  } else {
    // 10^18 and more: divide by 10^(e0 - 17), and by 2^s for the few
    // values with fractional bits left.
    const u128 num = s <= 0 ? static_cast<u128>(m) << -s : static_cast<u128>(m);
    const u128 den = s <= 0 ? static_cast<u128>(kPow10[-p]) : static_cast<u128>(kPow10[-p]) << s;
    t = static_cast<uint64_t>(num / den);
    const u128 rem = num % den;
    up = 2 * rem >= den;
  }
  if (t >= kBeyond18) return round_from_19(t, e0 + 1);
  return round_from_18(t, up, e0);
}

// m * 2^shift for shift >= 56 (magnitudes from 2^119 up to the top of the
// 80-bit range): exact decimal expansion by repeated division by 10^19.
Decimal18 decimal_huge(uint64_t m, int shift) {
  constexpr int kMaxLimbs = 16384 / 64 + 2;
  constexpr int kMaxChunks = 4933 / 19 + 2;
  constexpr uint64_t kChunk = kPow10[19];
  uint64_t limb[kMaxLimbs] = {};
  const int word = shift / 64, bit = shift % 64;
  limb[word] = m << bit;
  if (bit) limb[word + 1] = m >> (64 - bit);
  int used = word + 2;
  while (used > 0 && limb[used - 1] == 0) --used;

  uint64_t chunk[kMaxChunks];
  int chunks = 0;
  while (used > 0) {
    uint64_t rem = 0;
    for (int i = used - 1; i >= 0; --i) {
      const u128 cur = (static_cast<u128>(rem) << 64) | limb[i];
      limb[i] = static_cast<uint64_t>(cur / kChunk);
      rem = static_cast<uint64_t>(cur % kChunk);
    }
    chunk[chunks++] = rem;
    while (used > 0 && limb[used - 1] == 0) --used;
  }
  const uint64_t top = chunk[chunks - 1];
  int top_digits = 1;
  while (top_digits < 19 && top >= kPow10[top_digits]) ++top_digits;
  uint64_t first19 = top * kPow10[19 - top_digits];
  if (chunks >= 2 && top_digits < 19) first19 += chunk[chunks - 2] / kPow10[top_digits];
  const int power = top_digits - 1 + 19 * (chunks - 1);
  return round_from_19(first19, power);
}

// Writes the 18 digits of n (leading zeros included).
void write_18_digits(uint64_t n, char* out) {
  for (int i = kShownDigits - 2; i >= 0; i -= 2) {
    const unsigned pair = static_cast<unsigned>(n % 100);
    n /= 100;
    out[i] = kTwoDigits[2 * pair];
    out[i + 1] = kTwoDigits[2 * pair + 1];
  }
}

size_t write_scientific(bool negative, const char* g, int power, char* text) {
  size_t len = 0;
  text[len++] = negative ? '-' : ' ';
  text[len++] = g[0];
  text[len++] = '.';
  for (int i = 1; i < kShownDigits; ++i) text[len++] = g[i];
  text[len++] = 'E';
  text[len++] = power < 0 ? '-' : '+';
  unsigned e = static_cast<unsigned>(power < 0 ? -power : power);
  for (int i = 3; i >= 0; --i) {
    text[len + i] = static_cast<char>('0' + e % 10);
    e /= 10;
  }
  return len + 4;
}

// Fixed notation from the 18 digit characters g at powers power..power-17;
// places outside them are '0'. A null g stands for all digits zero.
size_t write_fixed(bool negative, const char* g, int power, unsigned decimals, char* text) {
  static constexpr char kZeros[kShownDigits + 1] = "000000000000000000";
  if (g == nullptr) g = kZeros;
  size_t len = 0;
  if (negative) text[len++] = '-';
  if (power < 0) {
    text[len++] = '0';
  } else {
    // Integer part: the digit at 10^t has index power - t.
    const int kept = std::min(power + 1, kShownDigits);
    for (int i = 0; i < kept; ++i) text[len++] = g[i];
    for (int i = kept; i <= power; ++i) text[len++] = '0';
  }
  if (decimals > 0) {
    text[len++] = '.';
    // Decimal j sits at 10^-j, index power + j.
    for (int j = 1; j <= static_cast<int>(decimals); ++j) {
      const int i = power + j;
      text[len++] = (i >= 0 && i < kShownDigits) ? g[i] : '0';
    }
  }
  return len;
}

// The text of a value without width padding; returns its length.
size_t real_text(Real value, unsigned decimals, char* text) {
  const unsigned d = std::min(decimals, kMaxDecimals);
  const RealBits bits = real_bits(value);
  const bool negative = (bits.sign_exponent & 0x8000) != 0;
  const int field = bits.sign_exponent & kRealExponentMask;
  uint64_t m = bits.significand;

  if (field == kRealExponentMask) {
    // Infinities and NaNs (pseudo ones too) never come from a computed
    // coordinate that is drawn; they still get a text of their own.
    const bool infinity = m == 0x8000000000000000ULL;
    size_t len = 0;
    if (negative && infinity) text[len++] = '-';
    std::memcpy(text + len, infinity ? "INF" : "NAN", 3);
    return len + 3;
  }
  if (m == 0) return write_fixed(negative, nullptr, 0, d, text);

  // Denormals scale like the lowest exponent; unnormals get normalised.
  const int lead = __builtin_clzll(m);
  m <<= lead;
  const int e2 = (field == 0 ? 1 : field) - kRealExponentBias - lead;  // floor(log2 |value|)

  // Below 2^-64 (about 5.4e-20) the first digit lies behind the 19th decimal
  // place even after rounding, so 18 decimals are all zero.
  if (e2 < -64) return write_fixed(negative, nullptr, -20, d, text);

  const Decimal18 dec = e2 <= 118 ? decimal_common(m, e2) : decimal_huge(m, e2 - 63);
  uint64_t n = dec.digits;
  int power = dec.power;
  char g[kShownDigits];
  if (power >= kScientificPower) {
    write_18_digits(n, g);
    return write_scientific(negative, g, power, text);
  }

  // Second rounding: keep the digits up to 10^-d, looking only at the next
  // 18-digit place (so 0.125 in form 1:2 is 0.13).
  const int keep = static_cast<int>(d) + power + 1;
  if (keep < 0) return write_fixed(negative, nullptr, power, d, text);
  if (keep < kShownDigits) {
    const uint64_t cut = kPow10[kShownDigits - keep];
    uint64_t kept = n / cut;
    if ((n / (cut / 10)) % 10 >= 5) ++kept;
    if (kept == kPow10[keep]) {
      n = kLowest18;
      ++power;
    } else if (kept == 0) {
      return write_fixed(negative, nullptr, power, d, text);
    } else {
      n = kept * cut;
    }
  }
  write_18_digits(n, g);
  return write_fixed(negative, g, power, d, text);
}

const char kBlanks[] = "                                                                ";
static_assert(sizeof kBlanks - 1 == kMaxRealText);

}  // namespace

size_t format_real_into(Real value, unsigned width, unsigned decimals, char* out) {
  char text[kMaxRealText];
  const size_t len = real_text(value, decimals, text);
  const size_t w = std::min<size_t>(width, kMaxRealText);
  const size_t pad = w > len ? w - len : 0;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, text, len);
  return pad + len;
}

std::string format_real(Real value, unsigned width, unsigned decimals) {
  char text[kMaxRealText];
  const size_t len = real_text(value, decimals, text);
  std::string result;
  if (width > len) result.assign(width - len, ' ');
  result.append(text, len);
  return result;
}

void write_real(TextStream& stream, Real value, unsigned width, unsigned decimals) {
  char text[kMaxRealText];
  const size_t len = real_text(value, decimals, text);
  size_t pad = width > len ? width - len : 0;
  while (pad > 0) {
    const size_t part = std::min(pad, kMaxRealText);
    stream_write(stream, std::string_view(kBlanks, part));
    pad -= part;
  }
  stream_write(stream, std::string_view(text, len));
}

namespace {

size_t integer_chars(int64_t value, char* text) {
  char digits[20];
  size_t count = 0;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  size_t len = 0;
  if (value < 0) text[len++] = '-';
  while (count > 0) text[len++] = digits[--count];
  return len;
}

}  // namespace

void write_integer(TextStream& stream, int32_t value) {
  char text[24];
  stream_write(stream, std::string_view(text, integer_chars(value, text)));
}

std::string integer_text(int64_t value) {
  char text[24];
  return std::string(text, integer_chars(value, text));
}

}  // namespace datenbild
