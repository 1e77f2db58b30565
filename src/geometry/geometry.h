// Homogeneous plane points and 3 x 3 matrices used with row vectors: v' = v * M, so a translation sits in
// the third row and in a product X * Y the factor X acts first.
//
// Inputs are taken by value, so an output may be the same variable as an input; outputs are written in
// full. Each product and sum is formed in extended precision and rounded to a Double where it is stored.
#pragma once

namespace tarvelo {

struct TVector3 {
  double x = 0;
  double y = 0;
  double w = 0;
};

struct TMatrix3 {
  double m[3][3] = {};  // m[row][column], rows and columns 0-based
};

void PointTimesMatrix(TVector3 v, TMatrix3 M, TVector3& u);
void TransformTriangle(TVector3 A, TVector3 B, TVector3 C, TMatrix3 M, TVector3& A1, TVector3& B1,
                       TVector3& C1);
// The shift by (t.x, t.y); t.w is ignored.
void TranslationMatrix(TVector3 t, TMatrix3& M);
// The counter-clockwise turn by angle (radians) about the origin.
void RotationMatrix(double angle, TMatrix3& M);
// The reflection in the x axis.
void ReflectionMatrix(TMatrix3& M);
void MatrixProduct(TMatrix3 X, TMatrix3 Y, TMatrix3& Z);
// The reflection in the line through P and Q: T(-P) * R(-theta) * S * R(theta) * T(P), theta the angle of
// the line. P = Q gives no line: an invalid operation, and M is left as it was.
void AxialSymmetryMatrix(TVector3 P, TVector3 Q, TMatrix3& M);

// The same product step by step: the angle, the five factors in the order they act, and the products of
// the first k of them as the chain forms them, partial[k - 1]; partial[4] is the matrix of the reflection.
struct TReflectionSteps {
  double theta = 0;
  TMatrix3 factors[5];
  TMatrix3 partial[5];
};
void AxialSymmetrySteps(TVector3 P, TVector3 Q, TReflectionSteps& steps);

}  // namespace tarvelo
