/*
 * Builds and reads the exercises for every motion but a single reflection, which MakeExercise
 * hands on to its other overload. MakeExercise draws a motion and a triangle from a seeded
 * generator and redraws until the triangle is spread, no vertex lies on an axis, and all six
 * points are whole, inside the picture and apart; then it writes the panel texts. MotionOf reads a
 * motion back from those texts, leaving a reason in `why` when it cannot. Image applies a motion
 * exactly, SaidNumber and SaidPoint word numbers for sentences, and ExerciseTask words the task
 * from the motion re-read from the texts.
 */
#include "control_panel/exercise_motion.h"

#include <algorithm>

#include "control_panel/fields.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// Indexes the texts by the field's enum value, so TTexts must hold one entry per TField in enum
// order.
const std::string& TextOf(const TTexts& texts, TField f) { return texts[static_cast<std::size_t>(f)]; }

// A kind's room: how many levels, how its motion is drawn.
TDrawn Draw(TTransform kind, TNumbers64& random, int level) {
  // Reflections, and any kind not listed, falls to DrawReflections; Reflect never reaches here
  // from MakeExercise, which hands it on first.
  switch (kind) {
    case TTransform::Translate: return DrawTranslation(random, level);
    case TTransform::Rotate: return DrawRotation(random, level);
    case TTransform::HalfTurn: return DrawHalfTurn(random, level);
    case TTransform::Dilate: return DrawDilation(random, level);
    case TTransform::Glide: return DrawGlide(random, level);
    default: return DrawReflections(random, level);
  }
}

// The kinds that use Q, and those that use U and V: the others keep their default texts.
bool UsesQ(TTransform kind) {
  return kind == TTransform::Translate || kind == TTransform::Glide || kind == TTransform::Reflections;
}

// Twice the area, at least 6 square units: not degenerate.
bool Spread(const std::array<TExactPoint, 3>& v) {
  // The cross product of two edges is twice the signed area, and Abs drops the turn: (0,0), (3,0),
  // (0,2) gives 6, area 3, just accepted.
  return !Less(Abs(Cross(Minus(v[1], v[0]), Minus(v[2], v[0]))), TRational(6));
}

// At least 10 pixels apart at 25 pixels a unit: (2/5)^2 square units.
bool Apart(const TExactPoint& a, const TExactPoint& b) {
  const TExactPoint d = Minus(a, b);
  // Compares squared distance with (2/5)^2 = 4/25 to avoid a square root: points exactly 0.4 units
  // apart give 0.16 and pass.
  return !Less(Dot(d, d), TRational(4) / TRational(25));
}

// A vertex on an axis would give the image of a reflection left out by chance.
bool OnAnAxis(const TMotion& m, const std::array<TExactPoint, 3>& v) {
  // Only a glide or two reflections has an axis here; a zero cross product means the vertex is
  // collinear with P and Q (or U and V).
  if (m.kind != TTransform::Glide && m.kind != TTransform::Reflections) return false;
  for (const TExactPoint& a : v) {
    if (Cross(Minus(m.q, m.p), Minus(a, m.p)).IsZero()) return true;
    if (m.kind == TTransform::Reflections && Cross(Minus(m.v, m.u), Minus(a, m.u)).IsZero()) return true;
  }
  return false;
}

}  // namespace

std::array<TExactPoint, 3> Around(TNumbers64& random, const TExactPoint& centre, int reach) {
  std::array<TExactPoint, 3> v;
  for (TExactPoint& w : v) w = {centre.x + TRational(random.In(-reach, reach)), centre.y + TRational(random.In(-reach, reach))};
  return v;
}

// MakeExercise clamps its level to this count for every kind but Reflect.
int ExerciseLevels(TTransform kind) {
  switch (kind) {
    case TTransform::Reflect: return kExerciseLevels;
    case TTransform::Rotate:
    case TTransform::Reflections: return 2;
    default: return 1;
  }
}

// A glide reflects in PQ and then moves by the vector PQ; two reflections go in PQ first, then in
// UV.
TExactPoint Image(const TMotion& m, const TExactPoint& a) {
  switch (m.kind) {
    case TTransform::Reflect: return Reflected(a, m.p, m.q);
    case TTransform::Translate: return Plus(a, Minus(m.q, m.p));
    case TTransform::Rotate:
    case TTransform::HalfTurn: return Turned(a, m.p, m.quarters);
    case TTransform::Dilate: return Dilated(a, m.p, m.factor);
    case TTransform::Glide: return Plus(Reflected(a, m.p, m.q), Minus(m.q, m.p));
    case TTransform::Reflections: return Reflected(Reflected(a, m.p, m.q), m.u, m.v);
  }
  // Reached only by a kind value outside the listed ones, which is left where it is.
  return a;
}

