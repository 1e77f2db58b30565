#include "numeric/extended.h"

#include <bit>
#include <cstring>

namespace tarvelo {
namespace {

constexpr int kBias = 16383;
constexpr int kMinExponent = 1 - kBias;        // of the smallest normal
constexpr int kLowestBit = kMinExponent - 63;  // the weight of a subnormal's last bit
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Extended Signed(bool negative, Extended magnitude) {
  return negative ? -magnitude : magnitude;
}

}  // namespace

TBinary Decompose(Extended x) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  ToBits(x, significand, signAndExponent);
  const int field = signAndExponent & 0x7FFF;
  return {(signAndExponent & 0x8000) != 0, significand, field == 0 ? kLowestBit : field - kBias - 63};
}

TBinary Decompose(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {(bits >> 63) != 0, fraction, -1074};
  return {(bits >> 63) != 0, fraction | (std::uint64_t{1} << 52), field - 1075};
}

Extended RoundExact(bool negative, const TBigNatural& n, int exponent) {
  if (n.IsZero()) return Signed(negative, Extended(0));
  const int top = n.BitLength() - 1 + exponent;  // the value lies in [2^top, 2^(top + 1))
  // The bits of n below `shift` fall below the last place kept.
  const int shift = top >= kMinExponent ? n.BitLength() - 64 : kLowestBit - exponent;
  std::uint64_t significand = n.Bits64(shift);
  int field = top >= kMinExponent ? top + kBias : 0;
  if (n.Bit(shift - 1) && (n.AnyBitBelow(shift - 1) || (significand & 1))) {
    ++significand;
    if (significand == 0) {  // carried out of the significand
      significand = kIntegerBit;
      ++field;
    }
  }
  if (field == 0 && (significand & kIntegerBit)) field = 1;  // a subnormal rounded up to the smallest normal
  if (field >= 0x7FFF) return Signed(negative, FromBits(kIntegerBit, 0x7FFF));
  return FromBits(significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field));
}

Extended Ldexp(Extended x, int n) {
  if (IsNaN(x) || IsInf(x) || x == 0) return x;
  const TBinary b = Decompose(x);
  // Far beyond either end the result is infinite or zero whatever the significand.
  const int e = n > 40000 ? 40000 : n < -40000 ? -40000 : n;
  return RoundExact(b.negative, TBigNatural(b.significand), b.exponent + e);
}

Extended Round(Extended x) {
  const Extended magnitude = Fabs(x);
  if (IsNaN(x) || !(magnitude < Extended(std::int64_t{1} << 62) * 2)) return x;  // already whole
  Extended whole = Floor(magnitude);
  if (magnitude - whole >= Extended(0.5)) whole += 1;  // the difference is exact below 2^63
  return SignBit(x) ? -whole : whole;
}

Extended PowerInt(Extended base, int n) {
  if (n == 0) return 1;
  if (IsNaN(base) || IsInf(base) || base == 0) {
    // NaN stays NaN; a power of 0 or infinity is 0 or infinity, negative for a negative base and an odd n.
    const Extended single = n < 0 ? Extended(1) / base : base;
    return n % 2 != 0 ? single : single * single;
  }
  const TBinary b = Decompose(base);
  const bool negative = b.negative && (n % 2 != 0);
  const int width = std::bit_width(b.significand);
  const long long count = n < 0 ? -static_cast<long long>(n) : n;
  // |base| lies in [2^(low), 2^(low + 1)): the power's binary exponent is bounded by count * low and
  // count * (low + 1); far outside the format's range the result is infinite or zero.
  const long long low = width - 1 + b.exponent;
  const long long least = n > 0 ? count * low : -count * (low + 1);
  const long long most = n > 0 ? count * (low + 1) : -count * low;
  if (least > 16400) return Signed(negative, FromBits(kIntegerBit, 0x7FFF));
  if (most < -16500) return Signed(negative, Extended(0));
  const std::uint64_t m = b.significand >> std::countr_zero(b.significand);
  const long long e = b.exponent + std::countr_zero(b.significand);
  // A power of an odd part that fits the significand (and a signed 64-bit factor) is exact in the format:
  // products of exact values (and for a negative n one division) round once, as the exact power does, while
  // the result stays far from the ends of the range.
  if (std::bit_width(m) * count <= 63 && least > -16000 && most < 16000) {
    Extended power = 1;
    for (long long k = 0; k < count; ++k) power *= Extended(static_cast<std::int64_t>(m));
    const int twos = static_cast<int>(e * count);
    const Extended magnitude = n > 0 ? Ldexp(power, twos) : Ldexp(Extended(1) / power, -twos);
    return Signed(negative, magnitude);
  }
  // The exact power of the significand: at most a few thousand limbs in what is left.
  TBigNatural power(1);
  TBigNatural factor(m);
  for (long long k = count; k > 0; k >>= 1) {
    if (k & 1) power = power * factor;
    if (k > 1) factor = factor * factor;
  }
  if (n > 0) return RoundExact(negative, power, static_cast<int>(e * count));
  // 2^(-e * count) / power: a quotient of 66 bits and more, with a last bit that says whether the
  // division left a remainder, rounds as the exact quotient does.
  const int k = power.BitLength() + 66;
  TBigNatural quotient, remainder;
  Divide(TBigNatural(1) << k, power, quotient, remainder);
  quotient <<= 1;
  if (!remainder.IsZero()) quotient += 1;
  return RoundExact(negative, quotient, static_cast<int>(-e * count - k - 1));
}

}  // namespace tarvelo
