// The rules of the interaction core, which both homes only forward to: how the pointer's moves become
// drag steps, how a wheel's turns become zoom steps, which keys act where, what is offered when, where
// the focus goes after a report, and what a construction file and a link carry.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>

#include <string>

#include "control_panel/construction.h"
#include "bitmap_colours.h"
#include "interaction/interaction.h"
#include "control_panel/link.h"
#include "numeric/fault.h"
#include "press_reference.h"

namespace tarvelo {
namespace {

TPointer At(int x, int y, bool shift = false) {
  TPointer p;
  p.pixel = {x, y};
  p.shift = shift;
  return p;
}

class Core : public ::testing::Test {
 protected:
  bool PictureIsAPressOnTheTexts() {
    return IsAPressOn([&](TField f) { return core.Text(f); }, core.Draw());
  }
  TPanelHost host;
  TInteraction core{host};
};

// A is drawn at pixel (136, 182) with the defaults.
TEST_F(Core, MovesBeforeAStepMakeOnePressAndTheReleaseLandsOnItsPixel) {
  core.Do(TCommand::Start);
  ASSERT_FALSE(core.PointerDown(At(137, 181)).report);
  ASSERT_TRUE(core.Dragging());
  const std::uint64_t presses = core.Presses();
  EXPECT_TRUE(core.PointerMove(At(150, 190)).dragStep) << "the first move asks for a step";
  EXPECT_FALSE(core.PointerMove(At(160, 200)).dragStep) << "later ones wait for it";
  EXPECT_TRUE(core.DragStep().texts);
  EXPECT_EQ(core.Presses(), presses + 1);
  // The pixel already drawn draws nothing new.
  core.PointerMove(At(160, 200));
  EXPECT_FALSE(core.DragStep().picture);
  EXPECT_EQ(core.Presses(), presses + 1);
  const TOutcome released = core.PointerUp(At(171, 232));
  EXPECT_TRUE(released.picture);
  EXPECT_FALSE(core.Dragging());
  EXPECT_EQ(core.Draw().ScreenX(core.Draw().A.x), 171);
  EXPECT_EQ(core.Draw().ScreenY(core.Draw().A.y), 232);
  EXPECT_TRUE(PictureIsAPressOnTheTexts());
}

TEST_F(Core, EscapeAndALostPointerPutTheTextsBack) {
  core.Do(TCommand::Start);
  for (const bool escape : {true, false}) {
    core.PointerDown(At(137, 181));
    core.PointerMove(At(200, 100));
    core.DragStep();
    ASSERT_NE(core.Text(TField::A1), "-2");
    const TOutcome outcome = escape ? core.PictureKey({"Escape"}) : core.PointerCancel();
    EXPECT_TRUE(outcome.texts);
    EXPECT_FALSE(core.Dragging());
    EXPECT_EQ(core.Text(TField::A1), "-2");
    EXPECT_EQ(core.Text(TField::A2), "6");
  }
  EXPECT_FALSE(core.PictureKey({"Escape"}).picture) << "no drag, nothing to put back";
}

// The wheel's units: Qt's eighths of a degree, a browser's pixels (a touchpad's small ones add up, a
// wheel's notch is 50 or more), lines; before the first press nothing zooms.
TEST_F(Core, AWheelsTurnsBecomeZoomSteps) {
  EXPECT_FALSE(core.Wheel({250, 250}, 120, TWheelUnit::Angle, 0).picture);
  core.Do(TCommand::Start);
  auto width = [&] { return core.Draw().X2 - core.Draw().X1; };
  struct Case {
    const char* what;
    std::vector<std::pair<double, TWheelUnit>> turns;
    int steps;
  } cases[] = {
      {"a notch of Qt's", {{120, TWheelUnit::Angle}}, 1},
      {"two half notches", {{60, TWheelUnit::Angle}, {60, TWheelUnit::Angle}}, 1},
      {"a half notch alone", {{60, TWheelUnit::Angle}}, 0},
      {"a browser's notch", {{-100, TWheelUnit::Pixel}}, -1},
      {"a touchpad's strokes", {{30, TWheelUnit::Pixel}, {30, TWheelUnit::Pixel}, {45, TWheelUnit::Pixel}}, 1},
      {"a line", {{-3, TWheelUnit::Line}}, -1},
  };
  for (const Case& c : cases) {
    double before = 0;
    int steps = 0;
    for (const auto& [delta, unit] : c.turns) {
      before = width();
      core.Wheel({250, 250}, delta, unit, 0);
      if (width() < before) ++steps;
      if (width() > before) --steps;
    }
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

// A pan or a wheel step while a text is no number says so, as a drag's release does, keeps the picture
// and the window, and the next one says it again: nothing is left wiped or dead.
TEST_F(Core, APanOrAZoomWithATextThatIsNoNumberSaysSoAndKeepsThePicture) {
  core.Do(TCommand::Start);
  core.SetText(TField::B2, "xyz");
  const std::vector<std::uint8_t> picture(core.Shown().Bits(),
                                          core.Shown().Bits() + core.Shown().Height() * core.Shown().BytesPerLine());
  const std::string x1 = core.Text(TField::X1);
  auto same = [&] {
    return std::equal(picture.begin(), picture.end(), core.Shown().Bits()) && core.Text(TField::X1) == x1;
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    core.PointerDown(At(400, 60));
    core.PointerMove(At(350, 80));
    core.DragStep();
    EXPECT_TRUE(same()) << "while panning";
    const TOutcome released = core.PointerUp(At(300, 90));
    EXPECT_EQ(released.report, std::optional<std::string>("B2: 'xyz' is not a number."));
    EXPECT_EQ(released.focus, std::optional<TField>(TField::B2));
    EXPECT_TRUE(same()) << "after the release";
    const TOutcome wheeled = core.Wheel({250, 250}, 120, TWheelUnit::Angle, 1000 * attempt);
    EXPECT_EQ(wheeled.report, std::optional<std::string>("B2: 'xyz' is not a number."));
    EXPECT_TRUE(same()) << "after the wheel";
  }
}

// Zooming in stops at the last window whose two-decimal Y2 keeps the picture square within 1 %.
TEST_F(Core, TheZoomStopsBeforeY2sDigitsStretchThePicture) {
  core.Do(TCommand::Start);
  for (int i = 0; i < 60; ++i) core.Wheel({250, 250}, 120, TWheelUnit::Angle, 1000 * i);
  const TDraw2D& d = core.Draw();
  const double width = d.X2 - d.X1, height = d.Y2 - d.Y1;
  EXPECT_LE(std::fabs(height - width), width / 100) << width << " x " << height;
  EXPECT_LT(width, 2) << "it zoomed in as far as it could";
  const std::string x1 = core.Text(TField::X1);
  core.Wheel({250, 250}, 120, TWheelUnit::Angle, 100000);
  EXPECT_EQ(core.Text(TField::X1), x1) << "a step further does nothing";
  core.Wheel({250, 250}, -120, TWheelUnit::Angle, 200000);
  EXPECT_NE(core.Text(TField::X1), x1) << "out again is free";
}

// A finger or a pen picks a point within 24 CSS pixels, however large the picture is shown; the mouse
// within the desktop's 5 picture pixels. A is at (136, 182).
TEST_F(Core, AFingerPicksAPointWithin24PointsTheMouseWithin5Pixels) {
  struct Case {
    TPointerKind kind;
    double pointsPerPixel;
    int away;  // picture pixels right of A
    bool picksA;
  } cases[] = {
      {TPointerKind::Mouse, 1, 5, true},    {TPointerKind::Mouse, 1, 6, false},
      {TPointerKind::Touch, 1, 15, true},   {TPointerKind::Touch, 1, 24, true},
      {TPointerKind::Touch, 1, 25, false},  {TPointerKind::Pen, 2, 12, true},
      {TPointerKind::Pen, 2, 13, false},    {TPointerKind::Touch, 0.5, 40, true},
      {TPointerKind::Touch, 0.5, 49, false}, {TPointerKind::Touch, 8, 5, true},  // never less than the mouse's
  };
  for (const Case& c : cases) {
    TPanelHost freshHost;
    TInteraction fresh(freshHost);
    fresh.Do(TCommand::Start);
    fresh.SetPointsPerPixel(c.pointsPerPixel);
    TPointer finger = At(136 + c.away, 182);
    finger.kind = c.kind;
    fresh.PointerDown(finger);
    EXPECT_TRUE(fresh.Dragging());
    finger.pixel = {300, 300};
    fresh.PointerMove(finger);
    fresh.DragStep();
    fresh.PointerUp(finger);
    EXPECT_EQ(fresh.Text(TField::A1) != "-2", c.picksA) << static_cast<int>(c.kind) << " " << c.away;
    EXPECT_EQ(fresh.Text(TField::X1) == "-5", c.picksA) << "else it pans";
  }
}

// A finger held still for half a second asks for the menu and takes back what it began; a mouse never.
TEST_F(Core, ALongPressOfAFingerAsksForTheMenu) {
  core.Do(TCommand::Start);
  TPointer finger = At(400, 400);  // on no point: the window would follow it
  finger.kind = TPointerKind::Touch;
  core.PointerDown(finger);
  EXPECT_FALSE(core.LongPress({401, 401}, 499));
  EXPECT_TRUE(core.LongPress({401, 401}, 500));
  EXPECT_FALSE(core.Dragging());
  EXPECT_EQ(core.Text(TField::X1), "-5");
  core.PointerDown(finger);
  EXPECT_FALSE(core.LongPress({160, 183}, 800)) << "it moved";
  core.PointerUp(finger);
  core.PointerDown(At(136, 182));
  EXPECT_FALSE(core.LongPress({136, 182}, 900)) << "a mouse";
  core.PointerUp(At(136, 182));
}

// After a press a screen reader hears the mirror image in rounded numbers, or the report.
TEST_F(Core, TheAnnouncementNamesTheMirrorImageOrTheFault) {
  EXPECT_EQ(core.Announcement(), "");
  core.Do(TCommand::Start);
  EXPECT_EQ(core.Announcement(), "Mirror image A1 (2.088, 1.327), B1 (-3.858, 2.124), C1 (-0.9469, 8.796)");
  core.SetText(TField::Q1, "-3");  // a vertical axis: B1's y is a zero's noise
  core.Do(TCommand::Start);
  EXPECT_EQ(core.Announcement(), "Mirror image A1 (-4, 6), B1 (-4, 0), C1 (-11, 2)");
  core.SetText(TField::Q2, "1");
  core.Do(TCommand::Start);
  EXPECT_EQ(core.Announcement(), "Invalid floating point operation.");
}

// Two fingers: a spread by 1.25 twice is two wheel steps about their midpoint; moving together pans as a
// drag does; the whole pinch is one step to go back to.
TEST_F(Core, APinchZoomsAsTheWheelAndPansAsADrag) {
  TPanelHost wheelHost;
  TInteraction wheeled(wheelHost);
  for (TInteraction* c : {&core, &wheeled}) c->Do(TCommand::Start);
  core.PinchStart({200, 250}, {300, 250});
  core.PinchMove({190, 250}, {310, 250});  // 1.2: not yet a step
  EXPECT_EQ(core.Text(TField::X1), "-5");
  core.PinchMove({171, 250}, {329, 250});  // 1.58, past 1.25²
  wheeled.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  wheeled.Wheel({250, 250}, 120, TWheelUnit::Angle, 1);
  for (TField f : {TField::X1, TField::X2, TField::Y1, TField::Y2}) EXPECT_EQ(core.Text(f), wheeled.Text(f));
  // Both fingers 30 pixels to the left: the window follows, as a drag on the empty picture.
  core.PinchMove({141, 250}, {299, 250});
  wheeled.PointerDown(At(400, 60));
  wheeled.PointerMove(At(370, 60));
  wheeled.DragStep();
  wheeled.PointerUp(At(370, 60));
  for (TField f : {TField::X1, TField::X2, TField::Y1, TField::Y2}) EXPECT_EQ(core.Text(f), wheeled.Text(f));
  core.PinchEnd();
  core.Do(TCommand::Undo);
  EXPECT_EQ(core.Text(TField::X1), "-5") << "one step back undoes the whole pinch";
  EXPECT_EQ(core.Text(TField::X2), "6");
}

// The keyboard on the picture does what the pointer does: A chosen and moved by the arrows lands where a
// drag to the same pixel lands, Enter lets it go as a release, Escape puts it back; the arrows alone look
// around by 10 pixels, + zooms about the middle as the wheel does there.
TEST_F(Core, TheKeyboardMovesAPointAndTheWindowAsThePointerDoes) {
  TPanelHost dragHost;
  TInteraction dragged(dragHost);
  for (TInteraction* c : {&core, &dragged}) c->Do(TCommand::Start);
  const TOutcome chosen = core.PictureKey({"a"});
  EXPECT_EQ(chosen.announce.value_or(""), "A (-2, 6) chosen: the arrows move it, Enter lets it go, Escape puts it back");
  for (const char* key : {"ArrowRight", "ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown"}) core.PictureKey({key});
  const TOutcome let = core.PictureKey({"Enter"});
  EXPECT_FALSE(core.Dragging());
  EXPECT_TRUE(let.announce.value_or("").starts_with("Mirror image A1 ("));
  dragged.PointerDown(At(136, 182));
  dragged.PointerMove(At(139, 184));
  dragged.DragStep();
  dragged.PointerUp(At(139, 184));
  EXPECT_EQ(core.Text(TField::A1), dragged.Text(TField::A1));
  EXPECT_EQ(core.Text(TField::A2), dragged.Text(TField::A2));
  EXPECT_NE(core.Text(TField::A1), "-2");

  core.PictureKey({"b"});
  core.PictureKey({"ArrowUp"});
  core.PictureKey({"Escape"});
  EXPECT_EQ(core.Text(TField::B2), "0") << "Escape puts it back";

  core.PictureKey({"ArrowRight"});
  dragged.PointerDown(At(400, 60));
  dragged.PointerMove(At(390, 60));
  dragged.DragStep();
  dragged.PointerUp(At(390, 60));
  EXPECT_EQ(core.Text(TField::X1), dragged.Text(TField::X1));
  core.PictureKey({"+"});
  dragged.Wheel({250, 250}, 120, TWheelUnit::Angle, 0);
  for (TField f : {TField::X1, TField::X2, TField::Y1, TField::Y2}) EXPECT_EQ(core.Text(f), dragged.Text(f));
}

// Practise: the exercise's picture hides the image to place, the typed answer is checked, and ending it
// before the solution shows nothing of it.
void TypeAll(TInteraction& core, const std::vector<std::string>& texts) {
  for (std::size_t k = 0; k < texts.size(); ++k) core.TypeAnswer(static_cast<int>(k / 2), static_cast<int>(k % 2), texts[k]);
}

// Exercise 42 at level 1: A (2, -5), B (3, -2), C (-2, -8), the axis y = -1; A1 (2, 3), B1 (3, 0), C1 (-2, 6).
TEST_F(Core, PractiseHidesTheImageAndChecksTheAnswer) {
  const TOutcome started = core.StartExercise(42, 1);
  EXPECT_TRUE(started.practice && started.texts);
  EXPECT_EQ(core.Text(TField::P1), "-7");
  EXPECT_EQ(CountColour(core.Shown(), 160, 0, 160), 0);
  struct Case {
    std::vector<std::string> typed;
    std::string verdict;
  } cases[] = {
      {{"2", "3", "3", "0", "-2", "6"}, "Right: A1, B1 and C1 are the mirror image of A, B and C."},
      {{"2", "4", "3", "0", "-2", "6"}, "A1 is 5 from the axis, and A is 4: a reflection keeps the distance."},
      {{"2", "3", "", "0", "-2", "6"}, "The x coordinate of B1 is not given."},
      {{"2", "3", "", "", "-2", "6"}, "B1 has not been placed."},
      {{"2", "3", "3", "0", "-2", "six"}, "C1: 'six' is not a number."},
  };
  for (const Case& c : cases) {
    TypeAll(core, c.typed);
    core.CheckExercise();
    EXPECT_EQ(core.Practice().Verdict(), c.verdict);
  }
  // Ended before the solution: nothing of the image shows.
  core.EndExercise();
  EXPECT_EQ(CountColour(core.Shown(), 160, 0, 160), 0);
}

TEST_F(Core, HandlesFollowTheTypedPairsTheDragAndTheKeys) {
  core.StartExercise(42, 1);
  const TPractice& practice = core.Practice();
  TypeAll(core, {"2", "3"});
  EXPECT_EQ(practice.Pixel(0).x, 300);
  EXPECT_EQ(practice.Pixel(0).y, 175);
  // B1 dragged from its corner to the exact image: its texts follow.
  TPointer p;
  p.pixel = practice.Pixel(1);
  EXPECT_TRUE(core.PointerDown(p).picture);
  EXPECT_TRUE(core.Dragging());
  p.pixel = {320, 240};
  EXPECT_TRUE(core.PointerMove(p).practice);
  p.pixel = {325, 250};
  core.PointerUp(p);
  EXPECT_EQ(practice.Answer(1, 0), "3");
  EXPECT_EQ(practice.Answer(1, 1), "0");
  // A drag beside the handles moves nothing: no window to pan while an exercise runs.
  p.pixel = {400, 400};
  core.PointerDown(p);
  p.pixel = {300, 300};
  core.PointerMove(p);
  core.DragStep();
  core.PointerUp(p);
  EXPECT_EQ(core.Text(TField::X1), "-10");
  // C1 from the keys: chosen, moved a pixel and put back; then moved up one and let go.
  const TPoint corner = practice.Pixel(2);
  core.PictureKey({"c"});
  core.PictureKey({"ArrowRight"});
  EXPECT_EQ(practice.Pixel(2).x, corner.x + 1);
  core.PictureKey({"Escape"});
  EXPECT_EQ(practice.Pixel(2).x, corner.x);
  EXPECT_FALSE(practice.Placed(2));
  core.PictureKey({"c"});
  const TOutcome up = core.PictureKey({"ArrowUp"});
  EXPECT_EQ(up.announce, "C1 (-6.72, -9.24)");
  core.PictureKey({"Enter"});
  core.CheckExercise();
  EXPECT_EQ(practice.Verdict(), "C1 is on the same side of the axis as C: a reflection takes a point across the axis.");
  // The pair typed wins over the pixel: C1 typed exactly is right.
  TypeAll(core, {"2", "3", "3", "0", "-2", "6"});
  core.CheckExercise();
  EXPECT_EQ(practice.Verdict(), "Right: A1, B1 and C1 are the mirror image of A, B and C.");
}

TEST_F(Core, AnExerciseKeepsItsConstructionAndHidesItsAnswer) {
  core.StartExercise(42, 1);
  EXPECT_TRUE(core.FieldsLocked());
  core.SetText(TField::A1, "5");
  EXPECT_EQ(core.Text(TField::A1), "2");
  for (TCommand c : {TCommand::Start, TCommand::Undo, TCommand::Home, TCommand::CopyCoordinates, TCommand::ShowSteps,
                     TCommand::Print, TCommand::SetAsExercise})
    EXPECT_FALSE(core.Enabled(c)) << InfoOf(c).id;
  EXPECT_TRUE(core.Enabled(TCommand::PrintBlank));
  EXPECT_FALSE(core.Wheel({250, 250}, 120, TWheelUnit::Angle, 0).picture);
  EXPECT_EQ(core.StepsText().find("A1"), std::string::npos);
  EXPECT_EQ(core.TooltipAt({300, 175}), "");
  core.ShowSolution();
  EXPECT_TRUE(core.Enabled(TCommand::ShowSteps));
  core.EndExercise();
  EXPECT_FALSE(core.FieldsLocked());
  core.SetText(TField::A1, "5");
  EXPECT_EQ(core.Text(TField::A1), "5");
}

// Finding the axis: the image is shown and PQ is not; P and Q placed on the axis are right.
TEST_F(Core, FindingTheAxisShowsTheImageWithoutPQ) {
  core.StartExercise(7, 4);
  EXPECT_GT(CountColour(core.Shown(), 160, 0, 160), 0);
  EXPECT_EQ(CountColour(core.Shown(), 0, 0, 200), 0);
  EXPECT_EQ(core.Practice().Count(), 2);
  EXPECT_EQ(core.ShownText(TField::P1), "") << "the fields do not tell the axis";
  EXPECT_EQ(core.ShownText(TField::A1), core.Text(TField::A1));
  TypeAll(core, {core.Text(TField::P1), core.Text(TField::P2), core.Text(TField::Q1), core.Text(TField::Q2)});
  core.CheckExercise();
  EXPECT_EQ(core.Practice().Verdict(), "Right: that is the axis.");
  EXPECT_TRUE(core.ShowSolution().texts);
  EXPECT_GT(CountColour(core.Shown(), 0, 0, 200), 0);
  EXPECT_EQ(core.ShownText(TField::P1), core.Text(TField::P1));
}

// The solution is the picture with its construction lines, as the view option draws it outside exercises.
TEST_F(Core, TheSolutionIsTheConstructionLinesPicture) {
  core.StartExercise(42, 1);
  core.ShowSolution();
  const TBitmap solution = core.Shown();
  core.EndExercise();
  core.Do(TCommand::ConstructionLines);
  EXPECT_TRUE(core.Checked(TCommand::ConstructionLines));
  const TBitmap& lines = core.Shown();
  ASSERT_EQ(lines.Width(), solution.Width());
  EXPECT_EQ(std::memcmp(lines.Bits(), solution.Bits(), static_cast<std::size_t>(lines.BytesPerLine()) * lines.Height()), 0);
  EXPECT_GT(CountColour(lines, 150, 150, 150), 0);
}

// The number as typed in either home: a whole number of at most 18 digits, else a new one the home drew.
TEST_F(Core, AnExercisesNumberIsTheOneTypedElseANewOne) {
  const struct {
    const char* typed;
    std::uint64_t seed;
  } cases[] = {{"42", 42}, {"123456789012345678", 123456789012345678u}, {"", 4321}, {"12x", 4321},
               {"1234567890123456789", 4321}, {"-5", 4321}};
  for (const auto& c : cases) {
    core.StartExercise(c.typed, 2, 7'000'004'321);
    EXPECT_EQ(core.Practice().Exercise().seed, c.seed) << c.typed;
    EXPECT_EQ(core.Practice().Exercise().level, 2);
  }
}

TEST_F(Core, ARoundCountsTheExercisesRightAtTheFirstCheck) {
  core.StartExercise(42, 1);
  TypeAll(core, {"2", "3", "3", "0", "-2", "6"});
  core.CheckExercise();
  EXPECT_EQ(core.Practice().Score(), "1 of 1 right at the first check");
  core.NextExercise();
  EXPECT_EQ(core.Practice().Exercise().seed, 43u);
  EXPECT_FALSE(core.Practice().Placed(0));
  core.CheckExercise();  // nothing placed
  core.ShowSolution();
  core.NextExercise();
  core.ShowSolution();  // before any check: not right at it
  EXPECT_EQ(core.Practice().Score(), "1 of 3 right at the first check");
  core.StartExercise(5, 2);  // another level, another round
  EXPECT_EQ(core.Practice().Score(), "");
}

// A teacher hands out one exercise: by a link, by a file, or by setting the construction shown.
TEST_F(Core, AnExerciseComesByLinkFileOrTheConstructionShown) {
  bool refused = false;
  core.OpenLink("practice=42&level=1", refused);
  ASSERT_FALSE(refused);
  ASSERT_TRUE(core.Practice().Active());
  EXPECT_EQ(core.Text(TField::P1), "-7");
  EXPECT_EQ(core.Link(), "practice=42&level=1");
  const std::string file = core.ConstructionBytes();
  EXPECT_NE(file.find("\npractice=1\n"), std::string::npos) << file;
  core.EndExercise();
  core.OpenConstruction(file, "exercise.tarvelo");
  ASSERT_TRUE(core.Practice().Active());
  EXPECT_FALSE(core.Practice().Exercise().generated);
  EXPECT_EQ(core.Practice().Exercise().answers[0].y, TRational(3));
  EXPECT_EQ(CountColour(core.Shown(), 160, 0, 160), 0);
  for (const char* wrong : {"A1=1&practice=7", "A1=1&level=2", "level=2"}) {
    core.OpenLink(wrong, refused);
    EXPECT_TRUE(refused) << wrong;
  }
  core.EndExercise();
  core.Do(TCommand::Start);
  core.Do(TCommand::SetAsExercise);
  EXPECT_TRUE(core.Practice().Active());
  EXPECT_EQ(CountColour(core.Shown(), 160, 0, 160), 0);
}

TEST(Keys, ActWhereTheFocusLetsThem) {
  TPanelHost host;
  const TInteraction core(host);
  struct Case {
    TKey key;
    TKeyContext context;
    std::optional<TCommand> command;
  } cases[] = {
      {{"z", true}, TKeyContext::Picture, TCommand::Undo},
      {{"z", true}, TKeyContext::Field, std::nullopt},  // the field's own undo
      {{"z", true, true}, TKeyContext::Other, TCommand::Redo},
      {{"y", true}, TKeyContext::Steps, TCommand::Redo},
      {{"z"}, TKeyContext::Picture, std::nullopt},
      {{"s", true}, TKeyContext::Field, TCommand::SavePicture},
      {{"s", true, true}, TKeyContext::Field, TCommand::SaveConstruction},
      {{"c", true}, TKeyContext::Picture, TCommand::CopyPicture},
      {{"c", true}, TKeyContext::Other, std::nullopt},  // copies what is selected
      {{"l"}, TKeyContext::Picture, TCommand::Labels},
      {{"l"}, TKeyContext::Field, std::nullopt},  // a letter typed
      {{"0", true}, TKeyContext::Picture, TCommand::Home},
      {{"ArrowRight"}, TKeyContext::Steps, TCommand::StageForth},
      {{"ArrowLeft"}, TKeyContext::Picture, std::nullopt},
      {{"m", true}, TKeyContext::Field, TCommand::ShowSteps},
      {{"f"}, TKeyContext::Field, std::nullopt},  // typed; on the picture F is a picture key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core.CommandForKey(c.key, c.context), c.command)
        << c.key.key << (c.key.ctrl ? " ctrl" : "") << (c.key.shift ? " shift" : "") << " in "
        << static_cast<int>(c.context);
  }
}

TEST_F(Core, WhatIsOfferedFollowsThePresses) {
  for (TCommand c : {TCommand::SavePicture, TCommand::CopyPicture, TCommand::CopyCoordinates, TCommand::Undo})
    EXPECT_FALSE(core.Enabled(c)) << InfoOf(c).id;
  EXPECT_FALSE(core.Do(TCommand::SavePicture).carryOut) << "nothing to save before a press";
  core.SetText(TField::Q1, "-3");
  core.SetText(TField::Q2, "1");
  core.Do(TCommand::Start);  // P = Q: drawn up to the axis, no readout
  EXPECT_TRUE(core.Enabled(TCommand::SavePicture));
  EXPECT_FALSE(core.Enabled(TCommand::CopyCoordinates));
  core.SetText(TField::Q1, "5");
  core.SetText(TField::Q2, "8");
  core.Do(TCommand::Start);
  EXPECT_TRUE(core.Enabled(TCommand::CopyCoordinates));
  EXPECT_FALSE(core.Enabled(TCommand::Undo)) << "the step before ended in a fault: nothing to go back to";
  core.SetText(TField::A1, "-1");
  core.Do(TCommand::Start);
  EXPECT_TRUE(core.Enabled(TCommand::Undo));
  EXPECT_EQ(core.Do(TCommand::SavePicture).carryOut, TCommand::SavePicture);
  EXPECT_FALSE(core.Enabled(TCommand::StageBack));
  core.Do(TCommand::StageForth);
  EXPECT_TRUE(core.Enabled(TCommand::StageBack));
  EXPECT_FALSE(core.Checked(TCommand::Labels));
  core.Do(TCommand::Labels);
  EXPECT_TRUE(core.Checked(TCommand::Labels));
}

// After a report the focus goes to the field whose text could not be used; leaving a field that makes
// Y2 unreadable, to that field; a fault of no field leaves the focus alone, whatever field was left.
TEST_F(Core, AReportFocusesTheFieldToMendAndNoOther) {
  struct Case {
    const char* what;
    std::vector<std::pair<TField, const char*>> texts;
    std::optional<TField> left;
    bool start;
    std::optional<TField> focus;
  } cases[] = {
      {"a vertex not a number", {{TField::A1, "xyz"}}, std::nullopt, true, TField::A1},
      {"P = Q, having left X1", {{TField::Q1, "-3"}, {TField::Q2, "1"}}, TField::X1, true, std::nullopt},
      {"leaving X2 with Y1 unreadable", {{TField::Y1, "a"}}, TField::X2, false, TField::Y1},
      {"leaving X2 beyond the six-byte range", {{TField::X2, "1e39"}}, TField::X2, false, TField::X2},
  };
  for (const Case& c : cases) {
    TInteraction fresh(host);
    for (const auto& [field, text] : c.texts) fresh.SetText(field, text);
    TOutcome outcome;
    if (c.left) outcome = fresh.LeaveField(*c.left);
    if (c.start) outcome = fresh.Do(TCommand::Start);
    ASSERT_TRUE(outcome.report) << c.what;
    EXPECT_EQ(outcome.focus, c.focus) << c.what;
  }
  // Enter in a window field derives Y2 first; a failed derivation presses nothing.
  TInteraction fresh(host);
  fresh.SetText(TField::X2, "1e39");
  EXPECT_TRUE(fresh.SubmitField(TField::X2).report);
  EXPECT_EQ(fresh.Presses(), 0u);
  fresh.SetText(TField::X2, "16");
  EXPECT_FALSE(fresh.SubmitField(TField::X2).report);
  EXPECT_EQ(fresh.Text(TField::Y2), "20.00");
  EXPECT_EQ(fresh.Presses(), 1u);
}

// The lesson: the construction opened or saved last names the window, is marked while the texts differ
// from its file's, and gives the dialogs their names and folders.
TEST_F(Core, TheLessonNamesTheWindowAndTheDialogs) {
  EXPECT_EQ(core.Title(), "Tarvelo");
  EXPECT_EQ(core.ProposedConstructionPath("/home/t/Documents"), "/home/t/Documents/construction.tarvelo");
  EXPECT_EQ(core.ProposedPicturePath("/home/t/Pictures"), "/home/t/Pictures/tarvelo.png");
  EXPECT_EQ(core.OpenFolder("/home/t/Documents"), "/home/t/Documents");
  ASSERT_FALSE(core.OpenConstruction("# tarvelo construction\nA1=1\n", "/lessons/lesson1.tarvelo").report);
  EXPECT_EQ(core.Title(), "lesson1 \u2014 Tarvelo");
  EXPECT_EQ(core.ProposedConstructionPath("/home/t/Documents"), "/lessons/lesson1.tarvelo");
  EXPECT_EQ(core.ProposedPicturePath("/home/t/Pictures"), "/lessons/lesson1.png");
  EXPECT_EQ(core.OpenFolder("/home/t/Documents"), "/lessons");
  core.SetText(TField::A1, "2");
  EXPECT_EQ(core.Title(), "lesson1* \u2014 Tarvelo");
  core.SetText(TField::A1, "1");
  EXPECT_EQ(core.Title(), "lesson1 \u2014 Tarvelo") << "the file's texts again";
  core.SetText(TField::A1, "3");
  core.SavedConstruction("/elsewhere/lesson2.tarvelo");
  EXPECT_EQ(core.Title(), "lesson2 \u2014 Tarvelo");
  // A refused file changes nothing, the lesson included.
  EXPECT_TRUE(core.OpenConstruction("", "/lessons/broken.tarvelo").report);
  EXPECT_EQ(core.Title(), "lesson2 \u2014 Tarvelo");
}

// A lesson reopens to the view it was saved with; one without view lines leaves the view as it is.
TEST_F(Core, ALessonKeepsItsView) {
  const TOutcome opened = core.OpenConstruction("A1=-9\nedge=on\nlabels=on\nsteps=on\nstage=2\n", "/l.tarvelo");
  EXPECT_EQ(opened.carryOut, std::optional<TCommand>(TCommand::ShowSteps));
  EXPECT_TRUE(core.View().labels && core.View().edgeLines && core.View().steps);
  EXPECT_EQ(core.View().stage, 2);
  EXPECT_TRUE(core.Draw().LinesToTheEdge) << "the press drew with the edge option";
  EXPECT_TRUE(core.ConstructionBytes().ends_with("Q2=8\nlabels=on\nedge=on\nsteps=on\nstage=2\n"));
  EXPECT_TRUE(core.Link().ends_with("&labels=on&edge=on&steps=on&stage=2"));
  core.OpenConstruction("A1=1\n", "/old.tarvelo");
  EXPECT_TRUE(core.View().labels && core.View().edgeLines && core.View().steps);
  EXPECT_EQ(core.View().stage, 2);
  bool refused = false;
  core.OpenLink("A1=1&labels=off&steps=off&stage=0", refused);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(core.View().labels || core.View().steps);
  EXPECT_EQ(core.View().stage, 0);
}

// A lesson keeps its transformation, the whole axis and a stage as far as the transformation's chain goes.
TEST_F(Core, ALessonKeepsItsTransformationAndWholeAxis) {
  const TOutcome opened = core.OpenConstruction("transform=rotate\nangle=45\naxis=line\nstage=3\n", "/t.tarvelo");
  EXPECT_FALSE(opened.report) << *opened.report;
  EXPECT_EQ(core.Text(TField::Transform), "rotate");
  EXPECT_TRUE(core.Draw().WholeAxis);
  EXPECT_EQ(core.View().stage, 3);
  EXPECT_TRUE(core.ConstructionBytes().ends_with("Q2=8\ntransform=rotate\nangle=45\nstage=3\naxis=line\n"))
      << core.ConstructionBytes();
  EXPECT_TRUE(core.Link().ends_with("&Q2=8&transform=rotate&angle=45&stage=3&axis=line")) << core.Link();
  // A stage beyond the chain is refused, and nothing changes.
  const TOutcome beyond = core.OpenConstruction("stage=6\n", "/r.tarvelo");
  EXPECT_EQ(beyond.report, std::optional<std::string>(
                               "Could not open /r.tarvelo: line 1: the stage 6 is beyond the 5 factors of transform=reflect."));
  EXPECT_EQ(core.Text(TField::Transform), "rotate");
  // A file without the transformation's texts is the reflection with their defaults; the view stays.
  EXPECT_FALSE(core.OpenConstruction("A1=1\n", "/old.tarvelo").report);
  EXPECT_EQ(core.Text(TField::Transform), "reflect");
  EXPECT_EQ(core.Text(TField::Angle), "90");
  EXPECT_TRUE(core.Draw().WholeAxis);
  bool refused = false;
  core.OpenLink("A1=1&axis=segment", refused);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(core.Draw().WholeAxis);
  EXPECT_EQ(core.Link().find("axis"), std::string::npos) << "the segment is a start's";
  // What the core writes its readers take: a link too long for its reader is not written.
  core.SetText(TField::Angle, std::string(kMaxLinkBytes, '1'));
  EXPECT_THROW(core.Link(), EInputError);
  EXPECT_EQ(ReadConstruction(core.ConstructionBytes(), "l.tarvelo").back().second, std::string(kMaxLinkBytes, '1'));
}

TEST(RecentLessons, TheNewestFirstEightAtMostEachOnce) {
  TPanelHost host;
  TInteraction core(host);
  core.SetRecent({"/a.tarvelo", "/b.tarvelo", "/a.tarvelo", ""});
  EXPECT_EQ(core.Recent(), (std::vector<std::string>{"/a.tarvelo", "/b.tarvelo"}));
  for (int i = 0; i < 9; ++i) core.SavedConstruction("/" + std::to_string(i) + ".tarvelo");
  core.OpenConstruction("A1=1\n", "/3.tarvelo");  // again: to the front
  EXPECT_EQ(core.Recent(), (std::vector<std::string>{"/3.tarvelo", "/8.tarvelo", "/7.tarvelo", "/6.tarvelo",
                                                      "/5.tarvelo", "/4.tarvelo", "/2.tarvelo", "/1.tarvelo"}));
  EXPECT_EQ(core.RecentThatExist([](const std::string& path) { return path != "/8.tarvelo"; }).size(), 7u);
  EXPECT_TRUE(core.Enabled(TCommand::OpenRecent));
}

// Whatever a field holds, a construction file and a link both carry it or both refuse it, and what
// either writes reads back to the same texts.
TEST(CarriedTexts, FilesAndLinksCarryTheSameCharacters) {
  struct Case {
    std::string text;
    bool carried;
  } cases[] = {
      {"-2\t", true},      {"1,5", true},         {"\xc3\xa9t\xc3\xa9", true}, {" 3 ", true}, {"", true},
      {"a=b&c+d%e#", true}, {"1\x01", false},     {"1\r2", false},            {"1\n", false},
      {"\x7f", false},     {"\xff\xfe", false},   {"\xed\xa0\x80", false},
  };
  for (const Case& c : cases) {
    TDraw2D draw;
    TPanelHost host;
    TPanelLogic panel(draw, host);
    panel.Text(TField::A1) = c.text;
    bool fileCarried = true, linkCarried = true;
    std::string file, link;
    try {
      file = WriteConstruction(panel);
    } catch (const EInputError&) {
      fileCarried = false;
    }
    try {
      link = WriteLink(panel);
    } catch (const EInputError&) {
      linkCarried = false;
    }
    EXPECT_EQ(fileCarried, c.carried) << c.text;
    EXPECT_EQ(linkCarried, c.carried) << c.text;
    // Read, each gives the text again; a file or a link holding it anyway is refused by both.
    const std::string pair = "A1=" + c.text;
    std::string linkPair = "A1=";
    for (unsigned char b : c.text) {
      static const char* hex = "0123456789ABCDEF";
      linkPair += '%';
      linkPair += hex[b >> 4];
      linkPair += hex[b & 15];
    }
    bool fileRead = true, linkRead = true;
    try {
      const TFieldTexts texts = ReadConstruction(fileCarried ? file : pair + "\n", "x.tarvelo");
      if (fileCarried) {
        EXPECT_EQ(texts.front().second, c.text);
      }
    } catch (const EInputError&) {
      fileRead = false;
    }
    try {
      const TFieldTexts texts = ReadLink(linkCarried ? link : linkPair);
      if (linkCarried) {
        EXPECT_EQ(texts.front().second, c.text);
      }
    } catch (const EInputError&) {
      linkRead = false;
    }
    // A lone line break in the file's pair simply ends its line.
    if (c.text != "1\n") {
      EXPECT_EQ(fileRead, c.carried) << c.text;
    }
    EXPECT_EQ(linkRead, c.carried) << c.text;
  }
}

}  // namespace
}  // namespace tarvelo
