#include "numeric/elementary.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "numeric/big_natural.h"

// Each function approximates the exact result in fixed point, F bits after the point, with a bound on
// the error, and rounds the two ends of the interval. When both round alike, that is the correctly rounded
// result; otherwise F doubles. Near 2^-200 of a rounding boundary is where a second round is needed.
namespace tarvelo {
namespace {

// A signed fixed-point number: (-1)^negative * magnitude / 2^F for the F of the computation.
struct TFixed {
  bool negative = false;
  TBigNatural magnitude;
};

TFixed Negated(TFixed a) {
  a.negative = !a.negative && !a.magnitude.IsZero();
  return a;
}

TFixed Sum(const TFixed& a, const TFixed& b) {
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
  if (a.magnitude >= b.magnitude)
    return {a.negative && a.magnitude != b.magnitude, a.magnitude - b.magnitude};
  return {b.negative, b.magnitude - a.magnitude};
}

// sum += term in place: a series' sum outweighs its terms, so this seldom copies.
void Accumulate(TFixed& sum, const TFixed& term) {
  if (sum.negative == term.negative) {
    sum.magnitude += term.magnitude;
  } else if (sum.magnitude >= term.magnitude) {
    sum.magnitude -= term.magnitude;
    sum.negative = sum.negative && !sum.magnitude.IsZero();
  } else {
    sum = Sum(sum, term);
  }
}

TFixed Difference(const TFixed& a, const TFixed& b) {
  return Sum(a, Negated(b));
}

TFixed Product(const TFixed& a, const TFixed& b, int F) {
  TBigNatural m = (a.magnitude * b.magnitude) >> F;
  return {a.negative != b.negative && !m.IsZero(), std::move(m)};
}

TFixed Quotient(const TFixed& a, const TFixed& b, int F) {
  TBigNatural q, r;
  Divide(a.magnitude << F, b.magnitude, q, r);
  return {a.negative != b.negative && !q.IsZero(), std::move(q)};
}

TFixed Shifted(TFixed a, int bits) {
  a.magnitude >>= bits;
  if (a.magnitude.IsZero()) a.negative = false;
  return a;
}

TFixed FromBinary(const TBinary& b, int F) {
  TBigNatural m(b.significand);
  if (b.exponent + F >= 0) {
    m <<= b.exponent + F;
  } else {
    m >>= -(b.exponent + F);
  }
  return {b.negative && !m.IsZero(), std::move(m)};
}

// atan(1/n) for a small n, by its series: an error of a unit per term.
TBigNatural AtanOfInverse(std::uint32_t n, int F) {
  TBigNatural power = TBigNatural(1) << F;
  power.DivideSmall(n);
  TBigNatural sum = power;
  bool subtract = true;
  for (std::uint32_t k = 3; !power.IsZero(); k += 2, subtract = !subtract) {
    power.DivideSmall(n * n);
    TBigNatural term = power;
    term.DivideSmall(k);
    if (subtract) {
      sum -= term;
    } else {
      sum += term;
    }
  }
  return sum;
}

// pi to F bits, within 2 units: Machin's formula with 16 guard bits.
const TBigNatural& Pi(int F) {
  static std::map<int, TBigNatural> cache;
  auto found = cache.find(F);
  if (found != cache.end()) return found->second;
  if (cache.size() > 16) cache.clear();
  const int guard = 16;
  TBigNatural a = AtanOfInverse(5, F + guard);
  a *= 16;
  TBigNatural b = AtanOfInverse(239, F + guard);
  b *= 4;
  return cache.emplace(F, (a - b) >> guard).first->second;
}

// The Taylor series of sin (odd) or cos (even) for |r| < 1: an error of a few units per term.
TFixed SinCosSeries(const TFixed& r, bool sine, int F) {
  const TFixed square = Product(r, r, F);
  TFixed term = sine ? r : TFixed{false, TBigNatural(1) << F};
  TFixed sum = term;
  for (std::uint32_t k = sine ? 2 : 1; !term.magnitude.IsZero(); k += 2) {
    term = Negated(Product(term, square, F));
    term.magnitude.DivideSmall(k * (k + 1));
    Accumulate(sum, term);
  }
  return sum;
}

// sin r and cos r for |r| < 1: the series at r/8, then three doublings, sin 2y = 2 sin y cos y and
// cos 2y = 1 - 2 sin^2 y, which at most double the error each.
void SinAndCos(const TFixed& r, int F, TFixed& sine, TFixed& cosine) {
  const TFixed eighth = Shifted(r, 3);
  sine = SinCosSeries(eighth, true, F);
  cosine = SinCosSeries(eighth, false, F);
  const TFixed one{false, TBigNatural(1) << F};
  for (int i = 0; i < 3; ++i) {
    TFixed s = Product(sine, cosine, F);
    s.magnitude <<= 1;
    TFixed square = Product(sine, sine, F);
    square.magnitude <<= 1;
    cosine = Difference(one, square);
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
    term.magnitude.DivideSmall(k);
    Accumulate(sum, term);
  }
  return sum;
}

// atan(k/8) for k = 0 .. 8, kept per precision: above about tan(pi/8) as pi/4 + atan((x - 1) / (x + 1)),
// whose series is short.
const TFixed& AtanOfEighths(std::uint32_t k, int F) {
  static std::map<int, std::vector<TFixed>> cache;
  auto found = cache.find(F);
  if (found == cache.end()) {
    if (cache.size() > 16) cache.clear();
    const TFixed one{false, TBigNatural(1) << F};
    const TFixed quarterPi{false, Pi(F) >> 2};
    std::vector<TFixed> table;
    for (std::uint32_t j = 0; j <= 8; ++j) {
      const TFixed x{false, TBigNatural(j) << (F - 3)};
      table.push_back(j < 4 ? AtanSeries(x, F)
                            : Sum(quarterPi, AtanSeries(Quotient(Difference(x, one), Sum(x, one), F), F)));
    }
    found = cache.emplace(F, std::move(table)).first;
  }
  return found->second[k];
}

// The error bound of every approximation here, in units of 2^-F: far above the few hundred units the
// steps can lose, far below what the rounding needs to tell.
constexpr int kErrorBits = 12;

// The correctly rounded value of y, known within 2^kErrorBits units of 2^-F, if both ends of that
// interval round alike.
bool RoundWithin(const TFixed& y, int F, Extended& result) {
  const TFixed error{false, TBigNatural(1) << kErrorBits};
  const TFixed low = Difference(y, error), high = Sum(y, error);
  if (low.negative != high.negative || low.magnitude.IsZero()) return false;
  const Extended a = RoundExact(low.negative, low.magnitude, -F);
  const Extended b = RoundExact(high.negative, high.magnitude, -F);
  if (!(a == b)) return false;  // of one sign, as low and high are
  result = a;
  return true;
}

// Precision grows until the rounding is decided; a last resort ends the loop for what never comes.
constexpr int kFirstBits = 128;
constexpr int kLastBits = 12288;

// Fills the requested results of sin x and cos x; each ends its loop once its rounding is decided.
void SinCosOf(double x, Extended* sine, Extended* cosine) {
  if (!std::isfinite(x)) {
    const Extended nan = x != x ? Extended(x) : Extended(0) / Extended(0);
    if (sine) *sine = nan;
    if (cosine) *cosine = nan;
    return;
  }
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
    // The reduction x = q * pi/2 + r works with as many more bits as x has above the point.
    const int W = F + integerBits + 16;
    const TFixed halfPi{false, Pi(W) >> 1};
    const TFixed X = FromBinary({false, b.significand, b.exponent}, W);
    TBigNatural q, rest;
    Divide(X.magnitude + (halfPi.magnitude >> 1), halfPi.magnitude, q, rest);
    const TFixed r = Shifted(Difference({false, rest}, {false, halfPi.magnitude >> 1}), W - F);
    const unsigned quadrant = (q.Bit(0) ? 1u : 0u) | (q.Bit(1) ? 2u : 0u);
    // sin(q pi/2 + r) and cos(q pi/2 + r) by the quadrant: sin r, cos r, -sin r, -cos r in turn.
    TFixed sinR, cosR;
    SinAndCos(r, F, sinR, cosR);
    const bool last = F >= kLastBits;
    if (!sineDone) {
      TFixed y = quadrant % 2 == 0 ? sinR : cosR;
      if (quadrant >= 2) y = Negated(y);
      if (b.negative) y = Negated(y);
      sineDone = RoundWithin(y, F, *sine) || last;
    }
    if (!cosineDone) {
      TFixed y = quadrant % 2 == 1 ? sinR : cosR;
      if (quadrant == 1 || quadrant == 2) y = Negated(y);
      cosineDone = RoundWithin(y, F, *cosine) || last;
    }
  }
}

// atan x, computed.
Extended AtanOf(Extended x) {
  if (IsNaN(x)) return x;
  // Below 2^-40, x^3/3 lies under a quarter of the last place: atan x rounds to x.
  if (Fabs(x) < Extended(0x1p-40)) return x;
  const TBinary b = Decompose(x);
  Extended result = 0;
  for (int F = kFirstBits;; F *= 2) {
    const TFixed one{false, TBigNatural(1) << F};
    const TFixed halfPi{false, Pi(F) >> 1};
    TFixed y;
    if (IsInf(x) || b.exponent + 64 > F + 8) {
      y = halfPi;  // pi/2 - atan(1/|x|), and 1/|x| lies under a unit
    } else {
      const TFixed a = FromBinary({false, b.significand, b.exponent}, F);
      const bool inverted = a.magnitude > one.magnitude;
      // With t = |x| (or 1/|x| above 1), atan t = atan c + atan((t - c) / (1 + t c)) for c = k/8 near t,
      // whose series is short; for t = 1/|x| the quotient is (1 - c |x|) / (|x| + c). Any c near enough
      // does: k comes from a Double.
      const double magnitude = std::fabs(static_cast<double>(x));
      const auto eighths =
          static_cast<std::uint32_t>(std::lround(8 * (inverted ? 1 / magnitude : magnitude)));
      const TFixed c{false, TBigNatural(eighths) << (F - 3)};
      const TFixed u = inverted ? Quotient(Difference(one, Product(c, a, F)), Sum(a, c), F)
                                : Quotient(Difference(a, c), Sum(one, Product(a, c, F)), F);
      const TFixed angle = Sum(AtanOfEighths(eighths, F), AtanSeries(u, F));
      y = inverted ? Difference(halfPi, angle) : angle;
    }
    if (b.negative) y = Negated(y);
    if (RoundWithin(y, F, result) || F >= kLastBits) return result;
  }
}

}  // namespace

