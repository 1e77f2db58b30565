// Exercises: a triangle and an axis from a seed and a level, whose mirror image the student places, with
// its exact answer in rationals (exercise_check.h checks what the student placed against it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/history.h"
#include "exact/rational.h"
#include "geometry/geometry.h"

namespace tarvelo {

// The reflection's: 1: an axis parallel to a coordinate axis, whole numbers throughout; 2: an axis of
// slope 1 or -1, whole numbers; 3: an axis through two lattice points of any slope, images to two
// decimals; 4: the triangle and its image shown, the student finds the axis. The other kinds have fewer
// (ExerciseLevels in exercise_motion.h), all in whole numbers.
constexpr int kExerciseLevels = 4;

struct TExactPoint {
  TRational x, y;
};

struct TExercise {
  std::uint64_t seed = 0;
  int level = 1;
  TTransform kind = TTransform::Reflect;  // as its transform text names it
  TTexts texts;                        // the 13 fields, the derived Y2 and the transformation's texts
  std::array<TExactPoint, 3> answers;  // A1, B1, C1, exactly
  int decimals = 0;                    // of the typed answers
  // The window, exactly as its texts read, over the 500 x 500 picture.
  TRational x1 = -10, x2 = 10, y1 = -10, y2 = 10;
  bool generated = true;  // made from a seed; else a construction set as an exercise
};

// The picture's size in pixels.
constexpr int kExercisePixels = 500;

// The same seed and level give the same exercise everywhere. Its triangle, axis and image lie inside the
// picture, the triangle is not degenerate and its vertices are at least 10 pixels apart.
TExercise MakeExercise(std::uint64_t seed, int level);
// An exercise of a kind, its level kept within the kind's: for the reflection the one above. Every kind's
// six vertices (the triangle's and the image's) are lattice points inside the picture, apart.
TExercise MakeExercise(std::uint64_t seed, int level, TTransform kind);
// An exercise's number as typed, in a link or on a command line: a whole number of at most 18 digits.
std::optional<std::uint64_t> ExerciseNumber(std::string_view text);

// A construction's own texts as an exercise of a level: its answers exact from the texts, to whole numbers
// where all of them are whole and to two decimals else. Nothing, with `why` told, for texts that are not
// all exact numbers, an empty window, P and Q one point, or a triangle whose image is itself; for another
// kind than the reflection, also a turn by no whole number of quarters or a dilation by no exact factor.
std::optional<TExercise> ExerciseOf(const TTexts& texts, int level, std::string& why);
// The level a construction's axis and answers fit best: 1 along the grid, 2 at 45 degrees, else 3.
int LevelOf(const TExercise& exercise);

// Where a world point lies on the picture, exactly, in pixels; and the world point of a pixel.
TExactPoint PixelPosition(const TExercise& exercise, const TExactPoint& world);
TExactPoint WorldOfPixel(const TExercise& exercise, const std::array<int, 2>& pixel);
// Inside a made exercise's picture, with a margin of 10 pixels.
bool InsideExercisePicture(const TExactPoint& world);
// A number as a student types it: rounded to `decimals`, halves away from zero, trailing zeros left out.
std::string DecimalText(const TRational& value, int decimals);

// A JSON string literal of a UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonText(std::string_view text);

}  // namespace tarvelo
