// Exercises: made from a seed and a level, always drawable, and checked exactly with a sentence that says
// what went wrong.
#include "control_panel/exercise_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "control_panel/panel_logic.h"
#include "control_panel/practice.h"
#include "control_panel/fault_report.h"

namespace tarvelo {
namespace {

// 10 000 numbers a level: each exercise inside the picture, its vertices apart, its axis of its level.
// The first 200 are also pressed, their answers being the press's images, and made twice alike.
TEST(Exercise, EverySeedAndLevelGivesTheSameDrawableExercise) {
  auto text = [](const TExercise& e, TField f) { return std::stod(e.texts[static_cast<std::size_t>(f)]); };
  for (int level = 1; level <= kExerciseLevels; ++level) {
    for (std::uint64_t seed = 0; seed < 10000; ++seed) {
      const TExercise e = MakeExercise(seed, level);
      // The picture's pixel positions of A, B, C, A1, B1, C1: 25 a unit from (-10, 10).
      double px[6], py[6];
      const std::pair<TField, TField> vertices[3] = {{TField::A1, TField::A2}, {TField::B1, TField::B2}, {TField::C1, TField::C2}};
      for (std::size_t i = 0; i < 3; ++i) {
        px[i] = (text(e, vertices[i].first) + 10) * 25, py[i] = (10 - text(e, vertices[i].second)) * 25;
        px[3 + i] = (e.answers[i].x.ToDouble() + 10) * 25, py[3 + i] = (10 - e.answers[i].y.ToDouble()) * 25;
        if (level <= 2) {
          EXPECT_TRUE(e.answers[i].x.IsWhole() && e.answers[i].y.IsWhole()) << seed;
        }
      }
      for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(px[i] >= 10 - 1e-9 && px[i] <= 490 + 1e-9 && py[i] >= 10 - 1e-9 && py[i] <= 490 + 1e-9) << seed << " " << level;
      }
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) ASSERT_GE(std::hypot(px[i] - px[j], py[i] - py[j]), 10) << seed;
      const int dx = std::stoi(e.texts[static_cast<std::size_t>(TField::Q1)]) - std::stoi(e.texts[static_cast<std::size_t>(TField::P1)]);
      const int dy = std::stoi(e.texts[static_cast<std::size_t>(TField::Q2)]) - std::stoi(e.texts[static_cast<std::size_t>(TField::P2)]);
      const bool level1 = dx == 0 || dy == 0, level2 = !level1 && std::abs(dx) == std::abs(dy);
      ASSERT_EQ(level == 1, level1) << seed;
      // Not along a coordinate axis, where its blue line would hide in the red one.
      const int px0 = std::stoi(e.texts[static_cast<std::size_t>(TField::P1)]), py0 = std::stoi(e.texts[static_cast<std::size_t>(TField::P2)]);
      ASSERT_FALSE((dx == 0 && px0 == 0) || (dy == 0 && py0 == 0)) << seed << " " << level;
      ASSERT_EQ(level == 2, level2) << seed;
      if (seed >= 200) continue;
      EXPECT_EQ(ExerciseJson(e), ExerciseJson(MakeExercise(seed, level)));
      TDraw2D draw;
      draw.SetDrawSize(500, 500);
      TPanelHost host;
      TPanelLogic panel(draw, host);
      for (const TFieldInfo& info : Fields()) panel.Text(info.field) = e.texts[static_cast<std::size_t>(info.field)];
      ASSERT_FALSE(RunReported([&] { panel.Triangle(); })) << seed << " " << level;
      const TVector3* images[] = {&draw.A1, &draw.B1, &draw.C1};
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(e.answers[i].x.ToDouble(), images[i]->x, 1e-9);
        EXPECT_NEAR(e.answers[i].y.ToDouble(), images[i]->y, 1e-9);
      }
    }
  }
}

TPlaced Typed(int x, int y) { return {TExactPoint{x, y}, std::nullopt, {}}; }
TPlaced Dragged(int x, int y) { return {std::nullopt, std::array<int, 2>{x, y}, {}}; }

