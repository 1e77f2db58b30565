/*
 * Builds the exact steps of a transformation from the field texts. It reads the inputs and picks
 * the chain of factor matrices for the kind; then TChain::Run multiplies the factors out in TRing
 * arithmetic. In that arithmetic a number stays a + b·sqrt(n) with rational a and b for as long as
 * it can, and otherwise becomes its Double. Each factor records its root. A factor with root 1
 * keeps the chain's current ring; a factor with another root first carries the earlier numbers
 * over, keeping rationals exact and rounding those with a root part. Run fills stages, M and
 * images, and any non-finite result rejects the whole set of steps.
 */
#include "control_panel/transform_exact.h"

#include <cmath>
#include <string>

#include "control_panel/exact_input.h"

namespace tarvelo {
namespace {

// Past so many digits a number of the chain is carried as its Double: the work stays bounded whatever
// the factors make of the texts' thirty digits.
constexpr std::size_t kMaxWorkDigits = 400;

// Exact only when both texts were read exactly; otherwise the Doubles are subtracted and the
// difference is marked rounded.
TSurd Difference(const TInput& q, const TInput& p) {
  return q.exact && p.exact ? Exact(*q.exact - *p.exact) : Rounded(q.value - p.value);
}

bool IsOne(const TBigNatural& n) {
  return n == TBigNatural(1);
}

// a + b sqrt(n) while it is known exactly, else its Double.
struct TNumber {
  // When rounded is set, only value counts and a and b are ignored.
  bool rounded = false;
  double value = 0;
  TRational a, b;
  // A rounded zero is not an exact zero, so it never takes the shortcuts in Plus and Times.
  bool ExactZero() const { return !rounded && a.IsZero() && b.IsZero(); }
};

TNumber RoundedNumber(double value) {
  TNumber x;
  x.rounded = true;
  x.value = value;
  return x;
}

// The numbers of one root n.
class TRing {
 public:
  // rational_ is n as the fraction n/1, used when two root parts multiply. root_ is its Double
  // square root, used only when a number is rounded.
  explicit TRing(const TBigNatural& n)
      : n_(n), rational_(false, n, TBigNatural(1)), root_(std::sqrt(rational_.ToDouble())) {}
  const TBigNatural& N() const { return n_; }

  double Value(const TNumber& x) const {
    if (x.rounded) return x.value;
    return x.a.ToDouble() + (x.b.IsZero() ? 0.0 : x.b.ToDouble() * root_);
  }
  TNumber Plus(const TNumber& x, const TNumber& y) const {
    // With an exact zero on either side the other operand is returned as it is, with no rounding
    // and no Bounded check.
    if (x.ExactZero()) return y;
    if (y.ExactZero()) return x;
    if (x.rounded || y.rounded) return RoundedNumber(Value(x) + Value(y));
    return Bounded({false, 0, x.a + y.a, x.b + y.b});
  }
  TNumber Times(const TNumber& x, const TNumber& y) const {
    // An exact zero times a rounded number stays an exact zero. This keeps the zero entries of a
    // rounded rotation from rounding every sum they enter.
    if (x.ExactZero() || y.ExactZero()) return {};
    if (x.rounded || y.rounded) return RoundedNumber(Value(x) * Value(y));
    // (a + b·r)(c + d·r) = ac + bd·n + (ad + bc)·r, with r = sqrt n.
    return Bounded({false, 0, x.a * y.a + x.b * y.b * rational_, x.a * y.b + x.b * y.a});
  }
  TNumber From(const TSurd& s) const {
    if (s.rounded) return RoundedNumber(s.value);
    TNumber x;
    (s.root && !IsOne(n_) ? x.b : x.a) = s.r;
    return x;
  }
  // Of the one form a surd has: a rational, or a rational times sqrt(n).
  TSurd Surd(const TNumber& x) const {
    if (x.rounded) return Rounded(x.value);
    if (x.b.IsZero()) return Exact(x.a);
    if (x.a.IsZero()) return Exact(x.b, true);
    // Both parts nonzero, as in 1 + sqrt 3 / 2, has no single surd form, so it is shown with its
    // Double.
    return Rounded(Value(x));
  }
  // A number of another ring in this one: rationals stay exact.
  TNumber Carried(const TNumber& x, const TRing& from) const {
    // A root part of another n cannot be written under this ring's root, so only rationals and
    // numbers of the same root pass through exactly.
    if (x.rounded || x.b.IsZero() || n_ == from.n_) return x;
    return RoundedNumber(from.Value(x));
  }

