// What the picture shows of every transformation beyond its press: the stages of its chain in grey, its
// construction lines, each axis as its whole line, and U and V as points to drag, label and move by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "draw2d/shown_picture.h"
#include "interaction/interaction.h"

namespace tarvelo {
namespace {

using TTexts2 = std::vector<std::pair<TField, const char*>>;

TPointer At(TPoint pixel) {
  TPointer p;
  p.pixel = pixel;
  return p;
}

struct TRgb {
  std::uint8_t r, g, b;
  bool operator==(const TRgb&) const = default;
};
constexpr TRgb kWhite{255, 255, 255}, kStageGrey{128, 128, 128}, kLineGrey{150, 150, 150}, kBlue{0, 0, 200};

TRgb PixelAt(const TBitmap& bitmap, TPoint at) {
  const std::uint8_t* p = bitmap.ScanLine(at.y) + 3 * at.x;
  return {p[2], p[1], p[0]};
}

// Whether the colour is found within a pixel of a point: a polyline's rounding may pass beside it.
bool Near(const TBitmap& bitmap, TPoint at, TRgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (PixelAt(bitmap, {at.x + dx, at.y + dy}) == colour) return true;
  return false;
}

// A window of 25 pixels a unit, the origin at (250, 250), and a triangle clear of the axes.
class TransformPicture : public ::testing::Test {
 protected:
  void Press(const TTexts2& texts) {
    const TTexts2 base = {{TField::A1, "4"},  {TField::A2, "2"},  {TField::B1, "6"},  {TField::B2, "2"},
                          {TField::C1, "4"},  {TField::C2, "4"},  {TField::X1, "-10"}, {TField::X2, "10"},
                          {TField::Y1, "-10"}, {TField::P1, "-2"}, {TField::P2, "-3"}, {TField::Q1, "2"},
                          {TField::Q2, "-1"}};
    for (const auto& [field, text] : base) core.SetText(field, text);
    for (const auto& [field, text] : texts) core.SetText(field, text);
    core.LeaveField(TField::X1);
    ASSERT_FALSE(core.Do(TCommand::Start).report);
    ASSERT_TRUE(core.Panel().LastPress().completed);
  }
  TPoint Pixel(double x, double y) const { return {core.Draw().ScreenX(x), core.Draw().ScreenY(y)}; }
  TPoint Pixel(const TVector3& v) const { return Pixel(v.x, v.y); }
  TVector3 Times(const TVector3& v, const TMatrix3& M) const {
    TVector3 u;
    PointTimesMatrix(v, M, u);
    return u;
  }
  const TTransformSteps& Steps() const { return *core.Panel().LastTransformSteps(); }