// Seed 42, level 1: A (2, -5), B (3, -2), C (-2, -8), the axis y = -1; A1 (2, 3), B1 (3, 0), C1 (-2, 6).
TEST(Exercise, EachWrongPointIsToldWhatWentWrong) {
  const TExercise e = MakeExercise(42, 1);
  ASSERT_EQ(ExerciseJson(e).find("\"answer\": {\"A1\": [\"2\", \"3\"], \"B1\": [\"3\", \"0\"], \"C1\": [\"-2\", \"6\"]}") ==
                std::string::npos,
            false)
      << ExerciseJson(e);
  const TPlaced b1 = Typed(3, 0), c1 = Typed(-2, 6);
  struct Case {
    TPlaced a1;
    bool right;
    std::string sentence;
  } cases[] = {
      {Typed(2, 3), true, ""},
      {Dragged(300, 175), true, ""},  // the exact image's pixel
      {Dragged(302, 175), true, ""},  // 2 pixels off
      {Dragged(303, 175), false, "A1 is close: move it to within 2 pixels of where the reflection puts A."},
      {Dragged(300, 180), false, "A1 is close: move it to within 2 pixels of where the reflection puts A."},
      {Dragged(300, 181), false, "A1 is 3.76 from the axis, and A is 4: a reflection keeps the distance."},
      {Dragged(306, 175), false, "The segment from A to A1 is not perpendicular to the axis: they meet at 88\u00b0."},
      {{TExactPoint{TRational(12) / TRational(5), 3}, std::nullopt, {}}, false,
       "A1 is close: the coordinates of the image are whole numbers."},
      {Typed(2, -5), false, "A1 is A itself: nothing was reflected."},
      {Typed(2, -3), false, "A1 is on the same side of the axis as A: a reflection takes a point across the axis."},
      {Typed(3, 3), false, "The segment from A to A1 is not perpendicular to the axis: they meet at 83\u00b0."},
      {Typed(2, 1), false, "A1 is 2 from the axis, and A is 4: a reflection keeps the distance."},
      // B1 is right, so no swap: A1 alone is misplaced.
      {Typed(3, 0), false, "A1 is where B1 belongs: it is the image of B, not of A."},
      {Dragged(326, 249), false, "A1 is where B1 belongs: it is the image of B, not of A."},
      // The coordinates swapped: the reflection in y = x or y = -x.
      {Typed(-5, 2), false, "A1 is A reflected in the line y = x, not in PQ: its coordinates are swapped."},
      {Typed(5, -2), false, "A1 is A reflected in the line y = \u2212x, not in PQ: its coordinates are swapped and negated."},
      {Typed(2, 5), false, "A1 is A reflected in the x axis, not in PQ."},
      {Typed(-2, -5), false, "A1 is A reflected in the y axis, not in PQ."},
  };
  for (const Case& c : cases) {
    const TCheck check = CheckImages(e, {c.a1, b1, c1});
    EXPECT_EQ(check.right[0], c.right) << c.sentence;
    EXPECT_TRUE(check.right[1] && check.right[2]);
    EXPECT_EQ(check.sentences.empty() ? "" : check.sentences.front(), c.sentence);
  }
}