 private:
  TNumber Bounded(TNumber x) const {
    // A number past kMaxWorkDigits in either part is rounded, which keeps later products from
    // growing without bound.
    if (x.a.Digits() > kMaxWorkDigits || x.b.Digits() > kMaxWorkDigits) return RoundedNumber(Value(x));
    return x;
  }
  TBigNatural n_;
  TRational rational_;
  double root_;
};

using TNumberMatrix = std::array<std::array<TNumber, 3>, 3>;

TSurdMatrix Identity() {
  TSurdMatrix m;
  // Only the diagonal is set to exact 1.
  for (int i = 0; i < 3; ++i) m[i][i] = Exact(1);
  return m;
}

TSurdMatrix Translation(const TSurd& x, const TSurd& y) {
  TSurdMatrix m = Identity();
  // With row vectors the translation sits in the bottom row, so (x, y, 1)·m adds (x, y).
  m[2][0] = x, m[2][1] = y;
  return m;
}

// [[c, s, 0], [-s, c, 0], [0, 0, 1]]: the counter-clockwise turn for row vectors.
TSurdMatrix Turn(const TSurd& c, const TSurd& s) {
  TSurdMatrix m = Identity();
  m[0][0] = c, m[0][1] = s, m[1][0] = Negated(s), m[1][1] = c;
  return m;
}

class TChain {
 public:
  // e_ must outlive the chain. Add writes at e_.count and then increments it, so factors keep the
  // order in which they are added.
  explicit TChain(TExactTransformSteps& e) : e_(e) {}
  void Add(const TSurdMatrix& factor, const TBigNatural& n) {
    e_.factors[static_cast<std::size_t>(e_.count)] = factor;
    e_.factorRoots[static_cast<std::size_t>(e_.count)] = n;
    ++e_.count;
  }
  void AddReflection(const TExactSteps& r) {
    // Every factor of a reflection, its translations included, is recorded with the reflection's
    // root r.n.
    for (const TSurdMatrix& f : r.factors) Add(f, r.n);
  }
  // The stages and M, each factor applied in the ring of its root.
  void Run(const std::array<TInput, 6>& vertices) {
    // The chain starts in the ring of root 1, where the vertices' texts are rationals or rounded
    // numbers.
    TRing ring{TBigNatural(1)};
    std::array<std::array<TNumber, 2>, 3> points;
    for (int v = 0; v < 3; ++v) {
      for (int c = 0; c < 2; ++c) {
        // vertices holds x and y of each vertex in turn, so index 2v + c selects vertex v's
        // coordinate c.
        points[v][c] = ring.From(Input(vertices[static_cast<std::size_t>(2 * v + c)]));
        e_.stages[0][v][c] = ring.Surd(points[v][c]);
      }
    }
    e_.stageRoots[0] = TBigNatural(1);
    TNumberMatrix m;
    for (int i = 0; i < 3; ++i) m[i][i] = ring.From(Exact(1));
    for (int k = 0; k < e_.count; ++k) {
      const auto K = static_cast<std::size_t>(k);
      // A rational factor belongs to every ring: the chain keeps its root through it.
      const TRing next = IsOne(e_.factorRoots[K]) ? ring : TRing(e_.factorRoots[K]);
      TNumberMatrix f;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) f[i][j] = next.From(e_.factors[K][i][j]);
      // The points and the product so far are carried into the next ring before the factor is
      // applied, so every Plus and Times works within one root.
      for (auto& point : points)
        for (TNumber& c : point) c = next.Carried(c, ring);
      for (auto& row : m)
        for (TNumber& c : row) c = next.Carried(c, ring);
      for (int v = 0; v < 3; ++v) {
        const TNumber x = points[v][0], y = points[v][1];
        for (int c = 0; c < 2; ++c) {
          // The row vector (x, y, 1) times f: x·f[0][c] + y·f[1][c] + f[2][c].
          points[v][c] = next.Plus(next.Plus(next.Times(x, f[0][c]), next.Times(y, f[1][c])), f[2][c]);
          e_.stages[K + 1][v][c] = next.Surd(points[v][c]);
        }
      }
      e_.stageRoots[K + 1] = next.N();
      // The new factor multiplies on the right, so M = F0·F1·…·F(count−1), matching row vectors,
      // where the left factor acts first.
      TNumberMatrix product;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          for (int l = 0; l < 3; ++l) product[i][j] = next.Plus(product[i][j], next.Times(m[i][l], f[l][j]));
      m = product;
      // The ring moves on only after this factor, so the next Carried call converts from the root
      // that these numbers have now.
      ring = next;
    }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e_.M[i][j] = ring.Surd(m[i][j]);
    e_.mRoot = ring.N();
    // The images are the last stage and share its root.
    e_.images = e_.stages[static_cast<std::size_t>(e_.count)];
    e_.imageRoot = ring.N();
  }

