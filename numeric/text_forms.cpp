// numeric/text_forms.cpp: the text forms of written numbers.
//
// Every coordinate of every data point passes through here, so the fixed
// form is built from the bits of the 80-bit value with integer arithmetic:
// no locale, no printf, no allocation. The 18 significant digits are exact
// (rounded half up at the 19th digit) for every finite value. Taking a value
// apart (real_digits) and writing a form of it (format_digits_into) are two
// steps, since the data series writes each coordinate in two forms.
#include "numeric/text_forms.h"

#include <algorithm>
#include <cstring>

namespace datenbild {

namespace {

using u128 = unsigned __int128;

constexpr int kShownDigits = 18;
constexpr unsigned kMaxDecimals = 18;
// From this power of ten on, the fixed form gives way to the scientific one.
constexpr int kScientificPower = 36;

constexpr uint64_t kLowest18 = kWholePowersOfTen[17];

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
  if (n == kBeyond18Digits) {
    n = kLowest18;
    ++power;
  }
  return {n, power};
}

Decimal18 round_from_18(uint64_t t, bool up, int power) {
  uint64_t n = t + (up ? 1 : 0);
  if (n == kBeyond18Digits) {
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
    const u128 den = s <= 0 ? static_cast<u128>(kWholePowersOfTen[-p])
                            : static_cast<u128>(kWholePowersOfTen[-p]) << s;
    t = static_cast<uint64_t>(num / den);
    const u128 rem = num % den;
    up = 2 * rem >= den;
  }
  if (t >= kBeyond18Digits) return round_from_19(t, e0 + 1);
  return round_from_18(t, up, e0);
}

// m * 2^shift for shift >= 56 (magnitudes from 2^119 up to the top of the
// 80-bit range): exact decimal expansion by repeated division by 10^19.
Decimal18 decimal_huge(uint64_t m, int shift) {
  constexpr int kMaxLimbs = 16384 / 64 + 2;
  constexpr int kMaxChunks = 4933 / 19 + 2;
  constexpr uint64_t kChunk = kWholePowersOfTen[19];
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
  while (top_digits < 19 && top >= kWholePowersOfTen[top_digits]) ++top_digits;
  uint64_t first19 = top * kWholePowersOfTen[19 - top_digits];
  if (chunks >= 2 && top_digits < 19) first19 += chunk[chunks - 2] / kWholePowersOfTen[top_digits];
  const int power = top_digits - 1 + 19 * (chunks - 1);
  return round_from_19(first19, power);
}

// Nine digits of n < 10^9 from one fixed-point product: n / 10^8 with 57
// fraction bits (the multiplier rounded up keeps every digit exact), then
// two digits per multiplication by 100.
void write_9_digits(uint32_t n, char* out) {
  constexpr uint64_t kScale = (uint64_t{1} << 57) / 100000000 + 1;
  constexpr uint64_t kFraction = (uint64_t{1} << 57) - 1;
  uint64_t t = uint64_t{n} * kScale;
  out[0] = static_cast<char>('0' + (t >> 57));
  for (int i = 1; i < 9; i += 2) {
    t = (t & kFraction) * 100;
    const unsigned pair = static_cast<unsigned>(t >> 57);
    out[i] = kTwoDigits[2 * pair];
    out[i + 1] = kTwoDigits[2 * pair + 1];
  }
}

void write_18_digits(uint64_t n, char* out) {
  write_9_digits(static_cast<uint32_t>(n / 1000000000), out);
  write_9_digits(static_cast<uint32_t>(n % 1000000000), out + 9);
}

// The eight digits of n < 10^8 as characters, the first in the lowest byte
// (so a little-endian store writes them in order): the halves, quarters and
// single digits are split off in parallel lanes of one 64-bit word, each
// division by 10^4, 100 or 10 done as a multiplication that is exact for
// every lane value that occurs.
[[gnu::always_inline]] inline uint64_t eight_digit_chars(uint32_t n) {
  const uint64_t halves = (n / 10000) | (uint64_t{n % 10000} << 32);
  const uint64_t high_pairs = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
  const uint64_t pairs = high_pairs | ((halves - 100 * high_pairs) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
  return (tens | ((pairs - 10 * tens) << 8)) | 0x3030303030303030ULL;
}

// Blanks in front of a text of `len` characters up to `width` (at most
// kMaxRealText); gives the count. `out` holds kMaxRealText characters, so the
// usual narrow field is filled with two fixed stores instead of a memset call.
size_t pad_front(char* out, size_t width, size_t len) {
  const size_t pad = width > len ? width - len : 0;
  if (width <= 16) {
    std::memcpy(out, "                ", 16);
  } else {
    std::memset(out, ' ', pad);
  }
  return pad;
}

size_t write_scientific(bool negative, uint64_t digits, int power, size_t width, char* out) {
  constexpr size_t kLength = 26;
  char g[kShownDigits];
  write_18_digits(digits, g);
  char* p = out + pad_front(out, width, kLength);
  *p++ = negative ? '-' : ' ';
  *p++ = g[0];
  *p++ = '.';
  std::memcpy(p, g + 1, kShownDigits - 1);
  p += kShownDigits - 1;
  *p++ = 'E';
  *p++ = power < 0 ? '-' : '+';
  unsigned e = static_cast<unsigned>(power < 0 ? -power : power);
  for (int i = 3; i >= 0; --i) {
    p[i] = static_cast<char>('0' + e % 10);
    e /= 10;
  }
  return static_cast<size_t>(p + 4 - out);
}

// Writes the `count` lowest decimal digits of n in front of `end`, two at a
// time; gives n without them. Zeros fill places above n's top digit.
template <typename Unsigned>
Unsigned write_low_digits(Unsigned n, unsigned count, char*& end) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (n % 100), 2);
    n /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// The fixed text of n * 10^-d: at least d + 1 digits (a "0" before the
// point when n < 10^d), the point before the last d of them. `digit_count`
// is the number of n's own digits (0 for n = 0).
template <typename Unsigned>
size_t write_scaled(bool negative, Unsigned n, unsigned digit_count, unsigned d, size_t width,
                    char* out) {
  const unsigned digits = std::max(digit_count, d + 1);
  const size_t len = (negative ? 1 : 0) + digits + (d > 0 ? 1 : 0);
  const size_t pad = pad_front(out, width, len);
  char* p = out + pad + len;
  n = write_low_digits(n, d, p);
  if (d > 0) *--p = '.';
  write_low_digits(n, digits - d, p);
  if (negative) *--p = '-';
  return pad + len;
}

size_t write_scaled_any(bool negative, uint64_t n, unsigned digit_count, unsigned d, size_t width,
                        char* out) {
  // 32-bit division by a constant is cheaper, and most kept values fit.
  if (n <= UINT32_MAX) {
    return write_scaled(negative, static_cast<uint32_t>(n), digit_count, d, width, out);
  }
  return write_scaled(negative, n, digit_count, d, width, out);
}

// n rounded to its first 18 - s digits, 1 <= s <= 18, by the digit behind
// them alone: adding 5 at that digit's place carries into the kept ones
// exactly when the digit is 5 or more, so one division does the cut and the
// rounding. Every divisor is a constant, which the compiler multiplies by.
template <int S>
uint64_t round_off_by(uint64_t n) {
  return (n + 5 * kWholePowersOfTen[S - 1]) / kWholePowersOfTen[S];
}

uint64_t round_off(uint64_t n, int s) {
  switch (s) {
    case 1:
      return round_off_by<1>(n);
    case 2:
      return round_off_by<2>(n);
    case 3:
      return round_off_by<3>(n);
    case 4:
      return round_off_by<4>(n);
    case 5:
      return round_off_by<5>(n);
    case 6:
      return round_off_by<6>(n);
    case 7:
      return round_off_by<7>(n);
    case 8:
      return round_off_by<8>(n);
    case 9:
      return round_off_by<9>(n);
    case 10:
      return round_off_by<10>(n);
    case 11:
      return round_off_by<11>(n);
    case 12:
      return round_off_by<12>(n);
    case 13:
      return round_off_by<13>(n);
    case 14:
      return round_off_by<14>(n);
    case 15:
      return round_off_by<15>(n);
    case 16:
      return round_off_by<16>(n);
    case 17:
      return round_off_by<17>(n);
    default:
      return round_off_by<18>(n);
  }
}

// Half a unit of the last of `keep` kept digits, for 1 <= keep <= 17, at the
// scale of the 18 digits.
struct HalfUnits {
  uint64_t table[18];
  constexpr HalfUnits() : table() {
    for (int keep = 1; keep < kShownDigits; ++keep) table[keep] = 5 * kWholePowersOfTen[17 - keep];
  }
};
constexpr HalfUnits kHalfUnit;

// Fields up to this width take the quick way of write_cut_quickly.
constexpr size_t kQuickWidth = 16;
// Powers of ten up to this one take it: at most 8 integer digits.
constexpr int kQuickPower = 7;

// The four digits of n < 10^4 as characters, the first in the lowest byte.
[[gnu::always_inline]] inline uint32_t four_digit_chars(uint32_t n) {
  const uint32_t high_pair = n / 100;
  const uint32_t pairs = high_pair | ((n - 100 * high_pair) << 16);
  const uint32_t tens = ((pairs * 103) >> 10) & 0x000F000FU;
  return (tens | ((pairs - 10 * tens) << 8)) | 0x30303030U;
}

// Writes `rounded`, the 18 digits already rounded at the last kept place, as
// a value of power P with d decimals. The integer part and the decimals are
// split off by constant powers of ten and turned into characters in
// registers, so that every store goes straight to `out` (reading digits back
// from a scratch buffer at a moving offset stalls on the stores just made).
// The digits behind the kept ones are not written.
template <int P>
[[gnu::always_inline]] inline size_t write_cut_at(bool negative, uint64_t rounded, unsigned d,
                                                  size_t width, char* out) {
  static_assert(P >= 0 && P <= kQuickPower);
  constexpr uint64_t kOne = kWholePowersOfTen[kShownDigits - 1 - P];  // the place 10^0
  const uint64_t integer = rounded / kOne;                            // P + 1 digits
  const uint64_t fraction = rounded - integer * kOne;                 // 17 - P digits
  const size_t len = (negative ? 1 : 0) + P + 1 + (d > 0 ? d + 1 : 0);
  const size_t pad = width > len ? width - len : 0;
  std::memcpy(out, "                ", kQuickWidth);
  char* p = out + pad;
  *p = '-';
  p += negative ? 1 : 0;
  if constexpr (P < 4) {
    const uint32_t chars = four_digit_chars(static_cast<uint32_t>(integer)) >> (8 * (3 - P));
    std::memcpy(p, &chars, 4);
  } else {
    const uint64_t chars = eight_digit_chars(static_cast<uint32_t>(integer)) >> (8 * (7 - P));
    std::memcpy(p, &chars, 8);
  }
  if (d > 0) {
    p += P + 1;
    *p = '.';
    // The first four or eight decimals straight from the fraction, the next
    // eight (d is at most 16 - P) from what is left behind them.
    constexpr uint64_t kFourth = kWholePowersOfTen[kShownDigits - 5 - P];  // the place 10^-4
    constexpr uint64_t kEighth = kWholePowersOfTen[kShownDigits - 9 - P];  // the place 10^-8
    if (d <= 4) {
      const uint32_t first = four_digit_chars(static_cast<uint32_t>(fraction / kFourth));
      std::memcpy(p + 1, &first, 4);
    } else {
      const uint64_t upper = fraction / kEighth;
      const uint64_t first = eight_digit_chars(static_cast<uint32_t>(upper));
      std::memcpy(p + 1, &first, 8);
      if (d > 8) {
        const uint64_t rest = fraction - upper * kEighth;  // 9 - P digits
        const uint64_t next8 = P == 0 ? rest / 10 : rest * kWholePowersOfTen[P == 0 ? 0 : P - 1];
        const uint64_t second = eight_digit_chars(static_cast<uint32_t>(next8));
        std::memcpy(p + 9, &second, 8);
      }
    }
  }
  return pad + len;
}

// The point lines' case: power 0 to kQuickPower, 1 <= keep <= 17 digits
// kept, a field of at most kQuickWidth. Adding half a unit of the last kept
// place to the 18 digits carries into the kept ones exactly when the digit
// behind them is 5 or more, so the kept digits of the sum are the rounded
// ones. Returns 0, writing nothing of use, when the rounding carries out of
// g1 (the text gets one digit more): that case is left to the general way.
[[gnu::always_inline]] inline size_t write_cut_quickly(bool negative, uint64_t digits, int power,
                                                       unsigned d, size_t width, char* out) {
  const unsigned keep = d + static_cast<unsigned>(power) + 1;
  const uint64_t rounded = digits + kHalfUnit.table[keep];
  if (rounded >= kBeyond18Digits) return 0;
  switch (power) {
    case 0:
      return write_cut_at<0>(negative, rounded, d, width, out);
    case 1:
      return write_cut_at<1>(negative, rounded, d, width, out);
    case 2:
      return write_cut_at<2>(negative, rounded, d, width, out);
    case 3:
      return write_cut_at<3>(negative, rounded, d, width, out);
    case 4:
      return write_cut_at<4>(negative, rounded, d, width, out);
    case 5:
      return write_cut_at<5>(negative, rounded, d, width, out);
    case 6:
      return write_cut_at<6>(negative, rounded, d, width, out);
    default:
      return write_cut_at<7>(negative, rounded, d, width, out);
  }
}

// Nothing cut (d + E + 1 >= 18 kept digits): the 18 digits, then zeros down
// to the place 10^-d; the integer part is "0" only for E = -1.
size_t write_uncut(bool negative, uint64_t n, int power, unsigned d, size_t width, char* out) {
  constexpr size_t kMostDigits = kMaxDecimals + kScientificPower;  // d + E + 1 <= 54
  char digits[kMostDigits];
  const size_t keep = d + static_cast<size_t>(power + 1);
  write_18_digits(n, digits);
  std::memset(digits + kShownDigits, '0', keep - kShownDigits);
  const size_t integer_digits = power < 0 ? 0 : static_cast<size_t>(power) + 1;
  const size_t len = (negative ? 1 : 0) + std::max<size_t>(integer_digits, 1) + (d > 0 ? d + 1 : 0);
  char* p = out + pad_front(out, width, len);
  if (negative) *p++ = '-';
  if (integer_digits == 0) {
    *p++ = '0';
  } else {
    std::memcpy(p, digits, integer_digits);
    p += integer_digits;
  }
  if (d > 0) {
    *p++ = '.';
    std::memcpy(p, digits + integer_digits, d);
    p += d;
  }
  return static_cast<size_t>(p - out);
}

size_t write_special(const char* word, bool minus, size_t width, char* out) {
  const size_t len = (minus ? 1 : 0) + 3;
  char* p = out + pad_front(out, width, len);
  if (minus) *p++ = '-';
  std::memcpy(p, word, 3);
  return static_cast<size_t>(p + 3 - out);
}

// The text of `parts` in form width:decimals, width at most kMaxRealText.
// Apart from the calls that write_cut_quickly declines, the point lines do
// not come here, so this may be slow and large.
[[gnu::noinline]] size_t digits_text(const RealDigits& parts, size_t width, unsigned decimals,
                                     char* out) {
  const unsigned d = std::min(decimals, kMaxDecimals);
  switch (parts.kind) {
    case RealDigits::Kind::infinity:
      return write_special("INF", parts.negative, width, out);
    case RealDigits::Kind::nan:
      return write_special("NAN", false, width, out);
    case RealDigits::Kind::zero:
      return write_scaled_any(parts.negative, 0, 0, d, width, out);
    case RealDigits::Kind::finite:
      break;
  }
  const int power = parts.power;
  if (power >= kScientificPower) {
    return write_scientific(parts.negative, parts.digits, power, width, out);
  }
  // Second rounding: keep the digits up to 10^-d, looking only at the next
  // of the 18 (so 0.125 in form 1:2 is 0.13). The kept number K stands for
  // K * 10^-d; a carry out of g1 makes K = 10^keep, one digit longer.
  const int keep = static_cast<int>(d) + power + 1;
  if (keep < 0) return write_scaled_any(parts.negative, 0, 0, d, width, out);
  if (keep >= kShownDigits) return write_uncut(parts.negative, parts.digits, power, d, width, out);
  const uint64_t kept = round_off(parts.digits, kShownDigits - keep);
  const unsigned digit_count =
      static_cast<unsigned>(keep) + (kept == kWholePowersOfTen[keep] ? 1 : 0);
  return write_scaled_any(parts.negative, kept, digit_count, d, width, out);
}

const char kBlanks[] = "                                                                ";
static_assert(sizeof kBlanks - 1 == kMaxRealText);

}  // namespace

