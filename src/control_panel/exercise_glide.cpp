// Glide reflection exercises in an axis along the grid, by a lattice vector along it; a glide taken for
// only one of its two motions.
#include "control_panel/exercise_motion.h"
#include "language/messages.h"

namespace tarvelo {

TDrawn DrawGlide(TNumbers64& random, int) {
  TDrawn drawn;
  TMotion& m = drawn.motion;
  m.kind = TTransform::Glide;
  for (;;) {
    // Not on a coordinate axis, where its blue line would hide in the red one.
    const int c = random.In(-4, 4), a = random.In(-6, 6), d = random.In(2, 6) * (random.Next() % 2 ? 1 : -1);
    if (c == 0 || std::abs(a + d) > 8) continue;
    if (random.Next() % 2) {
      m.p = {c, a}, m.q = {c, a + d};  // along x = c
    } else {
      m.p = {a, c}, m.q = {a + d, c};  // along y = c
    }
    return drawn;
  }
}

std::optional<std::string> GlideMistake(const TWrongPoint& w) {
  const TExactPoint& a = w.vertices[w.i];
  const TMotion& m = w.motion;
  // TRANSLATORS: {image} is the placed point ("A1"), {vertex} its vertex ("A").
  auto said = [&](const char* pattern) { return Format(Tr(pattern), {{"image", w.image}, {"vertex", w.vertex}}); };
  if (w.near(Reflected(a, m.p, m.q)))
    return said(N_("{image} is {vertex} only reflected in PQ: a glide reflection then moves it along the axis by the vector PQ."));
  if (w.near(Plus(a, Minus(m.q, m.p))))
    return said(N_("{image} is {vertex} only moved by the vector PQ: a glide reflection also reflects it in the axis."));
  return std::nullopt;
}

}  // namespace tarvelo