 private:
  TExactTransformSteps& e_;
};

// The remainder of a whole number modulo 360, from its digits.
int Modulo360(const TRational& whole) {
  int rest = 0;
  // The remainder is taken digit by digit, so a numerator too large for an int still works: 400
  // gives 40, and −30 gives 330.
  for (char c : whole.Numerator().Decimal()) rest = (rest * 10 + (c - '0')) % 360;
  return whole.Negative() ? (360 - rest) % 360 : rest;
}

TExactAngle AngleOf(const TExactSteps& r) {
  return {r.slope, r.cos, r.sin, r.n};
}

bool Finite(const TSurd& s) {
  return !s.rounded || std::isfinite(s.value);
}

}  // namespace

std::optional<TExactAngle> ExactDegrees(const TRational& degrees) {
  if (!degrees.IsWhole()) return std::nullopt;
  // d lies in [0, 360) and within is what is left after the last quarter turn: 150 gives d = 150
  // and within = 60.
  const int d = Modulo360(degrees), within = d % 90;
  const TRational half(false, TBigNatural(1), TBigNatural(2));
  TExactAngle a;
  switch (within) {
    case 0:
      a.cos = Exact(1), a.sin = Exact(0);
      break;
    case 30:
      // Exact(half, true) is half times sqrt n, so cos 30 = sqrt 3 / 2 with n = 3.
      a.cos = Exact(half, true), a.sin = Exact(half), a.n = TBigNatural(3);
      break;
    case 45:
      a.cos = Exact(half, true), a.sin = Exact(half, true), a.n = TBigNatural(2);
      break;
    case 60:
      a.cos = Exact(half), a.sin = Exact(half, true), a.n = TBigNatural(3);
      break;
    // Any other remainder, such as 20, has no cosine of this form.
    default:
      return std::nullopt;
  }
  // A quarter turn more: (c, s) -> (-s, c).
  for (int q = 0; q < d / 90; ++q) {
    const TSurd c = a.cos;
    a.cos = Negated(a.sin);
    a.sin = c;
  }
  return a;
}

