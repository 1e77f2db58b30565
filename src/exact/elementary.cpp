#include "exact/elementary.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "exact/big_natural.h"
#include "exact/rounding.h"

// How the results are rounded correctly.
//
// Each function computes its exact result y in fixed point: an integer Y with y ~ Y / 2^F, F bits after
// the point. Alongside Y it carries a bound E on |Y - y 2^F|, in units of 2^-F, made up step by step
// from the operations actually performed (TFixed below):
//   - a sum or a difference is exact: the bounds add;
//   - a product a b is truncated to F bits: |a| e_b + |b| e_a + e_a e_b, plus one unit for the cut;
//   - a quotient a / b: (e_a + |a / b| e_b) / (|b| - e_b), plus one unit for the cut; a division by a
//     small integer k: e / k plus one;
//   - a shift right by s: e / 2^s plus one; doubling doubles the bound;
//   - a series is summed until its computed term is zero; its terms alternate in sign and fall in
//     magnitude, so the rest of it is smaller than the first term left out, which is smaller than the
//     bound of that zero term: that bound is added once more.
// Magnitudes in these bounds are taken from above by the bit lengths (2^bits >= |Y|). The bounds are
// computed in Doubles, a few units at most, exact but for a relative 2^-50 or so, which the one unit of
// margin below covers.
//
// The result is then the rounding of both ends of [Y - E - 1, Y + E + 1] / 2^F: where they round alike,
// so does y, and that is the correctly rounded result. Otherwise F doubles. sin, cos and atan of a
// nonzero number are transcendental, never a value of the format or a midpoint between two, so a
// large enough F always decides. How large depends on how close y comes to such a midpoint: for the 2^64
// Doubles and 2^80 extended values that come in, the closest are expected around 2^-(64 + 64) and
// 2^-(64 + 80) of y (the arguments of Lefevre and Muller), with the reduction of large Doubles costing
// up to 61 bits more (6381956970095103 * 2^797 lies within 2^-61 of a multiple of pi/2). F = 128
// decides all but about one call in 2^50; 256 covers every case expected; 1024, the last precision, is
// far beyond them and keeps the cost of any one call under a millisecond. Should it still not decide,
// the rounding of Y itself is returned: faithful, within one unit in the last place.
namespace tarvelo {
namespace {

// A signed fixed-point number, (-1)^negative * magnitude / 2^F for the F of the computation, within
// `error` units of 2^-F of the value it stands for.
struct TFixed {
  bool negative = false;
  TBigNatural magnitude;
  double error = 0;
};

// |a| / 2^F from above, as a power of two: its binary exponent.
int Bits(const TFixed& a) {
  return a.magnitude.BitLength();
}

TFixed Negated(TFixed a) {
  a.negative = !a.negative && !a.magnitude.IsZero();
  return a;
}

TFixed Sum(const TFixed& a, const TFixed& b) {
  const double error = a.error + b.error;
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude, error};
  if (a.magnitude >= b.magnitude) return {a.negative && a.magnitude != b.magnitude, a.magnitude - b.magnitude, error};
  return {b.negative, b.magnitude - a.magnitude, error};
}

// sum += term in place: a series' sum outweighs its terms, so this seldom copies.
void Accumulate(TFixed& sum, const TFixed& term) {
  if (sum.negative == term.negative) {
    sum.magnitude += term.magnitude;
  } else if (sum.magnitude >= term.magnitude) {
    sum.magnitude -= term.magnitude;
    sum.negative = sum.negative && !sum.magnitude.IsZero();
  } else {
    const double error = sum.error;
    sum = Sum(sum, term);
    sum.error = error;
  }
  sum.error += term.error;
}

TFixed Difference(const TFixed& a, const TFixed& b) {
  return Sum(a, Negated(b));
}

TFixed Product(const TFixed& a, const TFixed& b, int F) {
  TBigNatural m = (a.magnitude * b.magnitude) >> F;
  const double error = std::ldexp(b.error, Bits(a) - F) + std::ldexp(a.error, Bits(b) - F) +
                       std::ldexp(a.error * b.error, -F) + 1;
  return {a.negative != b.negative && !m.IsZero(), std::move(m), error};
}

TFixed Quotient(const TFixed& a, const TFixed& b, int F) {
  TBigNatural q, r;
  Divide(a.magnitude << F, b.magnitude, q, r);
  // |b| >= 2^(bits - 1), so |b| - e_b >= 2^(bits - 1) (1 - e_b / 2^(bits - 1)) and |a / b| < 2^(bits_a - bits_b + 1).
  const int below = Bits(b) - 1;
  const double shrink = 1 - std::ldexp(b.error, -below);
  const double error =
      (std::ldexp(a.error, F - below) + std::ldexp(b.error, Bits(a) - Bits(b) + 1 + F - below)) / shrink + 1;
  return {a.negative != b.negative && !q.IsZero(), std::move(q), error};
}

TFixed Shifted(TFixed a, int bits) {
  a.magnitude >>= bits;
  a.error = std::ldexp(a.error, -bits) + 1;
  if (a.magnitude.IsZero()) a.negative = false;
  return a;
}

void DivideBy(TFixed& a, std::uint32_t k) {
  a.magnitude.DivideSmall(k);
  a.error = a.error / k + 1;
  if (a.magnitude.IsZero()) a.negative = false;
}

TFixed One(int F) {
  return {false, TBigNatural(1) << F, 0};
}

// A binary value in fixed point: exact where its last bit lies within the F bits, else cut.
TFixed FromBinary(const TBinary& b, int F) {
  TBigNatural m(b.significand);
  double error = 0;
  if (b.exponent + F >= 0) {
    m <<= b.exponent + F;
  } else {
    if (m.AnyBitBelow(-(b.exponent + F))) error = 1;
    m >>= -(b.exponent + F);
  }
  return {b.negative && !m.IsZero(), std::move(m), error};
}

// atan(1/n) for a small n, by its series.
TFixed AtanOfInverse(std::uint32_t n, int F) {
  TFixed power = One(F);
  DivideBy(power, n);
  TFixed sum = power;
  bool subtract = true;
  for (std::uint32_t k = 3; !power.magnitude.IsZero(); k += 2, subtract = !subtract) {
    DivideBy(power, n * n);
    TFixed term = power;
    DivideBy(term, k);
    Accumulate(sum, subtract ? Negated(term) : term);
  }
  sum.error += power.error;  // the rest of the series
  return sum;
}

// pi by Machin's formula, 16 atan(1/5) - 4 atan(1/239), with guard bits that the series' bounds shrink
// under. Kept per precision, for this thread.
TFixed Pi(int F) {
  thread_local std::map<int, TFixed> cache;
  if (const auto found = cache.find(F); found != cache.end()) return found->second;
  if (cache.size() > 16) cache.clear();
  const int guard = 16;
  TFixed a = AtanOfInverse(5, F + guard);
  a.magnitude *= 16;
  a.error *= 16;
  TFixed b = AtanOfInverse(239, F + guard);
  b.magnitude *= 4;
  b.error *= 4;
  const TFixed pi = Shifted(Difference(a, b), guard);
  cache.emplace(F, pi);
  return pi;
}

// The Taylor series of sin (odd) or cos (even) for |r| < 1.
TFixed SinCosSeries(const TFixed& r, bool sine, int F) {
  const TFixed square = Product(r, r, F);
  TFixed term = sine ? r : One(F);
  TFixed sum = term;
  for (std::uint32_t k = sine ? 2 : 1; !term.magnitude.IsZero(); k += 2) {
    term = Negated(Product(term, square, F));
    DivideBy(term, k * (k + 1));
    Accumulate(sum, term);
  }
  sum.error += term.error;  // the rest of the series
  return sum;
}

// sin r and cos r for |r| < 1: the series at r/8, then three doublings, sin 2y = 2 sin y cos y and
// cos 2y = 1 - 2 sin^2 y.
void SinAndCos(const TFixed& r, int F, TFixed& sine, TFixed& cosine) {
  const TFixed eighth = Shifted(r, 3);
  sine = SinCosSeries(eighth, true, F);
  cosine = SinCosSeries(eighth, false, F);
  for (int i = 0; i < 3; ++i) {
    TFixed s = Product(sine, cosine, F);
    s.magnitude <<= 1;
    s.error *= 2;
    TFixed square = Product(sine, sine, F);
    square.magnitude <<= 1;
    square.error *= 2;
    cosine = Difference(One(F), square);
    sine = std::move(s);
  }
}

// atan(u) for |u| <= 0.42 by its series.
TFixed AtanSeries(const TFixed& u, int F) {
  const TFixed square = Product(u, u, F);
  TFixed power = u;
  TFixed sum = u;
  for (std::uint32_t k = 3; !power.magnitude.IsZero(); k += 2) {
    power = Negated(Product(power, square, F));
    TFixed term = power;
    DivideBy(term, k);
    Accumulate(sum, term);
  }
  sum.error += power.error;  // the rest of the series
  return sum;
}

// atan(k/8) for k = 0 .. 8, kept per precision for this thread: above about tan(pi/8) as
// pi/4 + atan((x - 1) / (x + 1)), whose series is short.
TFixed AtanOfEighths(std::uint32_t k, int F) {
  thread_local std::map<int, std::vector<TFixed>> cache;
  auto found = cache.find(F);
  if (found == cache.end()) {
    if (cache.size() > 16) cache.clear();
    const TFixed one = One(F);
    const TFixed quarterPi = Shifted(Pi(F), 2);
    std::vector<TFixed> table;
    for (std::uint32_t j = 0; j <= 8; ++j) {
      const TFixed x{false, TBigNatural(j) << (F - 3), 0};
      table.push_back(j < 4 ? AtanSeries(x, F)
                            : Sum(quarterPi, AtanSeries(Quotient(Difference(x, one), Sum(x, one), F), F)));
    }
    found = cache.emplace(F, std::move(table)).first;
  }
  return found->second[k];
}

// The correctly rounded value of y if both ends of its interval round alike.
bool RoundWithin(const TFixed& y, int F, Extended& result) {
  const TFixed margin{false, TBigNatural(static_cast<std::uint64_t>(std::ceil(y.error)) + 1), 0};
  const TFixed low = Difference(y, margin), high = Sum(y, margin);
  if (low.negative != high.negative || low.magnitude.IsZero()) return false;
  const Extended a = RoundExact(low.negative, low.magnitude, -F);
  const Extended b = RoundExact(high.negative, high.magnitude, -F);
  if (!(a == b)) return false;  // of one sign, as low and high are
  result = a;
  return true;
}

// The approximation itself, rounded: where the last precision does not decide.
Extended Rounded(const TFixed& y, int F) {
  return RoundExact(y.negative, y.magnitude, -F);
}

constexpr int kFirstBits = 128;
constexpr int kLastBits = 1024;

// sin x and cos x of a finite x; each ends its loop once its rounding is decided.
void SinCosOf(double x, Extended* sine, Extended* cosine) {
  const TBinary b = Decompose(x);
  // Below 2^-40, x^3/6 and x^2/2 lie under a quarter of the last place: sin x rounds to x, cos x to 1.
  if (std::fabs(x) < 0x1p-40) {
    if (sine) *sine = x;
    if (cosine) *cosine = 1;
    return;
  }
  const int integerBits = b.exponent + 53 > 0 ? b.exponent + 53 : 0;
  bool sineDone = sine == nullptr, cosineDone = cosine == nullptr;
  for (int F = kFirstBits; !(sineDone && cosineDone); F *= 2) {
    // x = q pi/2 + r, with as many more bits as x has above the point: q times the error of pi/2 then
    // stays under a unit of 2^-F.
    const int W = F + integerBits + 16;
    const TFixed halfPi = Shifted(Pi(W), 1);
    const TFixed X = FromBinary({false, b.significand, b.exponent}, W);
    TBigNatural q, rest;
    Divide(X.magnitude + (halfPi.magnitude >> 1), halfPi.magnitude, q, rest);
    // r = X - q halfPi exactly; against the true x - q pi/2 it is off by q times the error of halfPi.
    TFixed r = Difference({false, rest, 0}, {false, halfPi.magnitude >> 1, 0});
    r.error = std::ldexp(halfPi.error, q.BitLength()) + X.error;
    r = Shifted(r, W - F);
    const unsigned quadrant = (q.Bit(0) ? 1u : 0u) | (q.Bit(1) ? 2u : 0u);
    // sin(q pi/2 + r) and cos(q pi/2 + r) by the quadrant: sin r, cos r, -sin r, -cos r in turn.
    TFixed sinR, cosR;
    SinAndCos(r, F, sinR, cosR);
    const bool last = F >= kLastBits;
    if (!sineDone) {
      TFixed y = quadrant % 2 == 0 ? sinR : cosR;
      if (quadrant >= 2) y = Negated(y);
      if (b.negative) y = Negated(y);
      sineDone = RoundWithin(y, F, *sine);
      if (!sineDone && last) *sine = Rounded(y, F), sineDone = true;
    }
    if (!cosineDone) {
      TFixed y = quadrant % 2 == 1 ? sinR : cosR;
      if (quadrant == 1 || quadrant == 2) y = Negated(y);
      cosineDone = RoundWithin(y, F, *cosine);
      if (!cosineDone && last) *cosine = Rounded(y, F), cosineDone = true;
    }
  }
}

// The default NaN of an invalid operation, for an infinite argument.
Extended InvalidResult() {
  return Extended(0) / Extended(0);
}

// atan x, computed.
Extended AtanOf(Extended x) {
  if (IsNaN(x)) return x;
  // Below 2^-40, x^3/3 lies under a quarter of the last place: atan x rounds to x.
  if (Fabs(x) < Extended(0x1p-40)) return x;
  const TBinary b = Decompose(x);
  for (int F = kFirstBits;; F *= 2) {
    const TFixed one = One(F);
    const TFixed halfPi = Shifted(Pi(F), 1);
    TFixed y;
    if (IsInf(x) || b.exponent + 64 > F + 8) {
      y = halfPi;  // pi/2 - atan(1/|x|), and 1/|x| lies under a unit
      y.error += 1;
    } else {
      const TFixed a = FromBinary({false, b.significand, b.exponent}, F);
      const bool inverted = a.magnitude > one.magnitude;
      // With t = |x| (or 1/|x| above 1), atan t = atan c + atan((t - c) / (1 + t c)) for c = k/8 near t,
      // whose series is short; for t = 1/|x| the quotient is (1 - c |x|) / (|x| + c). Any c near enough
      // does: k comes from a Double.
      const double magnitude = std::fabs(static_cast<double>(x));
      const auto eighths = static_cast<std::uint32_t>(std::lround(8 * (inverted ? 1 / magnitude : magnitude)));
      const TFixed c{false, TBigNatural(eighths) << (F - 3), 0};
      const TFixed u = inverted ? Quotient(Difference(one, Product(c, a, F)), Sum(a, c), F)
                                : Quotient(Difference(a, c), Sum(one, Product(a, c, F)), F);
      const TFixed angle = Sum(AtanOfEighths(eighths, F), AtanSeries(u, F));
      y = inverted ? Difference(halfPi, angle) : angle;
    }
    if (b.negative) y = Negated(y);
    Extended result = 0;
    if (RoundWithin(y, F, result)) return result;
    if (F >= kLastBits) return Rounded(y, F);
  }
}

}  // namespace

