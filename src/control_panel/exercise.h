// Exercises: a triangle and an axis from a seed and a level, whose mirror image the student places; the
// program checks each placed point against the exact image, in rationals, and says what went wrong in
// the geometry of the reflection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control_panel/history.h"
#include "exact/rational.h"

namespace tarvelo {

// 1: an axis parallel to a coordinate axis, whole numbers throughout; 2: an axis of slope 1 or -1, whole
// numbers; 3: an axis through two lattice points of any slope, images to two decimals; 4: the triangle
// and its image shown, the student finds the axis.
constexpr int kExerciseLevels = 4;

struct TExactPoint {
  TRational x, y;
};

struct TExercise {
  std::uint64_t seed = 0;
  int level = 1;
  TTexts texts;                        // the 13 fields and the derived Y2
  std::array<TExactPoint, 3> answers;  // A1, B1, C1, exactly
  int decimals = 0;                    // of the typed answers
};

// The same seed and level give the same exercise everywhere. Its triangle, axis and image lie inside the
// picture, the triangle is not degenerate and its vertices are at least 10 pixels apart.
TExercise MakeExercise(std::uint64_t seed, int level);

// A point the student placed: typed (its texts, read exactly) or dragged (the picture pixel).
struct TPlaced {
  std::optional<TExactPoint> typed;
  std::optional<std::array<int, 2>> pixel;
};

struct TCheck {
  std::array<bool, 3> right{};
  std::vector<std::string> sentences;  // one for every wrong point, then one for the triangle's turn
  bool AllRight() const { return right[0] && right[1] && right[2]; }
};

// Levels 1 to 3: the three placed images. A typed point is right when it equals the exact image rounded
// to the level's decimals, a dragged one when its pixel lies within 2 pixels of the exact image's.
TCheck CheckImages(const TExercise& exercise, const std::array<TPlaced, 3>& placed);

// Level 4: the student's axis, two placed points, is right when both lie within 2 pixels of the exact
// perpendicular bisector of A and A1.
TCheck CheckAxis(const TExercise& exercise, const std::array<TPlaced, 2>& placed);

// The exercise as tarvelo-render --exercise prints it: its texts and its exact answers.
std::string ExerciseJson(const TExercise& exercise);

}  // namespace tarvelo