// One mistake, one line: a swap is told once for both points, and the turn of the vertices only where it is
// the mistake, not beside a point named as another.
TEST(Exercise, EachMistakeIsToldOnce) {
  const TExercise e = MakeExercise(42, 1);
  const std::string swapped = "A1 is where B1 belongs: A1 and B1 are swapped.", turn =
      "A reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC.";
  struct Case {
    std::array<TPlaced, 3> placed;
    std::vector<std::string> sentences;
    std::array<std::string, 3> pointSentence;
  } cases[] = {
      {{Typed(3, 0), Typed(2, 3), Typed(-2, 6)}, {swapped}, {swapped, swapped, ""}},
      {{Typed(2, -5), Typed(3, 0), Typed(-2, 6)}, {"A1 is A itself: nothing was reflected."}, {"A1 is A itself: nothing was reflected."}},
      {{Typed(2, -5), Typed(3, -2), Typed(-2, -8)},
       {"A1 is A itself: nothing was reflected.", "B1 is B itself: nothing was reflected.", "C1 is C itself: nothing was reflected."},
       {"A1 is A itself: nothing was reflected.", "B1 is B itself: nothing was reflected.", "C1 is C itself: nothing was reflected."}},
      // The triangle moved, not reflected: its turn kept is the point.
      {{Typed(2, 4), Typed(3, 7), Typed(-2, 1)},
       {"A1 is 5 from the axis, and A is 4: a reflection keeps the distance.",
        "B1 is 8 from the axis, and B is 1: a reflection keeps the distance.",
        "C1 is 2 from the axis, and C is 7: a reflection keeps the distance.", turn},
       {"A1 is 5 from the axis, and A is 4: a reflection keeps the distance.",
        "B1 is 8 from the axis, and B is 1: a reflection keeps the distance.",
        "C1 is 2 from the axis, and C is 7: a reflection keeps the distance."}},
  };
  for (const Case& c : cases) {
    const TCheck check = CheckImages(e, c.placed);
    EXPECT_EQ(check.sentences, c.sentences);
    EXPECT_EQ(check.pointSentence, c.pointSentence);
    EXPECT_EQ(check.orientation.has_value(), c.sentences.back() == turn);
  }
}

// Level 2's classic mistake, the coordinates swapped, is told by its name wherever it is not the answer.
TEST(Exercise, SwappedCoordinatesAreNamedAtLevelTwo) {
  int told = 0;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    const TExercise e = MakeExercise(seed, 2);
    const TRational ax = *ExactValue(e.texts[static_cast<std::size_t>(TField::A1)]), ay = *ExactValue(e.texts[static_cast<std::size_t>(TField::A2)]);
    for (const auto& [x, y, sentence] :
         {std::tuple{ay, ax, "A1 is A reflected in the line y = x, not in PQ: its coordinates are swapped."},
          std::tuple{-ay, -ax, "A1 is A reflected in the line y = \u2212x, not in PQ: its coordinates are swapped and negated."}}) {
      const TCheck check = CheckImages(e, {TPlaced{TExactPoint{x, y}, std::nullopt, {}}, TPlaced{}, TPlaced{}});
      // Where the line is PQ, or the swap lands on A or another image, that is what it is.
      if (check.right[0] || check.pointSentence[0].find(" belongs") != std::string::npos ||
          check.pointSentence[0].find("itself") != std::string::npos)
        continue;
      EXPECT_EQ(check.pointSentence[0], sentence) << seed;
      ++told;
    }
  }
  EXPECT_GT(told, 40);
}

TPlaced TypedExactly(const TRational& x, const TRational& y) { return {TExactPoint{x, y}, std::nullopt, {}}; }
TRational Decimal(const TRational& value, int decimals) { return *ExactValue(DecimalText(value, decimals)); }

