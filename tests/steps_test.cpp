// The steps of the reflection shown: the factors and their product, the stages, the labels, snapping.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "control_panel/fault_report.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "draw2d/shown_picture.h"
#include "geometry/geometry.h"
#include "numeric/text_to_number.h"
#include "platform/glyph_table.h"

namespace tarvelo {
namespace {

TMatrix3 Matrix(std::initializer_list<std::initializer_list<double>> rows) {
  TMatrix3 m;
  int i = 0;
  for (auto row : rows) {
    int j = 0;
    for (double v : row) m.m[i][j++] = v;
    ++i;
  }
  return m;
}

void ExpectSame(const TMatrix3& a, const TMatrix3& b, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(a.m[i][j], b.m[i][j]) << what << " [" << i << "][" << j << "]";
}

TEST(ReflectionSteps, FactorsAndProductOfSomeAxes) {
  struct Case {
    const char* what;
    TVector3 P, Q;
    double theta;
    TMatrix3 M;        // worked out for the axis
    double tolerance;  // 0: to the last bit; else what cos(pi / 2) and the like leave of a 0
  } cases[] = {
      // The line through (-3, 1) and (5, 8): direction (8, 7), so M has 15/113 and 112/113 in it.
      {"defaults", {-3, 1, 1}, {5, 8, 1}, 0.7188299996216245,
       Matrix({{0.1327433628318583, 0.9911504424778762, 0},
               {0.9911504424778762, -0.13274336283185834, 0},
               {-3.592920353982301, 4.106194690265487, 1}}),
       0},
      {"horizontal", {0, 2, 1}, {5, 2, 1}, 0, Matrix({{1, 0, 0}, {0, -1, 0}, {0, 4, 1}}), 0},
      {"vertical", {-3, 1, 1}, {-3, 8, 1}, std::numbers::pi / 2,
       Matrix({{-1, 0, 0}, {0, 1, 0}, {-6, 0, 1}}), 1e-15},
      {"P at the origin", {0, 0, 1}, {2, 2, 1}, std::numbers::pi / 4, Matrix({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}),
       1e-15},
  };
  for (const Case& c : cases) {
    TReflectionSteps s;
    AxialSymmetrySteps(c.P, c.Q, s);
    EXPECT_EQ(s.theta, c.theta) << c.what;
    ExpectSame(s.factors[0], Matrix({{1, 0, 0}, {0, 1, 0}, {-c.P.x, -c.P.y, 1}}), c.what);
    ExpectSame(s.factors[2], Matrix({{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}), c.what);
    ExpectSame(s.factors[4], Matrix({{1, 0, 0}, {0, 1, 0}, {c.P.x, c.P.y, 1}}), c.what);
    // R(theta) undoes R(-theta): the same cosine and sine, the sine's sign turned.
    EXPECT_EQ(s.factors[3].m[0][0], s.factors[1].m[0][0]) << c.what;
    EXPECT_EQ(s.factors[3].m[0][1], -s.factors[1].m[0][1]) << c.what;
    EXPECT_EQ(s.factors[3].m[1][0], s.factors[1].m[0][1]) << c.what;
    ExpectSame(s.partial[0], s.factors[0], c.what);
    if (c.tolerance == 0) ExpectSame(s.partial[4], c.M, c.what);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(s.partial[4].m[i][j], c.M.m[i][j], c.tolerance) << c.what;
    TMatrix3 M;
    AxialSymmetryMatrix(c.P, c.Q, M);
    ExpectSame(M, s.partial[4], c.what);  // the very matrix the press uses
  }
}

class Stages : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  void Press(std::initializer_list<std::pair<TField, const char*>> texts) {
    for (const auto& [field, text] : texts) panel.Text(field) = text;
    if (RunReported([this] { panel.SetY2(); })) FAIL() << "Y2";
    ASSERT_FALSE(RunReported([this] { panel.Triangle(); }));
  }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
  TShownPicture shown;
};

TEST_F(Stages, StageFiveLandsOnTheImageAndStageZeroIsTheTriangle) {
  Press({});
  const TReflectionSteps& s = *panel.LastSteps();
  const std::pair<TVector3, TVector3> vertices[] = {{draw.A, draw.A1}, {draw.B, draw.B1}, {draw.C, draw.C1}};
  for (const auto& [v, image] : vertices) {
    EXPECT_EQ(StageVertex(v, s, 0).x, v.x);
    EXPECT_EQ(StageVertex(v, s, 5).x, image.x);
    EXPECT_EQ(StageVertex(v, s, 5).y, image.y);
    EXPECT_EQ(StageVertex(v, s, 5).w, image.w);
  }
  // Stage 1 moves P to the origin: A by (3, -1).
  EXPECT_EQ(StageVertex(draw.A, s, 1).x, 1);
  EXPECT_EQ(StageVertex(draw.A, s, 1).y, 5);
}

// A stage is drawn into a copy, in grey only; the press's own picture stays as it was.
TEST_F(Stages, StagePicturesDifferFromThePictureOnlyInGrey) {
  for (const char* x2 : {"6", "14", "2"}) {
    Press({{TField::X2, x2}});
    const std::vector<std::uint8_t> plain(draw.Bitmap.Bits(), draw.Bitmap.Bits() + 1500 * 500);
    for (int k = 1; k <= 5; ++k) {
      const TBitmap& picture = shown.Compose(draw, panel.LastPress(), panel.LastSteps(), {k, false});
      int grey = 0;
      for (std::size_t i = 0; i < plain.size(); i += 3) {
        if (std::memcmp(&plain[i], picture.Bits() + i, 3) == 0) continue;
        EXPECT_EQ(picture.Bits()[i], 128);
        EXPECT_EQ(picture.Bits()[i + 1], 128);
        EXPECT_EQ(picture.Bits()[i + 2], 128);
        ++grey;
      }
      EXPECT_GT(grey, 0) << "stage " << k << ", X2 = " << x2;
      EXPECT_EQ(std::memcmp(plain.data(), draw.Bitmap.Bits(), plain.size()), 0);
    }
    const TBitmap& alone = shown.Compose(draw, panel.LastPress(), panel.LastSteps(), {0, false});
    EXPECT_EQ(std::memcmp(plain.data(), alone.Bits(), plain.size()), 0);
  }
}

TEST_F(Stages, LabelsStandInsideThePictureAndOnlyForPointsInsideIt) {
  Press({{TField::C1, "5.98"}, {TField::C2, "-0.98"}});  // C in the bottom-right corner pixel
  std::vector<TLabelPlace> places = shown.LabelPlaces(draw, panel.LastPress());
  auto inside = [&](const TVector3& v) {
    const int x = draw.ScreenX(v.x), y = draw.ScreenY(v.y);
    return x >= 0 && x < 500 && y >= 0 && y < 500;
  };
  const TPress& press = panel.LastPress();
  const int pointsInside = inside(draw.A) + inside(draw.B) + inside(draw.C) + inside(draw.A1) + inside(draw.B1) +
                           inside(draw.C1) + inside(press.P) + inside(press.Q);
  ASSERT_TRUE(inside(draw.C));
  EXPECT_EQ(static_cast<int>(places.size()), pointsInside);
  for (const TLabelPlace& p : places) {
    EXPECT_GE(p.left, 0) << p.text;
    EXPECT_GE(p.top, 0) << p.text;
    EXPECT_LE(p.left + p.size.width, 500) << p.text;
    EXPECT_LE(p.top + p.size.height, 500) << p.text;
  }
  // A label stands away from its triangle: A is the top vertex, so its label is above it.
  EXPECT_LT(places[0].top + places[0].size.height, draw.ScreenY(draw.A.y));

  Press({{TField::C1, "50"}, {TField::Q2, "80"}});  // C and Q outside
  places = shown.LabelPlaces(draw, panel.LastPress());
  std::vector<std::string> texts;
  for (const TLabelPlace& p : places) texts.push_back(p.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "C"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Q"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 1);
}

// Each label stands where it hides no pixel of the picture and no other label, and is drawn as its glyphs
// alone. Every case here has such a place for every label.
TEST_F(Stages, LabelsHideNothingAndAreDrawnAsTheirGlyphsAlone) {
  const std::vector<std::vector<std::pair<TField, const char*>>> cases = {
      {},
      {{TField::B1, "-1"}, {TField::B2, "6"}, {TField::A1, "-0.3"}, {TField::A2, "5.2"}},  // B by the tick 6
      {{TField::B1, "0.67"}, {TField::B2, "7.14"}, {TField::A1, "1.46"}},  // sides along the image's
      {{TField::B1, "0.19"}, {TField::B2, "5.67"}, {TField::A1, "1.37"}},
      {{TField::B1, "-3.75"}, {TField::B2, "0.78"}, {TField::A1, "-0.74"}},  // B1 on the x axis
      {{TField::B1, "-2.13"}, {TField::B2, "7.96"}, {TField::A1, "-0.24"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const TFieldInfo& info : Fields()) panel.Text(info.field) = info.defaultText;
    for (const auto& [field, text] : cases[i]) panel.Text(field) = text;
    Press({});
    const std::vector<TLabelPlace> places = shown.LabelPlaces(draw, panel.LastPress());
    ASSERT_EQ(places.size(), 8u) << i;
    for (std::size_t a = 0; a < places.size(); ++a) {
      const TLabelPlace& p = places[a];
      int covered = 0;
      for (long long y = p.top; y < p.top + p.size.height; ++y)
        for (long long x = p.left; x < p.left + p.size.width; ++x) {
          const std::uint8_t* pixel = draw.Bitmap.Bits() + y * draw.Bitmap.BytesPerLine() + 3 * x;
          covered += pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255;
        }
      EXPECT_EQ(covered, 0) << "case " << i << ", " << p.text;
      for (std::size_t b = 0; b < a; ++b) {
        const TLabelPlace& q = places[b];
        const bool apart = p.left + p.size.width <= q.left || q.left + q.size.width <= p.left ||
                           p.top + p.size.height <= q.top || q.top + q.size.height <= p.top;
        EXPECT_TRUE(apart) << "case " << i << ": " << p.text << " on " << q.text;
      }
    }
    // Outside the glyphs the shown picture is the press's own.
    std::vector<bool> glyph(500 * 500);
    for (const TLabelPlace& p : places)
      for (const auto& [dx, dy] : GlyphTablePixels(p.text)) {
        const long long x = p.left + dx, y = p.top + dy;
        if (x >= 0 && x < 500 && y >= 0 && y < 500) glyph[static_cast<std::size_t>(500 * y + x)] = true;
      }
    const TBitmap& labelled = shown.Compose(draw, panel.LastPress(), panel.LastSteps(), {0, true});
    int changed = 0, outside = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x) {
        const bool differs = std::memcmp(labelled.Bits() + y * labelled.BytesPerLine() + 3 * x,
                                         draw.Bitmap.Bits() + y * draw.Bitmap.BytesPerLine() + 3 * x, 3) != 0;
        changed += differs;
        outside += differs && !glyph[static_cast<std::size_t>(500 * y + x)];
      }
    EXPECT_GT(changed, 100) << i;
    EXPECT_EQ(outside, 0) << i;
  }
}

// Holding Shift, a dragged point lands on multiples of the tick spacing, written as those multiples.
TEST_F(Stages, SnappingLandsOnMultiplesOfTheTickSpacing) {
  TTextsHost texts;
  TPictureActions actions(panel, draw, texts);
  struct Case {
    const char* x2;           // the window from X1 = -5: its tick spacing
    TPoint to;                // where the pointer goes
    const char *ax, *ay;      // A's texts afterwards
  } cases[] = {
      {"6", {303, 220}, "2", "5"},        // whole numbers
      {"-3", {120, 300}, "-4.5", "-0.2"},  // tenths
      {"30", {440, 90}, "30", "30"},       // tens
  };
  for (const Case& c : cases) {
    panel.Text(TField::X1) = "-5";
    panel.Text(TField::X2) = c.x2;
    panel.Text(TField::Y1) = "-1";
    panel.Text(TField::A1) = "-2";
    panel.Text(TField::A2) = "6";
    panel.SetY2();
    ASSERT_FALSE(actions.Start());
    const TPoint a{draw.ScreenX(draw.A.x), draw.ScreenY(draw.A.y)};
    if (a.x < 0 || a.x >= 500 || a.y < 0 || a.y >= 500) {
      panel.Text(TField::A1) = "-4.9";
      panel.Text(TField::A2) = "0";
      ASSERT_FALSE(actions.Start());
    }
    ASSERT_TRUE(actions.Grab({draw.ScreenX(draw.A.x), draw.ScreenY(draw.A.y)})) << c.x2;
    actions.DragTo(c.to, true);
    EXPECT_FALSE(actions.Release());
    EXPECT_EQ(panel.Text(TField::A1), c.ax) << c.x2;
    EXPECT_EQ(panel.Text(TField::A2), c.ay) << c.x2;
  }
}

}  // namespace
}  // namespace tarvelo