// Reads P, Q, U and V for every kind, so even a kind that ignores some of them needs exact texts
// there; MakeExercise writes defaults into those fields for this.
std::optional<TMotion> MotionOf(const TTexts& texts, std::string& why) {
  TMotion m;
  const std::string& name = TextOf(texts, TField::Transform);
  const std::optional<TTransform> kind = TransformByName(name);
  if (!kind) {
    // TRANSLATORS: the end of "This construction cannot be an exercise: ..."; {name} is the transformation's text.
    why = Format(Tr("its transformation '{name}' is none the program knows"), {{"name", name}});
    return std::nullopt;
  }
  m.kind = *kind;
  auto point = [&](TField x, TField y) -> std::optional<TExactPoint> {
    const std::optional<TRational> a = ExactValue(TextOf(texts, x)), b = ExactValue(TextOf(texts, y));
    if (!a || !b) return std::nullopt;
    return TExactPoint{*a, *b};
  };
  const std::optional<TExactPoint> p = point(TField::P1, TField::P2), q = point(TField::Q1, TField::Q2),
                                   u = point(TField::U1, TField::U2), v = point(TField::V1, TField::V2);
  if (!p || !q || !u || !v) {
    why = Tr("its P, Q, U or V is no exact point");
    return std::nullopt;
  }
  m.p = *p, m.q = *q, m.u = *u, m.v = *v;
  // Only the kinds drawing a vector or an axis through P and Q need them distinct.
  if (UsesQ(m.kind) && Same(m.p, m.q)) {
    why = m.kind == TTransform::Translate ? Tr("P and Q are the same point, so they fix no vector")
                                          : Tr("P and Q are the same point, so they fix no axis");
    return std::nullopt;
  }
  if (m.kind == TTransform::Reflections && Same(m.u, m.v)) {
    why = Tr("U and V are the same point, so they fix no second axis");
    return std::nullopt;
  }
  if (m.kind == TTransform::HalfTurn) m.quarters = 2;
  if (m.kind == TTransform::Rotate) {
    // Only a turn by quarters keeps lattice points rational.
    const std::optional<TRational> degrees = ExactValue(TextOf(texts, TField::Angle));
    const TRational quarters = degrees ? *degrees / TRational(90) : TRational(0);
    // The bound on the numerator keeps the turn count small enough to read; any whole count of
    // quarters is accepted before reduction mod 4.
    if (!degrees || !quarters.IsWhole() || quarters.Numerator() > TBigNatural(1'000'000)) {
      // TRANSLATORS: {angle} is the angle's text as typed.
      why = Format(Tr("its angle '{angle}' is no multiple of 90 degrees, so its image is not exact"), {{"angle", TextOf(texts, TField::Angle)}});
      return std::nullopt;
    }
    // Numerator is a natural, so the sign is handled on the next line; only its low 64 bits are
    // read, enough for mod 4.
    const int whole = static_cast<int>(quarters.Numerator().Bits64(0) % 4);
    // A negative turn becomes its counter-clockwise equal: −90° gives quarters −1, whole 1, stored
    // as 3; −360° gives whole 0 and stays 0; 450° gives 5, stored as 1.
    m.quarters = quarters.Negative() ? (4 - whole) % 4 : whole;
  }
  if (m.kind == TTransform::Dilate) {
    const std::optional<TRational> k = ExactValue(TextOf(texts, TField::Factor));
    // A factor of 0 is refused with its own sentence, apart from a text that is no number.
    if (!k || k->IsZero()) {
      // TRANSLATORS: {factor} is the factor's text as typed.
      why = k ? Tr("its factor is 0, which has no inverse")
              : Format(Tr("its factor '{factor}' is no exact number"), {{"factor", TextOf(texts, TField::Factor)}});
      return std::nullopt;
    }
    m.factor = *k;
  }
  return m;
}

