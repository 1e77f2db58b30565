// The gesture on the picture is one state: a move with no button down never drags, and every entry
// point that is not the gesture's own (an exercise begun or ended, a file or a link opened, Start, Undo,
// Redo) takes it back first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interaction/interaction.h"

namespace tarvelo {
namespace {

TPointer Pointer(int x, int y, bool down = true) {
  TPointer p;
  p.pixel = {x, y};
  p.primary = down;
  return p;
}

// A is drawn at pixel (136, 182) with the defaults.
TEST(Gesture, AMoveWithNoButtonDownNeverDrags) {
  TPanelHost host;
  TInteraction core(host);
  core.Do(TCommand::Start);
  core.PictureKey({"a"});  // A chosen from the keys: only the arrows move it
  for (int x : {200, 260, 320}) {
    EXPECT_FALSE(core.PointerMove(Pointer(x, 300, false)).dragStep);
    core.DragStep();
    core.PointerMove(Pointer(x, 300, true));  // even with the button down: the keys have it
    core.DragStep();
  }
  EXPECT_EQ(core.Text(TField::A1), "-2");
  EXPECT_EQ(core.Text(TField::A2), "6");
  core.PointerUp(Pointer(320, 300));
  EXPECT_TRUE(core.Dragging()) << "a release of the pointer does not let go of the keys' point";
  core.PictureKey({"Enter"});
  EXPECT_EQ(core.Text(TField::A1), "-2");

  // A point dragged by the pointer follows only while the button is down.
  core.PointerDown(Pointer(136, 182));
  EXPECT_FALSE(core.PointerMove(Pointer(300, 300, false)).dragStep);
  core.DragStep();
  EXPECT_EQ(core.Text(TField::A1), "-2");
  EXPECT_TRUE(core.PointerMove(Pointer(137, 190)).dragStep);
  core.DragStep();
  EXPECT_NE(core.Text(TField::A2), "6");
}

// Each way in that is not the gesture's own, and a gesture that was running when it came.
struct EntryCase {
  const char* name;
  std::function<void(TInteraction&)> before;  // makes the step to go back to, or the exercise
  std::function<void(TInteraction&)> entry;
  bool duringDrag = true;  // Undo and Redo are not offered while a drag runs
};

TEST(Gesture, EveryOtherEntryPointTakesTheGestureBackFirst) {
  const EntryCase cases[] = {
      {"Start", [](TInteraction&) {}, [](TInteraction& c) { c.Do(TCommand::Start); }},
      {"Undo", [](TInteraction& c) { c.SetText(TField::A1, "-1"), c.Do(TCommand::Start); },
       [](TInteraction& c) { c.Do(TCommand::Undo); }, false},
      {"Redo",
       [](TInteraction& c) { c.SetText(TField::A1, "-1"), c.Do(TCommand::Start), c.Do(TCommand::Undo); },
       [](TInteraction& c) { c.Do(TCommand::Redo); }, false},
      {"an exercise", [](TInteraction&) {}, [](TInteraction& c) { c.StartExercise(42, 1); }},
      {"Set as exercise", [](TInteraction&) {}, [](TInteraction& c) { c.Do(TCommand::SetAsExercise); }},
      {"a file", [](TInteraction&) {},
       [](TInteraction& c) { c.OpenConstruction("# tarvelo construction\nA1=-3\n", "lesson.tarvelo"); }},
      {"a link", [](TInteraction&) {},
       [](TInteraction& c) {
         bool refused = false;
         c.OpenLink("A1=-3", refused);
       }},
      {"Home", [](TInteraction& c) { c.Wheel({250, 250}, 120, TWheelUnit::Angle, 0); },
       [](TInteraction& c) { c.Do(TCommand::Home); }},
  };
  for (const EntryCase& c : cases) {
    for (const bool pinch : {true, false}) {
      if (!pinch && !c.duringDrag) continue;
      SCOPED_TRACE(std::string(c.name) + (pinch ? " during a pinch" : " during a drag"));
      TPanelHost host;
      TInteraction core(host);
      core.Do(TCommand::Start);
      c.before(core);
      if (pinch) {
        core.PinchStart({200, 250}, {300, 250});
        ASSERT_TRUE(core.Pinching());
      } else {
        core.PointerDown(Pointer(400, 60));  // the window
        ASSERT_TRUE(core.Dragging());
      }
      c.entry(core);
      EXPECT_FALSE(core.Pinching());
      EXPECT_FALSE(core.Dragging());
      // What the gesture would have done next does nothing now.
      const std::string x1 = core.Text(TField::X1);
      core.PinchMove({141, 250}, {299, 250});
      core.PointerMove(Pointer(300, 100));
      core.DragStep();
      EXPECT_EQ(core.Text(TField::X1), x1);
    }
  }
}

// A pinch begun before an exercise neither pans it nor joins its step.
TEST(Gesture, APinchEndsWhenAnExerciseBegins) {
  TPanelHost host;
  TInteraction core(host);
  core.Do(TCommand::Start);
  core.PinchStart({200, 250}, {300, 250});
  core.StartExercise(42, 1);
  const std::string x1 = core.Text(TField::X1);
  core.PinchMove({170, 250}, {270, 250});
  EXPECT_EQ(core.Text(TField::X1), x1);
  EXPECT_FALSE(core.Pinching());
}

}  // namespace
}  // namespace tarvelo
