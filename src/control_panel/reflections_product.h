// What two reflections make, exactly: in the line PQ and then in the line UV. Axes that cross at O give
// the rotation about O by twice the angle phi from PQ to UV; for axes through rational points cos 2 phi
// and sin 2 phi are rational ((dot^2 - cross^2) / (|PQ|^2 |UV|^2) and 2 dot cross / (|PQ|^2 |UV|^2)),
// and so is O. Parallel axes give the translation by twice the vector from PQ to UV; one line twice, the
// identity.
#pragma once

#include <array>
#include <optional>

#include "control_panel/exact_input.h"
#include "control_panel/exact_steps.h"

namespace tarvelo {

struct TReflectionsProduct {
  enum class TKind { Rotation, Translation, Identity };
  TKind kind = TKind::Identity;
  std::array<TSurd, 2> centre;  // of a rotation
  TSurd cos, sin;               // of its angle, 2 phi
  double degrees = 0;           // 2 phi in degrees, in (-180, 180]
  std::array<TSurd, 2> vector;  // of a translation
};

// From the four points' numbers; rounded where one of them is not read exactly, and then the kind is
// told by the Doubles. Nothing for P = Q or U = V.
std::optional<TReflectionsProduct> ReflectionsProduct(const TInput& px, const TInput& py, const TInput& qx,
                                                      const TInput& qy, const TInput& ux, const TInput& uy,
                                                      const TInput& vx, const TInput& vy);

}  // namespace tarvelo
