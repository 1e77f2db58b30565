#include "exact/powers.h"

#include <bit>
#include <cmath>

#include "exact/big_natural.h"
#include "exact/rounding.h"

namespace tarvelo {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Extended Signed(bool negative, Extended magnitude) {
  return negative ? -magnitude : magnitude;
}

Extended Infinity(bool negative) {
  return FromBits(kIntegerBit, negative ? 0xFFFF : 0x7FFF);
}

// 2^k / d for d > 0, rounded once: a quotient of 66 bits and more, with a last bit that says whether the
// division left a remainder, rounds as the exact quotient does.
Extended Reciprocal(bool negative, const TBigNatural& d, std::int64_t k) {
  const int shift = d.BitLength() + 66;
  TBigNatural quotient, remainder;
  Divide(TBigNatural(1) << shift, d, quotient, remainder);
  quotient <<= 1;
  if (!remainder.IsZero()) quotient += 1;
  return RoundExact(negative, quotient, k - shift - 1);
}

TBigNatural ExactPower(std::uint64_t m, std::uint64_t count) {
  TBigNatural power(1);
  TBigNatural factor(m);
  for (std::uint64_t k = count; k > 0; k >>= 1) {
    if (k & 1) power = power * factor;
    if (k > 1) factor = factor * factor;
  }
  return power;
}

// m^count with only the top `precision` bits kept after every product: a * 2^shift. Each cut lowers the
// value by less than a factor 1 - 2^(1 - precision); a squaring doubles the cuts made before it, so that
// left-to-right powering makes the equivalent of at most 2 count cuts, and
//   a * 2^shift <= m^count < (a + 8 count + 1) * 2^shift     (for count < 2^32, precision >= 96).
// `cut` says whether any bit was dropped; if none was, a * 2^shift is the power.
struct TTruncatedPower {
  TBigNatural a;
  std::int64_t shift = 0;
  bool cut = false;
};

TTruncatedPower TruncatedPower(std::uint64_t m, std::uint64_t count, int precision) {
  TTruncatedPower p{TBigNatural(m)};
  const TBigNatural factor(m);
  auto keepTop = [&] {
    const int excess = p.a.BitLength() - precision;
    if (excess <= 0) return;
    p.cut = p.cut || p.a.AnyBitBelow(excess);
    p.a >>= excess;
    p.shift += excess;
  };
  for (int bit = std::bit_width(count) - 2; bit >= 0; --bit) {
    p.a = p.a * p.a;
    p.shift *= 2;
    keepTop();
    if ((count >> bit) & 1) {
      p.a = p.a * factor;
      keepTop();
    }
  }
  return p;
}

// Exact powers while they stay this small; beyond, the truncated ones, at growing precision until both
// ends of their interval round alike. A power that large has more than 65 significant bits (its odd
// part is 3 or more), so it is never a value of the format or a midpoint between two: the loop ends
// with certainty, and within the first precision but for inputs astronomically close to a midpoint.
constexpr int kExactBits = 1024;
constexpr int kFirstPrecision = 192;
constexpr int kLastPrecision = 6144;

}  // namespace

Extended Ldexp(Extended x, int n) {
  if (IsNaN(x) || IsInf(x) || x == 0) return x;
  const TBinary b = Decompose(x);
  return RoundExact(b.negative, TBigNatural(b.significand), static_cast<std::int64_t>(b.exponent) + n);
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
  if (IsNaN(base)) return base;
  if (IsInf(base) || base == 0) {
    // A power of 0 or infinity is 0 or infinity, negative for a negative base and an odd n.
    const Extended single = n < 0 ? Extended(1) / base : base;
    return n % 2 != 0 ? single : single * single;
  }
  const TBinary b = Decompose(base);
  const bool negative = b.negative && (n % 2 != 0);
  const int zeros = std::countr_zero(b.significand);
  const std::uint64_t m = b.significand >> zeros;  // |base| = m * 2^e with m odd
  const std::int64_t e = static_cast<std::int64_t>(b.exponent) + zeros;
  const std::uint64_t count = n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(n))
                                    : static_cast<std::uint64_t>(n);

  // The result's binary exponent from count * log2|base| first: far outside the format's range the
  // result is an infinity or a zero whatever the digits. log2 comes from a Double of m and the library's
  // log2, both within 2^-43 of the truth; the sum and the product round within 2^-39 |e| count and 2^-9.
  const double log2Base = static_cast<double>(e) + std::log2(static_cast<double>(m));
  const double estimate = (n > 0 ? 1.0 : -1.0) * static_cast<double>(count) * log2Base;
  const double margin = 4 + static_cast<double>(count) * 0x1p-37;
  if (estimate - margin >= 16384) return Infinity(negative);                  // beyond the largest value
  if (estimate + margin < -16447) return Signed(negative, Extended(0));       // below half the least one
  const std::int64_t twos = e * static_cast<std::int64_t>(count);  // |e| * count < 2^47

  // A power of an odd part that fits a signed 64-bit integer is exact in the format: for a positive n it is
  // rounded once by the scaling, for a negative one by the division alone, while the result stays far
  // from the ends of the range (where a division and a scaling would round twice).
  if (static_cast<std::uint64_t>(std::bit_width(m)) * count <= 63 && estimate > -16000 && estimate < 16000) {
    std::int64_t power = 1;
    for (std::uint64_t k = 0; k < count; ++k) power *= static_cast<std::int64_t>(m);
    const auto scale = static_cast<int>(twos);
    return Signed(negative, n > 0 ? Ldexp(Extended(power), scale) : Ldexp(Extended(1) / Extended(power), -scale));
  }
  if (m == 1 || std::bit_width(m) * count <= kExactBits) {
    const TBigNatural power = ExactPower(m, count);
    return n > 0 ? RoundExact(negative, power, twos) : Reciprocal(negative, power, -twos);
  }
  Extended low = 0;
  for (int precision = kFirstPrecision;; precision *= 2) {
    const TTruncatedPower p = TruncatedPower(m, count, precision);
    const TBigNatural above = p.cut ? p.a + TBigNatural(8 * count + 1) : p.a;
    // The power lies in [a, above] * 2^shift; its reciprocal in [2^k / above, 2^k / a].
    low = n > 0 ? RoundExact(negative, p.a, p.shift + twos) : Reciprocal(negative, above, -twos - p.shift);
    const Extended high =
        n > 0 ? RoundExact(negative, above, p.shift + twos) : Reciprocal(negative, p.a, -twos - p.shift);
    if (low == high || precision >= kLastPrecision) return low;
  }
}

}  // namespace tarvelo