std::optional<TExactTransformSteps> ExactTransformSteps(const TTexts& texts) {
  const std::optional<TTransform> kind = TransformByName(texts[static_cast<std::size_t>(TField::Transform)]);
  if (!kind) return std::nullopt;
  TExactTransformSteps e;
  e.kind = *kind;
  auto read = [&texts](TField field) { return ReadInput(texts[static_cast<std::size_t>(field)]); };

  if (*kind == TTransform::Reflect) {
    // The reflection's own closed forms, as its steps show them.
    const std::optional<TExactSteps> r = ExactSteps(texts);
    if (!r) return std::nullopt;
    // The reflection's five factors are copied with root r->n. Stages 0 and 5 are recorded with
    // root 1 and the middle stages with r->n.
    e.count = 5;
    for (std::size_t k = 0; k < 5; ++k) e.factors[k] = r->factors[k], e.factorRoots[k] = r->n;
    e.M = r->M;
    e.images = r->images;
    for (std::size_t k = 0; k < 6; ++k) e.stages[k] = r->stages[k], e.stageRoots[k] = k == 0 || k == 5 ? TBigNatural(1) : r->n;
    e.angle = AngleOf(*r);
    return e;
  }

  std::array<TInput, 10> in;  // P1, P2, Q1, Q2, A1, A2, B1, B2, C1, C2
  const TField fields[10] = {TField::P1, TField::P2, TField::Q1, TField::Q2, TField::A1,
                             TField::A2, TField::B1, TField::B2, TField::C1, TField::C2};
  // A centre is P alone: Q's text is not read, and may be anything.
  const bool centre = HasCentre(*kind);
  for (std::size_t i = 0; i < 10; ++i) {
    // For a kind with a centre, slots 2 and 3 read P1 and P2 again, so qx and qy hold P's values.
    std::optional<TInput> value = read(centre && (i == 2 || i == 3) ? fields[i - 2] : fields[i]);
    if (!value) return std::nullopt;
    in[i] = std::move(*value);
  }
  const TInput &px = in[0], &py = in[1], &qx = in[2], &qy = in[3];
  const std::array<TInput, 6> vertices = {in[4], in[5], in[6], in[7], in[8], in[9]};
  // The values are compared, so a translation by a zero vector is refused.
  const bool sameP = SameValue(px, qx) && SameValue(py, qy);
  const TBigNatural one(1);
  TChain chain(e);
  // middle is placed between two translations built from P's coordinates, so it acts about P and
  // not about the origin. A rotation by 30 about (1, 0) therefore gives a translation part with no
  // single-root form, which is rounded.
  auto aboutP = [&](const TSurdMatrix& middle, const TBigNatural& n) {
    chain.Add(Translation(Input(px, true), Input(py, true)), one);
    chain.Add(middle, n);
    chain.Add(Translation(Input(px), Input(py)), one);
  };
  switch (*kind) {
    case TTransform::Reflect:
      break;
    case TTransform::Translate:
      if (sameP) return std::nullopt;
      chain.Add(Translation(Difference(qx, px), Difference(qy, py)), one);
      break;
    case TTransform::Rotate: {
      const std::optional<TInput> degrees = read(TField::Angle);
      if (!degrees) return std::nullopt;
      // An exact angle is used only when the degrees were read exactly as a whole multiple of 30
      // or 45.
      std::optional<TExactAngle> angle = degrees->exact ? ExactDegrees(*degrees->exact) : std::nullopt;
      if (!angle) {
        // The press's own cosine and sine, correctly rounded.
        TMatrix3 R;
        RotationDegreesMatrix(degrees->value, R);
        // The fallback takes the cosine and sine from the rotation matrix the press uses, marked
        // rounded. With root 1, the chain stays in its rational ring while these entries carry
        // their Doubles.
        angle = TExactAngle{std::nullopt, Rounded(R.m[0][0]), Rounded(R.m[0][1]), one};
      }
      e.angle = *angle;
      e.degrees = Input(*degrees);
      aboutP(Turn(angle->cos, angle->sin), angle->n);
      break;
    }
    case TTransform::HalfTurn:
      e.angle = {std::nullopt, Exact(-1), Exact(0), one};
      aboutP(Turn(Exact(-1), Exact(0)), one);
      break;
    case TTransform::Dilate: {
      const std::optional<TInput> k = read(TField::Factor);
      if (!k || k->digits.empty()) return std::nullopt;  // 0 has no inverse
      TSurdMatrix D = Identity();
      D[0][0] = D[1][1] = Input(*k);
      aboutP(D, one);
      break;
    }
    case TTransform::Glide: {
      const std::optional<TExactSteps> r = ExactSteps(texts);
      if (!r) return std::nullopt;
      e.angle = AngleOf(*r);
      chain.AddReflection(*r);
      // A glide is the reflection's five factors followed by the translation by Q − P.
      chain.Add(Translation(Difference(qx, px), Difference(qy, py)), one);
      break;
    }
    case TTransform::Reflections: {
      const std::optional<TExactSteps> first = ExactSteps(texts);
      if (!first) return std::nullopt;
      // The second axis read as the first is: U and V in the places of P and Q.
      TTexts second = texts;
      const std::pair<TField, TField> moved[4] = {
          {TField::P1, TField::U1}, {TField::P2, TField::U2}, {TField::Q1, TField::V1}, {TField::Q2, TField::V2}};
      for (const auto& [to, from] : moved) second[static_cast<std::size_t>(to)] = texts[static_cast<std::size_t>(from)];
      const std::optional<TExactSteps> then = ExactSteps(second);
      if (!then) return std::nullopt;
      const std::optional<TInput> ux = read(TField::U1), uy = read(TField::U2), vx = read(TField::V1),
                                  vy = read(TField::V2);
      if (!ux || !uy || !vx || !vy) return std::nullopt;
      // The product's kind, centre or vector are worked out from the inputs themselves, apart from
      // the chain.
      e.product = ReflectionsProduct(px, py, qx, qy, *ux, *uy, *vx, *vy);
      if (!e.product) return std::nullopt;
      e.angle = AngleOf(*first);
      e.angle2 = AngleOf(*then);
      chain.AddReflection(*first);
      chain.AddReflection(*then);
      break;
    }
  }
  // Run must come after every Add, because it reads count and all of the factors.
  chain.Run(vertices);
  // What a Double cannot hold is no step a class reads.
  for (std::size_t k = 0; k <= static_cast<std::size_t>(e.count); ++k)
    for (const auto& point : e.stages[k])
      for (const TSurd& c : point)
        if (!Finite(c)) return std::nullopt;
  for (const auto& row : e.M)
    for (const TSurd& c : row)
      if (!Finite(c)) return std::nullopt;
  return e;
}

}  // namespace tarvelo
