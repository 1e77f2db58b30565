#include "exact/soft_extended.h"

#include "exact/rounding.h"

#include <bit>
#include <cstring>
#include <utility>

namespace tarvelo {
namespace {

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

// The x87's default NaN ("real indefinite"): what an invalid operation gives.
const TSoftExtended kDefaultNaN = TSoftExtended::FromBits(0xC000000000000000u, 0xFFFF);

TSoftExtended Infinity(bool sign) {
  return TSoftExtended::FromBits(kIntegerBit, static_cast<std::uint16_t>((sign ? 0x8000 : 0) | kMaxExponent));
}

TSoftExtended Zero(bool sign) {
  return TSoftExtended::FromBits(0, sign ? 0x8000 : 0);
}

enum class TKind { Zero, Finite, Infinite, NaN };

// A value as sign * significand * 2^(exponent - 63). Subnormals keep their unnormalised significand with
// the exponent of the smallest normal; the hardware's invalid encodings (an exponent without the integer
// bit) are NaNs to it, and so here.
struct TParts {
  TKind kind;
  bool sign;
  int exponent;
  std::uint64_t significand;
};

TParts Unpack(TSoftExtended x) {
  const bool sign = x.SignBit();
  const int field = x.SignAndExponent() & kMaxExponent;
  const std::uint64_t m = x.Significand();
  if (field == kMaxExponent) return {(m << 1) == 0 && (m & kIntegerBit) ? TKind::Infinite : TKind::NaN, sign, 0, m};
  if (field == 0) return {m == 0 ? TKind::Zero : TKind::Finite, sign, 1 - kBias, m};
  if (!(m & kIntegerBit)) return {TKind::NaN, sign, 0, m};
  return {TKind::Finite, sign, field - kBias, m};
}

// The integer bit set, the exponent lowered to match.
void Normalise(TParts& p) {
  const int shift = std::countl_zero(p.significand);
  p.significand <<= shift;
  p.exponent -= shift;
}

U128 ShiftRightJam(U128 value, int shift) {
  if (shift <= 0) return value;
  if (shift >= 128) return value != 0;
  const U128 lost = value & ((static_cast<U128>(1) << shift) - 1);
  return (value >> shift) | (lost != 0);
}

// The significand shifted right by `shift` (at least 1), rounded to nearest with ties to even; a shift
// past 64 leaves less than half a unit, which rounds to 0.
std::uint64_t ShiftRightRounded(std::uint64_t significand, int shift) {
  if (shift > 64) return 0;
  const std::uint64_t q = shift == 64 ? 0 : significand >> shift;
  const std::uint64_t rest = shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return rest > half || (rest == half && (q & 1)) ? q + 1 : q;
}

int CountLeadingZeros(U128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// sign * sig * 2^(e - 127), sig's bit 127 set (or sig zero), rounded to nearest even into the format.
TSoftExtended Pack(bool sign, int e, U128 sig) {
  return RoundPack(sign, e, static_cast<std::uint64_t>(sig >> 64), static_cast<std::uint64_t>(sig));
}

TSoftExtended Add(TSoftExtended x, TSoftExtended y, bool negateY) {
  TParts a = Unpack(x), b = Unpack(y);
  b.sign ^= negateY;
  if (a.kind == TKind::NaN || b.kind == TKind::NaN) return kDefaultNaN;
  if (a.kind == TKind::Infinite || b.kind == TKind::Infinite) {
    if (a.kind == TKind::Infinite && b.kind == TKind::Infinite && a.sign != b.sign) return kDefaultNaN;
    return Infinity(a.kind == TKind::Infinite ? a.sign : b.sign);
  }
  if (a.kind == TKind::Zero && b.kind == TKind::Zero) return Zero(a.sign && b.sign);
  // A zero adds nothing, but the sum is rounded and encoded as any other: a pseudo-denormal comes out
  // as the normal it stands for, as on the hardware.
  // The larger magnitude first.
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
  // 62 bits below the significands keep what the alignment shifts out; bit 127 is left for a carry.
  const U128 big = static_cast<U128>(a.significand) << 62;
  const U128 small = ShiftRightJam(static_cast<U128>(b.significand) << 62, a.exponent - b.exponent);
  U128 sum;
  if (a.sign == b.sign) {
    sum = big + small;
  } else {
    sum = big - small;
    if (sum == 0) return Zero(false);  // x - x is +0 when rounding to nearest
  }
  const int shift = CountLeadingZeros(sum);
  return Pack(a.sign, a.exponent + 2 - shift, sum << shift);
}

}  // namespace

TSoftExtended::TSoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool sign = bits >> 63;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = fraction ? FromBits(kIntegerBit | (std::uint64_t{1} << 62) | (fraction << 11),
                                static_cast<std::uint16_t>((sign ? 0x8000 : 0) | kMaxExponent))
                     : Infinity(sign);
    return;
  }
  if (field == 0 && fraction == 0) {
    *this = Zero(sign);
    return;
  }
  TParts p{TKind::Finite, sign, field == 0 ? -1022 : field - 1023,
           field == 0 ? fraction << 11 : kIntegerBit | (fraction << 11)};
  Normalise(p);
  *this = FromBits(p.significand, static_cast<std::uint16_t>((sign ? 0x8000 : 0) | (p.exponent + kBias)));
}

