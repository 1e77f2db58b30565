// The check of a student's answer to an exercise: typed texts read as a class types them, each placed
// point judged exactly against the exercise's answer, and a sentence for every mistake that says what went
// wrong in the geometry of the reflection.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/exercise.h"

namespace tarvelo {

// A point the student placed: typed (its texts, read exactly) or dragged (the picture pixel).
struct TPlaced {
  std::optional<TExactPoint> typed;
  std::optional<std::array<int, 2>> pixel;
  std::string unread;  // neither: why the typed texts are no point, a sentence
};

// A coordinate of a typed answer, exactly: the panel's numbers, with a digit before any exponent ("." and
// "e5" are none) and the Unicode minus read as a minus, and in a language of the decimal comma "2,5" as
// 2.5 (and "2.5" still); else `why` in the panel's words ("A1: 'abc' is not a number.", in English its
// decimal-comma hint too).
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

// Where each of the three placed points stands (typed exactly, dragged by its pixel's world point), and
// into check.right whether each is its exact image.
std::array<std::optional<TExactPoint>, 3> PlacedWhere(const TExercise& e, const std::array<TPlaced, 3>& placed,
                                                      TCheck& check);
// Whether a placed point standing at `where` is taken for a target: right by it, or, typed, within the
// level's rounding of it; dragged, within kClosePixels.
bool PlacedNear(const TExercise& e, const TPlaced& placed, const std::optional<TExactPoint>& where,
                const TExactPoint& target);

// The sentences every kind's check says alike: a point not placed; a typed image close to its own (whole
// numbers, or rounded to the exercise's decimals); two images swapped; an image where another belongs.
std::string NotPlacedSentence(std::string_view point);
std::string CloseTypedSentence(const TExercise& exercise, std::string_view image);
std::string SwappedSentence(std::string_view first, std::string_view second);
std::string BelongsSentence(std::string_view image, std::string_view other, std::string_view otherVertex,
                            std::string_view vertex);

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

}  // namespace tarvelo
