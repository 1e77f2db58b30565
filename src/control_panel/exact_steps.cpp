#include "control_panel/exact_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "control_panel/exact_input.h"
#include "exact/square_factors.h"

namespace tarvelo {
namespace {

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

TSurdMatrix Identity() {
  TSurdMatrix m;
  for (int i = 0; i < 3; ++i) m[i][i] = Exact(1);
  return m;
}

}  // namespace

std::optional<TExactSteps> ExactSteps(const TTexts& texts) {
  std::array<TInput, 10> in;  // P1, P2, Q1, Q2, A1, A2, B1, B2, C1, C2
  const TField fields[10] = {TField::P1, TField::P2, TField::Q1, TField::Q2, TField::A1,
                             TField::A2, TField::B1, TField::B2, TField::C1, TField::C2};
  for (int i = 0; i < 10; ++i) {
    std::optional<TInput> read = ReadInput(texts[static_cast<std::size_t>(fields[i])]);
    if (!read) return std::nullopt;
    in[static_cast<std::size_t>(i)] = std::move(*read);
  }
  const TInput &px = in[0], &py = in[1], &qx = in[2], &qy = in[3];
  const bool vertical = SameValue(qx, px);
  if (vertical && SameValue(qy, py)) return std::nullopt;
  const bool axisExact = px.exact && py.exact && qx.exact && qy.exact;

  TExactSteps e;
  e.n = TBigNatural(1);
  // Exactly: the differences, and everything after them by its closed form; rounded: the same forms in
  // Doubles.
  TRational dx, dy;
  double dxv = 0, dyv = 0;
  if (axisExact) {
    dx = *qx.exact - *px.exact, dy = *qy.exact - *py.exact;
    dxv = dx.ToDouble(), dyv = dy.ToDouble();
  } else {
    dxv = vertical ? 0 : qx.value - px.value, dyv = qy.value - py.value;
  }
  if (vertical) {
    // theta is pi/2.
    e.cos = Exact(0);
    e.sin = Exact(1);
  } else if (!axisExact && SameValue(qy, py)) {
    e.slope = Exact(0);
    e.cos = Exact(1);
    e.sin = Exact(0);
  } else if (axisExact) {
    // theta = atan(t) with t = dy / dx = p / q: cos theta = q / sqrt(p^2 + q^2) > 0, sin theta = t cos
    // theta. With p^2 + q^2 = s^2 n, cos theta = q / (s sqrt(n)) = q^2 sqrt(n) / (q s n).
    const TRational t = dy / dx;
    e.slope = Exact(t);
    const TBigNatural &p = t.Numerator(), &q = t.Denominator();
    const TSquareSplit split = SplitSquare(p * p + q * q);
    e.n = split.rest;
    const TRational r(false, q * q, q * split.root * e.n);
    const bool root = !(e.n == TBigNatural(1));
    e.cos = Exact(r, root);
    e.sin = Exact(t * r, root);
  } else {
    const double length = std::sqrt(dxv * dxv + dyv * dyv);
    e.slope = Rounded(dyv / dxv);
    e.cos = Rounded(std::fabs(dxv) / length);
    e.sin = Rounded((dxv < 0 ? -dyv : dyv) / length);
  }
  const double cv = SurdValue(e.cos, e.n), sv = SurdValue(e.sin, e.n);

  // T(-P), R(-theta), S, R(theta), T(P), as the press forms them.
  for (auto& f : e.factors) f = Identity();
  e.factors[0][2][0] = Input(px, true);
  e.factors[0][2][1] = Input(py, true);
  e.factors[1][0][0] = e.cos, e.factors[1][0][1] = Negated(e.sin), e.factors[1][1][0] = e.sin,
  e.factors[1][1][1] = e.cos;
  e.factors[2][1][1] = Exact(-1);
  e.factors[3][0][0] = e.cos, e.factors[3][0][1] = e.sin, e.factors[3][1][0] = Negated(e.sin),
  e.factors[3][1][1] = e.cos;
  e.factors[4][2][0] = Input(px);
  e.factors[4][2][1] = Input(py);

  // M = [[a, b, 0], [b, -a, 0], [tx, ty, 1]]: the reflection in the line through P along (dx, dy), with
  // a = (dx^2 - dy^2) / L, b = 2 dx dy / L, L = dx^2 + dy^2; (tx, ty) = P - P [[a, b], [b, -a]].
  for (auto& row : e.M) row = {Exact(0), Exact(0), Exact(0)};
  e.M[2][2] = Exact(1);
  if (axisExact) {
    const TRational length = dx * dx + dy * dy, a = (dx * dx - dy * dy) / length, b = TRational(2) * dx * dy / length;
    e.M[0][0] = Exact(a), e.M[0][1] = Exact(b), e.M[1][0] = Exact(b), e.M[1][1] = Exact(-a);
    e.M[2][0] = Exact(*px.exact - (*px.exact * a + *py.exact * b));
    e.M[2][1] = Exact(*py.exact - (*px.exact * b - *py.exact * a));
  } else if (vertical || SameValue(qy, py)) {
    // x -> 2 px - x, or y -> 2 py - y: only the translation can be rounded.
    const TInput& p = vertical ? px : py;
    const TSurd twice = p.exact ? Exact(TRational(2) * *p.exact) : Rounded(2 * p.value);
    e.M[0][0] = Exact(vertical ? -1 : 1), e.M[1][1] = Exact(vertical ? 1 : -1);
    e.M[2][vertical ? 0 : 1] = twice;
  } else {
    const double length = dxv * dxv + dyv * dyv, a = (dxv * dxv - dyv * dyv) / length, b = 2 * dxv * dyv / length;
    e.M[0][0] = Rounded(a), e.M[0][1] = Rounded(b), e.M[1][0] = Rounded(b), e.M[1][1] = Rounded(-a);
    e.M[2][0] = Rounded(px.value - (px.value * a + py.value * b));
    e.M[2][1] = Rounded(py.value - (px.value * b - py.value * a));
  }

  const TSurds k{TRational(false, e.n, TBigNatural(1))};
  const TSurd minusSin = Negated(e.sin);
  for (int v = 0; v < 3; ++v) {
    const TInput &x = in[static_cast<std::size_t>(4 + 2 * v)], &y = in[static_cast<std::size_t>(5 + 2 * v)];
    auto& stage = e.stages;
    stage[0][v] = {Input(x), Input(y)};
    if (axisExact && x.exact && y.exact) {
      // (x, y) times each factor in turn.
      const TRational &xr = *x.exact, &yr = *y.exact;
      const TSurd u = Exact(xr - *px.exact), w = Exact(yr - *py.exact);
      stage[1][v] = {u, w};
      const std::optional<TSurd> X = k.Plus(k.Times(u, e.cos), k.Times(w, e.sin)),
                                 Y = k.Plus(k.Times(u, minusSin), k.Times(w, e.cos));
      if (!X || !Y) return std::nullopt;
      stage[2][v] = {*X, *Y};
      stage[3][v] = {*X, Negated(*Y)};
      const std::optional<TSurd> X4 = k.Plus(k.Times(*X, e.cos), k.Times(*Y, e.sin)),
                                 Y4 = k.Plus(k.Times(*X, e.sin), k.Times(Negated(*Y), e.cos));
      if (!X4 || !Y4 || X4->root || Y4->root) return std::nullopt;
      stage[4][v] = {*X4, *Y4};
      const TRational a = e.M[0][0].r, b = e.M[0][1].r;
      e.images[v] = {Exact(xr * a + yr * b + e.M[2][0].r), Exact(xr * b - yr * a + e.M[2][1].r)};
    } else {
      const double u = x.value - px.value, w = y.value - py.value;
      const double X = u * cv + w * sv, Y = -u * sv + w * cv;
      const bool xKnown = x.exact && px.exact, yKnown = y.exact && py.exact;
      stage[1][v] = {xKnown ? Exact(*x.exact - *px.exact) : Rounded(u), yKnown ? Exact(*y.exact - *py.exact) : Rounded(w)};
      stage[2][v] = {Rounded(X), Rounded(Y)};
      stage[3][v] = {Rounded(X), Rounded(-Y)};
      stage[4][v] = {Rounded(X * cv + Y * sv), Rounded(X * sv - Y * cv)};
      const double a = SurdValue(e.M[0][0], e.n), b = SurdValue(e.M[0][1], e.n);
      e.images[v] = {Rounded(x.value * a + y.value * b + SurdValue(e.M[2][0], e.n)),
                     Rounded(x.value * b - y.value * a + SurdValue(e.M[2][1], e.n))};
    }
    stage[5][v] = e.images[v];
  }
  // What a Double cannot hold is no step a class reads.
  for (const auto& stage : e.stages)
    for (const auto& point : stage)
      for (const TSurd& c : point)
        if (c.rounded && !std::isfinite(c.value)) return std::nullopt;
  for (const auto& row : e.M)
    for (const TSurd& c : row)
      if (c.rounded && !std::isfinite(c.value)) return std::nullopt;
  if (!std::isfinite(cv) || !std::isfinite(sv) || (e.slope && e.slope->rounded && !std::isfinite(e.slope->value)))
    return std::nullopt;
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
  if (s.rounded) return s.value;
  const double r = s.r.ToDouble();
  if (!s.root || IsOne(n)) return r;
  return r * std::sqrt(TRational(false, n, TBigNatural(1)).ToDouble());
}

bool ShownExactly(const TSurd& s, const TBigNatural& n) {
  return !s.rounded && s.r.Digits() <= kMaxExactDigits && (!s.root || n.Decimal().size() <= kMaxExactDigits);
}

}  // namespace tarvelo
