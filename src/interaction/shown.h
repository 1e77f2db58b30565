// The picture as shown: the press's picture with the view's stage, labels and construction lines over
// it; during an exercise, what the exercise shows of it (never the hidden answer) and its handles.
#pragma once

#include <optional>
#include <vector>

#include "draw2d/shown_picture.h"
#include "interaction/exercise_session.h"

namespace tarvelo {

// What a finger can take in the picture as shown, where it is drawn: the handles an exercise draws, or
// outside one the points that can be dragged. A home that draws them larger for a finger shows only
// these, so that what the picture hides stays hidden.
struct TFingerMark {
  TPoint pixel;
  bool handle = false;  // else a point
};
std::vector<TFingerMark> FingerMarks(const TCoreState& core, const TExerciseSession& session);

class TShown {
 public:
  TShown(TCoreState& core, TExerciseSession& session) : core_(core), session_(session) {}
  const TBitmap& Picture();

 private:
  const TBitmap& OfTheExercise();

  TCoreState& core_;
  TExerciseSession& session_;
  std::optional<TShownPicture> composer_;  // made when first needed: its cells cost the start-up
};

}  // namespace tarvelo
