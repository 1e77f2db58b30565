// The picture as shown: the press's picture with the view's stage, labels and construction lines over
// it; during an exercise, what the exercise shows of it (never the hidden answer) and its handles.
#pragma once

#include <optional>

#include "draw2d/shown_picture.h"
#include "interaction/exercise_session.h"

namespace tarvelo {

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