RealDigits real_digits(const Real& value) {
  const RealBits bits = real_bits(value);
  const bool negative = (bits.sign_exponent & 0x8000) != 0;
  const int field = bits.sign_exponent & kRealExponentMask;
  uint64_t m = bits.significand;

  if (field == kRealExponentMask) {
    // Infinities and NaNs (pseudo ones too) never come from a computed
    // coordinate that is drawn; they still get a text of their own.
    const bool infinity = m == 0x8000000000000000ULL;
    return {infinity ? RealDigits::Kind::infinity : RealDigits::Kind::nan, negative, 0, 0};
  }
  if (m == 0) return {RealDigits::Kind::zero, negative, 0, 0};

  // Denormals scale like the lowest exponent; unnormals get normalised.
  const int lead = __builtin_clzll(m);
  m <<= lead;
  const int e2 = (field == 0 ? 1 : field) - kRealExponentBias - lead;  // floor(log2 |value|)

  // Below 2^-64 (about 5.4e-20) the first digit lies behind the 19th decimal
  // place even after rounding: with at most 18 decimals every form writes
  // such a value as it writes zero.
  if (e2 < -64) return {RealDigits::Kind::zero, negative, 0, 0};

  const Decimal18 dec = e2 <= 118 ? decimal_common(m, e2) : decimal_huge(m, e2 - 63);
  return {RealDigits::Kind::finite, negative, dec.digits, dec.power};
}

