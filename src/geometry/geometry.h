// Homogeneous plane points and 3 x 3 matrices used with row vectors: v' = v * M, so a translation sits in
// the third row and in a product X * Y the factor X acts first.
//
// Inputs are taken by value, so an output may be the same variable as an input; outputs are written in
// full. Each product and sum is formed in extended precision and rounded to a Double where it is stored.
#pragma once

#include <optional>
#include <string_view>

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

// The transformations of the plane the program shows; the reflection in PQ is the first.
enum class TTransform { Reflect, Translate, Rotate, HalfTurn, Dilate, Glide, Reflections };
constexpr int kTransformCount = 7;
// Its name in files, links and on the command line: "reflect", "translate", ...
const char* TransformName(TTransform kind);
std::optional<TTransform> TransformByName(std::string_view name);
// Whether the kind turns or stretches about a centre, the point P alone: Q is not one of its points.
constexpr bool HasCentre(TTransform kind) {
  return kind == TTransform::Rotate || kind == TTransform::HalfTurn || kind == TTransform::Dilate;
}

// The counter-clockwise turn by `degrees`, its cosine and sine those of the angle in degrees correctly
// rounded: a multiple of 90 gives 0 and +-1, and 30, 60 ... give 0.5 exactly.
void RotationDegreesMatrix(double degrees, TMatrix3& M);
// The dilation about the origin by k: diag(k, k, 1).
void DilationMatrix(double k, TMatrix3& M);

// What a transformation is made of: the points P, Q (and U, V of the second axis), the angle in
// degrees and the factor, each used only by the kinds that need it.
struct TTransformInput {
  TTransform kind = TTransform::Reflect;
  TVector3 P{0, 0, 1}, Q{0, 0, 1}, U{0, 0, 1}, V{0, 0, 1};
  double degrees = 0;
  double factor = 1;
};

// A transformation's chain of factors in the order they act, with their names ("T(\u2212P)"), and the
// products of the first k of them, partial[k - 1]; partial[count - 1] is its matrix. For the reflection
// the chain is AxialSymmetrySteps' own, bit for bit.
constexpr int kMaxFactors = 10;
struct TTransformSteps {
  TTransform kind = TTransform::Reflect;
  int count = 0;
  double theta = 0;   // the angle of PQ, for the kinds that reflect in it
  double theta2 = 0;  // the angle of UV, for two reflections
  TMatrix3 factors[kMaxFactors];
  TMatrix3 partial[kMaxFactors];
  const char* names[kMaxFactors] = {};
  const TMatrix3& Matrix() const { return partial[count - 1]; }
};
// An invalid operation when P = Q for a kind with an axis or a vector, U = V for two reflections; a
// division by zero for a dilation by 0, which has no inverse. steps is left as it was then.
void TransformSteps(const TTransformInput& in, TTransformSteps& steps);

}  // namespace tarvelo
