// Exercises: a triangle and an axis from a seed and a level, whose mirror image the student places; the
// program checks each placed point against the exact image, in rationals, and says what went wrong in
// the geometry of the reflection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
  // The window, exactly as its texts read, over the 500 x 500 picture.
  TRational x1 = -10, x2 = 10, y1 = -10, y2 = 10;
  bool generated = true;  // made from a seed; else a construction set as an exercise
};

// The picture's size in pixels.
constexpr int kExercisePixels = 500;

// The same seed and level give the same exercise everywhere. Its triangle, axis and image lie inside the
// picture, the triangle is not degenerate and its vertices are at least 10 pixels apart.
TExercise MakeExercise(std::uint64_t seed, int level);
// An exercise's number as typed, in a link or on a command line: a whole number of at most 18 digits.
std::optional<std::uint64_t> ExerciseNumber(std::string_view text);

// A construction's own texts as an exercise of a level: its answers exact from the texts, to whole numbers
// where all of them are whole and to two decimals else. Nothing, with `why` told, for texts that are not
// all exact numbers, an empty window, P and Q one point, or a triangle whose image is itself.
std::optional<TExercise> ExerciseOf(const TTexts& texts, int level, std::string& why);
// The level a construction's axis and answers fit best: 1 along the grid, 2 at 45 degrees, else 3.
int LevelOf(const TExercise& exercise);

// Where a world point lies on the picture, exactly, in pixels; and the world point of a pixel.
TExactPoint PixelPosition(const TExercise& exercise, const TExactPoint& world);
TExactPoint WorldOfPixel(const TExercise& exercise, const std::array<int, 2>& pixel);
// A number as a student types it: rounded to `decimals`, halves away from zero, trailing zeros left out.
std::string DecimalText(const TRational& value, int decimals);

// A point the student placed: typed (its texts, read exactly) or dragged (the picture pixel).
struct TPlaced {
  std::optional<TExactPoint> typed;
  std::optional<std::array<int, 2>> pixel;
  std::string unread;  // neither: why the typed texts are no point, a sentence
};

// A coordinate of a typed answer, exactly: the panel's numbers, with a digit before any exponent ("." and
// "e5" are none) and the Unicode minus read as a minus; else `why` in the panel's words ("A1: 'abc' is
// not a number.", its decimal-comma hint too).
struct TCoordinate {
  std::optional<TRational> value;
  std::string why;
};
TCoordinate ReadCoordinate(std::string_view point, std::string_view text);
// A typed pair of the point named: the point, or why it is none; nothing placed when both are empty.
TPlaced TypedPlaced(std::string_view point, const std::string& x, const std::string& y);

struct TCheck {
  std::array<bool, 3> right{};
  std::vector<std::string> sentences;  // one for every wrong point, then one for the triangle's turn
  std::array<std::string, 3> pointSentence;  // each wrong point's own
  std::optional<std::string> orientation;    // the sentence of the triangle's turn
  bool AllRight() const { return right[0] && right[1] && right[2] && !orientation; }
};

// Levels 1 to 3: the three placed images. A typed point is right when it equals the exact image or its
// rounding to the level's decimals, a dragged one when its pixel lies within 2 pixels of the exact
// image's. A wrong point gets one sentence, a swap of two one for both; the sentence of the triangle's
// turn comes only where no point is right or named as another.
TCheck CheckImages(const TExercise& exercise, const std::array<TPlaced, 3>& placed);

// Level 4: the student's axis, two placed points, is right when both lie within 2 pixels of the exact
// perpendicular bisector of A and A1, which is the axis PQ, and so does the line through them wherever it
// crosses the picture (both ends of its chord): points nearly touching fix no line.
TCheck CheckAxis(const TExercise& exercise, const std::array<TPlaced, 2>& placed);
// The check of the exercise's level: the three images, or the axis by the first two.
TCheck CheckAnswer(const TExercise& exercise, const std::array<TPlaced, 3>& placed);

// The exercise as tarvelo-render --exercise prints it: its texts and its exact answers ("P" and "Q" too at
// level 4), and with a check the verdicts of the points and the sentence of the triangle's turn.
std::string ExerciseJson(const TExercise& exercise, const TCheck* check = nullptr);

// The placed points of a check, one a point (level 4: P and Q), its name and its sentence if wrong.
struct TVerdict {
  std::string point;
  bool right;
  std::string sentence;
};
std::vector<TVerdict> Verdicts(const TExercise& exercise, const TCheck& check);

// A JSON string literal of a UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonText(std::string_view text);

}  // namespace tarvelo
