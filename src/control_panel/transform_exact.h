// The steps of every transformation in exact numbers, from the field texts: each factor, their product
// M, the images and the vertices after the first k factors. A number is a rational or a rational times
// the one square root of its part of the chain (the axis PQ's, the axis UV's, or that of a rotation by a
// multiple of 30 or 45 degrees: cos 30 = sqrt 3 / 2); a number of no such form (cos 20, or the
// translation of a rotation by 30 about (1, 0)) is a rounded one, shown with its Double.
#pragma once

#include <array>
#include <optional>

#include "control_panel/exact_steps.h"
#include "control_panel/history.h"
#include "control_panel/reflections_product.h"
#include "geometry/geometry.h"

namespace tarvelo {

using TSurdMatrix = std::array<std::array<TSurd, 3>, 3>;
using TSurdTriangle = std::array<std::array<TSurd, 2>, 3>;  // A, B, C: x and y

// An angle's cosine and sine, and the root they share.
struct TExactAngle {
  std::optional<TSurd> slope;  // of an axis: dy / dx, none for a vertical one; none for a rotation
  TSurd cos, sin;
  TBigNatural n = TBigNatural(1);
};

struct TExactTransformSteps {
  TTransform kind = TTransform::Reflect;
  int count = 0;
  std::array<TSurdMatrix, kMaxFactors> factors;
  std::array<TBigNatural, kMaxFactors> factorRoots;  // the n of each factor's roots
  TSurdMatrix M;
  TBigNatural mRoot = TBigNatural(1);
  TSurdTriangle images;  // A1, B1, C1
  TBigNatural imageRoot = TBigNatural(1);
  // stages[k]: A, B, C after the first k factors, k = 0 .. count; stages[count] is images.
  std::array<TSurdTriangle, kMaxFactors + 1> stages;
  std::array<TBigNatural, kMaxFactors + 1> stageRoots;
  // The rotation's angle alpha, or the axis PQ's theta (reflect, glide, reflections).
  TExactAngle angle;
  TExactAngle angle2;  // the axis UV's phi, for two reflections
  std::optional<TSurd> degrees;  // the rotation's angle as read
  std::optional<TReflectionsProduct> product;  // of two reflections
};

// Of the fields' texts, the transform text choosing the kind: nothing when it names none, a text the
// kind reads is no number or beyond the Doubles, P = Q (where the kind needs a line or a vector), U = V
// or a factor of 0.
std::optional<TExactTransformSteps> ExactTransformSteps(const TTexts& texts);

// cos and sin of `degrees` as a rational or a rational times sqrt 2 or sqrt 3, where the angle is a
// whole multiple of 30 or 45 degrees; nothing otherwise.
std::optional<TExactAngle> ExactDegrees(const TRational& degrees);

}  // namespace tarvelo
