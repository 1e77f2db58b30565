// Where the labels stand: each clear of the axes' texts, of the other labels and of the handles' names,
// so that no two texts read as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_panel/fault_report.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "draw2d/shown_picture.h"

namespace tarvelo {
namespace {

struct TBox {
  long long left, top;
  TCellSize size;
  std::string text;
};

// How far apart two cells stand: the wider of the gaps across and down, negative where they overlap.
long long Apart(const TBox& a, const TBox& b) {
  return std::max(std::max(b.left - (a.left + a.size.width), a.left - (b.left + b.size.width)),
                  std::max(b.top - (a.top + a.size.height), a.top - (b.top + b.size.height)));
}

class Labels : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  void Press(const std::vector<std::pair<TField, const char*>>& texts) {
    for (const TFieldInfo& info : Fields()) panel.Text(info.field) = info.defaultText;
    for (const auto& [field, text] : texts) panel.Text(field) = text;
    ASSERT_FALSE(RunReported([this] { panel.SetY2(); }));
    ASSERT_FALSE(RunReported([this] { panel.Triangle(); }));
  }
  std::vector<TBox> AxisTexts() const {
    std::vector<TBox> boxes;
    for (const TDraw2D::TTextCell& t : draw.AxisTexts) boxes.push_back({t.left, t.top, t.size, "axis text"});
    return boxes;
  }
  static TBox Box(const TLabelPlace& p) { return {p.left, p.top, p.size, p.text}; }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
  TShownPicture shown;
};

// Each of these put a label against a tick number, the scale label or another label ("*10B1", "B-2",
// "B4", "QC", "CC1"); every label now stands at least 3 pixels from every other text.
TEST_F(Labels, KeepClearOfTheAxesTextsAndOfEachOther) {
  const std::vector<std::vector<std::pair<TField, const char*>>> cases = {
      {{TField::A1, "-4.3"}, {TField::A2, "6.5"}, {TField::B1, "-4.3"}, {TField::B2, "6.3"}, {TField::C1, "-3"},
       {TField::C2, "4.9"}, {TField::P1, "2.7"}, {TField::P2, "1.7"}, {TField::Q1, "-2.9"}, {TField::Q2, "9.3"}},
      {{TField::A1, "-9"}},
      {{TField::B1, "4.0"}, {TField::P2, "6.27"}},
      {{TField::C2, "8.0"}, {TField::A2, "1.4"}},
      {{TField::P2, "3.28"}, {TField::Q1, "3.29"}, {TField::P1, "5.0"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Press(cases[i]);
    const std::vector<TLabelPlace> places = shown.LabelPlaces(draw, panel.LastPress());
    ASSERT_GE(places.size(), 5u) << i;
    std::vector<TBox> others = AxisTexts();
    ASSERT_FALSE(others.empty());
    for (const TLabelPlace& p : places) {
      for (const TBox& other : others) EXPECT_GE(Apart(Box(p), other), 3) << "case " << i << ": " << p.text << " by " << other.text;
      others.push_back(Box(p));
    }
  }
}

// A handle's name stands to its upper right unless another text is there: the purple label of the
// point it is dropped on, or the name of another handle at the same place.
TEST_F(Labels, HandlesNamesKeepClearOfLabelsAndOfEachOther) {
  Press({});
  std::vector<TLabelPlace> placed = shown.LabelPlaces(draw, panel.LastPress());
  const TPoint c1{draw.ScreenX(draw.C1.x), draw.ScreenY(draw.C1.y)};
  const TLabelPlace solution = placed[5];
  ASSERT_EQ(std::string(solution.text), "C1");
  // Where nothing stands, the upper right, as before.
  const TPoint empty{250, 300};
  const TLabelPlace alone = shown.HandleLabelPlace(draw, placed, {empty, "A1"});
  EXPECT_EQ(alone.left, empty.x + 6);
  EXPECT_EQ(alone.top, empty.y - 6 - alone.size.height);

  // The handle named C1 dropped on the image's C1, its label shown: the two names apart.
  const TLabelPlace handle = shown.HandleLabelPlace(draw, placed, {c1, "C1"});
  EXPECT_GE(Apart(Box(handle), Box(solution)), 3);
  placed.push_back(handle);
  // A second and a third handle on the same point: each name apart from the others.
  const TLabelPlace second = shown.HandleLabelPlace(draw, placed, {c1, "B1"});
  placed.push_back(second);
  const TLabelPlace third = shown.HandleLabelPlace(draw, placed, {c1, "A1"});
  for (const TLabelPlace* p : {&second, &third})
    for (std::size_t j = 0; j + (p == &third ? 0 : 1) < placed.size(); ++j)
      EXPECT_GE(Apart(Box(*p), Box(placed[j])), 3) << p->text << " by " << placed[j].text;

  // Drawn: the handles' orange glyphs never fall on the purple label's.
  TExerciseMarks marks;
  marks.handles = {{c1, "C1"}, {c1, "B1"}};
  TShowing showing{0, true};
  const TBitmap& picture = shown.Compose(draw, panel.LastPress(), panel.LastSteps(), showing, draw.Bitmap, marks);
  int orange = 0;
  for (long long y = solution.top; y < solution.top + solution.size.height; ++y)
    for (long long x = solution.left; x < solution.left + solution.size.width; ++x) {
      const std::uint8_t* p = picture.Bits() + y * picture.BytesPerLine() + 3 * x;
      orange += p[2] == 214 && p[1] == 96 && p[0] == 0;
    }
  EXPECT_EQ(orange, 0);
}

}  // namespace
}  // namespace tarvelo
