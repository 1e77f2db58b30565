// What is read off the picture and said of it: the tooltip, the coordinates to copy, the description
// and the announcement for a screen reader, the steps, the worksheet. Each asks the exercise's gate.
#pragma once

#include <optional>
#include <string>

#include "control_panel/exact_steps.h"
#include "control_panel/worksheet.h"
#include "interaction/exercise_session.h"

namespace tarvelo {

class TReadouts {
 public:
  TReadouts(TCoreState& core, TExerciseSession& session) : core_(core), session_(session) {}

  std::string TooltipAt(TPoint pixel) const;
  std::string Coordinates() const;
  std::string Description() const;
  // After a press: the mirror image in rounded numbers, or the report.
  std::string Announcement() const;
  std::string StepsText();
  std::string StepsLatex();
  const TExactSteps* ExactStepsOfThePress();
  // The same for a press of any transformation.
  const TExactTransformSteps* ExactTransformStepsOfThePress();
  // The worksheet of what is shown, or of the same without the mirror image. While the answer is hidden
  // it is the exercise's task: the construction without the image (finding the axis, the picture as the
  // exercise shows it, without PQ and its texts), and no steps. Its title names the lesson, if one.
  TWorksheet Worksheet(bool blank, const std::optional<std::string>& lessonPath);

 private:
  TCoreState& core_;
  TExerciseSession& session_;
  std::optional<TExactSteps> exact_;
  std::uint64_t exactPress_ = 0;  // the press the exact steps are of; 0: none worked out
  std::optional<TExactTransformSteps> transformExact_;
  std::uint64_t transformExactPress_ = 0;
};

}  // namespace tarvelo
