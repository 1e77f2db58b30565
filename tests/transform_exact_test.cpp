// The exact steps of every transformation: the images of lattice cases, the rotations' roots and their
// rounded cases, and what two reflections make.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "control_panel/fields.h"
#include "control_panel/transform_exact.h"

namespace tarvelo {
namespace {

// Builds a complete text set: every field first takes its default text from AllFields, then the
// given pairs overwrite their own fields in order, so a field given twice keeps its later text and
// each case lists only what differs from the defaults.
TTexts Texts(std::initializer_list<std::pair<TField, const char*>> given) {
  TTexts texts;
  for (const TFieldInfo& info : AllFields()) texts[static_cast<std::size_t>(info.field)] = info.defaultText;
  for (const auto& [field, text] : given) texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

// A surd as the steps write it, "\u2248" and its Double for a rounded one.
std::string Shown(const TSurd& s, const TBigNatural& n) {
  // std::to_string writes a double with six decimals, so 1 + √3 = 2.7320508… shows as "≈2.732051".
  if (s.rounded) return "\u2248" + std::to_string(s.value);
  return SurdText(s, n);
}

using F = TField;

// Each case gives the expected texts of A1 and B1 and the number of factors in the chain. For
// "translate", P = (1, 2) and Q = (4, -1) give the vector (3, -3), so A = (0, 0) goes to (3, -3)
// and B = (0.5, 1) goes to (7/2, -2).
TEST(ExactTransformSteps, ImagesOfATableOfCases) {
  struct Case {
    const char* what;
    TTexts texts;
    const char* a1[2];
    const char* b1[2];
    // The expected e->count: 1 for a translation, 3 for a rotation, half turn or dilation, 6 for a
    // glide and 10 for two reflections.
    int factors;
  } cases[] = {
      {"translate", Texts({{F::Transform, "translate"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "4"}, {F::Q2, "-1"},
                           {F::A1, "0"}, {F::A2, "0"}, {F::B1, "0.5"}, {F::B2, "1"}}),
       {"3", "-3"}, {"7/2", "-2"}, 1},
      {"rotate 90 about (1, 1)", Texts({{F::Transform, "rotate"}, {F::P1, "1"}, {F::P2, "1"}, {F::Angle, "90"},
                                        {F::A1, "2"}, {F::A2, "1"}, {F::B1, "1"}, {F::B2, "3"}}),
       {"1", "2"}, {"-1", "1"}, 3},
      {"rotate -90 as 270", Texts({{F::Transform, "rotate"}, {F::P1, "0"}, {F::P2, "0"}, {F::Angle, "-90"},
                                   {F::A1, "1"}, {F::A2, "0"}, {F::B1, "0"}, {F::B2, "1"}}),
       {"0", "-1"}, {"1", "0"}, 3},
      {"rotate 30 about O", Texts({{F::Transform, "rotate"}, {F::P1, "0"}, {F::P2, "0"}, {F::Angle, "30"},
                                   {F::A1, "2"}, {F::A2, "0"}, {F::B1, "0"}, {F::B2, "2"}}),
       {"\u221a3", "1"}, {"-1", "\u221a3"}, 3},
      {"rotate 405 about O", Texts({{F::Transform, "rotate"}, {F::P1, "0"}, {F::P2, "0"}, {F::Angle, "405"},
                                    {F::A1, "2"}, {F::A2, "0"}, {F::B1, "0"}, {F::B2, "-4"}}),
       {"\u221a2", "\u221a2"}, {"2\u221a2", "-2\u221a2"}, 3},
      {"rotate 30 about (1, 0): no one root", Texts({{F::Transform, "rotate"}, {F::P1, "1"}, {F::P2, "0"},
                                                     {F::Angle, "30"}, {F::A1, "3"}, {F::A2, "0"}, {F::B1, "1"}, {F::B2, "2"}}),
       {"\u22482.732051", "1"}, {"0", "\u221a3"}, 3},
      {"rotate 20", Texts({{F::Transform, "rotate"}, {F::P1, "0"}, {F::P2, "0"}, {F::Angle, "20"}, {F::A1, "0"},
                           {F::A2, "0"}, {F::B1, "1"}, {F::B2, "0"}}),
       {"0", "0"}, {"\u22480.939693", "\u22480.342020"}, 3},
      {"half turn", Texts({{F::Transform, "halfturn"}, {F::P1, "1"}, {F::P2, "2"}, {F::A1, "0"}, {F::A2, "0"},
                           {F::B1, "1.5"}, {F::B2, "-1"}}),
       {"2", "4"}, {"1/2", "5"}, 3},
      {"dilate by -0.5", Texts({{F::Transform, "dilate"}, {F::P1, "2"}, {F::P2, "2"}, {F::Factor, "-0.5"},
                                {F::A1, "4"}, {F::A2, "0"}, {F::B1, "2"}, {F::B2, "3"}}),
       {"1", "3"}, {"2", "3/2"}, 3},
      {"glide along the x axis", Texts({{F::Transform, "glide"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, "2"}, {F::Q2, "0"},
                                        {F::A1, "1"}, {F::A2, "3"}, {F::B1, "-1"}, {F::B2, "-1"}}),
       {"3", "-3"}, {"1", "1"}, 6},
      {"glide along a slant", Texts({{F::Transform, "glide"}, {F::P1, "-3"}, {F::P2, "1"}, {F::Q1, "5"}, {F::Q2, "8"},
                                     {F::A1, "-3"}, {F::A2, "1"}, {F::B1, "5"}, {F::B2, "8"}}),
       {"5", "8"}, {"13", "15"}, 6},
      {"reflections crossing at O", Texts({{F::Transform, "reflections"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, "1"},
                                           {F::Q2, "0"}, {F::U1, "0"}, {F::U2, "0"}, {F::V1, "1"}, {F::V2, "1"},
                                           {F::A1, "1"}, {F::A2, "0"}, {F::B1, "2"}, {F::B2, "3"}}),
       {"0", "1"}, {"-3", "2"}, 10},
      {"reflections in parallel axes", Texts({{F::Transform, "reflections"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, "0"},
                                              {F::Q2, "1"}, {F::U1, "3"}, {F::U2, "0"}, {F::V1, "3"}, {F::V2, "5"},
                                              {F::A1, "1"}, {F::A2, "2"}, {F::B1, "-1"}, {F::B2, "0"}}),
       {"7", "2"}, {"5", "0"}, 10},
  };
  // Worked cases. Rotating A = (3, 0) by 30 about (1, 0) turns (2, 0) into (√3, 1), so A1.x = 1 +
  // √3 has no form with one root and is rounded. 405 acts as 45, sending B = (0, -4) to (2√2,
  // -2√2). Dilating A = (4, 0) by -0.5 from (2, 2) gives (1, 3).
  for (const Case& c : cases) {
    const std::optional<TExactTransformSteps> e = ExactTransformSteps(c.texts);
    // ASSERT ends the whole test at the first case with no steps, so later cases are not checked
    // after a refusal.
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->count, c.factors) << c.what;
    EXPECT_EQ(Shown(e->images[0][0], e->imageRoot), c.a1[0]) << c.what;
    EXPECT_EQ(Shown(e->images[0][1], e->imageRoot), c.a1[1]) << c.what;
    EXPECT_EQ(Shown(e->images[1][0], e->imageRoot), c.b1[0]) << c.what;
    EXPECT_EQ(Shown(e->images[1][1], e->imageRoot), c.b1[1]) << c.what;
    // The last stage is the image, the first the triangle.
    EXPECT_EQ(Shown(e->stages[static_cast<std::size_t>(e->count)][0][0], e->stageRoots[static_cast<std::size_t>(e->count)]),
              c.a1[0]) << c.what;
    // The text read from the field is compared directly, so every case types A1 as a whole number
    // that SurdText writes back the same way.
    EXPECT_EQ(SurdText(e->stages[0][0][0], e->stageRoots[0]), c.texts[static_cast<std::size_t>(F::A1)]) << c.what;
  }
}

// Rotations about (1, 0). factors[1] is R(α), the factor after T(−P), and its first column holds
// cos α and then −sin α, because points are row vectors.
TEST(ExactTransformSteps, RotationsShowTheirRootAndRoundTheRest) {
  const auto rotation = [](const char* degrees) {
    return ExactTransformSteps(Texts({{F::Transform, "rotate"}, {F::P1, "1"}, {F::P2, "0"}, {F::Angle, degrees}}));
  };
  struct Case {
    const char* degrees;
    const char* cos;
    const char* sin;
  } cases[] = {
      {"0", "1", "0"},          {"30", "\u221a3/2", "1/2"},   {"45", "\u221a2/2", "\u221a2/2"},
      {"60", "1/2", "\u221a3/2"}, {"90", "0", "1"},           {"135", "-\u221a2/2", "\u221a2/2"},
      {"180", "0" /* sic */, ""}, {"210", "-\u221a3/2", "-1/2"}, {"-30", "\u221a3/2", "-1/2"},
      {"720", "1", "0"},        {"3e2", "1/2", "-\u221a3/2"},
  };
  for (const Case& c : cases) {
    // In the table, 180 carries no sine text, so the half turn is checked through M instead.
    if (std::string(c.degrees) == "180") continue;  // below, with the factor
    const std::optional<TExactTransformSteps> e = rotation(c.degrees);
    ASSERT_TRUE(e) << c.degrees;
    EXPECT_EQ(Shown(e->angle.cos, e->angle.n), c.cos) << c.degrees;
    EXPECT_EQ(Shown(e->angle.sin, e->angle.n), c.sin) << c.degrees;
    EXPECT_EQ(Shown(e->factors[1][0][0], e->factorRoots[1]), c.cos) << c.degrees;
    // Builds −sin α as a surd with the coefficient negated and the same root, and writes it
    // against the angle's own root.
    EXPECT_EQ(Shown(e->factors[1][1][0], e->factorRoots[1]), Shown({-e->angle.sin.r, e->angle.sin.root}, e->angle.n))
        << c.degrees;
  }
  const std::optional<TExactTransformSteps> half = rotation("180");
  ASSERT_TRUE(half);
  EXPECT_EQ(SurdText(half->M[0][0], half->mRoot), "-1");
  // A half turn about P sends the origin to 2P = (2, 0), and that point is M's translation row.
  EXPECT_EQ(SurdText(half->M[2][0], half->mRoot), "2");  // about (1, 0)
  // Angles with no exact form of one root: the press's correctly rounded cosine and sine.
  for (const char* degrees : {"20", "15", "30.5", "1e-3"}) {
    const std::optional<TExactTransformSteps> e = rotation(degrees);
    ASSERT_TRUE(e) << degrees;
    EXPECT_TRUE(e->angle.cos.rounded) << degrees;
    TMatrix3 R;
    RotationDegreesMatrix(std::stod(degrees), R);
    EXPECT_EQ(e->angle.cos.value, R.m[0][0]) << degrees;
    EXPECT_EQ(e->angle.sin.value, R.m[0][1]) << degrees;
  }
  // A rotation by 30 about (1, 0) moves the origin by a sum of a rational and a root: rounded.
  const std::optional<TExactTransformSteps> e = rotation("30");
  ASSERT_TRUE(e);
  EXPECT_EQ(SurdText(e->M[0][0], e->mRoot), "\u221a3/2");
  EXPECT_TRUE(e->M[2][0].rounded);
  // The origin goes to −P turned by 30 plus P: (−cos 30 + 1, −sin 30) = (1 − √3/2, −1/2). Only the
  // x part mixes a rational with a root.
  EXPECT_NEAR(e->M[2][0].value, 1 - std::sqrt(3.0) / 2, 1e-15);
  EXPECT_EQ(SurdText(e->M[2][1], e->mRoot), "-1/2");
}

// Example "crossing at (1, 1/2)": PQ is x = 1 and UV is y = x/2, so φ = 26.57° − 90° and 2φ =
// −126.87°, with cos −3/5 and sin −4/5. Swapping the axes negates the angle and the sine.
TEST(ExactTransformSteps, TwoReflectionsMakeARotationATranslationOrNothing) {
  using K = TReflectionsProduct::TKind;
  struct Case {
    const char* what;
    const char* pq[4];
    const char* uv[4];
    K kind;
    const char* first[2];   // the centre, or the vector
    const char* second[2];  // cos and sin
    double degrees;
  } cases[] = {
      {"crossing at the origin, 45 degrees apart", {"0", "0", "1", "0"}, {"0", "0", "1", "1"}, K::Rotation,
       {"0", "0"}, {"0", "1"}, 90},
      {"crossing at (1, 1/2)", {"1", "0", "1", "1"}, {"0", "0", "2", "1"}, K::Rotation, {"1", "1/2"},
       {"-3/5", "-4/5"}, -126.86989764584402},
      {"the same axes the other way", {"0", "0", "2", "1"}, {"1", "0", "1", "1"}, K::Rotation, {"1", "1/2"},
       {"-3/5", "4/5"}, 126.86989764584402},
      {"perpendicular", {"-3", "1", "5", "8"}, {"-3", "1", "-10", "9"}, K::Rotation, {"-3", "1"}, {"-1", "0"}, 180},
      {"parallel verticals", {"0", "0", "0", "1"}, {"3", "0", "3", "5"}, K::Translation, {"6", "0"}, {"", ""}, 0},
      {"parallel slants", {"0", "0", "1", "1"}, {"1", "0", "3", "2"}, K::Translation, {"1", "-1"}, {"", ""}, 0},
      {"one line twice", {"0", "0", "1", "1"}, {"2", "2", "-5", "-5"}, K::Identity, {"", ""}, {"", ""}, 0},
  };
  for (const Case& c : cases) {
    const TTexts texts = Texts({{F::Transform, "reflections"}, {F::P1, c.pq[0]}, {F::P2, c.pq[1]}, {F::Q1, c.pq[2]},
                                {F::Q2, c.pq[3]}, {F::U1, c.uv[0]}, {F::U2, c.uv[1]}, {F::V1, c.uv[2]}, {F::V2, c.uv[3]}});
    const std::optional<TExactTransformSteps> e = ExactTransformSteps(texts);
    ASSERT_TRUE(e && e->product) << c.what;
    const TReflectionsProduct& p = *e->product;
    // The product's surds are written against the natural 1, while M's entries use mRoot.
    const TBigNatural one(1);
    ASSERT_EQ(p.kind, c.kind) << c.what;
    // The product is M's own: its linear part, and its translation where it moves the origin.
    if (c.kind == K::Rotation) {
      EXPECT_EQ(SurdText(p.centre[0], one), c.first[0]) << c.what;
      EXPECT_EQ(SurdText(p.centre[1], one), c.first[1]) << c.what;
      EXPECT_EQ(SurdText(p.cos, one), c.second[0]) << c.what;
      EXPECT_EQ(SurdText(p.sin, one), c.second[1]) << c.what;
      EXPECT_EQ(p.degrees, c.degrees) << c.what;
      // M's first row equals the product's (cos, sin), which shows that its linear part is the
      // product's rotation.
      EXPECT_EQ(SurdText(e->M[0][0], e->mRoot), c.second[0]) << c.what;
      EXPECT_EQ(SurdText(e->M[0][1], e->mRoot), c.second[1]) << c.what;
    } else if (c.kind == K::Translation) {
      EXPECT_EQ(SurdText(p.vector[0], one), c.first[0]) << c.what;
      EXPECT_EQ(SurdText(p.vector[1], one), c.first[1]) << c.what;
      // For a translation, M's third row is the vector itself. For "parallel slants", y = x and y
      // = x − 1 lie (1/2, −1/2) apart, and twice that is (1, −1).
      EXPECT_EQ(SurdText(e->M[2][0], e->mRoot), c.first[0]) << c.what;
      EXPECT_EQ(SurdText(e->M[2][1], e->mRoot), c.first[1]) << c.what;
    } else {
      // One line twice: the linear part starts with 1 and the origin stays put.
      EXPECT_EQ(SurdText(e->M[0][0], e->mRoot), "1") << c.what;
      EXPECT_EQ(SurdText(e->M[2][0], e->mRoot), "0") << c.what;
    }
    // After the first reflection the stage is rational again, whatever the axis's root.
    EXPECT_FALSE(e->stages[5][0][0].root || e->stages[5][0][0].rounded) << c.what;
  }
  // Points read only roughly decide the kind by their Doubles, and say so.
  const std::string longOne = "1.00000000000000000000000000000000001";
  const std::optional<TExactTransformSteps> rough =
      ExactTransformSteps(Texts({{F::Transform, "reflections"}, {F::P1, "0"}, {F::P2, "0"}, {F::Q1, longOne.c_str()},
                                 {F::Q2, "0"}, {F::U1, "0"}, {F::U2, "0"}, {F::V1, "0"}, {F::V2, "1"}}));
  ASSERT_TRUE(rough && rough->product);
  EXPECT_EQ(rough->product->kind, K::Rotation);
  EXPECT_TRUE(rough->product->cos.rounded);
  EXPECT_EQ(rough->product->cos.value, -1.0);
}

// Refused: an unknown kind, a translation whose Q equals P even when written "1.0", a glide with
// no axis, a factor of zero in either spelling, an angle that is no number or overflows a Double,
// U equal to V written as "2e0", and an unreadable V2.
TEST(ExactTransformSteps, NothingWhereThePressHasNoTransformation) {
  const TTexts refused[] = {
      Texts({{F::Transform, "shear"}}),
      Texts({{F::Transform, "translate"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "1.0"}, {F::Q2, "2"}}),
      Texts({{F::Transform, "glide"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "1"}, {F::Q2, "2"}}),
      Texts({{F::Transform, "dilate"}, {F::Factor, "0"}}),
      Texts({{F::Transform, "dilate"}, {F::Factor, "-0.00"}}),
      Texts({{F::Transform, "rotate"}, {F::Angle, "right"}}),
      Texts({{F::Transform, "rotate"}, {F::Angle, "1e999"}}),
      Texts({{F::Transform, "reflections"}, {F::U1, "2"}, {F::U2, "2"}, {F::V1, "2"}, {F::V2, "2e0"}}),
      Texts({{F::Transform, "reflections"}, {F::V2, "x"}}),
  };
  for (const TTexts& texts : refused) EXPECT_FALSE(ExactTransformSteps(texts)) << texts[static_cast<std::size_t>(F::Transform)];
  // The kinds that need no Q take one equal to P.
  EXPECT_TRUE(ExactTransformSteps(Texts({{F::Transform, "rotate"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "1"}, {F::Q2, "2"}})));
  EXPECT_TRUE(ExactTransformSteps(Texts({{F::Transform, "dilate"}, {F::P1, "1"}, {F::P2, "2"}, {F::Q1, "1"}, {F::Q2, "2"}})));
}

// The default texts give a reflection of five factors. Its steps must match ExactSteps entry for
// entry. With tan θ = 7/8, cos θ = 8/√113 = 8√113/113.
TEST(ExactTransformSteps, TheReflectionIsItsOwnSteps) {
  const TTexts texts = Texts({});
  const std::optional<TExactTransformSteps> e = ExactTransformSteps(texts);
  const std::optional<TExactSteps> r = ExactSteps(texts);
  ASSERT_TRUE(e && r);
  EXPECT_EQ(e->count, 5);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(SurdText(e->M[i][j], e->mRoot), SurdText(r->M[i][j], r->n));
  EXPECT_EQ(SurdText(e->factors[1][0][0], e->factorRoots[1]), "8\u221a113/113");
  EXPECT_EQ(SurdText(e->images[2][1], e->imageRoot), SurdText(r->images[2][1], r->n));
}

}  // namespace
}  // namespace tarvelo