TSoftExtended::TSoftExtended(std::int64_t value) {
  if (value == 0) return;
  const bool sign = value < 0;
  const std::uint64_t magnitude = sign ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  TParts p{TKind::Finite, sign, 63, magnitude};
  Normalise(p);
  *this = FromBits(p.significand, static_cast<std::uint16_t>((sign ? 0x8000 : 0) | (p.exponent + kBias)));
}

TSoftExtended::operator double() const {
  TParts p = Unpack(*this);
  const std::uint64_t sign = static_cast<std::uint64_t>(p.sign) << 63;
  std::uint64_t bits = sign;
  switch (p.kind) {
    case TKind::NaN:
      bits = 0xFFF8000000000000u;  // the default NaN, as the hardware stores it
      break;
    case TKind::Infinite:
      bits |= 0x7FF0000000000000u;
      break;
    case TKind::Zero:
      break;
    case TKind::Finite: {
      Normalise(p);
      // The significand's units after rounding: 2^(e - 52) for a normal Double, 2^-1074 below them.
      const int shift = p.exponent >= -1022 ? 11 : 11 + (-1022 - p.exponent);
      std::uint64_t q = ShiftRightRounded(p.significand, shift);
      int exponent = p.exponent;
      if (p.exponent >= -1022) {
        if (q >> 53) {  // rounded up to the next power of two
          q >>= 1;
          ++exponent;
        }
        if (exponent > 1023) {
          bits |= 0x7FF0000000000000u;
          break;
        }
        bits |= (static_cast<std::uint64_t>(exponent + 1023) << 52) | (q & ((std::uint64_t{1} << 52) - 1));
      } else {
        bits |= q;  // a subnormal, or the smallest normal where it rounded up to 2^52
      }
      break;
    }
  }
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::int64_t TSoftExtended::RoundToInteger() const {
  TParts p = Unpack(*this);
  if (p.kind != TKind::Finite) return 0;
  Normalise(p);
  const int shift = 63 - p.exponent;
  // The caller keeps |x| below 2^63, so a shift of 0 or less is an integer already.
  const std::uint64_t q = shift <= 0 ? p.significand << -shift : ShiftRightRounded(p.significand, shift);
  // Negated as an unsigned number: -(2^63 - 0.5) rounds to 2^63, whose negation is INT64_MIN itself.
  return static_cast<std::int64_t>(p.sign ? std::uint64_t{0} - q : q);
}

TSoftExtended operator+(TSoftExtended a, TSoftExtended b) {
  return Add(a, b, false);
}

TSoftExtended operator-(TSoftExtended a, TSoftExtended b) {
  return Add(a, b, true);
}

TSoftExtended operator*(TSoftExtended x, TSoftExtended y) {
  TParts a = Unpack(x), b = Unpack(y);
  const bool sign = a.sign != b.sign;
  if (a.kind == TKind::NaN || b.kind == TKind::NaN) return kDefaultNaN;
  if (a.kind == TKind::Infinite || b.kind == TKind::Infinite) {
    if (a.kind == TKind::Zero || b.kind == TKind::Zero) return kDefaultNaN;
    return Infinity(sign);
  }
  if (a.kind == TKind::Zero || b.kind == TKind::Zero) return Zero(sign);
  Normalise(a);
  Normalise(b);
  U128 product = static_cast<U128>(a.significand) * b.significand;  // in [2^126, 2^128)
  int e = a.exponent + b.exponent + 1;
  if (!(product >> 127)) {
    product <<= 1;
    --e;
  }
  return Pack(sign, e, product);
}

TSoftExtended operator/(TSoftExtended x, TSoftExtended y) {
  TParts a = Unpack(x), b = Unpack(y);
  const bool sign = a.sign != b.sign;
  if (a.kind == TKind::NaN || b.kind == TKind::NaN) return kDefaultNaN;
  if (a.kind == TKind::Infinite) return b.kind == TKind::Infinite ? kDefaultNaN : Infinity(sign);
  if (b.kind == TKind::Infinite) return Zero(sign);
  if (b.kind == TKind::Zero) return a.kind == TKind::Zero ? kDefaultNaN : Infinity(sign);
  if (a.kind == TKind::Zero) return Zero(sign);
  Normalise(a);
  Normalise(b);
  // 64 quotient bits with the integer bit set, then 64 more from the remainder, then whether any is left.
  const bool below = a.significand < b.significand;
  const U128 numerator = static_cast<U128>(a.significand) << (below ? 64 : 63);
  const auto high = static_cast<std::uint64_t>(numerator / b.significand);
  const U128 rest = (numerator % b.significand) << 64;
  const auto low = static_cast<std::uint64_t>(rest / b.significand);
  const bool inexact = rest % b.significand != 0;
  return Pack(sign, a.exponent - b.exponent - (below ? 1 : 0), (static_cast<U128>(high) << 64) | low | inexact);
}

// The integer part towards minus (Floor) or plus (Ceil) infinity: the fraction bits cleared, and one unit
// more in magnitude when they were not zero and the direction asks for it.
TSoftExtended RoundTowards(TSoftExtended x, bool up) {
  TParts p = Unpack(x);
  if (p.kind == TKind::NaN) return kDefaultNaN;
  if (p.kind != TKind::Finite) return x;
  Normalise(p);
  if (p.exponent >= 63) return x;  // no fraction bits
  const bool away = up != p.sign;  // the magnitude grows: Ceil of a positive, Floor of a negative
  if (p.exponent < 0) return away ? TSoftExtended(p.sign ? -1.0 : 1.0) : Zero(p.sign);
  const std::uint64_t fraction = p.significand & ((std::uint64_t{1} << (63 - p.exponent)) - 1);
  std::uint64_t whole = p.significand - fraction;
  U128 sig = static_cast<U128>(whole) << 64;
  int e = p.exponent;
  if (fraction != 0 && away) {
    sig += static_cast<U128>(1) << (127 - p.exponent);
    if (sig == 0 || (sig >> 127) == 0) {  // carried past the top bit
      sig = static_cast<U128>(1) << 127;
      ++e;
    }
  }
  return Pack(p.sign, e, sig);
}

TSoftExtended Floor(TSoftExtended x) {
  return RoundTowards(x, false);
}

TSoftExtended Ceil(TSoftExtended x) {
  return RoundTowards(x, true);
}

TSoftExtended Frexp(TSoftExtended x, int* exponent) {
  TParts p = Unpack(x);
  *exponent = 0;
  if (p.kind == TKind::NaN) return kDefaultNaN;
  if (p.kind != TKind::Finite) return x;
  Normalise(p);
  *exponent = p.exponent + 1;
  return TSoftExtended::FromBits(p.significand, static_cast<std::uint16_t>((p.sign ? 0x8000 : 0) | (kBias - 1)));
}

bool operator==(TSoftExtended a, TSoftExtended b) {
  return (a <=> b) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(TSoftExtended x, TSoftExtended y) {
  TParts a = Unpack(x), b = Unpack(y);
  if (a.kind == TKind::NaN || b.kind == TKind::NaN) return std::partial_ordering::unordered;
  if (a.kind == TKind::Zero && b.kind == TKind::Zero) return std::partial_ordering::equivalent;
  // The magnitudes by kind, then exponent, then significand, normalised so that equal values compare
  // equal. (Spelt out: emscripten's libc++ has no <=> for tuples.)
  auto magnitudeOrder = [](TParts p, TParts q) {
    if (p.kind == TKind::Finite) Normalise(p);
    if (q.kind == TKind::Finite) Normalise(q);
    if (p.kind != q.kind) return static_cast<int>(p.kind) < static_cast<int>(q.kind) ? -1 : 1;
    if (p.kind != TKind::Finite) return 0;
    if (p.exponent != q.exponent) return p.exponent < q.exponent ? -1 : 1;
    if (p.significand != q.significand) return p.significand < q.significand ? -1 : 1;
    return 0;
  };
  if (a.kind != TKind::Zero && b.kind != TKind::Zero && a.sign != b.sign)
    return a.sign ? std::partial_ordering::less : std::partial_ordering::greater;
  if (a.kind == TKind::Zero || b.kind == TKind::Zero) {
    const TParts& nonzero = a.kind == TKind::Zero ? b : a;
    const bool aIsZero = a.kind == TKind::Zero;
    // 0 against x: x's sign decides.
    if (nonzero.sign) return aIsZero ? std::partial_ordering::greater : std::partial_ordering::less;
    return aIsZero ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const int order = magnitudeOrder(a, b);
  if (order == 0) return std::partial_ordering::equivalent;
  return (order < 0) != a.sign ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace tarvelo