// Level 3, in exact rationals over many exercises: the exact image and its rounding to two decimals are right;
// a slip of 0.01, a truncation, one or three decimals are close, and told how to round; half the distance is
// told the distances. None is told a false "not perpendicular".
TEST(Exercise, LevelThreeTakesTheExactImageAndItsRoundingAndTellsNearMisses) {
  const std::string close = "A1 is close: round each coordinate of the exact image to 2 decimals, halves away from zero.";
  const TRational hundredth = TRational(1) / TRational(100);
  std::vector<std::uint64_t> seeds = {364};
  for (std::uint64_t seed = 0; seed < 120; ++seed) seeds.push_back(seed);
  int truncations = 0, tenths = 0;
  for (const std::uint64_t seed : seeds) {
    const TExercise e = MakeExercise(seed, 3);
    std::array<TPlaced, 3> exact, rounded;
    for (std::size_t i = 0; i < 3; ++i) {
      exact[i] = TypedExactly(e.answers[i].x, e.answers[i].y);
      rounded[i] = TypedExactly(Decimal(e.answers[i].x, 2), Decimal(e.answers[i].y, 2));
    }
    EXPECT_TRUE(CheckImages(e, exact).AllRight()) << seed;
    EXPECT_TRUE(CheckImages(e, rounded).AllRight()) << seed;
    const TRational x = e.answers[0].x, y = e.answers[0].y;
    auto toldOfA1 = [&](const TPlaced& a1) { return CheckImages(e, {a1, rounded[1], rounded[2]}).sentences; };
    for (const TRational& slip : {hundredth, -hundredth}) {
      EXPECT_EQ(toldOfA1(TypedExactly(Decimal(x, 2) + slip, Decimal(y, 2))), std::vector<std::string>{close}) << seed;
      EXPECT_EQ(toldOfA1(TypedExactly(Decimal(x, 2), Decimal(y, 2) + slip)), std::vector<std::string>{close}) << seed;
    }
    // Cut after the second decimal instead of rounded.
    auto cut = [](const TRational& r) {
      TBigNatural hundredths, rest;
      Divide(r.Numerator() * TBigNatural(100), r.Denominator(), hundredths, rest);
      return TRational(r.Negative(), hundredths, TBigNatural(100));
    };
    const TPlaced truncated = TypedExactly(cut(x), cut(y));
    if (!CheckImages(e, {truncated, rounded[1], rounded[2]}).AllRight()) {
      EXPECT_EQ(toldOfA1(truncated), std::vector<std::string>{close}) << seed;
      ++truncations;
    }
    for (const int decimals : {1, 3}) {
      const TPlaced other = TypedExactly(Decimal(x, decimals), Decimal(y, decimals));
      if (CheckImages(e, {other, rounded[1], rounded[2]}).AllRight()) continue;
      EXPECT_EQ(toldOfA1(other), std::vector<std::string>{close}) << seed << " " << decimals;
      tenths += decimals == 1;
    }
    // Across the axis by half the distance: A1 halfway from the foot of the perpendicular to the image.
    const TRational ax = *ExactValue(e.texts[static_cast<std::size_t>(TField::A1)]), ay = *ExactValue(e.texts[static_cast<std::size_t>(TField::A2)]);
    const TRational fx = (ax + x) / TRational(2), fy = (ay + y) / TRational(2);
    const std::vector<std::string> half =
        toldOfA1(TypedExactly(Decimal((fx + x) / TRational(2), 2), Decimal((fy + y) / TRational(2), 2)));
    ASSERT_EQ(half.size(), 1u) << seed;
    if (half[0].find("close") == std::string::npos) {
      EXPECT_NE(half[0].find(": a reflection keeps the distance."), std::string::npos) << seed << " " << half[0];
    }
  }
  EXPECT_GT(truncations, 50);
  EXPECT_GT(tenths, 50);
}

// Level 4 finds the axis.
TEST(Exercise, TheAxisOfAGeneratedExerciseIsCheckedExactly) {
  const TExercise axis = MakeExercise(7, 4);
  const std::array<TPlaced, 2> onTheAxis = {
      TPlaced{TExactPoint{*ExactValue(axis.texts[static_cast<std::size_t>(TField::P1)]),
                          *ExactValue(axis.texts[static_cast<std::size_t>(TField::P2)])},
              std::nullopt, {}},
      TPlaced{TExactPoint{*ExactValue(axis.texts[static_cast<std::size_t>(TField::Q1)]),
                          *ExactValue(axis.texts[static_cast<std::size_t>(TField::Q2)])},
              std::nullopt, {}}};
  EXPECT_TRUE(CheckAxis(axis, onTheAxis).AllRight());
  const TCheck off = CheckAxis(axis, {onTheAxis[0], Typed(9, 9)});
  EXPECT_FALSE(off.right[1]);
  EXPECT_EQ(off.sentences, std::vector<std::string>{"Q is not on the axis: the axis is the perpendicular bisector of A and A1."});
  // Near points on its slanted axis: along it, right; off it by under a pixel, a line turned far off it.
  const TExactPoint p = *onTheAxis[0].typed, q = *onTheAxis[1].typed, d{q.x - p.x, q.y - p.y};
  const TRational step = TRational(1) / TRational(1000), across = TRational(1) / (TRational(25) * (d.x * d.x + d.y * d.y));
  EXPECT_TRUE(CheckAxis(axis, {onTheAxis[0], TypedExactly(p.x + step * d.x, p.y + step * d.y)}).AllRight());
  const TCheck turned = CheckAxis(axis, {onTheAxis[0], TypedExactly(p.x + step * d.x - across * d.y, p.y + step * d.y + across * d.x)});
  EXPECT_TRUE(turned.right[0]);
  EXPECT_FALSE(turned.right[1]);
}

