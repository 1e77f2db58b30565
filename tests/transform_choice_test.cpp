// The choice of transformation: each command sets the transform text and presses as an edit and Start
// do, one step to undo; one radio item is checked; the fields each choice shows; the menus list them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "interaction/interaction.h"

namespace tarvelo {
namespace {

// Google Test builds a new fixture for each test, so every test starts from a fresh TInteraction
// over its own TPanelHost with the reflection chosen.
class Choice : public ::testing::Test {
 protected:
  TPanelHost host;
  TInteraction core{host};
};

// One row per transformation choice: the command, the text it writes into the Transform field,
// whether it shows Q1 and Q2, and the extra fields it shows, in the order Used().extra must give
// them.
struct TCase {
  TCommand command;
  const char* text;
  bool q;
  std::vector<TField> extra;
};

// Built once and shared by the tests; its order is also the order both menus must list the radio
// commands in.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {TCommand::ChooseReflect, "reflect", true, {}},
      {TCommand::ChooseTranslate, "translate", true, {}},
      {TCommand::ChooseRotate, "rotate", false, {TField::Angle}},
      {TCommand::ChooseHalfTurn, "halfturn", false, {}},
      {TCommand::ChooseDilate, "dilate", false, {TField::Factor}},
      {TCommand::ChooseGlide, "glide", true, {}},
      {TCommand::ChooseReflections, "reflections", true, {TField::U1, TField::U2, TField::V1, TField::V2}},
  };
  return cases;
}

TEST_F(Choice, TheReflectionIsChosenAtStartWithTheDesignedFields) {
  EXPECT_TRUE(core.Checked(TCommand::ChooseReflect));
  for (const TFieldInfo& info : AllFields())
    EXPECT_EQ(core.Shows(info.field), static_cast<int>(info.field) < kFieldCount) << info.name;
  EXPECT_STREQ(core.Used().heading, "Axis of Symetry");
}

// A field a choice hides is not read: a hidden Q that is no number faults no centre's press.
TEST_F(Choice, AHiddenFieldsTextDoesNotMatter) {
  // Q1 holds a text that is no number, so a report is expected exactly for the choices whose q is
  // true, such as reflect, and none for rotate or dilate.
  core.SetText(TField::Q1, "x");
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.text);
    const TOutcome outcome = core.Do(c.command);
    EXPECT_EQ(outcome.report.has_value(), c.q);
  }
}

// The worksheet names the transformation and the texts it uses; the reflection's line is as it was.
TEST_F(Choice, TheWorksheetSaysWhichTransformationItShows) {
  const struct {
    TCommand command;
    const char* line;
  } cases[] = {
      {TCommand::ChooseReflect, "P = (-3, 1)    Q = (5, 8)    Axis of Symetry PQ"},
      {TCommand::ChooseRotate, "P = (-3, 1)    angle = 90\u00b0    Rotation about P"},
      {TCommand::ChooseDilate, "P = (-3, 1)    factor = 2    Dilation about P"},
      {TCommand::ChooseReflections, "P = (-3, 1)    Q = (5, 8)    U = (1, 0)    V = (1, 8)    Reflection in PQ, then in UV"},
  };
  for (const auto& c : cases) {
    core.Do(c.command);
    const TWorksheet sheet = core.Worksheet(false);
    ASSERT_GE(sheet.lines.size(), 3u);
    // The third worksheet line is compared whole, spacing included.
    EXPECT_EQ(sheet.lines[2], c.line);
  }
}

TEST_F(Choice, EachChoiceSetsItsTextPressesAndShowsOnlyItsFields) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.text);
    // Counted before the choice: a choice must add exactly one press, as an edit followed by Start
    // would.
    const std::uint64_t presses = core.Presses();
    const TOutcome outcome = core.Do(c.command);
    EXPECT_TRUE(outcome.texts);
    EXPECT_EQ(core.Text(TField::Transform), c.text);
    EXPECT_EQ(core.Presses(), presses + 1);
    // Google Test evaluates the streamed message only when the expectation fails, so
    // *outcome.report is read only when a report exists.
    EXPECT_FALSE(outcome.report) << *outcome.report;
    // Exactly one radio item is checked, the one just chosen.
    for (const TCase& other : Cases()) EXPECT_EQ(core.Checked(other.command), other.command == c.command);
    const TUsedFields used = core.Used();
    EXPECT_EQ(used.q, c.q);
    EXPECT_EQ(used.extra, c.extra);
    EXPECT_EQ(core.Shows(TField::Q1), c.q);
    EXPECT_EQ(core.Shows(TField::Q2), c.q);
    EXPECT_TRUE(core.Shows(TField::P1));
    // Each extra field must be shown exactly when this choice's extra list names it.
    for (const TFieldInfo& info : TransformFields()) {
      const bool extra = std::find(c.extra.begin(), c.extra.end(), info.field) != c.extra.end();
      EXPECT_EQ(core.Shows(info.field), extra) << info.name;
    }
  }
}

TEST_F(Choice, AChoiceIsAStepToUndoAndRedo) {
  // Start runs before the choice, so the Undo below steps back over the choice alone, restoring
  // both the text and the radio check.
  core.Do(TCommand::Start);
  core.Do(TCommand::ChooseRotate);
  ASSERT_TRUE(core.Enabled(TCommand::Undo));
  EXPECT_TRUE(core.Do(TCommand::Undo).texts);
  EXPECT_EQ(core.Text(TField::Transform), "reflect");
  EXPECT_TRUE(core.Checked(TCommand::ChooseReflect));
  core.Do(TCommand::Redo);
  EXPECT_EQ(core.Text(TField::Transform), "rotate");
  // The same choice again changes nothing to undo.
  core.Do(TCommand::ChooseRotate);
  core.Do(TCommand::Undo);
  EXPECT_EQ(core.Text(TField::Transform), "reflect");
}

TEST_F(Choice, AnExerciseKeepsItsTransformation) {
  // While an exercise runs the choice commands are disabled, and doing one anyway leaves the
  // Transform text as it was.
  core.StartExercise(7, 1);
  const std::string before = core.Text(TField::Transform);
  EXPECT_FALSE(core.Enabled(TCommand::ChooseDilate));
  core.Do(TCommand::ChooseDilate);
  EXPECT_EQ(core.Text(TField::Transform), before);
}

TEST_F(Choice, BothMenusListTheChoiceInOrderFromTheTable) {
  // False reads the desktop entries and true the page entries; in both, the radio commands must
  // match Cases() in number and order.
  for (const bool page : {false, true}) {
    std::vector<TCommand> radios;
    for (const TMenuEntry& entry : PictureMenu())
      if (entry.command && IsRadio(*entry.command) && (page ? entry.page : entry.desktop)) radios.push_back(*entry.command);
    std::vector<TCommand> expected;
    for (const TCase& c : Cases()) expected.push_back(c.command);
    EXPECT_EQ(radios, expected);
  }
  EXPECT_STREQ(InfoOf(TCommand::ChooseReflect).label, "Reflection");
  EXPECT_STREQ(InfoOf(TCommand::ChooseReflections).label, "Two reflections");
}

}  // namespace
}  // namespace tarvelo
