// Rules the homes once kept for themselves and now ask the core: what a link and a file may carry, the
// next exercise's number, the keys-and-gestures text of each home, the page's fit, where a key goes,
// the Practise button, when leaving a field derives Y2 and what its fault says, and the page's names
// of the commands and its downloads.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "control_panel/link.h"
#include "interaction/interaction.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

class Rules : public ::testing::Test {
 protected:
  TPanelHost host;
  TInteraction core{host};
};

// Two texts of 9 000 digits make a link of over 16 KiB, which ReadLink refuses: it is not written.
TEST_F(Rules, NoLinkOrFileIsWrittenThatItsReaderRefuses) {
  core.SetText(TField::A1, std::string(9000, '1'));
  core.SetText(TField::A2, std::string(9000, '2'));
  EXPECT_THROW(core.Link(), EInputError);
  EXPECT_NO_THROW(core.ConstructionBytes());
  for (const TFieldInfo& info : Fields()) core.SetText(info.field, std::string(6000, '3'));
  EXPECT_THROW(core.ConstructionBytes(), EInputError);
  // Just within: what is written reads back.
  core.SetText(TField::A1, std::string(8000, '1'));
  for (const TFieldInfo& info : Fields())
    if (info.field != TField::A1 && info.field != TField::Y2) core.SetText(info.field, "1");
  const std::string link = core.Link();
  EXPECT_LE(link.size(), kMaxLinkBytes);
  EXPECT_NO_THROW(ReadLink(link));
}

TEST_F(Rules, TheNextExerciseStaysANumberTheReaderTakes) {
  core.StartExercise(999'999'999'999'999'999ull, 2);
  core.NextExercise();
  EXPECT_EQ(core.Practice().Exercise().seed, 0u);
  TLessonView view;
  EXPECT_NO_THROW(ReadLink(core.Link(), &view));
  EXPECT_EQ(view.practice, 0u);
  core.NextExercise();
  EXPECT_EQ(core.Practice().Exercise().seed, 1u);
}

TEST_F(Rules, EachHomeListsItsOwnGestures) {
  const std::string desktop = TInteraction::KeysAndGesturesText(THomeKind::Desktop);
  const std::string page = TInteraction::KeysAndGesturesText(THomeKind::Page);
  for (const char* gesture : {"A finger or a pen", "Two fingers", "A long press"}) {
    EXPECT_EQ(desktop.find(gesture), std::string::npos) << gesture;
    EXPECT_NE(page.find(gesture), std::string::npos) << gesture;
  }
  // Both made from the table: every command's key is there.
  for (const char* key : {"Ctrl+Shift+Z or Ctrl+Y", "Ctrl+M", "F11"}) {
    EXPECT_NE(desktop.find(key), std::string::npos) << key;
    EXPECT_NE(page.find(key), std::string::npos) << key;
  }
}

// The page's fit: the largest square of whole device pixels the room holds, a whole multiple where one
// comes within a few per cent of it, one device pixel a pixel on a short room, and the room's width,
// smoothly, where not one fits across.
TEST(ScreenFit, ThePictureInAPagesRoom) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double width, height, ratio;
    int k;
    double scale, css;
    bool sharp;
  } cases[] = {
      {1000, 800, 1, 0, 1.6, 800, true},         // a fraction where the whole multiple falls short
      {1000, 1100, 1, 2, 2, 1000, true},         // exactly a whole multiple
      {1040, 1040, 1, 2, 2, 1000, true},         // 4 % short of the room: the whole multiple
      {1060, 1060, 1, 0, 2.12, 1060, true},      // more than that: the room
      {600, 600, 2, 0, 2.4, 600, true},          // 1200 device pixels
      {372, 700, 2, 0, 1.488, 372, true},        // a phone's width
      {390.3, 900, 3, 0, 2.34, 390, true},       // whole device pixels only: 1170 of them
      {500, 500, 1.25, 0, 1.25, 500, true},      // a fractional ratio
      {1920, 1080, 1, 0, 2.16, 1080, true},      // a whiteboard's full screen
      {1600, 1600, 1.5, 0, 4.8, 1600, true},
      {1200, 400, 1, 1, 1, 500, true},           // too short but wide enough: one device pixel, the page scrolls
      {500, 500, 1, 1, 1, 500, true},
      {499.9999999, 500, 1, 1, 1, 500, true},    // a room of exactly 500 device pixels, measured in fractions
      {400, 900, 1, 0, 0.8, 400, false},         // not one device pixel a pixel across: as wide as the room
      {nan, 500, 1, 0, 0, 0, false},
      {600, 600, 0, 0, 1.2, 600, true},          // no ratio: one
  };
  for (const Case& c : cases) {
    const TRoomFit fit = FitInRoom(c.width, c.height, c.ratio, 500);
    EXPECT_EQ(fit.k, c.k) << c.width << " x " << c.height << " at " << c.ratio;
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.width << " x " << c.height << " at " << c.ratio;
    EXPECT_DOUBLE_EQ(fit.cssSide, c.css) << c.width << " x " << c.height << " at " << c.ratio;
    EXPECT_EQ(fit.sharp, c.sharp) << c.width << " x " << c.height << " at " << c.ratio;
  }
}

