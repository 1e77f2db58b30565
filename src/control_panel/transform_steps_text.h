// The steps of a transformation other than the reflection, as the Steps window shows them: what it is
// made of (its vector, angle, factor or axes), its factors in the order they act with a line each, their
// product M, the images and, for two reflections, what they make together.
#pragma once

#include <optional>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/steps_text.h"
#include "control_panel/transform_exact.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

// After a press of such a transformation; `exact` is its exact steps, where there are any: without them
// the numbers are as computed.
std::string TransformStepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                               TNumbers numbers, const TExactTransformSteps* exact);
std::string TransformStepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                                TNumbers numbers, const TExactTransformSteps* exact);

// What two reflections make, in a sentence: "The two reflections make a rotation about O = (1, 1/2),
// where the axes cross, by twice the angle \u03c6 from PQ to UV: 2\u03c6 = 90\u00b0, cos 2\u03c6 = 0,
// sin 2\u03c6 = 1."; exactly where `exact`, else in the numbers chosen; its formulas in $...$ as LaTeX.
std::string ReflectionsProductSentence(const TReflectionsProduct& product, TNumbers numbers, bool exact,
                                       bool latex = false);

// The product of the press's two axes as its Doubles decide it, for the steps in computed numbers.
std::optional<TReflectionsProduct> PressedReflectionsProduct(const TPress& press);

}  // namespace tarvelo
