// What a finger means on the picture: a long press is the menu only for a finger that took neither a
// point nor a handle, a handle lands on the ticks as a point does, a zoomed window keeps its figure, and
// the view to go back to is offered only once there is one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "interaction/interaction.h"

namespace tarvelo {
namespace {

std::pair<int, int> Xy(TPoint p) {
  return {p.x, p.y};
}

TPointer Finger(TPoint pixel, TPointerKind kind = TPointerKind::Touch) {
  TPointer p;
  p.pixel = pixel;
  p.kind = kind;
  return p;
}

struct THeldCase {
  const char* name;
  bool exercise;  // a handle, else a point
  TPoint at;      // where the finger goes down and stays
  bool menu;      // whether holding it still is a long press
};

TEST(Fingers, ALongPressNeverTakesWhatTheFingerIsDragging) {
  const THeldCase cases[] = {
      {"on A", false, {136, 182}, false},
      {"a finger's width beside A", false, {150, 195}, false},
      {"on no point", false, {400, 400}, true},
      {"on a handle", true, {18, 482}, false},
      {"beside the handles", true, {400, 300}, true},
  };
  for (const THeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPanelHost host;
    TInteraction core(host);
    core.SetPointsPerPixel(1);
    c.exercise ? (void)core.StartExercise(42, 1) : (void)core.Do(TCommand::Start);
    core.PointerDown(Finger(c.at));
    EXPECT_EQ(core.DraggingMark(), !c.menu) << "what the finger took follows it";
    EXPECT_EQ(core.LongPress(c.at, 2000), c.menu);
    // The drag goes on after the hold as if there had been none.
    TPointer moved = Finger({c.at.x - 60, c.at.y - 60});
    core.PointerMove(moved);
    core.DragStep();
    core.PointerUp(moved);
    if (c.menu) continue;
    if (c.exercise) {
      EXPECT_TRUE(core.Practice().Placed(0));
    } else {
      EXPECT_NE(core.Text(TField::A1), "-2");
    }
  }
}

TEST(Fingers, AFingerThatWanderedAndCameBackIsNoLongPress) {
  TPanelHost host;
  TInteraction core(host);
  core.Do(TCommand::Start);
  core.PointerDown(Finger({400, 400}));
  core.PointerMove(Finger({360, 400}));
  core.DragStep();
  core.PointerMove(Finger({400, 400}));
  core.DragStep();
  EXPECT_FALSE(core.LongPress({400, 400}, 2000));
  EXPECT_TRUE(core.Dragging());
}

// A handle dragged with Snap on, or with Shift, lands on the ticks, its texts the tick's own.
TEST(Fingers, AHandleLandsOnTheTicksWithSnapOrShift) {
  struct TCase {
    const char* name;
    bool snap, shift;
    TPointerKind kind;
    const char* x;
    const char* y;
  };
  const TCase cases[] = {
      {"Snap, a finger", true, false, TPointerKind::Touch, "3", "7"},
      {"Shift, the mouse", false, true, TPointerKind::Mouse, "3", "7"},
      {"neither", false, false, TPointerKind::Mouse, "2.8", "7.2"},
      // Level 1's answers are whole numbers: a finger's handle lands on them unasked.
      {"a finger alone", false, false, TPointerKind::Touch, "3", "7"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPanelHost host;
    TInteraction core(host);
    core.StartExercise(42, 1);
    core.SetSnap(c.snap);
    TPointer p = Finger(core.Practice().Pixel(0), c.kind);
    p.shift = c.shift;
    core.PointerDown(p);
    p.pixel = {320, 70};  // (2.8, 7.2) in the exercise's window of 25 pixels a unit
    core.PointerMove(p);
    EXPECT_EQ(core.Practice().Answer(0, 0), c.x);
    p.pixel = {321, 71};
    core.PointerUp(p);
    const bool grid = c.snap || c.shift || c.kind != TPointerKind::Mouse;
    EXPECT_EQ(core.Practice().Answer(0, 0), grid ? c.x : "2.84") << "the release lands too";
    EXPECT_EQ(core.Practice().Answer(0, 1), grid ? c.y : "7.16");
  }
}

// A finger takes a handle from as far as it takes a point: 24 of the home's points, whatever the scale.
TEST(Fingers, AFingerTakesAHandleFromAsFarAsAPoint) {
  for (const double points : {1.0, 0.5}) {
    for (const int away : {5, 23}) {
      TPanelHost host;
      TInteraction core(host);
      core.SetPointsPerPixel(points);
      core.StartExercise(42, 1);
      const TPoint corner = core.Practice().Pixel(1);
      const int pixels = static_cast<int>(away / points);
      core.PointerDown(Finger({corner.x, corner.y - pixels}));
      EXPECT_TRUE(core.Dragging()) << points << " " << away;
      core.PointerUp(Finger({250, 250}));
      EXPECT_TRUE(core.Practice().Placed(1));
    }
  }
}

// The lesson's first zoom or pan turns lines up to the edge on; the user's own choice stands after it.
TEST(Fingers, TheFirstZoomOrPanOfALessonDrawsLinesUpToTheEdge) {
  struct TCase {
    const char* name;
    void (*move)(TInteraction&);
  };
  const TCase cases[] = {
      {"the wheel", [](TInteraction& c) { c.Wheel({250, 250}, 120, TWheelUnit::Angle, 0); }},
      {"a key", [](TInteraction& c) { c.PictureKey({"+"}); }},
      {"an arrow", [](TInteraction& c) { c.PictureKey({"ArrowLeft"}); }},
      {"a pinch",
       [](TInteraction& c) {
         c.PinchStart({200, 250}, {300, 250});
         c.PinchMove({150, 250}, {350, 250});
         c.PinchEnd();
       }},
      {"a drag of the window",
       [](TInteraction& c) {
         c.PointerDown(Finger({400, 400}, TPointerKind::Mouse));
         c.PointerMove(Finger({380, 390}, TPointerKind::Mouse));
         c.DragStep();
         c.PointerUp(Finger({380, 390}, TPointerKind::Mouse));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPanelHost host;
    TInteraction core(host);
    core.Do(TCommand::Start);
    EXPECT_FALSE(core.Checked(TCommand::EdgeLines));
    EXPECT_FALSE(core.Draw().LinesToTheEdge);
    const std::string x1 = core.Text(TField::X1);
    c.move(core);
    ASSERT_NE(core.Text(TField::X1), x1) << "the window moved";
    EXPECT_TRUE(core.Checked(TCommand::EdgeLines));
    EXPECT_TRUE(core.Draw().LinesToTheEdge) << "the picture is drawn with it";
    // Turned off again, it stays off through the zooms that follow.
    core.Do(TCommand::EdgeLines);
    c.move(core);
    EXPECT_FALSE(core.Checked(TCommand::EdgeLines));
    // A Start on typed texts keeps the option as it is.
    core.Do(TCommand::Start);
    EXPECT_FALSE(core.Draw().LinesToTheEdge);
    // A lesson opened begins again: its first zoom turns the option on.
    core.OpenConstruction("# tarvelo construction\nA1=-3\n", "lesson.tarvelo");
    EXPECT_FALSE(core.Checked(TCommand::EdgeLines));
    c.move(core);
    EXPECT_TRUE(core.Checked(TCommand::EdgeLines));
  }
}

TEST(Fingers, AChoiceBeforeTheFirstZoomStands) {
  TPanelHost host;
  TInteraction core(host);
  core.Do(TCommand::Start);
  core.Do(TCommand::EdgeLines);
  core.Do(TCommand::EdgeLines);  // on and off again before any zoom
  core.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  EXPECT_FALSE(core.Checked(TCommand::EdgeLines));
  // Nothing moved, nothing turned on: a click on the picture, a wheel before any press.
  TInteraction fresh(host);
  fresh.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  fresh.Do(TCommand::Start);
  fresh.PointerDown(Finger({400, 400}, TPointerKind::Mouse));
  fresh.PointerUp(Finger({400, 400}, TPointerKind::Mouse));
  EXPECT_FALSE(fresh.Checked(TCommand::EdgeLines));
  fresh.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  EXPECT_TRUE(fresh.Checked(TCommand::EdgeLines));
}

// The window before panning and zooming is offered once a pan or a zoom has left it.
TEST(Fingers, ResetViewWaitsForAViewToReset) {
  TPanelHost host;
  TInteraction core(host);
  EXPECT_FALSE(core.Enabled(TCommand::Home)) << "before any press";
  core.Do(TCommand::Start);
  EXPECT_FALSE(core.Enabled(TCommand::Home)) << "before any pan or zoom";
  core.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  EXPECT_TRUE(core.Enabled(TCommand::Home));
  core.Do(TCommand::Home);
  EXPECT_EQ(core.Text(TField::X1), "-5");
  EXPECT_FALSE(core.Enabled(TCommand::Home)) << "back home";
}

// What a home draws larger for a finger: what a finger can take, where the picture shows it, and never
// what an exercise hides.
TEST(Fingers, TheMarksAFingerTakesAreWhatThePictureShowsAndCanBeTaken) {
  struct TCase {
    const char* name;
    void (*make)(TInteraction&);
    int points, handles;
  };
  const TCase cases[] = {
      {"before a press", [](TInteraction&) {}, 0, 0},
      {"the defaults: A, B, C, P and Q, not the image", [](TInteraction& c) { c.Do(TCommand::Start); }, 5, 0},
      {"a window that leaves all but C and Q out",
       [](TInteraction& c) {
         c.SetText(TField::X1, "0");
         c.SetText(TField::X2, "11");
         c.Do(TCommand::Start);
       },
       2, 0},
      {"a press that faulted",
       [](TInteraction& c) {
         c.SetText(TField::A1, "abc");
         c.Do(TCommand::Start);
       },
       0, 0},
      {"two reflections: U and V too",
       [](TInteraction& c) {
         c.SetText(TField::Transform, "reflections");
         c.Do(TCommand::Start);
       },
       7, 0},
      {"an exercise: its handles alone", [](TInteraction& c) { (void)c.StartExercise(42, 1); }, 0, 3},
      {"finding the axis: P and Q stay hidden", [](TInteraction& c) { (void)c.StartExercise(42, 4); }, 0, 2},
      {"the solution beside no handle placed",
       [](TInteraction& c) {
         c.StartExercise(42, 1);
         c.ShowSolution();
       },
       0, 0},
      {"the solution beside the one placed",
       [](TInteraction& c) {
         c.StartExercise(42, 1);
         c.TypeAnswer(1, 0, "1");
         c.TypeAnswer(1, 1, "2");
         c.ShowSolution();
       },
       0, 1},
      {"the exercise ended", [](TInteraction& c) {
         c.Do(TCommand::Start);
         c.StartExercise(42, 1);
         c.EndExercise();
       }, 5, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPanelHost host;
    TInteraction core(host);
    c.make(core);
    const std::vector<TFingerMark> marks = core.FingerMarks();
    int points = 0, handles = 0;
    for (const TFingerMark& mark : marks) {
      ++(mark.handle ? handles : points);
      // Each where a finger takes it: a finger down on it drags a point or a handle.
      core.PointerDown(Finger(mark.pixel));
      EXPECT_TRUE(core.DraggingMark()) << mark.pixel.x << ", " << mark.pixel.y;
      core.PointerCancel();
    }
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(handles, c.handles);
  }
}

// The marks follow what moves them: a dragged point, a zoom, a handle placed.
TEST(Fingers, TheMarksFollowADragAZoomAndAHandle) {
  TPanelHost host;
  TInteraction core(host);
  core.Do(TCommand::Start);
  ASSERT_FALSE(core.FingerMarks().empty());
  EXPECT_EQ(Xy(core.FingerMarks()[0].pixel), std::make_pair(136, 182)) << "A first";
  core.PointerDown(Finger({136, 182}));
  core.PointerMove(Finger({250, 100}));
  core.DragStep();
  EXPECT_EQ(Xy(core.FingerMarks()[0].pixel), std::make_pair(250, 100)) << "during the drag";
  core.PointerUp(Finger({250, 100}));
  core.Wheel({0, 0}, 120, TWheelUnit::Angle, 0);
  EXPECT_NE(Xy(core.FingerMarks()[0].pixel), std::make_pair(250, 100)) << "a zoom about a corner moves it";
  core.StartExercise(42, 1);
  const TPoint corner = core.Practice().Pixel(2);
  EXPECT_EQ(Xy(core.FingerMarks()[2].pixel), Xy(corner));
  core.PointerDown(Finger(corner));
  core.PointerMove(Finger({300, 300}));
  EXPECT_EQ(Xy(core.FingerMarks()[2].pixel), Xy(core.Practice().Pixel(2)));
  EXPECT_NE(Xy(core.FingerMarks()[2].pixel), Xy(corner));
}

}  // namespace
}  // namespace tarvelo
