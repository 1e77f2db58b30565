// The transformations an exercise asks for, exactly: each kind's motion read from an exercise's texts,
// the image of a point under it, and what the exercises of every kind but the reflection share: their
// levels, their maker's frame and the words their sentences use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "control_panel/exercise_arithmetic.h"
#include "control_panel/exercise_check.h"
#include "geometry/geometry.h"

namespace tarvelo {

// A transformation in rationals: P and Q (the centre P, the axis or vector PQ), the second axis UV, the
// turn in quarters counter-clockwise and the dilation's factor, each used by the kinds that need it.
struct TMotion {
  TTransform kind = TTransform::Reflect;
  TExactPoint p, q, u, v;
  int quarters = 0;
  TRational factor = 1;
};

// The reflection of v in the line through p and q: twice its foot on the line, less v.
inline TExactPoint Reflected(const TExactPoint& v, const TExactPoint& p, const TExactPoint& q) {
  const TExactPoint d = Minus(q, p);
  const TRational t = Dot(Minus(v, p), d) / Dot(d, d);
  const TExactPoint foot{p.x + t * d.x, p.y + t * d.y};
  return {foot.x + foot.x - v.x, foot.y + foot.y - v.y};
}
inline TExactPoint Plus(const TExactPoint& a, const TExactPoint& b) { return {a.x + b.x, a.y + b.y}; }
// v turned about c by a number of quarter turns, counter-clockwise (negative: clockwise).
inline TExactPoint Turned(const TExactPoint& v, const TExactPoint& c, int quarters) {
  TExactPoint d = Minus(v, c);
  for (int k = ((quarters % 4) + 4) % 4; k > 0; --k) d = {-d.y, d.x};
  return Plus(c, d);
}
// v dilated about c by k.
inline TExactPoint Dilated(const TExactPoint& v, const TExactPoint& c, const TRational& k) {
  const TExactPoint d = Minus(v, c);
  return {c.x + k * d.x, c.y + k * d.y};
}

TExactPoint Image(const TMotion& motion, const TExactPoint& v);
// The motion of an exercise's texts, for the kinds that give exact images: a rotation by a whole number
// of quarter turns, a dilation by an exact factor other than 0. Nothing, with `why` told, else.
std::optional<TMotion> MotionOf(const TTexts& texts, std::string& why);

// The levels of a kind's exercises: the reflection's four; two for rotations (about the origin, then
// about a lattice point) and two reflections (parallel, then crossing axes); one for the others.
int ExerciseLevels(TTransform kind);

// splitmix64: the same numbers from a seed on every machine and in the page.
struct TNumbers64 {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
};

// What a kind's maker draws: its motion on lattice points, and the triangle where the kind chooses it
// (else the frame draws one of lattice points of the picture).
struct TDrawn {
  TMotion motion;
  std::optional<std::array<TExactPoint, 3>> triangle;
};
// Three lattice points within `reach` of a centre in each coordinate: where a turn about it keeps them
// inside the picture.
std::array<TExactPoint, 3> Around(TNumbers64& random, const TExactPoint& centre, int reach);
TDrawn DrawTranslation(TNumbers64& random, int level);
TDrawn DrawRotation(TNumbers64& random, int level);  // the half turn too, by its kind
TDrawn DrawHalfTurn(TNumbers64& random, int level);
TDrawn DrawDilation(TNumbers64& random, int level);
TDrawn DrawGlide(TNumbers64& random, int level);
TDrawn DrawReflections(TNumbers64& random, int level);

// What a kind's check knows of a wrong point: the exercise, its motion, the vertex's index, the three
// vertices, the placed point, and whether the placed point is taken for a point (right by it, or within
// the rounding or the pixels of it).
struct TWrongPoint {
  const TExercise& exercise;
  const TMotion& motion;
  std::size_t i;
  const std::array<TExactPoint, 3>& vertices;
  TExactPoint placed;
  std::function<bool(const TExactPoint&)> near;
  std::string image, vertex;  // "A1", "A"
};
// The sentence of the first mistake of the kind that holds, if one does.
std::optional<std::string> TranslationMistake(const TWrongPoint& w);
std::optional<std::string> RotationMistake(const TWrongPoint& w);  // the half turn too
std::optional<std::string> DilationMistake(const TWrongPoint& w);
std::optional<std::string> GlideMistake(const TWrongPoint& w);
std::optional<std::string> ReflectionsMistake(const TWrongPoint& w);

// A rational as a sentence writes it: the Unicode minus, "1/2" as a fraction, a decimal in the language's
// numbers.
std::string SaidNumber(const TRational& r);
// "(3, \u22122)", "(2,5; \u22122)" in a language of the decimal comma.
std::string SaidPoint(const TExactPoint& p);

// An exercise of a kind other than the reflection: its images checked as CheckImages checks the
// reflection's, with the kind's own sentences.
TCheck CheckMotion(const TExercise& exercise, const std::array<TPlaced, 3>& placed);
// What the student is to do, and the praise of a right answer, for every kind.
std::string ExerciseTask(const TExercise& exercise);
std::string ExerciseRight(const TExercise& exercise);

}  // namespace tarvelo
