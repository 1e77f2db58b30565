// Exercises of every transformation but the reflection: made drawable from a number, and checked exactly
// with the sentence of the first mistake that holds.
#include <gtest/gtest.h>

#include <functional>

#include "control_panel/exercise_motion.h"
#include "control_panel/fault_report.h"
#include "control_panel/panel_logic.h"
#include "control_panel/practice.h"
#include "interaction/interaction.h"

namespace tarvelo {
namespace {

// The kinds tested below; ExerciseLevels gives each kind its count of levels.
constexpr TTransform kKinds[] = {TTransform::Translate, TTransform::Rotate, TTransform::HalfTurn,
                                 TTransform::Dilate,    TTransform::Glide,  TTransform::Reflections};

// The triangle ABC an exercise shows, read exactly from its texts: A from the fields A1 and A2, B
// from B1 and B2, C from C1 and C2.
std::array<TExactPoint, 3> Vertices(const TExercise& e) {
  return {TextPoint(e, TField::A1, TField::A2), TextPoint(e, TField::B1, TField::B2), TextPoint(e, TField::C1, TField::C2)};
}

// The motion an exercise's texts describe; every made exercise is taken to give one, and the
// reason string is not read.
TMotion MotionOfExercise(const TExercise& e) {
  std::string why;
  return *MotionOf(e.texts, why);
}

// An answer point placed by typing: exact coordinates, no pixel.
TPlaced Typed(const TExactPoint& p) { return {p, std::nullopt, {}}; }

// 600 numbers a kind and level: six lattice points inside the picture by 10 pixels, 10 pixels apart
// from one another, the level's motion, made alike twice; the first 40 also pressed, the press's images
// being the answers, and their answers right both typed and dragged to their pixel.
TEST(KindExercise, EveryNumberGivesADrawableExerciseOfItsLevel) {
  for (const TTransform kind : kKinds) {
    for (int level = 1; level <= ExerciseLevels(kind); ++level) {
      for (std::uint64_t seed = 0; seed < 600; ++seed) {
        const TExercise e = MakeExercise(seed, level, kind);
        // Labels each failure with its kind, level and seed.
        const std::string where = std::string(TransformName(kind)) + " " + std::to_string(level) + " " + std::to_string(seed);
        ASSERT_EQ(e.kind, kind);
        ASSERT_EQ(e.texts[static_cast<std::size_t>(TField::Transform)], TransformName(kind));
        const std::array<TExactPoint, 3> v = Vertices(e);
        std::array<TExactPoint, 6> pixels;
        for (std::size_t i = 0; i < 3; ++i) {
          ASSERT_TRUE(e.answers[i].x.IsWhole() && e.answers[i].y.IsWhole()) << where;
          // Pixels 0 to 2 hold A, B and C, and pixels 3 to 5 their images A1, B1 and C1.
          pixels[i] = PixelPosition(e, v[i]), pixels[3 + i] = PixelPosition(e, e.answers[i]);
        }
        for (std::size_t i = 0; i < 6; ++i) {
          // Each pixel coordinate lies in [10, 490], both ends allowed.
          for (const TRational& c : {pixels[i].x, pixels[i].y}) ASSERT_TRUE(!Less(c, 10) && !Less(490, c)) << where;
          for (std::size_t j = i + 1; j < 6; ++j) {
            const TExactPoint d = Minus(pixels[i], pixels[j]);
            // Comparing the squared distance with 100 keeps the 10-pixel gap exact, with no square
            // root.
            ASSERT_FALSE(Less(Dot(d, d), 100)) << where << " " << i << " " << j;
          }
        }
        const TMotion m = MotionOfExercise(e);
        // The motion read back from the texts must send each vertex exactly onto its stored
        // answer, so the texts and the answers agree.
        for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(Same(Image(m, v[i]), e.answers[i])) << where;
        // PQ and UV as vectors, for the checks of each kind below.
        const TExactPoint pq = Minus(m.q, m.p), uv = Minus(m.v, m.u);
        switch (kind) {
          // A translation vector with neither part zero runs along no grid line.
          case TTransform::Translate: ASSERT_FALSE(pq.x.IsZero() || pq.y.IsZero()) << where; break;
          case TTransform::Rotate:
            // A turn by one to three quarters, never none and never a full turn; the centre is
            // exactly the origin at level 1 and somewhere else at higher levels.
            ASSERT_TRUE(m.quarters >= 1 && m.quarters <= 3) << where;
            ASSERT_EQ(Same(m.p, {0, 0}), level == 1) << where;
            break;
          case TTransform::Dilate: {
            const TRational& k = m.factor;
            // The factor is exactly one of these four values.
            ASSERT_TRUE(k == 2 || k == 3 || k == TRational(1) / TRational(2) || k == -1) << where;
            break;
          }
          // The glide's axis PQ runs along the grid: exactly one of its parts is zero.
          case TTransform::Glide: ASSERT_TRUE(pq.x.IsZero() != pq.y.IsZero()) << where; break;
          case TTransform::Reflections:
            // Along the grid; parallel at level 1, crossing at level 2.
            ASSERT_TRUE(pq.x.IsZero() != pq.y.IsZero() && uv.x.IsZero() != uv.y.IsZero()) << where;
            // The cross product of PQ and UV is zero exactly when the two mirrors are parallel.
            ASSERT_EQ(Cross(pq, uv).IsZero(), level == 1) << where;
            break;
          // The half turn has no check of its motion here.
          default: break;
        }
        // Only the first 40 seeds of each kind and level go on to the slower checks by the panel.
        if (seed >= 40) continue;
        // Making the same exercise again gives the same JSON.
        EXPECT_EQ(ExerciseJson(e), ExerciseJson(MakeExercise(seed, level, kind)));
        TDraw2D draw;
        draw.SetDrawSize(500, 500);
        TPanelHost host;
        TPanelLogic panel(draw, host);
        // The panel gets every field's text from the exercise before Triangle draws, and
        // RunReported must return false.
        for (const TFieldInfo& info : AllFields()) panel.Text(info.field) = e.texts[static_cast<std::size_t>(info.field)];
        ASSERT_FALSE(RunReported([&] { panel.Triangle(); })) << where;
        const TVector3* images[] = {&draw.A1, &draw.B1, &draw.C1};
        std::array<TPlaced, 3> typed, dragged;
        for (std::size_t i = 0; i < 3; ++i) {
          // The drawn images, in doubles, agree with the exact answers to within 1e-9.
          EXPECT_NEAR(e.answers[i].x.ToDouble(), images[i]->x, 1e-9) << where;
          EXPECT_NEAR(e.answers[i].y.ToDouble(), images[i]->y, 1e-9) << where;
          typed[i] = Typed(e.answers[i]);
          const TExactPoint at = PixelPosition(e, e.answers[i]);
          // The drag goes to the answer's pixel, cut to whole pixels by the int conversion; every
          // position is at least 10, so the cut rounds down.
          dragged[i].pixel = std::array<int, 2>{static_cast<int>(at.x.ToDouble()), static_cast<int>(at.y.ToDouble())};
        }
        // A right answer must check right both typed and dragged.
        EXPECT_TRUE(CheckAnswer(e, typed).AllRight()) << where;
        EXPECT_TRUE(CheckAnswer(e, dragged).AllRight()) << where;
      }
    }
  }
}

// Each sentence a wrong A1 can get, by a point made to be that mistake; B1 and C1 right.
TEST(KindExercise, EachWrongPointIsToldItsMistake) {
  using TWrong = std::function<TExactPoint(const TMotion&, const std::array<TExactPoint, 3>&)>;
  // A case gives the exercise by kind, level and seed, a maker of the wrong A1 from the motion and
  // the vertices, and the sentence A1 must get.
  struct Case {
    TTransform kind;
    int level;
    std::uint64_t seed;
    TWrong a1;
    std::string sentence;
  };
  // The origin, and 1/2 as an exact rational, for the makers that turn or dilate about them.
  const TExactPoint o{0, 0};
  const TRational half = TRational(1) / TRational(2);
  const Case cases[] = {
      // Translation 7: A (4, -2), PQ from (-8, 2) to (-4, 4), the vector (4, 2).
      {TTransform::Translate, 1, 7, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was translated."},
      {TTransform::Translate, 1, 7, [](auto& m, auto& v) { return Image(m, v[1]); }, "A1 is where B1 belongs: it is the image of B, not of A."},
      {TTransform::Translate, 1, 7, [&](auto&, auto&) { return TExactPoint{TRational(8) + half, 0}; },
       "A1 is close: the coordinates of the image are whole numbers."},
      {TTransform::Translate, 1, 7, [](auto&, auto& v) { return Plus(v[0], {-4, -2}); },
       "A1 is A moved by the vector from Q to P: the translation moves it the other way, from P to Q."},
      {TTransform::Translate, 1, 7, [](auto&, auto& v) { return Plus(v[0], {4, 0}); },
       "A1 is A moved by (4, 0), only the x part of PQ: the translation moves it by (4, 2)."},
      {TTransform::Translate, 1, 7, [](auto&, auto& v) { return Plus(v[0], {0, 2}); },
       "A1 is A moved by (0, 2), only the y part of PQ: the translation moves it by (4, 2)."},
      {TTransform::Translate, 1, 7, [](auto& m, auto& v) { return Plus(v[0], m.q); },
       "A1 is A moved by the vector from the origin to Q, not from P to Q."},
      {TTransform::Translate, 1, 7, [](auto& m, auto& v) { return Plus(v[0], m.p); },
       "A1 is A moved by the vector from the origin to P, not from P to Q."},
      {TTransform::Translate, 1, 7, [](auto& m, auto&) { return m.q; },
       "A1 is Q: the translation moves A by the vector from P to Q, not onto Q."},
      {TTransform::Translate, 1, 7, [](auto&, auto&) { return TExactPoint{9, -9}; }, "A1 is not where the translation puts A."},
      // Rotation 1, level 2: 270 degrees about P (4, -3); A (-1, -2), C (5, -5).
      {TTransform::Rotate, 2, 1, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was turned."},
      {TTransform::Rotate, 2, 1, [](auto& m, auto& v) { return Turned(v[0], m.p, 1); },
       "A1 is A turned 270\u00b0 clockwise about P: the rotation turns it 270\u00b0 counter-clockwise."},
      {TTransform::Rotate, 2, 1, [](auto& m, auto& v) { return Turned(v[0], m.p, 2); }, "A1 is A turned 180\u00b0 about P, not 270\u00b0."},
      {TTransform::Rotate, 2, 1, [&](auto&, auto& v) { return Turned(v[0], o, 3); }, "A1 is A turned 270\u00b0 about the origin, not about P."},
      {TTransform::Rotate, 2, 1, [](auto&, auto& v) { return Turned(v[0], v[2], 3); }, "A1 is A turned 270\u00b0 about C, not about P."},
      {TTransform::Rotate, 2, 1, [](auto&, auto&) { return TExactPoint{9, 0}; },
       "A1 is 5.831 from P, and A is 5.099: a rotation keeps the distance from its centre."},
      // P + (5, 1) is as far from P as A, P + (-5, 1): no distance to tell.
      {TTransform::Rotate, 2, 1, [](auto&, auto&) { return TExactPoint{9, -2}; }, "A1 is not where the rotation puts A."},
      // Rotation 7, level 1: 180 degrees about the origin; A (-8, -1).
      {TTransform::Rotate, 1, 7, [&](auto&, auto& v) { return Turned(v[0], o, 1); }, "A1 is A turned 90\u00b0 about P, not 180\u00b0."},
      {TTransform::Rotate, 1, 7, [&](auto&, auto& v) { return Turned(v[0], o, 3); }, "A1 is A turned 270\u00b0 about P, not 180\u00b0."},
      // Half turn 4: about P (1, -1); A (-2, 3).
      {TTransform::HalfTurn, 1, 4, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was turned."},
      {TTransform::HalfTurn, 1, 4, [](auto& m, auto& v) { return Turned(v[0], m.p, 1); }, "A1 is A turned 90\u00b0 about P, not 180\u00b0."},
      {TTransform::HalfTurn, 1, 4, [&](auto&, auto& v) { return Turned(v[0], o, 2); }, "A1 is A turned 180\u00b0 about the origin, not about P."},
      {TTransform::HalfTurn, 1, 4, [](auto&, auto&) { return TExactPoint{1, 2}; },
       "A1 is 3 from P, and A is 5: a half turn keeps the distance from its centre."},
      // Dilation 2: by 0.5 about P (1, -1).
      {TTransform::Dilate, 1, 2, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was dilated."},
      {TTransform::Dilate, 1, 2, [](auto& m, auto& v) { return Dilated(v[0], m.p, 2); }, "A1 is A dilated by 2 about P, not by 0.5."},
      {TTransform::Dilate, 1, 2, [&](auto& m, auto& v) { return Dilated(v[0], m.p, -half); },
       "A1 is on the wrong side of P: it is A dilated by \u22120.5, not by 0.5."},
      {TTransform::Dilate, 1, 2, [](auto&, auto&) { return TExactPoint{-9, 9}; }, "A1 is not where the dilation puts A."},
      // Dilation 3: by 3 about P (2, 0), 1/3 as a fraction.
      {TTransform::Dilate, 1, 3, [](auto& m, auto& v) { return Dilated(v[0], m.p, TRational(1) / TRational(3)); },
       "A1 is A dilated by 1/3 about P, not by 3."},
      {TTransform::Dilate, 1, 3, [&](auto&, auto& v) { return Dilated(v[0], o, 3); }, "A1 is A dilated by 3 from the origin, not from P."},
      {TTransform::Dilate, 1, 3, [](auto& m, auto& v) { return Dilated(v[0], m.p, -3); },
       "A1 is on the wrong side of P: it is A dilated by \u22123, not by 3."},
      // Glide 7: in y = -1, by (-2, 0).
      {TTransform::Glide, 1, 7, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was moved."},
      {TTransform::Glide, 1, 7, [](auto& m, auto& v) { return Reflected(v[0], m.p, m.q); },
       "A1 is A only reflected in PQ: a glide reflection then moves it along the axis by the vector PQ."},
      {TTransform::Glide, 1, 7, [](auto& m, auto& v) { return Plus(v[0], Minus(m.q, m.p)); },
       "A1 is A only moved by the vector PQ: a glide reflection also reflects it in the axis."},
      {TTransform::Glide, 1, 7, [](auto&, auto&) { return TExactPoint{9, 9}; }, "A1 is not where the glide reflection puts A."},
      // Two reflections 7, level 1: in x = 4, then in x = 3.
      {TTransform::Reflections, 1, 7, [](auto&, auto& v) { return v[0]; }, "A1 is A itself: nothing was reflected."},
      {TTransform::Reflections, 1, 7, [](auto& m, auto& v) { return Reflected(v[0], m.u, m.v); },
       "A1 is A reflected in UV only: it is first reflected in PQ, then in UV."},
      {TTransform::Reflections, 1, 7, [](auto& m, auto& v) { return Reflected(v[0], m.p, m.q); },
       "A1 is A reflected in PQ only: its image is then reflected in UV."},
      {TTransform::Reflections, 1, 7, [](auto& m, auto& v) { return Reflected(Reflected(v[0], m.u, m.v), m.p, m.q); },
       "A1 is A reflected in UV and then in PQ: the reflections go the other way round, first in PQ, then in UV."},
      {TTransform::Reflections, 2, 7, [](auto&, auto&) { return TExactPoint{9, 9}; }, "A1 is not where the two reflections put A."},
  };
  // Each case remakes its exercise and places the made A1 with B1 and C1 typed right; only A1 may
  // be wrong, and it must get its own sentence, with the exercise's JSON shown on failure.
  for (const Case& c : cases) {
    const TExercise e = MakeExercise(c.seed, c.level, c.kind);
    const std::array<TExactPoint, 3> v = Vertices(e);
    const TCheck check = CheckAnswer(e, {Typed(c.a1(MotionOfExercise(e), v)), Typed(e.answers[1]), Typed(e.answers[2])});
    EXPECT_FALSE(check.right[0]) << c.sentence;
    EXPECT_TRUE(check.right[1] && check.right[2]) << c.sentence;
    EXPECT_EQ(check.pointSentence[0], c.sentence) << ExerciseJson(e);
  }
}

// The turn of the placed triangle, told where no point is right or named as another: every kind but the
// glide keeps it, the glide reverses it.
TEST(KindExercise, ATriangleOfTheWrongTurnIsToldSo) {
  // A case gives the kind and level checked, always on seed 7, and the sentence a wrong turn gets.
  struct Case {
    TTransform kind;
    int level;
    std::string sentence;
  } cases[] = {
      {TTransform::Translate, 1, "A translation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."},
      {TTransform::Rotate, 2, "A rotation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."},
      {TTransform::HalfTurn, 1, "A half turn keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."},
      {TTransform::Dilate, 1, "A dilation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."},
      {TTransform::Glide, 1, "A glide reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC."},
      {TTransform::Reflections, 1, "Two reflections keep the order of the vertices: your A1B1C1 runs the other way round from ABC."},
  };
  // Three corners of the picture far from every exercise's points, running clockwise.
  const std::array<TExactPoint, 3> clockwise = {TExactPoint{9, 9}, TExactPoint{9, -9}, TExactPoint{-9, 9}};
  for (const Case& c : cases) {
    const TExercise e = MakeExercise(7, c.level, c.kind);
    const std::array<TExactPoint, 3> v = Vertices(e);
    // +1 or -1 by the way ABC runs, from the sign of the cross product of AB and AC.
    const int turn = Sign(Cross(Minus(v[1], v[0]), Minus(v[2], v[0])));
    // The turn the kind never gives, then the one it gives.
    const int wrongTurn = c.kind == TTransform::Glide ? turn : -turn;
    for (const int placedTurn : {wrongTurn, -wrongTurn}) {
      // As listed, the corners give the turn -1; swapping B1 and C1 gives +1, so the placed
      // triangle has the turn placedTurn.
      std::array<TPlaced, 3> placed = {Typed(clockwise[0]), Typed(clockwise[1]), Typed(clockwise[2])};
      if (placedTurn > 0) std::swap(placed[1], placed[2]);
      const TCheck check = CheckAnswer(e, placed);
      // Only the wrong turn gets the kind's sentence; the right turn gets none.
      EXPECT_EQ(check.orientation.value_or(""), placedTurn == wrongTurn ? c.sentence : "") << TransformName(c.kind);
      // No corner is any vertex's image, so each point gets a sentence: three in all, and a fourth
      // for the wrong turn.
      EXPECT_EQ(check.sentences.size(), placedTurn == wrongTurn ? 4u : 3u);
    }
    // Beside a point named as another, the turn is no mistake of its own.
    const TCheck named = CheckAnswer(e, {Typed(v[0]), Typed(clockwise[1]), Typed(clockwise[2])});
    EXPECT_FALSE(named.orientation.has_value());
  }
}

// A set construction of another kind is an exercise of that kind, its answers exact; a turn by no
// quarter or a dilation by 0 is none.
TEST(KindExercise, AConstructionOfAKindIsSetAsItsExercise) {
  TTexts texts;
  // Every field starts from its default text, and set then overwrites one field by its index.
  for (const TFieldInfo& info : AllFields()) texts[static_cast<std::size_t>(info.field)] = info.defaultText;
  auto set = [&](TField f, const char* text) { texts[static_cast<std::size_t>(f)] = text; };
  set(TField::Transform, "rotate");
  set(TField::Angle, "-90");
  std::string why;
  // Level 4 is asked for, and the rotation's exercise is made at level 2.
  std::optional<TExercise> e = ExerciseOf(texts, 4, why);
  ASSERT_TRUE(e) << why;
  EXPECT_EQ(e->kind, TTransform::Rotate);
  EXPECT_EQ(e->level, 2);  // finding the axis is the reflection's alone
  const TMotion m = MotionOfExercise(*e);
  const std::array<TExactPoint, 3> v = Vertices(*e);
  // Each answer is its vertex turned by -1 quarter about P, the reading of -90 degrees.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Same(e->answers[i], Turned(v[i], m.p, -1)));
  set(TField::Angle, "45");
  // A 45-degree turn, a factor of 0 and a factor of 1 are each refused, with the reason written
  // into why.
  EXPECT_FALSE(ExerciseOf(texts, 1, why));
  EXPECT_EQ(why, "its angle '45' is no multiple of 90 degrees, so its image is not exact");
  set(TField::Transform, "dilate");
  set(TField::Factor, "0");
  EXPECT_FALSE(ExerciseOf(texts, 1, why));
  EXPECT_EQ(why, "its factor is 0, which has no inverse");
  set(TField::Factor, "1");
  EXPECT_FALSE(ExerciseOf(texts, 1, why));
  EXPECT_EQ(why, "the triangle's image is itself");
}

// The practice of another kind says its own task and praise.
TEST(KindExercise, PracticeTellsTheKindsTask) {
  TPractice practice;
  // Seed 1 at level 2 of the rotation; the task text names the turn and its direction.
  practice.Begin(MakeExercise(1, 2, TTransform::Rotate));
  EXPECT_EQ(practice.Task(),
            "Place A1, B1 and C1, the image of ABC turned 270\u00b0 counter-clockwise about P: drag the handles on the "
            "picture, or type their coordinates, and check.");
  const TExercise& e = practice.Exercise();
  for (int i = 0; i < 3; ++i) {
    // Each answer is typed as its exact text, x then y, so Check finds all three right and the
    // verdict praises them.
    practice.Type(i, 0, e.answers[static_cast<std::size_t>(i)].x.Text());
    practice.Type(i, 1, e.answers[static_cast<std::size_t>(i)].y.Text());
  }
  EXPECT_TRUE(practice.Check().AllRight());
  EXPECT_EQ(practice.Verdict(), "Right: A1, B1 and C1 are the image of A, B and C.");
}

// Practice starts an exercise of the transformation chosen; its link, its next one and the page's JSON
// keep the kind.
TEST(KindExercise, PracticeIsOfTheTransformationChosen) {
  TPanelHost host;
  TInteraction core(host);
  // The kind is taken from the Transform field's text, as the panel holds it.
  core.SetText(TField::Transform, "rotate");
  core.StartExercise(1, 4);  // past the rotation's levels: its last
  ASSERT_TRUE(core.Practice().Active());
  EXPECT_EQ(core.Practice().Exercise().kind, TTransform::Rotate);
  EXPECT_EQ(core.Practice().Exercise().level, 2);
  // Starting practice writes the exercise's texts into the panel, the angle included.
  EXPECT_EQ(core.Text(TField::Angle), "270");
  EXPECT_EQ(core.Text(TField::Transform), "rotate");
  // The link carries the practice number, the level and the kind, and the JSON ends with the kind.
  EXPECT_EQ(core.Link(), "practice=1&level=2&transform=rotate");
  EXPECT_NE(core.PracticeJson().find(", \"transform\": \"rotate\"}"), std::string::npos) << core.PracticeJson();
  // The next exercise counts on to 2 and keeps the level and the kind.
  core.NextExercise();
  EXPECT_EQ(core.Practice().Exercise().kind, TTransform::Rotate);
  EXPECT_EQ(core.Link(), "practice=2&level=2&transform=rotate");
  // Another kind begins a new round, as another level does.
  core.CheckExercise();
  EXPECT_NE(core.Practice().Score(), "");
  // This call names the kind itself: seed 8 at level 2.
  core.StartExercise(8, 2, TTransform::Reflections);
  EXPECT_EQ(core.Practice().Score(), "");
  EXPECT_EQ(core.Link(), "practice=8&level=2&transform=reflections");
}

// The link a made exercise of another kind writes opens that exercise again.
TEST(KindExercise, AMadeExercisesLinkOpensIt) {
  TPanelHost host;
  TInteraction writer(host);
  writer.StartExercise(5, 2, TTransform::Rotate);
  const std::string link = writer.Link();
  TInteraction reader(host);
  // refused starts as true, so the test passes only if OpenLink clears it.
  bool refused = true;
  // A second interaction on the same host opens the written link.
  reader.OpenLink(link, refused);
  EXPECT_FALSE(refused) << link;
  ASSERT_TRUE(reader.Practice().Active());
  EXPECT_EQ(reader.Practice().Exercise().kind, TTransform::Rotate);
  // The opened exercise matches the written one in its angle text and the text of its P1 field.
  EXPECT_EQ(reader.Text(TField::Angle), writer.Text(TField::Angle));
  EXPECT_EQ(reader.Text(TField::P1), writer.Text(TField::P1));
}

}  // namespace
}  // namespace tarvelo
