#include "control_panel/exact_steps.h"

#include <cmath>
#include <vector>

namespace tarvelo {
namespace {

// Of the square root of w: w = s^2 * n, with n freed of every square of a prime below 1000.
void SplitSquare(TBigNatural w, TBigNatural& s, TBigNatural& n) {
  s = TBigNatural(1);
  for (std::uint32_t p = 2; p < 1000; ++p) {
    bool prime = true;
    for (std::uint32_t d = 2; d * d <= p; ++d) prime = prime && p % d != 0;
    if (!prime) continue;
    for (;;) {
      TBigNatural rest = w;
      if (rest.DivideSmall(p * p) != 0) break;
      w = std::move(rest);
      s *= p;
    }
  }
  n = std::move(w);
}

// Surds of one n: products of two roots are rational (r sqrt(n) * q sqrt(n) = r q n), sums keep their
// kind. A sum of a rational and a root other than zero cannot come from the steps' matrices; it gives up.
struct TSurds {
  TRational n;
  TSurd Times(const TSurd& a, const TSurd& b) const {
    if (a.r.IsZero() || b.r.IsZero()) return {};
    if (a.root && b.root) return {a.r * b.r * n, false};
    return {a.r * b.r, a.root || b.root};
  }
  std::optional<TSurd> Plus(const TSurd& a, const TSurd& b) const {
    if (a.r.IsZero()) return b;
    if (b.r.IsZero()) return a;
    if (a.root != b.root) return std::nullopt;
    TSurd sum{a.r + b.r, a.root};
    if (sum.r.IsZero()) sum.root = false;
    return sum;
  }
};

using TSurdMatrix = std::array<std::array<TSurd, 3>, 3>;

std::optional<TSurdMatrix> Product(const TSurds& k, const TSurdMatrix& x, const TSurdMatrix& y) {
  TSurdMatrix z;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      TSurd sum;
      for (int m = 0; m < 3; ++m) {
        const std::optional<TSurd> next = k.Plus(sum, k.Times(x[i][m], y[m][j]));
        if (!next) return std::nullopt;
        sum = *next;
      }
      z[i][j] = sum;
    }
  return z;
}

TSurd Rational(const TRational& r) {
  return {r, false};
}

TSurdMatrix Identity() {
  TSurdMatrix m;
  for (int i = 0; i < 3; ++i) m[i][i] = Rational(1);
  return m;
}

}  // namespace

