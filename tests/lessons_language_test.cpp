// The exercises, the steps and the worksheet in another language: their sentences from its catalogue,
// their numbers with its decimal comma and list separator, and answers typed with that comma.
#include <gtest/gtest.h>

#include <string>

#include "control_panel/exercise_arithmetic.h"
#include "control_panel/exercise_check.h"
#include "control_panel/exercise_motion.h"
#include "control_panel/practice.h"
#include "interaction/interaction.h"
#include "language/messages.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

// A language of the decimal comma with a few of the sentences translated; the rest stay English.
std::string CommaCatalogue() {
  return CommaLanguage("de", {{"Place A1, B1 and C1, the mirror image of ABC in PQ: drag the handles on the picture, or type "
                   "their coordinates, and check.",
                   "Setze A1, B1 und C1, das Spiegelbild von ABC an PQ, und pr\xc3\xbc" "fe."},
                  {"{image} is {placed} from the axis, and {vertex} is {distance}: a reflection keeps the distance.",
                   "{image} ist {placed} von der Achse entfernt, {vertex} {distance}: eine Spiegelung erh\xc3\xa4lt den Abstand."},
                  {"Axis angle", "Achsenwinkel"},
                  {"move P to the origin", "P in den Ursprung verschieben"},
                  {"x: {x1} \u2026 {x2},  y: {y1} \u2026 {y2}", "x von {x1} bis {x2}, y von {y1} bis {y2}"},
                  {"Right: A1, B1 and C1 are the mirror image of A, B and C.", "Richtig."}});
}

class LessonsLanguage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UseCatalogue("de", catalogue_)); }
  void TearDown() override { UseEnglish(); }

 private:
  std::string catalogue_ = CommaCatalogue();
};

TPlaced Typed(int x, int y) { return {TExactPoint{x, y}, std::nullopt, {}}; }
TPlaced Dragged(int x, int y) { return {std::nullopt, std::array<int, 2>{x, y}, {}}; }

// Seed 42, level 1: A (2, -5), the axis y = -1; A1 (2, 3), B1 (3, 0), C1 (-2, 6).
TEST_F(LessonsLanguage, TheTaskAndTheFeedbackAreTranslatedWithTheirNumbers) {
  TPractice practice;
  practice.Begin(MakeExercise(42, 1));
  EXPECT_EQ(practice.Task(), "Setze A1, B1 und C1, das Spiegelbild von ABC an PQ, und pr\xc3\xbc" "fe.");
  const TCheck far = CheckImages(practice.Exercise(), {Dragged(300, 181), Typed(3, 0), Typed(-2, 6)});
  ASSERT_FALSE(far.sentences.empty());
  EXPECT_EQ(far.sentences.front(), "A1 ist 3,76 von der Achse entfernt, A 4: eine Spiegelung erh\xc3\xa4lt den Abstand.");
  // A sentence the catalogue lacks is said in English.
  const TCheck itself = CheckImages(practice.Exercise(), {Typed(2, -5), Typed(3, 0), Typed(-2, 6)});
  EXPECT_EQ(itself.sentences.front(), "A1 is A itself: nothing was reflected.");
  // A dilation by a half asks for it with the comma.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    const TExercise e = MakeExercise(seed, 1, TTransform::Dilate);
    if (e.texts[static_cast<std::size_t>(TField::Factor)] != "0.5") continue;
    EXPECT_NE(ExerciseTask(e).find("about P by 0,5:"), std::string::npos) << ExerciseTask(e);
    return;
  }
  ADD_FAILURE() << "no dilation by a half";
}

// A vector written as a point in a sentence takes the list separator: (3; −2).
TEST_F(LessonsLanguage, APointInASentenceTakesTheListSeparator) {
  EXPECT_EQ(SaidPoint({TRational(5) / TRational(2), -2}), "(2,5; \u22122)");
  UseEnglish();
  EXPECT_EQ(SaidPoint({TRational(5) / TRational(2), -2}), "(2.5, \u22122)");
}

