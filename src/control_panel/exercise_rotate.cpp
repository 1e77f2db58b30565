// Rotation exercises by a quarter, half or three quarter turn, about the origin and then about a lattice
// point, and half turns about a lattice point; the mistakes a class makes with a turn.
#include <cmath>

#include "control_panel/exercise_motion.h"
#include "language/messages.h"
#include "control_panel/steps_text.h"

namespace tarvelo {
namespace {

const char* const kVertex[3] = {"A", "B", "C"};

std::string Degrees(int quarters) { return std::to_string(((quarters % 4) + 4) % 4 * 90) + "\u00b0"; }

// A lattice centre other than the origin, near the middle so that turned triangles fit.
TExactPoint Centre(TNumbers64& random) {
  for (;;) {
    const int x = random.In(-5, 5), y = random.In(-5, 5);
    if (x != 0 || y != 0) return {x, y};
  }
}

// How far from the centre a vertex may lie for it and its turned image to stay on the picture's lattice
// points, -9 to 9.
int Reach(const TExactPoint& c) {
  const TRational far = Less(Abs(c.x), Abs(c.y)) ? Abs(c.y) : Abs(c.x);
  return 9 - static_cast<int>(far.Numerator().Bits64(0));
}

}  // namespace

TDrawn DrawRotation(TNumbers64& random, int level) {
  TDrawn drawn;
  drawn.motion.kind = TTransform::Rotate;
  drawn.motion.quarters = random.In(1, 3);
  drawn.motion.p = level == 1 ? TExactPoint{0, 0} : Centre(random);
  drawn.triangle = Around(random, drawn.motion.p, Reach(drawn.motion.p));
  return drawn;
}

TDrawn DrawHalfTurn(TNumbers64& random, int) {
  TDrawn drawn;
  drawn.motion.kind = TTransform::HalfTurn;
  drawn.motion.quarters = 2;
  drawn.motion.p = Centre(random);
  drawn.triangle = Around(random, drawn.motion.p, Reach(drawn.motion.p));
  return drawn;
}

std::optional<std::string> RotationMistake(const TWrongPoint& w) {
  const TExactPoint& a = w.vertices[w.i];
  const TExactPoint& c = w.motion.p;
  const int q = w.motion.quarters;
  const bool half = w.motion.kind == TTransform::HalfTurn;
  // TRANSLATORS: {image} is the placed point ("A1"), {vertex} its vertex ("A"), {angle} and {taken} angles
  // ("90°"), {centre} another vertex ("B").
  auto said = [&](const char* pattern, int taken, const char* centre = "") {
    return Format(Tr(pattern), {{"image", w.image}, {"vertex", w.vertex}, {"taken", Degrees(taken)}, {"angle", Degrees(q)},
                                {"centre", centre}});
  };
  if (q != 2 && w.near(Turned(a, c, -q)))
    // TRANSLATORS: {angle} is the rotation's angle, "90°".
    return said(N_("{image} is {vertex} turned {angle} clockwise about P: the rotation turns it {angle} counter-clockwise."), q);
  for (int k = 1; k <= 3; ++k) {
    // TRANSLATORS: {taken} is the angle the student turned by, {angle} the rotation's.
    if (k != q && k != 4 - q && w.near(Turned(a, c, k))) return said(N_("{image} is {vertex} turned {taken} about P, not {angle}."), k);
  }
  const TExactPoint origin{0, 0};
  // TRANSLATORS: {angle} is the rotation's angle, "90°".
  if (!Same(c, origin) && w.near(Turned(a, origin, q))) return said(N_("{image} is {vertex} turned {angle} about the origin, not about P."), q);
  for (std::size_t j = 0; j < 3; ++j) {
    if (j != w.i && !Same(c, w.vertices[j]) && w.near(Turned(a, w.vertices[j], q)))
      // TRANSLATORS: {centre} is another vertex, "B", about which the student turned.
      return said(N_("{image} is {vertex} turned {angle} about {centre}, not about P."), q, kVertex[j]);
  }
  // Its distance from the centre, where the two differ as written.
  const TExactPoint from = Minus(w.placed, c), was = Minus(a, c);
  if (Dot(from, from) != Dot(was, was)) {
    const std::string placed = LocalNumber(RoundedText(std::sqrt(Dot(from, from).ToDouble()))),
                      vertex = LocalNumber(RoundedText(std::sqrt(Dot(was, was).ToDouble())));
    // TRANSLATORS: {placed} and {distance} are distances from P, decimal numbers.
    const char* pattern = half ? Tr("{image} is {placed} from P, and {vertex} is {distance}: a half turn keeps the distance from its centre.")
                               : Tr("{image} is {placed} from P, and {vertex} is {distance}: a rotation keeps the distance from its centre.");
    if (placed != vertex)
      return Format(pattern, {{"image", w.image}, {"placed", placed}, {"vertex", w.vertex}, {"distance", vertex}});
  }
  return std::nullopt;
}

}  // namespace tarvelo