size_t format_digits_into(const RealDigits& parts, unsigned width, unsigned decimals, char* out) {
  // At most 17 of the 18 digits kept: something is cut.
  constexpr unsigned kMostCut = kShownDigits - 1;
  if (parts.kind == RealDigits::Kind::finite && width <= kQuickWidth && parts.power >= 0 &&
      parts.power <= kQuickPower && decimals + static_cast<unsigned>(parts.power) < kMostCut) {
    // The decimals of the point lines as constants: their branches and
    // lengths are then settled when this is compiled.
    size_t len;
    switch (decimals) {
      case 4:
        len = write_cut_quickly(parts.negative, parts.digits, parts.power, 4, width, out);
        break;
      case 5:
        len = write_cut_quickly(parts.negative, parts.digits, parts.power, 5, width, out);
        break;
      case 6:
        len = write_cut_quickly(parts.negative, parts.digits, parts.power, 6, width, out);
        break;
      default:
        len = write_cut_quickly(parts.negative, parts.digits, parts.power, decimals, width, out);
        break;
    }
    if (len != 0) return len;
  }
  return digits_text(parts, std::min<size_t>(width, kMaxRealText), decimals, out);
}

size_t format_real_into(Real value, unsigned width, unsigned decimals, char* out) {
  return format_digits_into(real_digits(value), width, decimals, out);
}

std::string format_real(Real value, unsigned width, unsigned decimals) {
  char text[kMaxRealText];
  const size_t len = digits_text(real_digits(value), 0, decimals, text);
  std::string result;
  if (width > len) result.assign(width - len, ' ');
  result.append(text, len);
  return result;
}

void write_real(TextStream& stream, Real value, unsigned width, unsigned decimals) {
  char text[kMaxRealText];
  const size_t len = digits_text(real_digits(value), 0, decimals, text);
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