// A construction set as an exercise, finding the axis x = 0 (pixel column 250): a placed point 2 pixels
// off it is on it, 3 pixels off is not.
TEST(Exercise, TheAxisIsFoundWithinTwoPixels) {
  TTexts texts;
  for (const TFieldInfo& info : Fields()) texts[static_cast<std::size_t>(info.field)] = info.defaultText;
  const std::pair<TField, const char*> put[] = {{TField::A1, "2"},  {TField::A2, "1"},  {TField::B1, "5"},
                                                {TField::B2, "2"},  {TField::C1, "3"},  {TField::C2, "6"},
                                                {TField::X1, "-10"}, {TField::X2, "10"}, {TField::Y1, "-10"},
                                                {TField::Y2, "10.00"}, {TField::P1, "0"}, {TField::P2, "-5"},
                                                {TField::Q1, "0"},  {TField::Q2, "5"}};
  for (const auto& [field, text] : put) texts[static_cast<std::size_t>(field)] = text;
  std::string why;
  const std::optional<TExercise> e = ExerciseOf(texts, 4, why);
  ASSERT_TRUE(e) << why;
  EXPECT_EQ(LevelOf(*e), 1);
  const TCheck off = CheckAxis(*e, {Dragged(253, 100), Dragged(250, 400)});
  EXPECT_FALSE(off.right[0]);
  EXPECT_TRUE(off.right[1]);
  EXPECT_EQ(off.sentences, std::vector<std::string>{"P is not on the axis: the axis is the perpendicular bisector of A and A1."});
  // The line through P and Q must stay within 2 pixels of the axis across the whole picture, from y = 0 to
  // y = 500: each point near the axis is not enough when the points are near each other.
  const std::string strays =
      "P and Q are near the axis, but the line through them is not: across the picture it strays more than 2 pixels from the axis.";
  const TRational unitOf25 = TRational(1) / TRational(25);  // a pixel, in units
  struct Case {
    TPlaced p, q;
    std::string sentence;  // none: right
  } cases[] = {
      {Dragged(252, 0), Dragged(252, 499), ""},  // parallel, 2 pixels off
      {Dragged(251, 100), Dragged(249, 400), ""},  // its ends 1 2/3 pixels off
      {Dragged(250, 250), Dragged(250, 251), ""},  // a pixel apart, along the axis
      {Dragged(252, 100), Dragged(248, 400), strays},  // its ends 3 1/3 pixels off
      {Dragged(251, 250), Dragged(250, 251), strays},  // a pixel apart, 45 degrees off
      {Dragged(250, 250), Dragged(251, 250), strays},  // across the axis
      {Dragged(250, 100), Dragged(250, 100), "P and Q are the same point, so they fix no axis."},
      // Typed far outside the picture, on the axis, and a unit apart but turned by 1/25 of a pixel a pixel.
      {TypedExactly(0, -1000), TypedExactly(0, 1000), ""},
      {TypedExactly(0, 0), TypedExactly(unitOf25 / TRational(5), 1), ""},
      {TypedExactly(0, 0), TypedExactly(unitOf25, 1), strays},
      {TypedExactly(unitOf25, 0), TypedExactly(-unitOf25, unitOf25), strays},
  };
  for (const Case& c : cases) {
    const TCheck check = CheckAxis(*e, {c.p, c.q});
    EXPECT_EQ(check.AllRight(), c.sentence.empty()) << c.sentence;
    EXPECT_EQ(check.sentences, c.sentence.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sentence});
  }
  texts[static_cast<std::size_t>(TField::Q2)] = "-5";
  EXPECT_FALSE(ExerciseOf(texts, 4, why));
  EXPECT_EQ(why, "P and Q are the same point, so they fix no axis");
}

