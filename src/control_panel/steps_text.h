// The reflection of the last press, step by step, as the Steps window shows it and puts it on the
// clipboard: the axis angle, the five factors in the order they act, their product M and the images of
// the vertices, each number the very Double the press stored, in the fewest digits that read back to it.
#pragma once

#include <optional>
#include <string>

#include "control_panel/panel_logic.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

// Plain text, one matrix row a line with the columns aligned. After a press that ended in a fault, what
// it computed and its report.
std::string StepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report);

// The same as LaTeX: display equations with amsmath's bmatrix, to paste into a document that uses amsmath.
std::string StepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report);

}  // namespace tarvelo
