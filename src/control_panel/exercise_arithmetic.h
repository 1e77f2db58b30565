// The exact plane the exercises are made and checked in: signs, comparisons and products of rationals and
// of points, the rounding a student writes, a point of an exercise's texts. For the exercise's own files.
#pragma once

#include "control_panel/exercise.h"
#include "control_panel/fields.h"

namespace tarvelo {

inline int Sign(const TRational& r) { return r.IsZero() ? 0 : r.Negative() ? -1 : 1; }
inline TRational Abs(const TRational& r) { return r.Negative() ? -r : r; }
inline bool Less(const TRational& a, const TRational& b) { return Sign(b - a) > 0; }

inline TRational Dot(const TExactPoint& a, const TExactPoint& b) { return a.x * b.x + a.y * b.y; }
inline TRational Cross(const TExactPoint& a, const TExactPoint& b) { return a.x * b.y - a.y * b.x; }
inline TExactPoint Minus(const TExactPoint& a, const TExactPoint& b) { return {a.x - b.x, a.y - b.y}; }
inline bool Same(const TExactPoint& a, const TExactPoint& b) { return a.x == b.x && a.y == b.y; }

// The nearest multiple of 10^-decimals, halves away from zero.
inline TRational Rounded(const TRational& r, int decimals) {
  const TBigNatural scale = TBigNatural::Power(10, decimals);
  TBigNatural quotient, remainder;
  Divide(r.Numerator() * scale, r.Denominator(), quotient, remainder);
  if (!(remainder + remainder < r.Denominator())) quotient += TBigNatural(1);
  return TRational(r.Negative(), quotient, scale);
}

// A point of an exercise's texts, which are exact numbers once it is made.
inline TExactPoint TextPoint(const TExercise& e, TField x, TField y) {
  return {*ExactValue(e.texts[static_cast<std::size_t>(x)]), *ExactValue(e.texts[static_cast<std::size_t>(y)])};
}

// How a placed point is judged against a target. Within a distance of a pixel, given squared, exactly.
bool Near(const TExercise& e, const std::array<int, 2>& pixel, const TExactPoint& world, int squared);
// A dragged point this near its target, in pixels, is close to it.
constexpr int kClosePixels = 5;
// 10^-k, exactly.
TRational Tenth(int k);
// A typed point is its target when it is the target exactly or the target rounded to the level's decimals.
bool TypedRight(const TExercise& e, const TExactPoint& y, const TExactPoint& target);
// A typed point within the level's rounding of a target.
bool TypedClose(const TExercise& e, const TExactPoint& y, const TExactPoint& target);

}  // namespace tarvelo
