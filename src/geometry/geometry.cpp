#include "geometry/geometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "numeric/checked.h"
#include "exact/elementary.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

// One term added into a stored partial sum: product and sum in extended, the sum rounded once.
double AddProduct(double sum, double a, double b) {
  return StoreDouble(static_cast<Extended>(sum) + static_cast<Extended>(a) * b);
}

}  // namespace

void PointTimesMatrix(TVector3 v, TMatrix3 M, TVector3& u) {
  const double in[3] = {v.x, v.y, v.w};
  double out[3] = {0, 0, 0};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) out[column] = AddProduct(out[column], in[row], M.m[row][column]);
  }
  u = {out[0], out[1], out[2]};
}

void TransformTriangle(TVector3 A, TVector3 B, TVector3 C, TMatrix3 M, TVector3& A1, TVector3& B1,
                       TVector3& C1) {
  PointTimesMatrix(A, M, A1);
  PointTimesMatrix(B, M, B1);
  PointTimesMatrix(C, M, C1);
}

void TranslationMatrix(TVector3 t, TMatrix3& M) {
  M = TMatrix3{{{1, 0, 0}, {0, 1, 0}, {t.x, t.y, 1}}};
}

void RotationMatrix(double angle, TMatrix3& M) {
  Extended sine = 0, cosine = 0;
  SinCos(angle, sine, cosine);
  const double c = static_cast<double>(cosine);
  const double s = static_cast<double>(sine);
  M = TMatrix3{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

void ReflectionMatrix(TMatrix3& M) {
  M = TMatrix3{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
}

void MatrixProduct(TMatrix3 X, TMatrix3 Y, TMatrix3& Z) {
  TMatrix3 product;
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      for (int j = 0; j < 3; ++j) product.m[i][j] = AddProduct(product.m[i][j], X.m[i][k], Y.m[k][j]);
    }
  }
  Z = product;
}

void AxialSymmetrySteps(TVector3 P, TVector3 Q, TReflectionSteps& steps) {
  const TVector3 t{-P.x, -P.y, 0};
  const Extended dy = static_cast<Extended>(Q.y) - P.y;
  const Extended dx = static_cast<Extended>(Q.x) - P.x;
  double theta = 0;
  if (dx == 0) {
    if (dy == 0) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
    // A vertical line: the one-argument arctangent has no slope to work on, but the line still has an
    // angle, the same whichever of P and Q comes first.
    theta = std::numbers::pi / 2;  // halving is exact: the Double nearest to pi/2
  } else {
    theta = StoreDouble(Atan(Quotient(dy, dx)));
  }

  TReflectionSteps s;
  s.theta = theta;
  TranslationMatrix(t, s.factors[0]);
  RotationMatrix(-theta, s.factors[1]);
  ReflectionMatrix(s.factors[2]);
  RotationMatrix(theta, s.factors[3]);
  TranslationMatrix(P, s.factors[4]);  // the shift back: -t, which is P exactly
  s.partial[0] = s.factors[0];
  for (int k = 1; k < 5; ++k) MatrixProduct(s.partial[k - 1], s.factors[k], s.partial[k]);
  steps = s;
}

namespace {

constexpr const char* kTransformNames[kTransformCount] = {"reflect", "translate", "rotate", "halfturn",
                                                          "dilate",  "glide",     "reflections"};

// sin and cos of d degrees, 0 <= d <= 45, near enough to round correctly into Doubles: d * pi / 180 is
// carried as a Double and the extended residue, and sin(hi + lo) = sin hi + cos hi * lo to far below a
// Double's last bit.
void SinCosSmallDegrees(double d, Extended& sine, Extended& cosine) {
  static const Extended kRadiansPerDegree = Quotient(4 * Atan(1), 180);
  const Extended x = d * kRadiansPerDegree;
  const double hi = StoreDouble(x);
  const Extended lo = x - hi;
  Extended s = 0, c = 0;
  SinCos(hi, s, c);
  sine = s + c * lo;
  cosine = c - s * lo;
}

// The cosine and sine of `degrees`, each rounded once into a Double. The angle is first brought into
// [0, 360) (fmod is exact), then by the quadrant and the octant into [0, 45], where 0 and 30 have their
// exact values.
void CosSinDegrees(double degrees, double& cosine, double& sine) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;  // exact: |d| < 360 has bits to spare only down to 360's own exponent
  if (d >= 360.0) d = 0;  // -tiny + 360 rounds up to 360
  const int quadrant = d >= 270 ? 3 : d >= 180 ? 2 : d >= 90 ? 1 : 0;
  double r = d - 90.0 * quadrant;  // exact (Sterbenz)
  const bool swapped = r > 45;
  if (swapped) r = 90.0 - r;  // exact for 45 < r < 90
  double c = 1, s = 0;
  if (r == 30) {
    s = 0.5;
    c = 0x1.bb67ae8584caap-1;  // sqrt(3) / 2, correctly rounded
  } else if (r != 0) {
    Extended se = 0, ce = 0;
    SinCosSmallDegrees(r, se, ce);
    c = StoreDouble(ce);
    s = StoreDouble(se);
  }
  if (swapped) std::swap(c, s);
  // Turning by quadrants: (c, s) -> (-s, c).
  for (int q = 0; q < quadrant; ++q) {
    const double turned = -s;
    s = c;
    c = turned;
  }
  cosine = c + 0.0;  // no negative zero in the matrices
  sine = s + 0.0;
}

// The five factors of the reflection in the line UV and the angle of the line.
double ReflectionFactors(TVector3 U, TVector3 V, TMatrix3* factors) {
  TReflectionSteps r;
  AxialSymmetrySteps(U, V, r);
  for (int k = 0; k < 5; ++k) factors[k] = r.factors[k];
  return r.theta;
}

void RequireLine(TVector3 P, TVector3 Q) {
  if (P.x == Q.x && P.y == Q.y) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
}

}  // namespace