// A key during a drag goes to the picture first wherever the focus is; F11 is the browser's on the page.
TEST_F(Rules, KeysGoToThePictureWhileADragRuns) {
  core.Do(TCommand::Start);
  TPointer a;
  a.pixel = {136, 182};
  core.PointerDown(a);
  a.pixel = {200, 100};
  core.PointerMove(a);
  core.DragStep();
  const TKeyAnswer escape = core.Key({"Escape"}, TKeyContext::Field, THomeKind::Page);
  EXPECT_TRUE(escape.taken);
  EXPECT_FALSE(escape.command);
  EXPECT_FALSE(core.Dragging());
  EXPECT_EQ(core.Text(TField::A1), "-2");
  EXPECT_FALSE(core.Key({"F11"}, TKeyContext::Picture, THomeKind::Page).command);
  EXPECT_EQ(core.Key({"F11"}, TKeyContext::Other, THomeKind::Desktop).command, TCommand::FullScreen);
  const TKeyAnswer save = core.Key({"s", true}, TKeyContext::Field, THomeKind::Page);
  EXPECT_TRUE(save.taken);
  EXPECT_EQ(save.command, TCommand::SavePicture);
  EXPECT_FALSE(core.Key({"a"}, TKeyContext::Field, THomeKind::Page).taken) << "a field keeps its letters";
}

// The Practise button: an exercise when none runs, the one running goes on; a level or a number changed
// starts one.
TEST_F(Rules, ThePractiseButtonStartsAnExerciseOrKeepsTheOneRunning) {
  EXPECT_TRUE(core.Practise("42", 1, 7).practice);
  EXPECT_EQ(core.Practice().Exercise().seed, 42u);
  core.Practise("", 2, 7);
  EXPECT_EQ(core.Practice().Exercise().seed, 42u);
  EXPECT_EQ(core.Practice().Exercise().level, 1);
  core.StartExercise("", 2, 7);
  EXPECT_EQ(core.Practice().Exercise().seed, 7u);
  EXPECT_EQ(core.Practice().Exercise().level, 2);
}

