// The JSON of the steps the render command prints: points and matrices, and the steps of the
// transformations other than the reflection, whose own JSON stays in the command.
#pragma once

#include <string>
#include <string_view>

#include "control_panel/history.h"
#include "control_panel/panel_logic.h"
#include "draw2d/draw2d.h"
#include "geometry/geometry.h"

namespace tarvelo {

// [x, y, w] and three rows of three numbers, each number read back to the same Double.
std::string JsonVector(const TVector3& v);
std::string JsonMatrix(const TMatrix3& m);

// "steps" after a completed press of another transformation: "factors", "M", "stages" (A, B, C after
// the first k factors, k = 0 .. the chain's length) and "names"; "theta" (and "theta2") for the kinds
// with axes. null before.
std::string JsonTransformSteps(const TDraw2D& draw, const TPanelLogic& panel);
// "steps_exact" of the texts: "M", "A1", "B1", "C1" as "p/q" (a number with a root as [r, n] for
// r * sqrt(n)), "stages" as [r, n] pairs, and for two reflections "product"; a number too long to show
// is null, and so is the whole where the texts have no exact steps.
std::string JsonTransformExact(const TTexts& texts);
// ", \"transform\": \"rotate\"" where the transform text names a transformation other than the
// reflection; "" for it, whose JSON stays as it was, and for a text that names none.
std::string TransformKey(std::string_view text);

}  // namespace tarvelo
