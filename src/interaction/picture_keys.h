// The picture's own keys: a point or a handle chosen by its letter and moved by the arrows, Enter letting
// it go and Escape putting it back; the arrows and + and - moving the window; F and Escape for the full
// screen.
#pragma once

#include "interaction/gesture.h"
#include "interaction/readouts.h"

namespace tarvelo {

class TPictureKeys {
 public:
  TPictureKeys(TCoreState& core, TExerciseSession& session, TGesture& gesture, const TReadouts& readouts)
      : core_(core), session_(session), gesture_(gesture), readouts_(readouts) {}
  TOutcome Key(const TKey& key);

 private:
  TOutcome ExerciseKey(const TKey& key);
  std::string KeyedPosition() const;

  TCoreState& core_;
  TExerciseSession& session_;
  TGesture& gesture_;
  const TReadouts& readouts_;
};

}  // namespace tarvelo