// Level 3 asks for two decimals: the rounded answer typed with the comma is right, so is it with the point;
// in English the comma stays refused, with its hint.
TEST_F(LessonsLanguage, AnAnswerTypedWithTheCommaIsJudgedAsWithThePoint) {
  const TExercise e = MakeExercise(7, 3);
  std::array<std::array<std::string, 2>, 3> point;
  for (std::size_t i = 0; i < 3; ++i)
    point[i] = {DecimalText(e.answers[i].x, 2), DecimalText(e.answers[i].y, 2)};
  ASSERT_NE((point[0][0] + point[0][1] + point[1][0] + point[1][1] + point[2][0] + point[2][1]).find('.'), std::string::npos)
      << "an exercise whose answers have decimals";
  auto comma = [](std::string text) {
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
  };
  const char* names[3] = {"A1", "B1", "C1"};
  auto check = [&](bool withComma) {
    std::array<TPlaced, 3> placed;
    for (std::size_t i = 0; i < 3; ++i) {
      placed[i] = withComma ? TypedPlaced(names[i], comma(point[i][0]), comma(point[i][1]))
                            : TypedPlaced(names[i], point[i][0], point[i][1]);
    }
    return CheckImages(e, placed);
  };
  EXPECT_TRUE(check(true).AllRight()) << (check(true).sentences.empty() ? "" : check(true).sentences.front());
  EXPECT_TRUE(check(false).AllRight());
  // A slip typed with the comma is judged as the same slip with the point.
  const std::string slip = comma(DecimalText(e.answers[0].x + Tenth(2), 2));
  const TCheck slipped = CheckImages(e, {TypedPlaced("A1", slip, comma(point[0][1])), TypedPlaced("B1", point[1][0], point[1][1]),
                                         TypedPlaced("C1", point[2][0], point[2][1])});
  EXPECT_FALSE(slipped.right[0]);
  EXPECT_EQ(slipped.sentences.front(), "A1 is close: round each coordinate of the exact image to 2 decimals, halves away from zero.");
  // The practice reads it so too: the handle goes to the typed pair, and the check is right.
  TPractice practice;
  practice.Begin(e);
  for (int i = 0; i < 3; ++i) {
    practice.Type(i, 0, comma(point[static_cast<std::size_t>(i)][0]));
    EXPECT_TRUE(practice.Type(i, 1, comma(point[static_cast<std::size_t>(i)][1]))) << names[i];
  }
  EXPECT_TRUE(practice.Check().AllRight());
  EXPECT_EQ(practice.Verdict(), "Richtig.");
  // A dragged handle's texts are written as the student would type them.
  practice.Place(0, {263, 237});
  EXPECT_EQ(practice.Answer(0, 0), "0,52");
  EXPECT_EQ(practice.Answer(0, 1), "0,52");

  UseEnglish();
  const TCheck english = check(true);
  EXPECT_FALSE(english.AllRight());
  ASSERT_FALSE(english.sentences.empty());
  EXPECT_NE(english.sentences.front().find("' is not a number.\nUse a point as the decimal separator: "), std::string::npos)
      << english.sentences.front();
}

// The steps' words and numbers, and the worksheet's lines, in the language.
TEST_F(LessonsLanguage, TheStepsAndTheWorksheetWriteTheLanguagesWordsAndNumbers) {
  TPanelHost host;
  TInteraction core{host};
  core.SetText(TField::A1, "2.5");
  core.Do(TCommand::Start);
  const std::string steps = core.StepsText();
  for (const char* line : {"Achsenwinkel \u03b8 = arctan(7/8) \u2248 0,7188 rad \u2248 41,19\u00b0\n",
                           "T(\u2212P), P in den Ursprung verschieben:\n", "R(\u03b8), turn back:\n"}) {
    EXPECT_NE(steps.find(line), std::string::npos) << line << "\n" << steps;
  }
  EXPECT_NE(steps.find("cos \u03b8 = 8\u221a113/113; sin \u03b8 = 7\u221a113/113\n"), std::string::npos) << steps;
  core.SetNumbers(TNumbers::Rounded);
  EXPECT_NE(core.StepsText().find("Achsenwinkel \u03b8 \u2248 0,7188 rad \u2248 41,19\u00b0\n"), std::string::npos)
      << core.StepsText();
  EXPECT_NE(core.StepsLatex().find("\\approx 0{,}7188 \\text{ rad}"), std::string::npos) << core.StepsLatex();

  const TWorksheet sheet = core.Worksheet(false);
  ASSERT_GE(sheet.lines.size(), 4u);
  EXPECT_EQ(sheet.lines[0].rfind("A = (2,5; ", 0), 0u) << sheet.lines[0];
  EXPECT_EQ(sheet.lines[1], "x von -5 bis 6, y von -1 bis 10");
  EXPECT_EQ(sheet.lines[2].rfind("P = (-3; 1)    Q = (5; 8)", 0), 0u) << sheet.lines[2];
  EXPECT_EQ(sheet.lines[3].rfind("A1 = (", 0), 0u) << sheet.lines[3];
  EXPECT_NE(sheet.lines[3].find(','), std::string::npos) << sheet.lines[3];
  EXPECT_NE(sheet.lines[3].find("; "), std::string::npos) << sheet.lines[3];
}

}  // namespace
}  // namespace tarvelo
