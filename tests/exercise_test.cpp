// Exercises: made from a seed and a level, always drawable, and checked exactly with a sentence that says
// what went wrong.
#include "control_panel/exercise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "control_panel/panel_logic.h"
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
      {Dragged(303, 175), false, "The segment from A to A1 is not perpendicular to the axis: they meet at 89\u00b0."},
      {Typed(2, -5), false, "A1 is A itself: nothing was reflected."},
      {Typed(2, -3), false, "A1 is on the same side of the axis as A: a reflection takes a point across the axis."},
      {Typed(3, 3), false, "The segment from A to A1 is not perpendicular to the axis: they meet at 83\u00b0."},
      {Typed(2, 1), false, "A1 is 2 from the axis, and A is 4: a reflection keeps the distance."},
      {Typed(3, 0), false, "A1 is where B1 belongs: A1 and B1 are swapped."},
      {Dragged(326, 249), false, "A1 is where B1 belongs: A1 and B1 are swapped."},
      {Typed(2, 5), false, "A1 is A reflected in the x axis, not in PQ."},
      {Typed(-2, -5), false, "A1 is A reflected in the y axis, not in PQ."},
  };
  for (const Case& c : cases) {
    const TCheck check = CheckImages(e, {c.a1, b1, c1});
    EXPECT_EQ(check.right[0], c.right) << c.sentence;
    EXPECT_TRUE(check.right[1] && check.right[2]);
    EXPECT_EQ(check.sentences.empty() ? "" : check.sentences.front(), c.sentence);
  }
  // The triangle itself, unreflected: each point is itself, and the turn of the vertices is kept.
  const TCheck kept = CheckImages(e, {Typed(2, -5), Typed(3, -2), Typed(-2, -8)});
  ASSERT_EQ(kept.sentences.size(), 4u);
  EXPECT_EQ(kept.sentences.back(),
            "A reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC.");
}

// Level 3 answers are typed to two decimals; level 4 finds the axis.
TEST(Exercise, DecimalsAndTheAxisAreCheckedExactly) {
  const TExercise e = MakeExercise(7, 3);
  std::array<TPlaced, 3> rounded;
  for (std::size_t i = 0; i < 3; ++i) {
    auto two = [](const TRational& r) {
      // The exact value rounded to hundredths, as a student writes it: whole hundredths, exactly.
      const long long hundredths = std::llround(r.ToDouble() * 100);
      return TRational(hundredths) / 100;
    };
    rounded[i] = {TExactPoint{two(e.answers[i].x), two(e.answers[i].y)}, std::nullopt, {}};
  }
  EXPECT_TRUE(CheckImages(e, rounded).AllRight()) << ExerciseJson(e);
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
  EXPECT_TRUE(CheckAxis(*e, {Dragged(252, 100), Dragged(248, 400)}).AllRight());
  const TCheck off = CheckAxis(*e, {Dragged(253, 100), Dragged(250, 400)});
  EXPECT_FALSE(off.right[0]);
  EXPECT_TRUE(off.right[1]);
  EXPECT_FALSE(CheckAxis(*e, {Dragged(250, 100), Dragged(250, 100)}).AllRight());  // one point fixes no line
  texts[static_cast<std::size_t>(TField::Q2)] = "-5";
  EXPECT_FALSE(ExerciseOf(texts, 4, why));
  EXPECT_EQ(why, "P and Q are the same point, so they fix no axis");
}

}  // namespace
}  // namespace tarvelo