// Only a move of the focus to another control derives Y2; its fault says why, as a press's does.
TEST_F(Rules, LeavingAFieldDerivesY2ForAnotherControlOnly) {
  core.SetText(TField::X1, "-6");
  for (const TFocusLeft reason : {TFocusLeft::WindowDeactivated, TFocusLeft::Popup, TFocusLeft::FaultDialog})
    EXPECT_FALSE(core.LeaveField(TField::X1, reason).texts);
  EXPECT_EQ(core.Text(TField::Y2), "10");
  EXPECT_TRUE(core.LeaveField(TField::X1, TFocusLeft::ToAnotherControl).texts);
  EXPECT_EQ(core.Text(TField::Y2), "11.00");

  struct Case {
    TField field;
    const char* text;
    const char* report;
  } cases[] = {{TField::X1, "1e39", "Floating point overflow."}, {TField::Y1, "abc", "Y1: 'abc' is not a number."}};
  for (const Case& c : cases) {
    TPanelHost h;
    TInteraction left(h);
    left.SetText(c.field, c.text);
    const TOutcome outcome = left.LeaveField(c.field);
    EXPECT_EQ(outcome.report.value_or(""), c.report);
    EXPECT_FALSE(outcome.detail.value_or("").empty()) << c.text;
    EXPECT_EQ(outcome.detail.value_or("").find("1.8e308"), std::string::npos) << *outcome.detail;
  }
}


// How the page names a command: its menu's labels without the dots of a dialog it does not open, its
// buttons' keys without the browser's own F11 and with the picture's F; the desktop's as the table has
// them.
TEST(PageNames, MenuLabelsAndButtonKeys) {
  EXPECT_EQ(MenuLabel(TCommand::SavePicture, THomeKind::Page), "Save picture");
  EXPECT_EQ(MenuLabel(TCommand::SavePicture, THomeKind::Desktop), "Save picture\u2026");
  EXPECT_EQ(MenuLabel(TCommand::Undo, THomeKind::Page), InfoOf(TCommand::Undo).label);
  struct Case {
    TCommand command;
    THomeKind home;
    std::vector<std::string> keys;
  } cases[] = {
      {TCommand::FullScreen, THomeKind::Page, {"F"}},
      {TCommand::FullScreen, THomeKind::Desktop, {"F11"}},
      {TCommand::Redo, THomeKind::Page, {"Ctrl+Shift+Z", "Ctrl+Y"}},
      {TCommand::About, THomeKind::Page, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonKeys(c.command, c.home), c.keys) << InfoOf(c.command).id;
}

// A download takes the proposed path's file name alone: a lesson opened on the page names its picture
// lesson1.png, not "_lesson1.png".
TEST_F(Rules, ADownloadIsNamedByTheProposedFileNameAlone) {
  EXPECT_EQ(core.ProposedPictureName(), "tarvelo.png");
  EXPECT_EQ(core.ProposedConstructionName(), "construction.tarvelo");
  ASSERT_FALSE(core.OpenConstruction(core.ConstructionBytes(), "lesson1.tarvelo").report);
  EXPECT_EQ(core.ProposedPicturePath(""), "./lesson1.png");
  EXPECT_EQ(core.ProposedPictureName(), "lesson1.png");
  EXPECT_EQ(core.ProposedConstructionName(), "lesson1.tarvelo");
  EXPECT_EQ(TLesson::DownloadName("C:\\lessons\\lesson2.tarvelo"), "lesson2.tarvelo");
}

// The Snap toggle lands a dragged point on the ticks as Shift does, and only while it is on.
TEST(Snap, TheToggleLandsADraggedPointAsShiftDoes) {
  auto dragA = [](bool shift, bool snap) {
    TPanelHost host;
    TInteraction core(host);
    core.Do(TCommand::Start);
    core.SetSnap(snap);
    TPointer at;
    at.pixel = {137, 181};  // A with the defaults
    at.shift = shift;
    core.PointerDown(at);
    at.pixel = {163, 203};
    core.PointerMove(at);
    core.DragStep();
    core.PointerUp(at);
    return std::pair(core.Text(TField::A1), core.Text(TField::A2));
  };
  const auto shifted = dragA(true, false), snapped = dragA(false, true), free = dragA(false, false);
  EXPECT_EQ(snapped, shifted);
  EXPECT_NE(free, shifted) << "the pixel lies off the ticks";
  TPanelHost host;
  TInteraction core(host);
  EXPECT_FALSE(core.Snap());
  core.SetSnap(true);
  EXPECT_TRUE(core.Snap());
}

}  // namespace
}  // namespace tarvelo