  TPanelHost host;
  TInteraction core{host};
};

TEST_F(TransformPicture, EveryStageOfEveryKindIsItsPartialProductInGrey) {
  const struct {
    const char* kind;
    int count;
  } kinds[] = {{"reflect", 5}, {"translate", 1}, {"rotate", 3}, {"halfturn", 3},
               {"dilate", 3},  {"glide", 6},     {"reflections", 10}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    Press({{TField::Transform, k.kind}, {TField::Factor, "-1"}, {TField::U1, "-5"}, {TField::U2, "-8"},
           {TField::V1, "-1"}, {TField::V2, "-7"}});
    ASSERT_EQ(core.StageCount(), k.count);
    for (int stage = 1; stage <= k.count; ++stage) {
      core.SetStage(stage);
      ASSERT_EQ(core.View().stage, stage);
      EXPECT_EQ(core.Enabled(TCommand::StageForth), stage < k.count);
      const TVector3 a = Times(core.Draw().A, Steps().partial[stage - 1]);
      const TPoint at = Pixel(a);
      if (at.x < 0 || at.x >= 500 || at.y < 0 || at.y >= 500) continue;
      EXPECT_EQ(PixelAt(core.Shown(), at), kStageGrey) << "stage " << stage;
    }
    EXPECT_FALSE(core.StageName(k.count).empty());
    EXPECT_TRUE(core.StageName(k.count + 1).empty());
    core.SetStage(k.count + 3);
    EXPECT_EQ(core.View().stage, k.count) << "no stage past the chain";
    core.SetStage(0);
  }
}

TEST_F(TransformPicture, StageFiveOfTwoReflectionsIsTheImageInTheFirstAxis) {
  Press({{TField::Transform, "reflect"}});
  const TVector3 reflected = core.Draw().A1;
  Press({{TField::Transform, "reflections"}});
  core.SetStage(8);
  EXPECT_EQ(core.View().stage, 8);
  core.SetStage(5);
  const TVector3 a = StageVertex(core.Draw().A, Steps(), 5);
  EXPECT_EQ(a.x, reflected.x);
  EXPECT_EQ(a.y, reflected.y);
  EXPECT_EQ(PixelAt(core.Shown(), Pixel(a)), kStageGrey);
  // Another kind chosen: the stage goes back to the last it has.
  core.SetStage(10);
  Press({{TField::Transform, "rotate"}});
  EXPECT_EQ(core.View().stage, 3);
}

TEST_F(TransformPicture, ConstructionLinesOfEachKindWhereATeacherDrawsThem) {
  // P = (-2, -3), Q = (2, -1); A = (4, 2). For each kind the world points its lines pass through
  // (within a pixel), in their colour, found from A, its image A1, the intermediate image (after the
  // first five factors) and the centre P; and points they pass by.
  const TVector3 P{-2, -3, 1};
  auto between = [](const TVector3& u, const TVector3& v, double t) {
    return TVector3{u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t, 1};
  };
  auto turned = [&](double degrees, double scale) {  // A about P, a quarter of the way out
    TMatrix3 R;
    RotationDegreesMatrix(degrees, R);
    TVector3 r{(4 - P.x) * scale, (2 - P.y) * scale, 1}, u;
    PointTimesMatrix(r, R, u);
    return TVector3{P.x + u.x, P.y + u.y, 1};
  };
  for (const char* kind : {"translate", "rotate", "halfturn", "dilate", "glide", "reflections"}) {
    SCOPED_TRACE(kind);
    Press({{TField::Transform, kind}, {TField::Angle, "90"}, {TField::Factor, "2"}, {TField::U1, "-8"},
           {TField::U2, "-9"}, {TField::V1, "-8"}, {TField::V2, "9"}});
    if (!core.Checked(TCommand::ConstructionLines)) core.Do(TCommand::ConstructionLines);
    const TVector3 a = core.Draw().A, a1 = core.Draw().A1;
    const TVector3 middle = Steps().count >= 5 ? Times(a, Steps().partial[4]) : a;
    std::vector<std::pair<TVector3, TRgb>> on;
    std::vector<TVector3> off;
    const std::string k = kind;
    if (k == "translate") {
      on = {{between(a, a1, 0.5), kLineGrey}};
    } else if (k == "rotate") {
      // Joined to the centre, and the arc turning counter-clockwise from A's side to A1's.
      on = {{between(P, a, 0.6), kLineGrey}, {between(P, a1, 0.6), kLineGrey}, {turned(45, 0.25), kLineGrey}};
      off = {turned(225, 0.25)};
    } else if (k == "halfturn") {
      on = {{between(P, a, 0.6), kLineGrey}, {between(P, a1, 0.6), kLineGrey}, {turned(90, 0.25), kLineGrey}};
      off = {turned(270, 0.25)};
    } else if (k == "dilate") {
      on = {{between(P, a, 0.5), kLineGrey}, {between(a, a1, 0.5), kLineGrey}};
    } else if (k == "glide") {
      // The reflection's midpoint on PQ, then the arrow on to the image.
      on = {{between(a, middle, 0.5), kBlue}, {between(a, middle, 0.25), kLineGrey}, {between(middle, a1, 0.5), kLineGrey}};
    } else {
      // The triangle after the first reflection, and the second's midpoint on UV.
      on = {{middle, kStageGrey}, {between(a, middle, 0.5), kBlue}, {between(middle, a1, 0.5), kBlue},
            {between(middle, a1, 0.25), kLineGrey}};
    }
    for (const auto& [point, colour] : on)
      EXPECT_TRUE(Near(core.Shown(), Pixel(point), colour)) << point.x << ", " << point.y;
    for (const TVector3& point : off) EXPECT_FALSE(Near(core.Shown(), Pixel(point), kLineGrey)) << point.x << ", " << point.y;
  }
}

TEST_F(TransformPicture, TheTranslationsArrowsHaveHeadsAtTheImage) {
  Press({{TField::Transform, "translate"}});
  core.Do(TCommand::ConstructionLines);
  // Around A1 the shaft alone leaves a few grey pixels; its two barbs add as many again.
  const TPoint head = Pixel(core.Draw().A1);
  int grey = 0;
  for (int y = head.y - 10; y <= head.y + 10; ++y)
    for (int x = head.x - 10; x <= head.x + 10; ++x) grey += PixelAt(core.Shown(), {x, y}) == kLineGrey;
  EXPECT_GE(grey, 25);
}

TEST_F(TransformPicture, TheWholeAxisReachesThePicturesEdgesOverItsSegment) {
  // PQ is y = -3 + (x + 2) / 2: at the left edge x = -10 it is at y = -7, row 425; UV is x = -8.
  struct Case {
    const char* kind;
    std::vector<TPoint> edge;  // pixels at the picture's edge on the whole line
  } cases[] = {{"reflect", {{0, 425}}}, {"glide", {{0, 425}}}, {"reflections", {{0, 425}, {50, 0}, {50, 499}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (core.Checked(TCommand::WholeAxis)) core.Do(TCommand::WholeAxis);
    Press({{TField::Transform, c.kind}, {TField::U1, "-8"}, {TField::U2, "-9"}, {TField::V1, "-8"}, {TField::V2, "9"}});
    const TBitmap segment = core.Shown();
    for (const TPoint& at : c.edge) EXPECT_EQ(PixelAt(segment, at), kWhite);
    core.Do(TCommand::WholeAxis);
    EXPECT_TRUE(core.Checked(TCommand::WholeAxis));
    EXPECT_TRUE(core.Draw().WholeAxis);
    const TBitmap& whole = core.Shown();
    for (const TPoint& at : c.edge) EXPECT_EQ(PixelAt(whole, at), kBlue) << at.x << ", " << at.y;
    // Every pixel of the segments is one of the whole line's.
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x)
        if (PixelAt(segment, {x, y}) == kBlue) {
          ASSERT_EQ(PixelAt(whole, {x, y}), kBlue) << x << ", " << y;
        }
  }
  // P far off to the left: the line goes on to the right edge all the same, at y = -1 + 3 / 25000002.
  Press({{TField::Transform, "reflect"}, {TField::P1, "-50000000"}, {TField::P2, "-3"}});
  EXPECT_EQ(PixelAt(core.Shown(), {499, 275}), kBlue);
  // A vector is no axis: the translation's stays a segment.
  Press({{TField::Transform, "translate"}});
  EXPECT_EQ(PixelAt(core.Shown(), {0, 425}), kWhite);
  core.Do(TCommand::WholeAxis);
  EXPECT_FALSE(core.Checked(TCommand::WholeAxis));
}

TEST_F(TransformPicture, TheWholeAxisIsACheckItemBesideTheLinesUpToTheEdge) {
  const TCommandInfo& info = InfoOf(TCommand::WholeAxis);
  EXPECT_STREQ(info.label, "Whole axis");
  EXPECT_TRUE(info.checkable);
  EXPECT_TRUE(info.page);
  const std::vector<TMenuEntry>& menu = PictureMenu();
  const auto edge = std::find_if(menu.begin(), menu.end(), [](const TMenuEntry& e) { return e.command == TCommand::EdgeLines; });
  ASSERT_NE(edge + 1, menu.end());
  EXPECT_EQ((edge + 1)->command, TCommand::WholeAxis);
  EXPECT_TRUE((edge + 1)->desktop && (edge + 1)->page);
}

TEST_F(TransformPicture, UAndVDragSnapAndMoveByKeyForTwoReflections) {
  Press({{TField::Transform, "reflections"}, {TField::U1, "-8"}, {TField::U2, "-4"}, {TField::V1, "-8"}, {TField::V2, "4"}});
  const TPoint u = Pixel(-8, -4);
  core.PointerDown(At(u));
  ASSERT_TRUE(core.Dragging());
  core.PointerMove(At({u.x + 25, u.y - 50}));
  core.DragStep();
  core.PointerUp(At({u.x + 25, u.y - 50}));
  EXPECT_EQ(core.Panel().ReadNumber(TField::U1), -7);
  EXPECT_EQ(core.Panel().ReadNumber(TField::U2), -2);
  EXPECT_EQ(core.Draw().ScreenX(core.Panel().LastPress().U.x), u.x + 25);
  // Snapped with Shift: to the ticks.
  TPointer shifted = At({Pixel(-8, 4).x + 20, Pixel(-8, 4).y + 1});
  core.PointerDown(At(Pixel(-8, 4)));
  shifted.shift = true;
  core.PointerMove(shifted);
  core.DragStep();
  core.PointerUp(shifted);
  EXPECT_EQ(core.Text(TField::V1), "-7");
  EXPECT_EQ(core.Text(TField::V2), "4");
  // V chosen by its letter, a pixel to the right by the arrow.
  const std::string before = core.Text(TField::V1);
  core.PictureKey({"v"});
  core.PictureKey({"ArrowRight"});
  core.PictureKey({"Enter"});
  EXPECT_NE(core.Text(TField::V1), before);
  EXPECT_EQ(core.Draw().ScreenX(core.Panel().LastPress().V.x), Pixel(-7, 4).x + 1);
  // Their readouts and labels.
  EXPECT_NE(core.Coordinates().find("\nU = (-7, -2)\n"), std::string::npos) << core.Coordinates();
  EXPECT_EQ(core.TooltipAt(Pixel(-7, -2)), "U = (-7, -2)");
  TShownPicture shown;
  std::vector<std::string> names;
  for (const TLabelPlace& place : shown.LabelPlaces(core.Draw(), core.Panel().LastPress())) names.push_back(place.text);
  EXPECT_NE(std::find(names.begin(), names.end(), "U"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "V"), names.end());
}

TEST_F(TransformPicture, ACentreIsPAloneAndOtherKindsHaveNoU) {
  const struct {
    const char* kind;
    bool q;  // Q is a point of the picture
  } cases[] = {{"rotate", false}, {"halfturn", false}, {"dilate", false}, {"translate", true}, {"glide", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Press({{TField::Transform, c.kind}, {TField::U1, "-8"}, {TField::U2, "-4"}});
    // Q's pixel takes Q, or else the window.
    const TPoint q = Pixel(2, -1);
    core.PointerDown(At(q));
    core.PointerMove(At({q.x + 10, q.y}));
    core.DragStep();
    core.PointerUp(At({q.x + 10, q.y}));
    EXPECT_EQ(core.Text(TField::Q1) != "2", c.q);
    EXPECT_EQ(core.Text(TField::X1) != "-10", !c.q);
    core.Do(TCommand::Undo);
    EXPECT_EQ(core.TooltipAt(Pixel(-8, -4)).rfind("U", 0), std::string::npos);
    TShownPicture shown;
    bool labelled = false;
    for (const TLabelPlace& place : shown.LabelPlaces(core.Draw(), core.Panel().LastPress()))
      labelled = labelled || std::string(place.text) == "Q";
    EXPECT_EQ(labelled, c.q);
    core.PictureKey({"u"});
    core.PictureKey({"ArrowRight"});  // no U to choose: the window moves instead
    EXPECT_EQ(core.Text(TField::U1), "-8");
  }
}

}  // namespace
}  // namespace tarvelo
