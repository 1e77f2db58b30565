// The steps in exact numbers: the matrix and the images of an axis through two typed points are
// rational, cos and sin a rational times one square root; long numbers are rounded and said so.
#include <gtest/gtest.h>

#include <string>

#include "control_panel/exact_steps.h"
#include "control_panel/fields.h"
#include "interaction/interaction.h"

namespace tarvelo {
namespace {

TRational Value(const char* text) {
  const std::optional<TRational> v = ExactValue(text);
  EXPECT_TRUE(v) << text;
  return v.value_or(TRational());
}

TEST(ExactValue, ReadsWhatThePanelReads) {
  struct Case {
    const char* text;
    const char* value;  // "" for no number
  } cases[] = {
      {"0.1", "1/10"},        {"2.5e-3", "1/400"},  {" -3 ", "-3"},   {"+1.5E+2", "150"},
      {"-0.000", "0"},        {".5", "1/2"},        {"5.", "5"},      {"1e20", "100000000000000000000"},
      {"1e-99999", ""},       {"abc", ""},          {"", ""},         {"1e", ""},
      {"--1", ""},            {"1.2.3", ""},
      // A number over a whole number, reduced; a zero or signed denominator is none.
      {"1/3", "1/3"},         {"-7/4", "-7/4"},     {" 6/4 ", "3/2"}, {"0.5/3", "1/6"},
      {"-1.5e2/100", "-3/2"}, {"0/7", "0"},         {"1/0", ""},      {"1/-3", ""},
      {"1/3.5", ""},          {"1e-99999/3", ""},
  };
  for (const Case& c : cases) {
    const std::optional<TRational> v = ExactValue(c.text);
    if (*c.value == 0) {
      EXPECT_FALSE(v) << c.text;
    } else {
      ASSERT_TRUE(v) << c.text;
      EXPECT_EQ(v->Text(), c.value) << c.text;
    }
  }
}

TTexts Texts(const char* p1, const char* p2, const char* q1, const char* q2, const char* a1 = nullptr,
             const char* a2 = nullptr) {
  TTexts texts;
  for (const TFieldInfo& info : Fields()) texts[static_cast<std::size_t>(info.field)] = info.defaultText;
  texts[static_cast<std::size_t>(TField::P1)] = p1;
  texts[static_cast<std::size_t>(TField::P2)] = p2;
  texts[static_cast<std::size_t>(TField::Q1)] = q1;
  texts[static_cast<std::size_t>(TField::Q2)] = q2;
  if (a1) texts[static_cast<std::size_t>(TField::A1)] = a1;
  if (a2) texts[static_cast<std::size_t>(TField::A2)] = a2;
  return texts;
}

TRational Square(const TSurd& s, const TBigNatural& n) {
  return s.root ? s.r * s.r * TRational(false, n, TBigNatural(1)) : s.r * s.r;
}

// Against the reflection in the line through P with direction d = Q - P, written down directly rather
// than as a product of five factors: v' = P + (v - P) R with R = [[a, b], [b, -a]],
// a = (dx^2 - dy^2) / |d|^2, b = 2 dx dy / |d|^2.
TEST(ExactSteps, MatrixImagesAndAngleOfATableOfAxes) {
  struct Case {
    const char* what;
    TTexts texts;
  } cases[] = {
      {"defaults", Texts("-3", "1", "5", "8")},
      {"Q before P", Texts("5", "8", "-3", "1")},
      {"horizontal", Texts("0", "2", "5", "2")},
      {"vertical", Texts("1", "0", "1", "5")},
      {"vertical downwards", Texts("1", "5", "1", "-2")},
      {"y = x", Texts("0", "0", "2", "2")},
      {"decimals", Texts("0.1", "2.5e-3", "1.5", "-0.25", "0.3", "-1.75")},
      {"large", Texts("1e15", "-2e14", "3e15", "7e15", "123456789012", "-9e13")},
      {"tiny", Texts("1e-12", "0", "3e-12", "5e-13", "2e-12", "7e-13")},
  };
  for (const Case& c : cases) {
    const std::optional<TExactSteps> e = ExactSteps(c.texts);
    ASSERT_TRUE(e) << c.what;
    auto field = [&](TField f) { return Value(c.texts[static_cast<std::size_t>(f)].c_str()); };
    const TRational px = field(TField::P1), py = field(TField::P2);
    const TRational dx = field(TField::Q1) - px, dy = field(TField::Q2) - py;
    const TRational length = dx * dx + dy * dy;
    const TRational a = (dx * dx - dy * dy) / length, b = TRational(2) * dx * dy / length;
    const TRational tx = px - (px * a + py * b), ty = py - (px * b - py * a);
    const TRational M[3][3] = {{a, b, 0}, {b, -a, 0}, {tx, ty, 1}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(e->M[i][j].r, M[i][j]) << c.what << " M[" << i << "][" << j << "]";
    const TField vertices[3][2] = {{TField::A1, TField::A2}, {TField::B1, TField::B2}, {TField::C1, TField::C2}};
    for (int v = 0; v < 3; ++v) {
      const TRational x = field(vertices[v][0]), y = field(vertices[v][1]);
      EXPECT_EQ(e->images[v][0].r, x * a + y * b + tx) << c.what << " image " << v;
      EXPECT_EQ(e->images[v][1].r, x * b - y * a + ty) << c.what << " image " << v;
      EXPECT_EQ(e->stages[5][v][0].r, e->images[v][0].r) << c.what;
      EXPECT_EQ(e->stages[0][v][0].r, x) << c.what;
    }
    // theta = atan(dy / dx), in (-90, 90], so cos theta >= 0 and sin theta has the slope's sign.
    EXPECT_EQ(Square(e->cos, e->n), dx * dx / length) << c.what;
    EXPECT_EQ(Square(e->sin, e->n), dy * dy / length) << c.what;
    EXPECT_FALSE(e->cos.r.Negative()) << c.what;
    EXPECT_EQ(e->sin.r.Negative(), !dx.IsZero() && dx.Negative() != dy.Negative() && !dy.IsZero()) << c.what;
  }
}

TEST(ExactSteps, TheDefaultsReadAsAClassWritesThem) {
  const std::optional<TExactSteps> e = ExactSteps(Texts("-3", "1", "5", "8"));
  ASSERT_TRUE(e);
  EXPECT_EQ(SurdText(e->cos, e->n), "8\u221a113/113");
  EXPECT_EQ(SurdText(e->sin, e->n), "7\u221a113/113");
  EXPECT_EQ(SurdLatex(e->cos, e->n), "\\frac{8\\sqrt{113}}{113}");
  EXPECT_EQ(SurdLatex(e->M[1][1], e->n), "-\\frac{15}{113}");
  EXPECT_EQ(e->M[0][0].r.Text(), "15/113");
  EXPECT_EQ(e->images[0][0].r.Text(), "236/113");
  EXPECT_EQ(e->images[0][1].r.Text(), "150/113");
  // The square factors leave the root: 1 + (4/2)^2 = 5, 1 + (6/3)^2 = 5, 1 + 1 = 2 (sqrt(2)/2).
  const std::optional<TExactSteps> diagonal = ExactSteps(Texts("0", "0", "2", "2"));
  ASSERT_TRUE(diagonal);
  EXPECT_EQ(SurdText(diagonal->cos, diagonal->n), "\u221a2/2");
  const std::optional<TExactSteps> squares = ExactSteps(Texts("0", "0", "3", "6"));
  ASSERT_TRUE(squares);
  EXPECT_EQ(SurdText(squares->cos, squares->n), "\u221a5/5");
  EXPECT_EQ(SurdText(squares->sin, squares->n), "2\u221a5/5");
}

TEST(ExactSteps, NoExactFormWithoutAnAxisOrANumber) {
  for (const TTexts& texts : {Texts("1", "2", "1", "2"), Texts("1", "2", "1.0", "2e0"), Texts("x", "2", "1", "2"),
                              Texts("1", "2", "3", "4", "1e-99999")})
    EXPECT_FALSE(ExactSteps(texts));
}

// A numerator or denominator of more than 30 digits is shown rounded, with a note; the JSON leaves it out.
TEST(ExactSteps, LongNumbersAreRoundedAndSaidSo) {
  const std::optional<TExactSteps> e = ExactSteps(Texts("0", "0", "1", "1e-20"));
  ASSERT_TRUE(e);
  EXPECT_FALSE(ShownExactly(e->M[0][0], e->n));  // (10^40 - 1) / (10^40 + 1)
  const std::optional<TExactSteps> thirty = ExactSteps(Texts("0", "0", "1", "1e-14"));
  ASSERT_TRUE(thirty);
  EXPECT_EQ(thirty->M[0][0].r.Digits(), 29u);
  EXPECT_TRUE(ShownExactly(thirty->M[0][0], thirty->n));

  TPanelHost host;
  TInteraction core{host};
  core.SetText(TField::Q2, "1e-20");
  core.SetText(TField::Q1, "1");
  core.SetText(TField::P1, "0");
  core.SetText(TField::P2, "0");
  core.Do(TCommand::Start);
  const std::string text = core.StepsText();
  EXPECT_NE(text.find("\u22481"), std::string::npos) << text;
  EXPECT_NE(text.find("\u2248: a number of more than 30 digits, rounded."), std::string::npos);
  const std::string latex = core.StepsLatex();
  EXPECT_EQ(latex.rfind("% needs \\usepackage{amsmath}\n", 0), 0u);
  EXPECT_NE(latex.find("\\approx 1"), std::string::npos) << latex;
}

// Rounded numbers: what a Double leaves of a 0 reads 0; As computed keeps it.
TEST(ExactSteps, RoundedNumbersShowTheNoiseAsZero) {
  TPanelHost host;
  TInteraction core{host};
  core.SetText(TField::P1, "1");
  core.SetText(TField::Q1, "1");
  core.Do(TCommand::Start);
  core.SetNumbers(TNumbers::AsComputed);
  EXPECT_NE(core.StepsText().find("e-17"), std::string::npos) << core.StepsText();
  core.SetNumbers(TNumbers::Rounded);
  EXPECT_EQ(core.StepsText().find("e-1"), std::string::npos) << core.StepsText();
  core.SetNumbers(TNumbers::Exact);
  EXPECT_NE(core.StepsText().find("cos \u03b8 = 0, sin \u03b8 = 1"), std::string::npos) << core.StepsText();
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// Every square factor leaves the root, a prime's above 1000 too: 1 + (0.7 / 10.09)^2 = 1022981 / 1009^2.
TEST(ExactSteps, ARootKeepsNoSquareFactor) {
  const std::optional<TExactSteps> e = ExactSteps(Texts("-2.5", "1.3", "7.59", "2"));
  ASSERT_TRUE(e);
  EXPECT_EQ(SurdText(e->cos, e->n), "1009\u221a1022981/1022981");
  EXPECT_EQ(SurdText(e->sin, e->n), "70\u221a1022981/1022981");
  EXPECT_EQ(SurdLatex(e->cos, e->n), "\\frac{1009\\sqrt{1022981}}{1022981}");
}

// A text of more digits than are shown exactly is read only as a Double, and so is every number that
// depends on it; the rest stays exact.
TEST(ExactSteps, TextsPastTheLimitGiveRoundedNumbers) {
  const std::string longA1 = "-2." + std::string(9000, '0') + "1";
  const std::optional<TExactSteps> e = ExactSteps(Texts("-3", "1", "5", "8", longA1.c_str()));
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->stages[0][0][0].rounded);
  EXPECT_EQ(SurdValue(e->stages[0][0][0], e->n), -2.0);
  EXPECT_EQ(SurdText(e->stages[0][0][1], e->n), "6");
  EXPECT_EQ(e->M[0][0].r.Text(), "15/113");
  EXPECT_TRUE(e->images[0][0].rounded);
  EXPECT_NEAR(SurdValue(e->images[0][0], e->n), 236.0 / 113, 1e-14);
  EXPECT_TRUE(e->images[0][1].rounded);
  EXPECT_EQ(e->images[1][0].r.Text(), "-436/113");
  EXPECT_FALSE(ShownExactly(e->stages[5][0][0], e->n));

  TPanelHost host;
  TInteraction core{host};
  core.SetText(TField::A1, longA1);
  core.Do(TCommand::Start);
  const std::string text = core.StepsText();
  EXPECT_NE(text.find("Axis angle \u03b8 = arctan(7/8)"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("A \u00b7 M = A1 = (\u22482.088, \u22481.327, 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("B \u00b7 M = B1 = (-436/113, 240/113, 1)"), std::string::npos) << text;

  // At the limit: 5e-30 is 1 / (2 * 10^29), 30 digits; 1e-30's denominator has 31.
  for (const auto& [text30, exact] : {std::pair{"5e-30", true}, std::pair{"1e-30", false}, std::pair{"-12345678901234567890123456789e1", true},
                                      std::pair{"12345678901234567890123456789e2", false}}) {
    const std::optional<TExactSteps> at = ExactSteps(Texts("-3", "1", "5", "8", text30));
    ASSERT_TRUE(at) << text30;
    EXPECT_EQ(ShownExactly(at->stages[0][0][0], at->n), exact) << text30;
    EXPECT_EQ(at->stages[0][0][0].rounded, !exact) << text30;
  }
}

// A rounded value is written with an approximately sign in place of the equals, once: in the rounded
// numbers the axis angle, in the exact ones cos and sin past 30 digits.
TEST(StepsText, ARoundedValueIsWrittenApproximatelyOnce) {
  TPanelHost host;
  TInteraction core{host};
  core.Do(TCommand::Start);
  core.SetNumbers(TNumbers::Rounded);
  EXPECT_NE(core.StepsText().find("Axis angle \u03b8 \u2248 0.7188 rad \u2248 41.19\u00b0\n"), std::string::npos)
      << core.StepsText();
  EXPECT_NE(core.StepsLatex().find("\\[ \\theta \\approx 0.7188 \\text{ rad} \\approx 41.19^\\circ \\]\n"),
            std::string::npos)
      << core.StepsLatex();
  core.SetNumbers(TNumbers::AsComputed);
  EXPECT_EQ(core.StepsText().rfind("Axis angle \u03b8 = 0.718", 0), 0u) << core.StepsText();
  // A horizontal axis: 0 rad is 0 exactly.
  core.SetText(TField::Q2, "1");
  core.Do(TCommand::Start);
  core.SetNumbers(TNumbers::Rounded);
  EXPECT_EQ(core.StepsText().rfind("Axis angle \u03b8 = 0 rad = 0\u00b0\n", 0), 0u) << core.StepsText();

  core.SetText(TField::P1, "0");
  core.SetText(TField::P2, "0");
  core.SetText(TField::Q1, "1");
  core.SetText(TField::Q2, "1e-20");
  core.Do(TCommand::Start);
  core.SetNumbers(TNumbers::Exact);
  const std::string text = core.StepsText(), latex = core.StepsLatex();
  EXPECT_NE(text.find("cos \u03b8 \u2248 1, sin \u03b8 \u2248 1e-20\n"), std::string::npos) << text;
  EXPECT_NE(latex.find("\\cos\\theta \\approx 1, \\quad \\sin\\theta \\approx 1 \\times 10^{-20}"), std::string::npos)
      << latex;
  for (const char* twice : {"= \u2248", "=\u2248", "\u2248 \u2248"}) EXPECT_EQ(text.find(twice), std::string::npos) << twice;
  EXPECT_EQ(latex.find("= \\approx"), std::string::npos) << latex;
}

}  // namespace
}  // namespace tarvelo
