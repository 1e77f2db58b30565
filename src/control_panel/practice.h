// A round of exercises: the exercise shown, the points the student placed (as handles on the picture and
// as typed pairs, each following the other), the checks, the solution and the round's score.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "control_panel/exercise_check.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

class TPractice {
 public:
  // A new exercise of the round; the handles back at their corner, the answers empty.
  void Begin(TExercise exercise);
  // The round ends, its score with it.
  void End();
  bool Active() const { return exercise_.has_value(); }
  const TExercise& Exercise() const { return *exercise_; }

  // The handles: A1, B1 and C1, or at level 4 P and Q.
  int Count() const { return exercise_ && exercise_->level == 4 ? 2 : 3; }
  const char* Name(int handle) const;
  // Where a handle is drawn: its corner of the picture until it is placed.
  TPoint Pixel(int handle) const { return handles_[static_cast<std::size_t>(handle)].pixel; }
  bool Placed(int handle) const { return handles_[static_cast<std::size_t>(handle)].placed; }
  // The handle within `reach` pixels of a pixel, the nearest.
  std::optional<int> HandleAt(TPoint pixel, int reach) const;
  // The answer's texts: x (0) and y (1) of a handle.
  const std::string& Answer(int handle, int coordinate) const {
    return handles_[static_cast<std::size_t>(handle)].text[static_cast<std::size_t>(coordinate)];
  }

  // A typed coordinate: kept; once both read as numbers the handle goes to their pixel. Whether the
  // picture changed.
  bool Type(int handle, int coordinate, std::string_view text);
  // A handle dragged or moved by the keys to a pixel of the picture (kept inside it); the texts follow.
  bool Place(int handle, TPoint pixel);
  // A handle put back where a drag began: as it was, placed or not, with its texts.
  struct THandle {
    TPoint pixel;
    bool placed = false;
    bool typed = false;  // the texts are the answer, else the pixel
    std::array<std::string, 2> text;
  };
  const THandle& Handle(int handle) const { return handles_[static_cast<std::size_t>(handle)]; }
  void Restore(int handle, const THandle& was) { handles_[static_cast<std::size_t>(handle)] = was; }

  // Check: the verdicts of what is placed now; the sentences, or a line of praise when all is right.
  TCheck Check();
  const std::string& Verdict() const { return verdict_; }
  // The solution: the image with its construction lines. An exercise whose solution is shown before its
  // first check counts as not right at it.
  void ShowSolution();
  bool SolutionShown() const { return solution_; }
  // "3 of 4 right at the first check": of the exercises of the round checked so far.
  std::string Score() const;
  // What the student is to do, as both homes show it.
  std::string Task() const;

 private:
  std::optional<TExercise> exercise_;
  std::array<THandle, 3> handles_;
  std::string verdict_;
  bool checked_ = false;  // this exercise has had its first check
  bool solution_ = false;
  int done_ = 0, rightFirst_ = 0;
};

}  // namespace tarvelo
