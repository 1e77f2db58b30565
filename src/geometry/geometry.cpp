#include "geometry/geometry.h"

#include <cmath>
#include <numbers>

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

void AxialSymmetryMatrix(TVector3 P, TVector3 Q, TMatrix3& M) {
  TReflectionSteps steps;
  AxialSymmetrySteps(P, Q, steps);
  M = steps.partial[4];
}

}  // namespace tarvelo
