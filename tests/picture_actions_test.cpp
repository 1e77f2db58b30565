// Dragging points, panning and zooming the window, going back and forth: on the panel's logic, as the
// drawing window drives it.
#include <gtest/gtest.h>

#include <cstring>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "control_panel/picture_actions.h"
#include "numeric/checked.h"
#include "numeric/text_to_number.h"
#include "press_reference.h"

namespace tarvelo {
namespace {

class Actions : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  double Value(TField f) { return StoreDouble(TextToNumber(panel.Text(f)).value); }
  TPoint PixelOf(TField x, TField y) { return {draw.ScreenX(Value(x)), draw.ScreenY(Value(y))}; }
  bool PictureIsAPressOnTheTexts() {
    return IsAPressOn([&](TField f) { return panel.Text(f); }, draw);
  }
  TDraw2D draw;
  TPanelHost panelHost;
  TPanelLogic panel{draw, panelHost};
  TTextsHost host;
  TPictureActions actions{panel, draw, host};
};

struct TPointCase {
  const char* name;
  TField x, y;
};

class DragPoint : public Actions, public ::testing::WithParamInterface<TPointCase> {};

TEST_P(DragPoint, LandsOnTheReleasePixelAndThePictureIsAPressOnItsTexts) {
  const TPointCase& c = GetParam();
  ASSERT_FALSE(actions.Start());
  const TPoint from = PixelOf(c.x, c.y);
  EXPECT_EQ(actions.CursorAt({from.x + 3, from.y - 4}), TPictureActions::TCursor::OpenHand);
  ASSERT_TRUE(actions.Grab({from.x + 3, from.y - 4}));
  EXPECT_EQ(actions.CursorAt(from), TPictureActions::TCursor::ClosedHand);
  for (TPoint p : {TPoint{from.x + 10, from.y + 7}, TPoint{250, 260}, TPoint{251, 263}}) {
    actions.DragTo(p);
    EXPECT_EQ(PixelOf(c.x, c.y).x, p.x) << c.name;
    EXPECT_EQ(PixelOf(c.x, c.y).y, p.y) << c.name;
  }
  EXPECT_FALSE(actions.Release());
  EXPECT_EQ(panel.Text(c.x), "0.52") << c.name;  // the world coordinates of pixel (251, 263), two decimals
  EXPECT_EQ(panel.Text(c.y), "4.21") << c.name;
  EXPECT_TRUE(PictureIsAPressOnTheTexts()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Points, DragPoint,
                         ::testing::Values(TPointCase{"A", TField::A1, TField::A2},
                                           TPointCase{"B", TField::B1, TField::B2},
                                           TPointCase{"C", TField::C1, TField::C2},
                                           TPointCase{"P", TField::P1, TField::P2},
                                           TPointCase{"Q", TField::Q1, TField::Q2}));

TEST_F(Actions, NothingHappensBeforeTheFirstPress) {
  const std::string x1 = panel.Text(TField::X1);
  EXPECT_FALSE(actions.Grab({136, 182}));
  actions.Wheel({250, 250}, 1, 0);
  EXPECT_EQ(panel.Text(TField::X1), x1);
  EXPECT_FALSE(actions.Home());
  EXPECT_FALSE(actions.CanUndo());
  EXPECT_EQ(actions.CursorAt({136, 182}), TPictureActions::TCursor::Arrow);
  EXPECT_EQ(panel.LastPress().completed, false);
}

TEST_F(Actions, MirrorPointsAreNotDraggedButTheWindowIs) {
  actions.Start();
  EXPECT_EQ(actions.CursorAt({322, 394}), TPictureActions::TCursor::Arrow);  // A1
  ASSERT_TRUE(actions.Grab({322, 394}));
  actions.DragTo({322 + 45, 394 - 10});  // about one unit right, a little up
  actions.Release();
  EXPECT_EQ(panel.Text(TField::A1), "-2");
  EXPECT_EQ(panel.Text(TField::X1), "-5.99");  // 45 pixels of 0.022 to the left
  EXPECT_EQ(panel.Text(TField::X2), "5.01");
  EXPECT_EQ(panel.Text(TField::Y1), "-1.22");
  EXPECT_EQ(panel.Text(TField::Y2), "9.78");  // derived as leaving the field derives it
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
}

TEST_F(Actions, EscapePutsTheTextsBackAndPressesAgain) {
  actions.Start();
  const TTexts before = [&] {
    TTexts t;
    for (const TFieldInfo& i : Fields()) t[static_cast<std::size_t>(i.field)] = panel.Text(i.field);
    return t;
  }();
  ASSERT_TRUE(actions.Grab({136, 182}));
  actions.DragTo({300, 300});
  EXPECT_NE(panel.Text(TField::A1), "-2");
  EXPECT_FALSE(actions.CancelDrag());
  for (const TFieldInfo& i : Fields())
    EXPECT_EQ(panel.Text(i.field), before[static_cast<std::size_t>(i.field)]);
  EXPECT_FALSE(actions.Dragging());
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
  EXPECT_FALSE(actions.CanUndo());  // nothing changed: no step
}

TEST_F(Actions, AFaultDuringADragWaitsForTheRelease) {
  actions.Start();
  const TPoint q = PixelOf(TField::Q1, TField::Q2);
  const TPoint p = PixelOf(TField::P1, TField::P2);
  ASSERT_TRUE(actions.Grab(q));
  actions.DragTo(p);  // Q onto P: no line to mirror in
  EXPECT_EQ(actions.Readout(), nullptr);
  actions.DragTo({p.x, p.y - 1});  // the drag goes on
  actions.DragTo(p);
  EXPECT_EQ(actions.Release(), "Invalid floating point operation.");
}

TEST_F(Actions, TheWheelZoomsAboutThePointer) {
  actions.Start();
  const TPoint at{400, 100};
  const auto before = PixelCentre(draw, at);
  actions.Wheel(at, 1, 1000);
  EXPECT_NEAR(Value(TField::X2) - Value(TField::X1), 11 / 1.25, 0.01);
  // The world point under the pointer stays on its pixel.
  EXPECT_EQ(draw.ScreenX(static_cast<double>(before.first)), at.x);
  EXPECT_EQ(draw.ScreenY(static_cast<double>(before.second)), at.y);
  actions.Wheel(at, -1, 1100);
  EXPECT_NEAR(Value(TField::X2) - Value(TField::X1), 11, 0.02);
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
}

TEST_F(Actions, ZoomStopsAtTheLastWindowThatDrawsWithoutAReport) {
  actions.Start();
  std::string x1;
  int steps = 0;
  do {  // out and out: too wide for the ticks at last
    x1 = panel.Text(TField::X1);
    actions.Wheel({250, 250}, -8, 1000 * ++steps);
  } while (panel.Text(TField::X1) != x1 && steps < 200);
  EXPECT_EQ(panel.Text(TField::X1), x1);
  EXPECT_GT(steps, 20);
  EXPECT_NE(actions.Readout(), nullptr);  // the picture shows the last window that draws
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
  EXPECT_LT(Value(TField::X2) - Value(TField::X1), 1e35);
}

TEST_F(Actions, HomeRestoresTheWindowBeforeTheFirstPanOrZoom) {
  actions.Start();
  actions.Wheel({100, 100}, 2, 0);
  ASSERT_TRUE(actions.Grab({300, 300}));
  actions.DragTo({200, 250});
  actions.Release();
  actions.Wheel({250, 250}, -1, 5000);
  EXPECT_FALSE(actions.Home());
  EXPECT_EQ(panel.Text(TField::X1), "-5");
  EXPECT_EQ(panel.Text(TField::X2), "6");
  EXPECT_EQ(panel.Text(TField::Y1), "-1");
  EXPECT_EQ(panel.Text(TField::Y2), "10");
  // A window typed afterwards is the new home.
  panel.Text(TField::X2) = "7";
  panel.SetY2();
  actions.Start();
  actions.Wheel({250, 250}, 1, 9000);
  actions.Home();
  EXPECT_EQ(panel.Text(TField::X2), "7");
}

TEST_F(Actions, UndoAndRedoWalkTheSteps) {
  actions.Start();  // step 0: the defaults
  ASSERT_TRUE(actions.Grab({136, 182}));
  actions.DragTo({150, 150});
  actions.DragTo({160, 140});
  actions.Release();  // step 1: the whole drag
  const std::string draggedA1 = panel.Text(TField::A1);
  actions.Wheel({250, 250}, 1, 10000);
  actions.Wheel({250, 250}, 1, 10300);
  actions.Wheel({250, 250}, 1, 10700);  // step 2: one burst
  const std::string zoomedX1 = panel.Text(TField::X1);
  actions.Wheel({250, 250}, 1, 12000);  // step 3: another
  actions.Home();                       // step 4
  panel.Text(TField::C2) = "3";         // typed, then Start: step 5
  actions.Start();

  EXPECT_FALSE(actions.CanRedo());
  EXPECT_FALSE(actions.Undo());
  EXPECT_EQ(panel.Text(TField::C2), "2");  // step 4
  actions.Undo();
  actions.Undo();
  EXPECT_EQ(panel.Text(TField::X1), zoomedX1);  // step 2
  actions.Undo();
  EXPECT_EQ(panel.Text(TField::X1), "-5");
  EXPECT_EQ(panel.Text(TField::A1), draggedA1);  // step 1
  actions.Undo();
  EXPECT_EQ(panel.Text(TField::A1), "-2");  // step 0
  EXPECT_FALSE(actions.CanUndo());
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
  actions.Redo();
  EXPECT_EQ(panel.Text(TField::A1), draggedA1);
  // A new step forgets the ones undone.
  panel.Text(TField::B2) = "1";
  actions.Start();
  EXPECT_FALSE(actions.CanRedo());
  actions.Undo();
  EXPECT_EQ(panel.Text(TField::B2), "0");
  EXPECT_EQ(panel.Text(TField::A1), draggedA1);
}

// Undo and redo land only on steps that drew: the report of a faulted press is never shown again.
TEST_F(Actions, UndoAndRedoPassOverStepsThatEndedInAFault) {
  actions.Start();
  panel.Text(TField::Q1) = "-3";
  panel.Text(TField::Q2) = "1";  // Q onto P
  EXPECT_EQ(actions.Start(), "Invalid floating point operation.");
  panel.Text(TField::Q2) = "4";
  EXPECT_FALSE(actions.Start());
  panel.Text(TField::A1) = "abc";
  EXPECT_EQ(actions.Start(), "A1: 'abc' is not a number.");

  EXPECT_FALSE(actions.Undo());
  EXPECT_EQ(panel.Text(TField::Q2), "4");
  EXPECT_EQ(panel.Text(TField::A1), "-2");
  EXPECT_FALSE(actions.Undo());
  EXPECT_EQ(panel.Text(TField::Q1), "5");  // the defaults: the faulted step between is passed over
  EXPECT_FALSE(actions.CanUndo());
  EXPECT_FALSE(actions.Redo());
  EXPECT_EQ(panel.Text(TField::Q2), "4");
  EXPECT_FALSE(actions.CanRedo());
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
}

// Near the top of the six-byte range a pan can move X2 past it, and Y2 cannot be derived: the window
// stays at the last texts that drew, shown and pressed, and there is no report.
TEST_F(Actions, APanPastTheSixByteRangeKeepsTheLastWindowThatDrew) {
  // 5e34 wide, 1e32 a pixel; X2 is 4.6e33 short of the six-byte real's largest, 1.70141e38.
  panel.Text(TField::X1) = "1.700865e38";
  panel.Text(TField::X2) = "1.701365e38";
  panel.Text(TField::Y1) = "0";
  panel.SetY2();
  ASSERT_FALSE(actions.Start());
  auto texts = [&] {
    TTexts t;
    for (const TFieldInfo& i : Fields()) t[static_cast<std::size_t>(i.field)] = panel.Text(i.field);
    return t;
  };
  const TTexts before = texts();
  ASSERT_TRUE(actions.Grab({250, 250}));
  actions.DragTo({220, 250});  // 30 pixels left: the window 3e33 to the right
  const TTexts drawn = texts();
  ASSERT_NE(drawn, before);
  actions.DragTo({190, 250});  // 60 pixels: X2 is no six-byte real
  EXPECT_EQ(texts(), drawn);
  EXPECT_NE(actions.Readout(), nullptr);
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
  EXPECT_FALSE(actions.Release());
}

}  // namespace
}  // namespace tarvelo
