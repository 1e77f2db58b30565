// The reflection of the last press, step by step, as the Steps window shows it and puts it on the
// clipboard: the axis angle, the five factors in the order they act, their product M and the images of
// the vertices, each number the very Double the press stored, in the fewest digits that read back to it.
// Another transformation's steps are told the same way (transform_steps_text.h).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "control_panel/exact_steps.h"
#include "control_panel/panel_logic.h"
#include "control_panel/transform_exact.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

// How the steps write their numbers.
enum class TNumbers {
  Exact,       // fractions from the field texts, cos and sin as a fraction times one square root
  Rounded,     // 4 significant digits, an entry below 1e-12 of its matrix's largest as 0
  AsComputed,  // every Double in the fewest digits that read back to it
};

// A Double in 4 significant digits, "0" for 0: "2.088", "-3.593", "1.99e-16".
std::string RoundedText(double value);
// The same for one of several coordinates whose largest magnitude is `largest`: below 1e-12 of it a
// coordinate is the noise of a zero, and reads 0, as the rounded steps write it.
std::string RoundedAmong(double value, double largest);
// The mirror image in those numbers, each vertex as "(x, y)" in the language's numbers ("(2,5; 3)" where it
// writes the decimal comma): A1, B1, C1, rounded among the largest of their coordinates.
std::array<std::string, 3> ImageInRoundedNumbers(const TDraw2D& draw);

// Plain text, one matrix row a line with the columns aligned. After a press that ended in a fault, what
// it computed and its report.
// `exact` is the press's exact steps, where there are any: without them the numbers are as computed.
// After a press of another transformation its steps, exact from `transformExact`.
std::string StepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                      TNumbers numbers = TNumbers::AsComputed, const TExactSteps* exact = nullptr,
                      const TExactTransformSteps* transformExact = nullptr);

// The same as LaTeX: display equations with amsmath's bmatrix, \frac and \sqrt, to paste into a document
// that uses amsmath (its first line says so).
std::string StepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                       TNumbers numbers = TNumbers::AsComputed, const TExactSteps* exact = nullptr,
                       const TExactTransformSteps* transformExact = nullptr);

}  // namespace tarvelo