std::optional<TExactSteps> ExactSteps(const TTexts& texts) {
  auto value = [&](TField field) { return ExactValue(texts[static_cast<std::size_t>(field)]); };
  const std::optional<TRational> px = value(TField::P1), py = value(TField::P2), qx = value(TField::Q1),
                                 qy = value(TField::Q2);
  std::array<std::optional<TRational>, 6> vertex = {value(TField::A1), value(TField::A2), value(TField::B1),
                                                    value(TField::B2), value(TField::C1), value(TField::C2)};
  if (!px || !py || !qx || !qy) return std::nullopt;
  for (const auto& v : vertex)
    if (!v) return std::nullopt;
  const TRational dx = *qx - *px, dy = *qy - *py;
  if (dx.IsZero() && dy.IsZero()) return std::nullopt;

  TExactSteps e;
  if (dx.IsZero()) {
    // A vertical axis: theta is pi/2.
    e.n = TBigNatural(1);
    e.cos = Rational(0);
    e.sin = Rational(1);
  } else {
    // theta = atan(t) with t = dy / dx: cos theta = 1 / sqrt(1 + t^2) > 0, sin theta = t cos theta. With
    // 1 + t^2 = a / b, 1 / sqrt(a / b) = b / sqrt(a b) = b / (s sqrt(n)) = b sqrt(n) / (s n).
    const TRational t = dy / dx;
    e.slope = t;
    const TRational one = TRational(1) + t * t;
    TBigNatural s;
    SplitSquare(one.Numerator() * one.Denominator(), s, e.n);
    const TRational r(false, one.Denominator(), s * e.n);
    const bool root = !(e.n == TBigNatural(1));
    e.cos = {r, root};
    e.sin = {t * r, root};
  }
  const TSurds k{TRational(false, e.n, TBigNatural(1))};
  const TSurd c = e.cos, sn = e.sin, minusSin{-e.sin.r, e.sin.root};

  // T(-P), R(-theta), S, R(theta), T(P), as the press forms them.
  TSurdMatrix f[5] = {Identity(), Identity(), Identity(), Identity(), Identity()};
  f[0][2][0] = Rational(-*px);
  f[0][2][1] = Rational(-*py);
  f[1][0][0] = c, f[1][0][1] = minusSin, f[1][1][0] = sn, f[1][1][1] = c;
  f[2][1][1] = Rational(-1);
  f[3][0][0] = c, f[3][0][1] = sn, f[3][1][0] = minusSin, f[3][1][1] = c;
  f[4][2][0] = Rational(*px);
  f[4][2][1] = Rational(*py);
  TSurdMatrix partial[5];
  partial[0] = f[0];
  for (int i = 1; i < 5; ++i) {
    const std::optional<TSurdMatrix> p = Product(k, partial[i - 1], f[i]);
    if (!p) return std::nullopt;
    partial[i] = *p;
  }
  for (int i = 0; i < 5; ++i) e.factors[i] = f[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (partial[4][i][j].root) return std::nullopt;  // a reflection's matrix is rational
      e.M[i][j] = partial[4][i][j].r;
    }
  for (int v = 0; v < 3; ++v) {
    const TSurd x = Rational(*vertex[2 * v]), y = Rational(*vertex[2 * v + 1]);
    e.stages[0][v] = {x, y};
    for (int stage = 1; stage <= 5; ++stage) {
      const TSurdMatrix& m = partial[stage - 1];
      for (int j = 0; j < 2; ++j) {
        // (x, y, 1) times column j.
        std::optional<TSurd> sum = k.Plus(k.Times(x, m[0][j]), k.Times(y, m[1][j]));
        if (sum) sum = k.Plus(*sum, m[2][j]);
        if (!sum) return std::nullopt;
        e.stages[stage][v][j] = *sum;
      }
    }
    for (int j = 0; j < 2; ++j) {
      if (e.stages[5][v][j].root) return std::nullopt;
      e.images[v][j] = e.stages[5][v][j].r;
    }
  }
  return e;
}

namespace {

bool IsOne(const TBigNatural& n) {
  return n == TBigNatural(1);
}

}  // namespace

std::string SurdText(const TSurd& s, const TBigNatural& n) {
  if (!s.root || IsOne(n) || s.r.IsZero()) return s.r.Text();
  std::string out = s.r.Negative() ? "-" : "";
  if (!(s.r.Numerator() == TBigNatural(1))) out += s.r.Numerator().Decimal();
  out += "\u221a" + n.Decimal();
  if (!s.r.IsWhole()) out += "/" + s.r.Denominator().Decimal();
  return out;
}

std::string SurdLatex(const TSurd& s, const TBigNatural& n) {
  const bool root = s.root && !IsOne(n) && !s.r.IsZero();
  std::string numerator;
  if (!root || !(s.r.Numerator() == TBigNatural(1))) numerator = s.r.Numerator().Decimal();
  if (root) numerator += "\\sqrt{" + n.Decimal() + "}";
  const std::string sign = s.r.Negative() ? "-" : "";
  if (s.r.IsWhole()) return sign + numerator;
  return sign + "\\frac{" + numerator + "}{" + s.r.Denominator().Decimal() + "}";
}

double SurdValue(const TSurd& s, const TBigNatural& n) {
  const double r = s.r.ToDouble();
  if (!s.root || IsOne(n)) return r;
  return r * std::sqrt(TRational(false, n, TBigNatural(1)).ToDouble());
}

bool ShownExactly(const TSurd& s, const TBigNatural& n) {
  return s.r.Digits() <= kMaxExactDigits && (!s.root || n.Decimal().size() <= kMaxExactDigits);
}

}  // namespace tarvelo
