// The exercise's one gate: while its answer is hidden nothing the program writes, draws, prints or says
// gives it away, the end before the solution included; what the picture shows is labelled.
#include <gtest/gtest.h>

#include <string>

#include "bitmap_colours.h"
#include "interaction/interaction.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < 3 * a.Width(); ++x)
      if (a.Bits()[y * a.BytesPerLine() + x] != b.Bits()[y * b.BytesPerLine() + x]) return false;
  return true;
}

std::string Lines(const TWorksheet& sheet) {
  std::string out;
  for (const std::string& line : sheet.lines) out += line + "\n";
  return out + sheet.steps;
}

class Gate : public ::testing::Test {
 protected:
  TPanelHost host;
  TInteraction core{host};
};

// Exercise 42 at level 1: A (2, -5), B (3, -2), C (-2, -8), the axis y = -1; A1 (2, 3), B1 (3, 0), C1 (-2, 6).
TEST_F(Gate, TheWorksheetOfAnExerciseIsItsTaskUntilTheSolution) {
  core.StartExercise(42, 1);
  for (const bool blank : {false, true}) {
    const TWorksheet sheet = core.Worksheet(blank);
    EXPECT_EQ(Lines(sheet).find("A1 = ("), std::string::npos) << Lines(sheet);
    EXPECT_EQ(CountColour(sheet.picture, 160, 0, 160), 0);
  }
  core.ShowSolution();
  const TWorksheet solved = core.Worksheet(false);
  EXPECT_NE(Lines(solved).find("A1 = (2, 3)"), std::string::npos) << Lines(solved);
  EXPECT_GT(CountColour(solved.picture, 160, 0, 160), 0);
}

// A stage draws the triangle on its way to the image: a sheet without the image draws none, in an
// exercise and out of one.
TEST_F(Gate, ABlankSheetShowsNoStage) {
  for (const bool exercise : {false, true}) {
    SCOPED_TRACE(exercise ? "in an exercise" : "outside");
    if (exercise) {
      core.StartExercise(42, 1);
    } else {
      core.Do(TCommand::Start);
    }
    core.SetStage(0);
    const TWorksheet none = core.Worksheet(true);
    core.SetStage(5);
    EXPECT_TRUE(SamePixels(core.Worksheet(true).picture, none.picture));
    core.SetStage(0);
  }
}

// Finding the axis from a file: P and Q are blank in the fields, and neither the link nor a file of the
// construction carries them; a made exercise goes by its number.
TEST_F(Gate, FindingTheAxisTheLinkAndTheFileCarryNoAxis) {
  const TOutcome opened = core.OpenConstruction("# tarvelo construction\nA1=-2\nA2=6\npractice=4\n", "axis.tarvelo");
  ASSERT_FALSE(opened.report) << *opened.report;
  ASSERT_TRUE(core.HidesAnswer());
  ASSERT_EQ(core.Practice().Exercise().level, 4);
  EXPECT_EQ(core.ShownText(TField::P1), "");
  EXPECT_EQ(core.Link().find("P1="), std::string::npos) << core.Link();
  EXPECT_EQ(core.Link().find("Q2="), std::string::npos) << core.Link();
  EXPECT_FALSE(core.Enabled(TCommand::SaveConstruction));
  EXPECT_THROW(core.ConstructionBytes(), EInputError);
  const TWorksheet sheet = core.Worksheet(false);
  EXPECT_EQ(Lines(sheet).find("P = ("), std::string::npos) << Lines(sheet);
  core.ShowSolution();
  EXPECT_NE(core.Link().find("P1="), std::string::npos);
  EXPECT_NE(core.ConstructionBytes().find("P1="), std::string::npos);

  TPanelHost made;
  TInteraction generated(made);
  generated.StartExercise(7, 4);
  EXPECT_EQ(generated.Link(), "practice=7&level=4");
}

// End before the solution shows nothing of the answer: the construction and the picture go back to
// those before the exercise (blank before any press), and the history has no step of the exercise.
TEST_F(Gate, EndBeforeTheSolutionGoesBackToWhatWasShownBefore) {
  TPanelHost freshHost;
  TInteraction fresh(freshHost);
  core.StartExercise(42, 1);
  const TOutcome ended = core.EndExercise();
  EXPECT_EQ(ended.announce.value_or("?"), "") << "the exercise's words do not stay";
  EXPECT_TRUE(SamePixels(core.Shown(), fresh.Shown()));
  EXPECT_EQ(core.Description(), fresh.Description());
  EXPECT_EQ(core.Link(), fresh.Link());
  EXPECT_EQ(core.Text(TField::A1), "-2");
  EXPECT_EQ(core.StepsText(), fresh.StepsText());
  EXPECT_FALSE(core.Pressed());

  // After a press: the same construction and picture again, and Undo cannot reach the exercise.
  core.SetText(TField::A1, "-1");
  core.Do(TCommand::Start);
  fresh.SetText(TField::A1, "-1");
  fresh.Do(TCommand::Start);
  fresh.Do(TCommand::Start);  // from the second press on the axes are two pixels wide
  core.StartExercise(42, 1);
  core.EndExercise();
  EXPECT_TRUE(SamePixels(core.Shown(), fresh.Shown()));
  EXPECT_EQ(core.Text(TField::A1), "-1");
  EXPECT_EQ(core.Description(), fresh.Description());
  EXPECT_EQ(core.Enabled(TCommand::Redo), fresh.Enabled(TCommand::Redo));
  EXPECT_EQ(core.Enabled(TCommand::Undo), fresh.Enabled(TCommand::Undo));

  // After the solution the exercise's construction stays, as a solved one.
  core.StartExercise(42, 1);
  core.ShowSolution();
  core.EndExercise();
  EXPECT_EQ(core.Text(TField::A1), "2");
  EXPECT_GT(CountColour(core.Shown(), 160, 0, 160), 0);
}

// Labels label what an exercise shows: the triangle and PQ, or finding the axis the triangle and its
// image, never P and Q; construction lines, which could only draw the answer, are not offered.
TEST_F(Gate, LabelsInAnExerciseNameWhatThePictureShows) {
  for (const int level : {1, 4}) {
    SCOPED_TRACE(level);
    TPanelHost h;
    TInteraction c(h);
    c.StartExercise(42, level);
    const TBitmap bare = c.Shown();
    c.Do(TCommand::Labels);
    const TBitmap labelled = c.Shown();
    EXPECT_FALSE(SamePixels(bare, labelled));
    if (level < 4) {
      EXPECT_EQ(CountColour(labelled, 160, 0, 160), 0) << "no label of the hidden image";
    } else {
      EXPECT_EQ(CountColour(labelled, 0, 0, 200), CountColour(bare, 0, 0, 200)) << "no P or Q";
    }
    EXPECT_FALSE(c.Enabled(TCommand::ConstructionLines));
    c.ShowSolution();
    EXPECT_TRUE(c.Enabled(TCommand::ConstructionLines));
  }
}

}  // namespace
}  // namespace tarvelo