Extended Sin(double x) {
  Extended s = 0;
  SinCosOf(x, &s, nullptr);
  return s;
}

Extended Cos(double x) {
  Extended c = 0;
  SinCosOf(x, nullptr, &c);
  return c;
}

void SinCos(double x, Extended& sine, Extended& cosine) {
  // A press turns by -theta and by theta, and a drag of a vertex keeps theta: the last magnitude's
  // results are kept (sine is odd and cosine even, and so are their correctly rounded values).
  thread_local double lastMagnitude = -1;
  thread_local Extended lastSine = 0, lastCosine = 0;
  const double magnitude = std::fabs(x);
  if (!(magnitude == lastMagnitude)) {
    SinCosOf(magnitude, &lastSine, &lastCosine);
    lastMagnitude = magnitude;
  }
  sine = std::signbit(x) ? -lastSine : lastSine;
  cosine = lastCosine;
}

Extended Atan(Extended x) {
  // A drag of a vertex presses again and again on the same axis: the last result is kept.
  thread_local bool kept = false;
  thread_local Extended lastX = 0, lastResult = 0;
  if (!(kept && x == lastX && SignBit(x) == SignBit(lastX))) {
    lastResult = AtanOf(x);
    lastX = x;
    kept = !IsNaN(x);
  }
  return lastResult;
}

}  // namespace tarvelo
