// Exercises of two reflections, in PQ and then in UV: parallel axes along the grid (a translation), then
// crossing ones (a half turn); the mistakes of the order and of one reflection left out.
#include <algorithm>
#include <cstdlib>

#include "control_panel/exercise_motion.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// An axis x = c (or y = c) through two lattice points of it.
void Axis(TNumbers64& random, bool vertical, int c, TExactPoint& from, TExactPoint& to) {
  const int a = random.In(-8, 0), b = random.In(1, 8);
  from = vertical ? TExactPoint{c, a} : TExactPoint{a, c};
  to = vertical ? TExactPoint{c, b} : TExactPoint{b, c};
}

}  // namespace

TDrawn DrawReflections(TNumbers64& random, int level) {
  TDrawn drawn;
  TMotion& m = drawn.motion;
  m.kind = TTransform::Reflections;
  for (;;) {
    // Neither on a coordinate axis, where its blue line would hide in the red one.
    const int c1 = random.In(-4, 4), c2 = random.In(-4, 4);
    if (c1 == 0 || c2 == 0) continue;
    const bool vertical = random.Next() % 2;
    if (level == 1) {
      // Parallel: a translation by twice the step between them.
      if (c1 == c2 || std::abs(c1 - c2) > 3) continue;
      Axis(random, vertical, c1, m.p, m.q);
      Axis(random, vertical, c2, m.u, m.v);
    } else {
      Axis(random, vertical, c1, m.p, m.q);
      Axis(random, !vertical, c2, m.u, m.v);
      // A half turn about the crossing: the triangle around it.
      const TExactPoint crossing = vertical ? TExactPoint{c1, c2} : TExactPoint{c2, c1};
      drawn.triangle = Around(random, crossing, 9 - std::max(std::abs(c1), std::abs(c2)));
    }
    return drawn;
  }
}

std::optional<std::string> ReflectionsMistake(const TWrongPoint& w) {
  const TExactPoint& a = w.vertices[w.i];
  const TMotion& m = w.motion;
  // TRANSLATORS: {image} is the placed point ("A1"), {vertex} its vertex ("A").
  auto said = [&](const char* pattern) { return Format(Tr(pattern), {{"image", w.image}, {"vertex", w.vertex}}); };
  if (w.near(Reflected(a, m.u, m.v))) return said(N_("{image} is {vertex} reflected in UV only: it is first reflected in PQ, then in UV."));
  if (w.near(Reflected(a, m.p, m.q))) return said(N_("{image} is {vertex} reflected in PQ only: its image is then reflected in UV."));
  if (w.near(Reflected(Reflected(a, m.u, m.v), m.p, m.q)))
    return said(N_("{image} is {vertex} reflected in UV and then in PQ: the reflections go the other way round, first in PQ, then in UV."));
  return std::nullopt;
}

}  // namespace tarvelo