Extended Sin(double x) {
  if (!std::isfinite(x)) return x != x ? Extended(x) : InvalidResult();
  Extended s = 0;
  SinCosOf(x, &s, nullptr);
  return s;
}

Extended Cos(double x) {
  if (!std::isfinite(x)) return x != x ? Extended(x) : InvalidResult();
  Extended c = 0;
  SinCosOf(x, nullptr, &c);
  return c;
}

void SinCos(double x, Extended& sine, Extended& cosine) {
  if (!std::isfinite(x)) {
    sine = Sin(x);
    cosine = Cos(x);
    return;
  }
  // A press turns by -theta and by theta, and a drag of a vertex keeps theta: the last two magnitudes'
  // results are kept, for the two axes of two reflections (sine is odd and cosine even, and so are their
  // correctly rounded values).
  struct TKept {
    double magnitude = -1;
    Extended sine = 0, cosine = 0;
  };
  thread_local TKept kept[2];
  thread_local int older = 0;
  const double magnitude = std::fabs(x);
  TKept* found = magnitude == kept[0].magnitude ? &kept[0] : magnitude == kept[1].magnitude ? &kept[1] : nullptr;
  if (!found) {
    found = &kept[older];
    older = 1 - older;
    SinCosOf(magnitude, &found->sine, &found->cosine);
    found->magnitude = magnitude;
  }
  sine = std::signbit(x) ? -found->sine : found->sine;
  cosine = found->cosine;
}

Extended Atan(Extended x) {
  // A drag of a vertex presses again and again on the same axes: the last two results are kept.
  struct TKept {
    bool kept = false;
    Extended x = 0, result = 0;
  };
  thread_local TKept last[2];
  thread_local int older = 0;
  for (const TKept& k : last)
    if (k.kept && x == k.x && SignBit(x) == SignBit(k.x)) return k.result;
  TKept& k = last[older];
  older = 1 - older;
  k.result = AtanOf(x);
  k.x = x;
  k.kept = !IsNaN(x);
  return k.result;
}

}  // namespace tarvelo
