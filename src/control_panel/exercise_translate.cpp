// Translation exercises: by a lattice vector PQ; the mistakes a class makes with a vector.
#include "control_panel/exercise_motion.h"
#include "language/messages.h"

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
  // TRANSLATORS: {image} is the placed point ("A1"), {vertex} its vertex ("A"); {part} and {vector} are
  // vectors written as points, "(3, −2)".
  auto said = [&](const char* pattern, const TExactPoint& part = {}) {
    return Format(Tr(pattern), {{"image", w.image}, {"vertex", w.vertex}, {"part", SaidPoint(part)}, {"vector", SaidPoint(by)}});
  };
  if (w.near(Minus(a, by))) return said(N_("{image} is {vertex} moved by the vector from Q to P: the translation moves it the other way, from P to Q."));
  if (!by.x.IsZero() && !by.y.IsZero()) {
    if (w.near({a.x + by.x, a.y}))
      // TRANSLATORS: {part} is the x part of the vector, "(3, 0)", {vector} the whole vector PQ, "(3, −2)".
      return said(N_("{image} is {vertex} moved by {part}, only the x part of PQ: the translation moves it by {vector}."), {by.x, 0});
    if (w.near({a.x, a.y + by.y}))
      // TRANSLATORS: {part} is the y part of the vector, "(0, −2)", {vector} the whole vector PQ.
      return said(N_("{image} is {vertex} moved by {part}, only the y part of PQ: the translation moves it by {vector}."), {0, by.y});
  }
  // The vector counted from another point than P.
  if (w.near(Plus(a, q))) return said(N_("{image} is {vertex} moved by the vector from the origin to Q, not from P to Q."));
  if (w.near(Plus(a, p))) return said(N_("{image} is {vertex} moved by the vector from the origin to P, not from P to Q."));
  if (w.near(q)) return said(N_("{image} is Q: the translation moves {vertex} by the vector from P to Q, not onto Q."));
  return std::nullopt;
}

}  // namespace tarvelo