// Typed answers as a class types them, on exercise 42 at level 1 (A1 (2, 3), B1 (3, 0), C1 (-2, 6)): a text
// that is no number is told so in the panel's words; the Unicode minus is a minus; a point far off is a point.
TEST(Practice, TypedAnswersAreReadAsTheirTextsSay) {
  struct Case {
    std::array<std::string, 2> b1;
    std::string verdict;
  } cases[] = {
      {{"3", "."}, "B1: '.' is not a number."},
      {{"3", "-."}, "B1: '-.' is not a number."},
      {{"3", "e5"}, "B1: 'e5' is not a number."},
      {{"3", "849/145"}, "B1 is 6.855 from the axis, and B is 1: a reflection keeps the distance."},
      {{"3", "0/7"}, "Right: A1, B1 and C1 are the mirror image of A, B and C."},
      {{"9/3", "\u22120/2"}, "Right: A1, B1 and C1 are the mirror image of A, B and C."},
      {{"3", "1/0"}, "B1: '1/0' is not a number."},
      {{"3", "1/-3"}, "B1: '1/-3' is not a number."},
      {{"3", "1,5/3"}, "B1: '1,5/3' is not a number."},  // no hint: a comma in a fraction was refused so
      {{"abc", "x"}, "B1: 'abc' is not a number."},
      {{"3,0", "0"}, "B1: '3,0' is not a number.\nUse a point as the decimal separator: 3.0"},
      {{"-2,5", "0"}, "B1: '-2,5' is not a number.\nUse a point as the decimal separator: -2.5"},
      {{"", "0"}, "The x coordinate of B1 is not given."},
      {{"3", ""}, "The y coordinate of B1 is not given."},
      {{"", ""}, "B1 has not been placed."},
      {{"3", "\u22120"}, "Right: A1, B1 and C1 are the mirror image of A, B and C."},
      {{" +3.0 ", "0e5"}, "Right: A1, B1 and C1 are the mirror image of A, B and C."},
      {{"1e308", "0"}, "The segment from B to B1 is not perpendicular to the axis: they meet at 0\u00b0."},
      {{"1e999", "0"}, "B1: '1e999' is too long a number: written out it would need more than 400 digits."},
  };
  for (const Case& c : cases) {
    TPractice practice;
    practice.Begin(MakeExercise(42, 1));
    const std::array<std::string, 6> texts = {"2", "3", c.b1[0], c.b1[1], "\u22122", "6"};
    for (std::size_t k = 0; k < 6; ++k) practice.Type(static_cast<int>(k / 2), static_cast<int>(k % 2), texts[k]);
    practice.Check();
    EXPECT_EQ(practice.Verdict(), c.verdict) << c.b1[0] << " " << c.b1[1];
  }
}

// A verdict is of the answer checked: a handle moved, an answer retyped or the solution shown take it away.
TEST(Practice, TheVerdictGoesWhenTheAnswerChanges) {
  TPractice practice;
  practice.Begin(MakeExercise(42, 1));
  const std::array<std::string, 6> texts = {"2", "3", "3", "0", "-2", "6"};
  for (std::size_t k = 0; k < 6; ++k) practice.Type(static_cast<int>(k / 2), static_cast<int>(k % 2), texts[k]);
  const std::string right = "Right: A1, B1 and C1 are the mirror image of A, B and C.";
  practice.Check();
  practice.Type(0, 0, "2");  // typed again as it was
  EXPECT_EQ(practice.Verdict(), right);
  practice.Type(0, 0, "2.5");
  EXPECT_EQ(practice.Verdict(), "");
  practice.Type(0, 0, "2");
  practice.Check();
  practice.Place(1, {practice.Pixel(1).x + 3, practice.Pixel(1).y});
  EXPECT_EQ(practice.Verdict(), "");
  practice.Check();
  const std::string wrong = practice.Verdict();
  EXPECT_NE(wrong, "");
  practice.Place(1, practice.Pixel(1));  // taken and let go where it was
  EXPECT_EQ(practice.Verdict(), wrong);
  practice.ShowSolution();
  EXPECT_EQ(practice.Verdict(), "");
}

}  // namespace
}  // namespace tarvelo