const char* TransformName(TTransform kind) {
  return kTransformNames[static_cast<int>(kind)];
}

std::optional<TTransform> TransformByName(std::string_view name) {
  for (int k = 0; k < kTransformCount; ++k) {
    if (name == kTransformNames[k]) return static_cast<TTransform>(k);
  }
  return std::nullopt;
}

void RotationDegreesMatrix(double degrees, TMatrix3& M) {
  double c = 1, s = 0;
  CosSinDegrees(degrees, c, s);
  M = TMatrix3{{{c, s, 0}, {0.0 - s, c, 0}, {0, 0, 1}}};  // 0 - s: no negative zero at 0 and 180 degrees
}

void DilationMatrix(double k, TMatrix3& M) {
  M = TMatrix3{{{k, 0, 0}, {0, k, 0}, {0, 0, 1}}};
}

void TransformSteps(const TTransformInput& in, TTransformSteps& steps) {
  if (in.kind == TTransform::Reflect) {
    TReflectionSteps r;
    AxialSymmetrySteps(in.P, in.Q, r);
    TTransformSteps s;
    s.kind = in.kind;
    s.count = 5;
    s.theta = r.theta;
    for (int k = 0; k < 5; ++k) s.factors[k] = r.factors[k], s.partial[k] = r.partial[k];
    static constexpr const char* kNames[5] = {"T(\u2212P)", "R(\u2212\u03b8)", "S", "R(\u03b8)", "T(P)"};
    for (int k = 0; k < 5; ++k) s.names[k] = kNames[k];
    steps = s;
    return;
  }
  TTransformSteps s;
  s.kind = in.kind;
  const TVector3 minusP{-in.P.x, -in.P.y, 0};
  auto add = [&s](const TMatrix3& factor, const char* name) {
    s.factors[s.count] = factor;
    s.names[s.count] = name;
    ++s.count;
  };
  TMatrix3 F;
  auto aboutP = [&](const TMatrix3& middle, const char* name) {
    TranslationMatrix(minusP, F);
    add(F, "T(\u2212P)");
    add(middle, name);
    TranslationMatrix(in.P, F);
    add(F, "T(P)");
  };
  auto reflectionNames = [&s](const char* const (&names)[5]) {
    for (int k = 0; k < 5; ++k) s.names[s.count - 5 + k] = names[k];
  };
  static constexpr const char* kPQ[5] = {"T(\u2212P)", "R(\u2212\u03b8)", "S", "R(\u03b8)", "T(P)"};
  static constexpr const char* kUV[5] = {"T(\u2212U)", "R(\u2212\u03c6)", "S", "R(\u03c6)", "T(U)"};
  switch (in.kind) {
    case TTransform::Reflect:
      break;
    case TTransform::Translate: {
      RequireLine(in.P, in.Q);
      const TVector3 t{StoreDouble(static_cast<Extended>(in.Q.x) - in.P.x), StoreDouble(static_cast<Extended>(in.Q.y) - in.P.y), 0};
      TranslationMatrix(t, F);
      add(F, "T(Q \u2212 P)");
      break;
    }
    case TTransform::Rotate: {
      TMatrix3 R;
      RotationDegreesMatrix(in.degrees, R);
      aboutP(R, "R(\u03b1)");
      break;
    }
    case TTransform::HalfTurn: {
      TMatrix3 R;
      RotationDegreesMatrix(180, R);
      aboutP(R, "R(180\u00b0)");
      break;
    }
    case TTransform::Dilate: {
      if (in.factor == 0) throw EFloatFault(EFloatFault::Kind::DivisionByZero);
      TMatrix3 D;
      DilationMatrix(in.factor, D);
      aboutP(D, "D(k)");
      break;
    }
    case TTransform::Glide: {
      s.theta = ReflectionFactors(in.P, in.Q, s.factors);
      s.count = 5;
      reflectionNames(kPQ);
      const TVector3 t{StoreDouble(static_cast<Extended>(in.Q.x) - in.P.x), StoreDouble(static_cast<Extended>(in.Q.y) - in.P.y), 0};
      TranslationMatrix(t, F);
      add(F, "T(Q \u2212 P)");
      break;
    }
    case TTransform::Reflections:
      RequireLine(in.U, in.V);
      s.theta = ReflectionFactors(in.P, in.Q, s.factors);
      s.count = 5;
      reflectionNames(kPQ);
      s.theta2 = ReflectionFactors(in.U, in.V, s.factors + 5);
      s.count = 10;
      reflectionNames(kUV);
      break;
  }
  s.partial[0] = s.factors[0];
  for (int k = 1; k < s.count; ++k) MatrixProduct(s.partial[k - 1], s.factors[k], s.partial[k]);
  steps = s;
}

void AxialSymmetryMatrix(TVector3 P, TVector3 Q, TMatrix3& M) {
  TReflectionSteps steps;
  AxialSymmetrySteps(P, Q, steps);
  M = steps.partial[4];
}

}  // namespace tarvelo
