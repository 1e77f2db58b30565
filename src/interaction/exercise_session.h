// The exercise session: a round of exercises over the core's construction, and the one gate every output
// asks before it could tell the answer (HidesAnswer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control_panel/practice.h"
#include "interaction/core_state.h"

namespace tarvelo {

class TExerciseSession {
 public:
  explicit TExerciseSession(TCoreState& core) : core_(core) {}

  const TPractice& Practice() const { return practice_; }
  TPractice& Practice() { return practice_; }
  bool Active() const { return practice_.Active(); }
  // The gate: an exercise runs and its solution is not shown. Nothing the program writes, draws, copies
  // or says may then give the answer: the image below level 4, the axis at level 4.
  bool HidesAnswer() const { return practice_.Active() && !practice_.SolutionShown(); }
  // Finding the axis: P and Q are the answer.
  bool HidesAxis() const { return HidesAnswer() && practice_.Exercise().level == 4; }
  bool HasNext() const { return practice_.Active() && practice_.Exercise().generated; }

  // The construction and what the actions remember, as they are before the round's first exercise: an
  // end before the solution goes back to them. Kept once a round.
  void KeepBefore();
  // An exercise begins, pressed from its texts (the gesture cancelled before). `announce` is the
  // announcement's sentence in the language, its {task} the exercise's task.
  TOutcome Begin(TExercise exercise, const char* announce);
  // The round ends. Before the solution the construction and the picture go back to those before the
  // round (blank, before any press), so that the end shows nothing of the answer.
  TOutcome End();
  // The next exercise's number: the one after, back to 0 after the largest an exercise number reads.
  static std::uint64_t NextNumber(std::uint64_t seed);

  TOutcome Type(int handle, int coordinate, std::string_view text);
  TOutcome Check();
  TOutcome ShowSolution();
  // The handles changed: the exercise is shown again, its picture too if `picture`.
  TOutcome Changed(bool picture);
  // "A1 (2, 3)", or "A1, not placed yet".
  std::string HandlePosition(int handle) const;
  std::string Json() const;
  // What a screen reader is told of the exercise while the answer is hidden.
  std::string Hidden() const;
  // Finding the axis: the press's picture without PQ, made once a press.
  const TBitmap& WithoutAxis();

 private:
  TCoreState& core_;
  TPractice practice_;
  TBitmap withoutAxis_;
  std::uint64_t withoutAxisPress_ = 0;
  struct TBefore {
    TTexts texts;  // with Y2
    TPictureActions::TKept actions;
  };
  std::optional<TBefore> before_;
};

}  // namespace tarvelo
