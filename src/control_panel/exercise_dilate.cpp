// Dilation exercises by 2, 3, 1/2 or -1 about a lattice point; the mistakes a class makes with a factor.
#include "control_panel/exercise_motion.h"
#include "language/messages.h"

namespace tarvelo {

TDrawn DrawDilation(TNumbers64& random, int) {
  TDrawn drawn;
  TMotion& m = drawn.motion;
  m.kind = TTransform::Dilate;
  const int which = random.In(0, 3);
  m.factor = which == 0 ? TRational(2) : which == 1 ? TRational(3) : which == 2 ? TRational(1) / TRational(2) : TRational(-1);
  m.p = {random.In(-4, 4), random.In(-4, 4)};
  // Vertices whose offsets from the centre the factor keeps whole and inside: by 1/2 even ones.
  const int reach = which == 0 ? 4 : which == 1 ? 3 : which == 2 ? 4 : 8, step = which == 2 ? 2 : 1;
  std::array<TExactPoint, 3> v;
  for (TExactPoint& vertex : v) vertex = {m.p.x + TRational(step * random.In(-reach, reach)), m.p.y + TRational(step * random.In(-reach, reach))};
  drawn.triangle = v;
  return drawn;
}

std::optional<std::string> DilationMistake(const TWrongPoint& w) {
  const TExactPoint& a = w.vertices[w.i];
  const TExactPoint& c = w.motion.p;
  const TRational& k = w.motion.factor;
  // TRANSLATORS: {image} is the placed point ("A1"), {vertex} its vertex ("A"); {factor} and {taken} are factors.
  auto said = [&](const char* pattern, const TRational& taken) {
    return Format(Tr(pattern), {{"image", w.image}, {"vertex", w.vertex}, {"taken", SaidNumber(taken)}, {"factor", SaidNumber(k)}});
  };
  const TExactPoint origin{0, 0};
  // TRANSLATORS: {factor} is the dilation's factor, "2", "1/2", "−1".
  if (!Same(c, origin) && w.near(Dilated(a, origin, k))) return said(N_("{image} is {vertex} dilated by {factor} from the origin, not from P."), k);
  const TRational inverse = TRational(1) / k;
  // TRANSLATORS: {taken} is the inverse of the factor {factor}, "1/2" of "2".
  if (inverse != k && w.near(Dilated(a, c, inverse))) return said(N_("{image} is {vertex} dilated by {taken} about P, not by {factor}."), inverse);
  if (w.near(Dilated(a, c, -k)))
    // TRANSLATORS: {taken} is the factor {factor} with its sign turned, "−2" of "2".
    return said(N_("{image} is on the wrong side of P: it is {vertex} dilated by {taken}, not by {factor}."), -k);
  return std::nullopt;
}

}  // namespace tarvelo
