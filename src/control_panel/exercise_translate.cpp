// Translation exercises: by a lattice vector PQ; the mistakes a class makes with a vector.
#include "control_panel/exercise_motion.h"

namespace tarvelo {

TDrawn DrawTranslation(TNumbers64& random, int) {
  TDrawn drawn;
  drawn.motion.kind = TTransform::Translate;
  for (;;) {
    const int px = random.In(-8, 8), py = random.In(-8, 8), dx = random.In(-6, 6), dy = random.In(-6, 6);
    // Both parts of the vector, so that moving by one of them is a mistake of its own.
    if (dx == 0 || dy == 0 || std::abs(px + dx) > 9 || std::abs(py + dy) > 9) continue;
    drawn.motion.p = {px, py}, drawn.motion.q = {px + dx, py + dy};
    return drawn;
  }
}

std::optional<std::string> TranslationMistake(const TWrongPoint& w) {
  const TExactPoint& a = w.vertices[w.i];
  const TExactPoint& p = w.motion.p;
  const TExactPoint& q = w.motion.q;
  const TExactPoint by = Minus(q, p);
  const std::string moved = w.image + " is " + w.vertex + " moved by ";
  if (w.near(Minus(a, by))) return moved + "the vector from Q to P: the translation moves it the other way, from P to Q.";
  if (!by.x.IsZero() && !by.y.IsZero()) {
    if (w.near({a.x + by.x, a.y})) return moved + SaidPoint({by.x, 0}) + ", only the x part of PQ: the translation moves it by " + SaidPoint(by) + ".";
    if (w.near({a.x, a.y + by.y})) return moved + SaidPoint({0, by.y}) + ", only the y part of PQ: the translation moves it by " + SaidPoint(by) + ".";
  }
  // The vector counted from another point than P.
  if (w.near(Plus(a, q))) return moved + "the vector from the origin to Q, not from P to Q.";
  if (w.near(Plus(a, p))) return moved + "the vector from the origin to P, not from P to Q.";
  if (w.near(q)) return w.image + " is Q: the translation moves " + w.vertex + " by the vector from P to Q, not onto Q.";
  return std::nullopt;
}

}  // namespace tarvelo