TExercise MakeExercise(std::uint64_t seed, int level, TTransform kind) {
  if (kind == TTransform::Reflect) return MakeExercise(seed, level);
  // Clamping before seeding means an out-of-range level draws the same exercise as the nearest
  // allowed one.
  level = std::clamp(level, 1, ExerciseLevels(kind));
  // Each kind its own numbers from the same seed.
  TNumbers64 random{(seed * 8 + static_cast<std::uint64_t>(level)) ^ (static_cast<std::uint64_t>(kind) << 59)};
  TExercise e;
  e.seed = seed;
  e.level = level;
  e.kind = kind;
  e.decimals = 0;
  // Loops until a draw passes every refusal below; each refusal draws afresh from the advanced
  // generator.
  for (;;) {
    const TDrawn drawn = Draw(kind, random, level);
    std::array<TExactPoint, 3> v;
    if (drawn.triangle) {
      v = *drawn.triangle;
    } else {
      // Kinds that draw no triangle of their own get whole vertices in [−8, 8].
      for (TExactPoint& w : v) w = {random.In(-8, 8), random.In(-8, 8)};
    }
    // Both refusals need only the triangle and the motion, so they come before any image is
    // computed.
    if (!Spread(v) || OnAnAxis(drawn.motion, v)) continue;
    std::array<TExactPoint, 6> all;
    bool fits = true;
    // The cheap refusals first: an image outside, then two points too near.
    for (std::size_t i = 0; i < 3 && fits; ++i) {
      e.answers[i] = Image(drawn.motion, v[i]);
      all[i] = v[i], all[3 + i] = e.answers[i];
      // Answers must be whole because decimals is 0, so typed answers are whole numbers.
      fits = e.answers[i].x.IsWhole() && e.answers[i].y.IsWhole() && InsideExercisePicture(v[i]) &&
             InsideExercisePicture(e.answers[i]);
    }
    for (std::size_t i = 0; i < 6 && fits; ++i) {
      for (std::size_t j = i + 1; j < 6 && fits; ++j) fits = Apart(all[i], all[j]);
    }
    if (!fits) continue;
    // Defaults first, so fields this kind leaves unwritten still hold texts that MotionOf can read
    // as exact points.
    for (const TFieldInfo& info : AllFields()) e.texts[static_cast<std::size_t>(info.field)] = info.defaultText;
    auto put = [&](TField f, const TRational& value) { e.texts[static_cast<std::size_t>(f)] = value.Text(); };
    put(TField::A1, v[0].x), put(TField::A2, v[0].y), put(TField::B1, v[1].x), put(TField::B2, v[1].y);
    put(TField::C1, v[2].x), put(TField::C2, v[2].y);
    put(TField::X1, -10), put(TField::X2, 10), put(TField::Y1, -10);
    // Written as text rather than through put, to match the text the panel itself would show.
    e.texts[static_cast<std::size_t>(TField::Y2)] = "10.00";  // as leaving Y1 derives it
    const TMotion& m = drawn.motion;
    put(TField::P1, m.p.x), put(TField::P2, m.p.y);
    // Q is written only for the kinds that use it; the others keep the default Q.
    if (UsesQ(kind)) put(TField::Q1, m.q.x), put(TField::Q2, m.q.y);
    if (kind == TTransform::Reflections) put(TField::U1, m.u.x), put(TField::U2, m.u.y), put(TField::V1, m.v.x), put(TField::V2, m.v.y);
    if (kind == TTransform::Rotate) put(TField::Angle, 90 * m.quarters);
    if (kind == TTransform::Dilate) e.texts[static_cast<std::size_t>(TField::Factor)] = DecimalText(m.factor, 1);
    e.texts[static_cast<std::size_t>(TField::Transform)] = TransformName(kind);
    return e;
  }
}

std::string SaidNumber(const TRational& r) {
  // A finite decimal as one, else the fraction.
  const TRational scaled = r * TRational(1'000'000);
  std::string text = scaled.IsWhole() ? DecimalText(r, 6) : r.Text();
  // The hyphen minus becomes the Unicode minus before LocalNumber applies the language's number
  // form.
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
  return LocalNumber(text);
}

// The separator comes from ListSeparator so a decimal-comma language does not read the comma as a
// decimal point.
std::string SaidPoint(const TExactPoint& p) { return "(" + SaidNumber(p.x) + ListSeparator() + SaidNumber(p.y) + ")"; }

std::string ExerciseTask(const TExercise& e) {
  std::string why;
  // The motion is re-read from the texts rather than stored; if reading fails, the rotation says
  // 90 degrees and the dilation factor 1.
  const std::optional<TMotion> m = MotionOf(e.texts, why);
  switch (e.kind) {
    case TTransform::Translate:
      return Tr("Place A1, B1 and C1, the image of ABC under the translation by the vector PQ: drag the handles on the "
                "picture, or type their coordinates, and check.");
    case TTransform::Rotate:
      // TRANSLATORS: {degrees} is 90, 180 or 270.
      return Format(Tr("Place A1, B1 and C1, the image of ABC turned {degrees}\u00b0 counter-clockwise about P: drag the "
                       "handles on the picture, or type their coordinates, and check."),
                    {{"degrees", std::to_string(90 * (m ? m->quarters : 1))}});
    case TTransform::HalfTurn:
      return Tr("Place A1, B1 and C1, the image of ABC under the half turn about P: drag the handles on the picture, or "
                "type their coordinates, and check.");
    case TTransform::Dilate:
      // TRANSLATORS: {factor} is the dilation's factor, "2", "0.5" or "−1".
      return Format(Tr("Place A1, B1 and C1, the image of ABC under the dilation about P by {factor}: drag the handles on "
                       "the picture, or type their coordinates, and check."),
                    {{"factor", SaidNumber(m ? m->factor : TRational(1))}});
    case TTransform::Glide:
      return Tr("Place A1, B1 and C1, the image of ABC under the glide reflection in PQ along the vector PQ: drag the "
                "handles on the picture, or type their coordinates, and check.");
    default:
      return Tr("Place A1, B1 and C1, the image of ABC reflected in PQ and then in UV: drag the handles on the picture, "
                "or type their coordinates, and check.");
  }
}

// The same sentence for every kind, so the exercise goes unused.
std::string ExerciseRight(const TExercise&) { return Tr("Right: A1, B1 and C1 are the image of A, B and C."); }

}  // namespace tarvelo
