/*
 * Checks the geometry matrices, which act on row vectors: a point (x, y, w) is multiplied on the
 * left, so the third row holds the translation. The tests cover axial symmetries against exact
 * fractions and exact matrices, rotations by radians and by degrees against correctly rounded
 * cosines and sines, and products whose output aliases an input. Transformation chains are checked
 * by moving one vertex and by comparing their partial matrices with those of a single symmetry.
 * Faults are caught with FaultOf and compared by message text, so each thrown message must match
 * word for word.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fault_of.h"
#include "geometry/geometry.h"

namespace tarvelo {
namespace {

// An absolute tolerance, used where an expected value goes through several roundings.
constexpr double kTol = 1e-12;

// Bitwise comparison tells -0 from +0, so a test that uses it also checks the sign of each zero.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Filling every entry with 42 lets a test see whether a failing call wrote into the matrix.
TMatrix3 Sentinel() {
  TMatrix3 M;
  for (auto& row : M.m)
    for (double& x : row) x = 42;
  return M;
}

// The axis direction is Q - P = (8, 7), with squared length 64 + 49 = 113. So cos 2θ = (64 - 49) /
// 113 = 15/113 and sin 2θ = 2·56 / 113 = 112/113.
TEST(AxialSymmetry, DefaultAxisAgainstExactFractions) {
  const TVector3 P{-3, 1, 1}, Q{5, 8, 1};
  TMatrix3 M;
  AxialSymmetryMatrix(P, Q, M);
  const double expected[3][3] = {
      {15.0 / 113, 112.0 / 113, 0}, {112.0 / 113, -15.0 / 113, 0}, {-406.0 / 113, 464.0 / 113, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(M.m[r][c], expected[r][c], kTol) << r << "," << c;
  // The third column is exact, so images of points with w = 1 keep w = 1.
  EXPECT_EQ(M.m[0][2], 0);
  EXPECT_EQ(M.m[1][2], 0);
  EXPECT_EQ(M.m[2][2], 1);

  // For example, A = (-2, 6) maps to x = (-30 + 672 - 406) / 113 = 236/113.
  TVector3 A{-2, 6, 1}, B{-2, 0, 1}, C{5, 2, 1}, A1, B1, C1;
  TransformTriangle(A, B, C, M, A1, B1, C1);
  const TVector3 want[3] = {
      {236.0 / 113, 150.0 / 113, 1}, {-436.0 / 113, 240.0 / 113, 1}, {-107.0 / 113, 994.0 / 113, 1}};
  const TVector3 got[3] = {A1, B1, C1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, kTol) << i;
    EXPECT_NEAR(got[i].y, want[i].y, kTol) << i;
    EXPECT_EQ(got[i].w, 1) << i;
  }
}

// The line y = 2 gives the exact matrix below, with y' = 4 - y.
TEST(AxialSymmetry, HorizontalAxisIsExact) {
  TMatrix3 M;
  AxialSymmetryMatrix({-3, 2, 1}, {5, 2, 1}, M);
  const double expected[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 4, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(M.m[r][c], expected[r][c]) << r << "," << c;
  TVector3 u;
  PointTimesMatrix({1.1, 0.3, 1}, M, u);
  // The x of the image adds only exact zeros to 1.1, so its bits must stay those of 1.1.
  EXPECT_TRUE(SameBits(u.x, 1.1));
  EXPECT_TRUE(SameBits(u.y, 4 - 0.3));  // rounded once
}

// Swapping P and Q reverses the direction, which the linear part uses only as squares and
// products. So the first two rows must match bit for bit, and only the third row may differ in its
// last bits.
TEST(AxialSymmetry, OrderOfPAndQChangesOnlyTheRoundingOfTheTranslation) {
  struct Case {
    TVector3 P, Q;
  } cases[] = {{{-3, 1, 1}, {5, 8, 1}}, {{0.1, 0.7, 1}, {-2.3, 9.1, 1}}, {{-3, 1, 1}, {-3, 5, 1}}};
  for (const Case& c : cases) {
    TMatrix3 forward, backward;
    AxialSymmetryMatrix(c.P, c.Q, forward);
    AxialSymmetryMatrix(c.Q, c.P, backward);
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 3; ++col) EXPECT_TRUE(SameBits(forward.m[r][col], backward.m[r][col]));
    for (int col = 0; col < 3; ++col) EXPECT_NEAR(forward.m[2][col], backward.m[2][col], kTol);
  }
}

// On x = c the image is (2c - x, y).
TEST(AxialSymmetry, VerticalAxisIsMirrored) {
  // x = c lines, the y axis itself included, in both orders of the two points.
  struct Case {
    TVector3 P, Q;
  } cases[] = {{{-3, 1, 1}, {-3, 5, 1}},
               {{-3, 5, 1}, {-3, 1, 1}},
               {{0, -1, 1}, {0, 4, 1}},
               {{2.5, 0, 1}, {2.5, -7, 1}}};
  const TVector3 points[] = {{-2, 6, 1}, {-2, 0, 1}, {5, 2, 1}, {0.25, -3.5, 1}};
  for (const Case& c : cases) {
    TMatrix3 M;
    AxialSymmetryMatrix(c.P, c.Q, M);
    for (const TVector3& v : points) {
      TVector3 u;
      PointTimesMatrix(v, M, u);
      EXPECT_NEAR(u.x, 2 * c.P.x - v.x, kTol);
      EXPECT_NEAR(u.y, v.y, kTol);
      EXPECT_EQ(u.w, 1);
    }
  }
}

// Q differs from P only in w, and the call still faults as having no line. M must keep its 42s, so
// nothing may be written before the fault.
TEST(AxialSymmetry, OnePointTwiceIsNoLineAndLeavesMUntouched) {
  TMatrix3 M = Sentinel();
  EXPECT_EQ(FaultOf([&] {
              AxialSymmetryMatrix({-3, 1, 1}, {-3, 1, 7}, M);
            }),
            "Invalid floating point operation");
  for (auto& row : M.m)
    for (double x : row) EXPECT_EQ(x, 42);
}

// Passing an input as the output must give the same bits as a separate output, so every input
// value has to be read before any output is written.
TEST(Matrices, InPlaceUseGivesTheSameResults) {
  TMatrix3 X, Y;
  RotationMatrix(0.3, X);
  TranslationMatrix({1.5, -2.25, 0}, Y);
  TMatrix3 Z;
  MatrixProduct(X, Y, Z);
  TMatrix3 inPlace = X;
  MatrixProduct(inPlace, Y, inPlace);
  TMatrix3 right = Y;
  MatrixProduct(X, right, right);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(SameBits(inPlace.m[r][c], Z.m[r][c]));
      EXPECT_TRUE(SameBits(right.m[r][c], Z.m[r][c]));
    }

  TVector3 v{0.7, -1.9, 1}, u;
  PointTimesMatrix(v, Z, u);
  PointTimesMatrix(v, Z, v);
  EXPECT_TRUE(SameBits(v.x, u.x) && SameBits(v.y, u.y) && SameBits(v.w, u.w));

  TVector3 A{1, 2, 1}, B{3, 4, 1}, C{5, 6, 1}, A1, B1, C1;
  TransformTriangle(A, B, C, Z, A1, B1, C1);
  TransformTriangle(A, B, C, Z, A, B, C);
  EXPECT_TRUE(SameBits(A.x, A1.x) && SameBits(B.y, B1.y) && SameBits(C.x, C1.x));
}

// The third component of the translation, 99, has no effect on x and y.
TEST(Matrices, ElementaryMatricesMoveAPointAsNamed) {
  TMatrix3 M;
  TVector3 u;
  TranslationMatrix({2, -3, 99}, M);
  PointTimesMatrix({1, 1, 1}, M, u);
  EXPECT_EQ(u.x, 3);
  EXPECT_EQ(u.y, -2);
  RotationMatrix(std::acos(-1.0) / 2, M);  // a quarter turn counter-clockwise
  PointTimesMatrix({1, 0, 1}, M, u);
  EXPECT_NEAR(u.x, 0, kTol);
  EXPECT_NEAR(u.y, 1, kTol);
  // ReflectionMatrix mirrors in the x axis: (1, 2) goes to (1, -2).
  ReflectionMatrix(M);
  PointTimesMatrix({1, 2, 1}, M, u);
  EXPECT_EQ(u.x, 1);
  EXPECT_EQ(u.y, -2);
}

// 1.7e308 + 1e308 is beyond the largest double, so the call must fault rather than store infinity.
TEST(Matrices, OverflowOfAStoredValueFaults) {
  TMatrix3 M;
  TranslationMatrix({1e308, 0, 0}, M);
  TVector3 u;
  EXPECT_EQ(FaultOf([&] { PointTimesMatrix({1.7e308, 0, 1}, M, u); }), "Floating point overflow");
}


// The cosine and sine a rotation by a number of degrees holds, against the values they must have.
TEST(DegreesRotation, CosineAndSineOfWholeAnglesAreExactWhereTheyCanBe) {
  // Multiples of 90 must give exact zeros and ones, and 450 and -90 must reduce to 90 and 270. The
  // 30 and 60 degree cases must give exactly 0.5.
  struct TCase {
    double degrees, cosine, sine;
  };
  const TCase cases[] = {
      {0, 1, 0},     {90, 0, 1},    {180, -1, 0},  {270, 0, -1},   {360, 1, 0},
      {-90, 0, -1},  {450, 0, 1},   {60, 0.5, 0x1.bb67ae8584caap-1}, {30, 0x1.bb67ae8584caap-1, 0.5},
      {150, -0x1.bb67ae8584caap-1, 0.5}, {-120, -0.5, -0x1.bb67ae8584caap-1},
      {45, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},  // sqrt(2) / 2, correctly rounded
  };
  for (const TCase& c : cases) {
    TMatrix3 R;
    RotationDegreesMatrix(c.degrees, R);
    EXPECT_TRUE(SameBits(R.m[0][0], c.cosine)) << c.degrees << ": cos " << R.m[0][0];
    EXPECT_TRUE(SameBits(R.m[0][1], c.sine)) << c.degrees << ": sin " << R.m[0][1];
    // Adding 0.0 turns -0.0 into +0.0 under round to nearest, so a zero sine expects +0 in the
    // entry that holds -sin.
    EXPECT_TRUE(SameBits(R.m[1][0], -c.sine + 0.0)) << c.degrees;
  }
}

// Correctly rounded values of angles with no short form, worked out to 200 bits elsewhere.
TEST(DegreesRotation, AnyAngleIsCorrectlyRounded) {
  struct TCase {
    double degrees, cosine, sine;
  };
  // -359 must equal 1, and 89 must swap the cosine and sine of 1. 1e6 + 0.25 checks the reduction
  // of a large angle.
  const TCase cases[] = {
      {1.0, 0x1.ffec097f5af8ap-1, 0x1.1df0b2b89dd1ep-6},
      {17.5, 0x1.e84d9692357e1p-1, 0x1.33ec389a5a81ep-2},
      {44.9, 0x1.6aab84eaf62b4p-1, 0x1.6967ff9e7b6fdp-1},
      {89.0, 0x1.1df0b2b89dd1ep-6, 0x1.ffec097f5af8ap-1},
      {123.456, -0x1.1a43870d371f9p-1, 0x1.ab2a9b25a9ab9p-1},
      {-359.0, 0x1.ffec097f5af8ap-1, 0x1.1df0b2b89dd1ep-6},
      {1e6 + 0.25, 0x1.6c6daa62c1695p-3, -0x1.f7d42eaca5cedp-1},
  };
  for (const TCase& c : cases) {
    TMatrix3 R;
    RotationDegreesMatrix(c.degrees, R);
    EXPECT_TRUE(SameBits(R.m[0][0], c.cosine)) << c.degrees << ": cos " << R.m[0][0];
    EXPECT_TRUE(SameBits(R.m[0][1], c.sine)) << c.degrees << ": sin " << R.m[0][1];
  }
}

// Each transformation's chain moves the default triangle's vertex A = (-2, 6) where it must go, with
// P = (-3, 1), Q = (5, 8), U = (1, 0), V = (1, 8), a turn of 90 degrees and a factor of -2.
TEST(TransformChain, EachKindMovesAWhereItsDefinitionSays) {
  // count is the number of partial matrices in the chain. Reflections has 10, two symmetries of 5
  // steps each.
  struct TCase {
    TTransform kind;
    int count;
    double x, y;
  };
  const TCase cases[] = {
      {TTransform::Translate, 1, 6, 13},     // A + (8, 7)
      {TTransform::Rotate, 3, -8, 2},        // P + (-5, 1)
      {TTransform::HalfTurn, 3, -4, -4},     // P - (1, 5)
      {TTransform::Dilate, 3, -5, -9},       // P - 2 (1, 5)
      {TTransform::Reflections, 10, 0, 0},   // set from the two reflections below
  };
  TTransformInput in;
  in.P = {-3, 1, 1};
  in.Q = {5, 8, 1};
  in.U = {1, 0, 1};
  in.V = {1, 8, 1};
  in.degrees = 90;
  in.factor = -2;
  const TVector3 A{-2, 6, 1};
  for (const TCase& c : cases) {
    in.kind = c.kind;
    TTransformSteps steps;
    TransformSteps(in, steps);
    // ASSERT stops the case before Matrix() is used on a chain of the wrong length.
    ASSERT_EQ(steps.count, c.count) << TransformName(c.kind);
    TVector3 A1;
    PointTimesMatrix(A, steps.Matrix(), A1);
    if (c.kind == TTransform::Reflections) {
      // In PQ: (-2, 6) -> (-406 - 30 + 672, 464 - 224 - 90) / 113 = (236, 150) / 113; then in x = 1.
      EXPECT_NEAR(A1.x, 2 - 236.0 / 113, 1e-12);
      EXPECT_NEAR(A1.y, 150.0 / 113, 1e-12);
    } else {
      EXPECT_NEAR(A1.x, c.x, 1e-12) << TransformName(c.kind);
      EXPECT_NEAR(A1.y, c.y, 1e-12) << TransformName(c.kind);
    }
    EXPECT_EQ(A1.w, 1);
  }
}

// With kind left at its default, the chain must have 5 steps whose partial matrices equal those of
// AxialSymmetrySteps bit for bit.
TEST(TransformChain, TheReflectionIsTheAxialSymmetryBitForBit) {
  TTransformInput in;
  in.P = {-3, 1, 1};
  in.Q = {5, 8, 1};
  TTransformSteps steps;
  TransformSteps(in, steps);
  TReflectionSteps r;
  AxialSymmetrySteps(in.P, in.Q, r);
  ASSERT_EQ(steps.count, 5);
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_TRUE(SameBits(steps.partial[k].m[i][j], r.partial[k].m[i][j]));
}

// The axis is the x axis, so (1, 2) reflects to (1, -2) and then shifts by Q - P = (4, 0) to (5,
// -2). The last step's name uses the Unicode minus sign.
TEST(TransformChain, AGlideReflectsThenShiftsAlongTheAxis) {
  TTransformInput in;
  in.kind = TTransform::Glide;
  in.P = {0, 0, 1};
  in.Q = {4, 0, 1};
  TTransformSteps steps;
  TransformSteps(in, steps);
  ASSERT_EQ(steps.count, 6);
  EXPECT_STREQ(steps.names[5], "T(Q \u2212 P)");
  TVector3 A1;
  PointTimesMatrix({1, 2, 1}, steps.Matrix(), A1);
  EXPECT_EQ(A1.x, 5);
  EXPECT_EQ(A1.y, -2);
}

// Q equal to P faults for Translate and Glide, and V equal to U faults for Reflections. A factor
// of 0 faults Dilate, while Rotate ignores Q.
TEST(TransformChain, ThePointsThatFixNothingAreFaults) {
  struct TCase {
    TTransform kind;
    TVector3 Q, V;
    double factor;
    const char* fault;
  };
  const TCase cases[] = {
      {TTransform::Translate, {-3, 1, 1}, {1, 8, 1}, 2, "Invalid floating point operation"},
      {TTransform::Glide, {-3, 1, 1}, {1, 8, 1}, 2, "Invalid floating point operation"},
      {TTransform::Reflections, {5, 8, 1}, {1, 0, 1}, 2, "Invalid floating point operation"},
      {TTransform::Dilate, {5, 8, 1}, {1, 8, 1}, 0, "Floating point division by zero"},
      {TTransform::Rotate, {-3, 1, 1}, {1, 0, 1}, 0, "no fault"},  // a centre needs no Q
  };
  for (const TCase& c : cases) {
    TTransformInput in;
    in.kind = c.kind;
    in.P = {-3, 1, 1};
    in.Q = c.Q;
    in.U = {1, 0, 1};
    in.V = c.V;
    in.factor = c.factor;
    TTransformSteps steps;
    EXPECT_EQ(FaultOf([&] { TransformSteps(in, steps); }), c.fault) << TransformName(c.kind);
  }
}

// Kinds are numbered 0 to kTransformCount - 1, and each name must map back to its kind. Unknown or
// empty names give nullopt.
TEST(TransformChain, NamesRoundTrip) {
  for (int k = 0; k < kTransformCount; ++k) {
    const TTransform kind = static_cast<TTransform>(k);
    EXPECT_EQ(TransformByName(TransformName(kind)), kind);
  }
  EXPECT_EQ(TransformByName("Reflect"), std::nullopt);
  EXPECT_EQ(TransformByName(""), std::nullopt);
}
}  // namespace
}  // namespace tarvelo
