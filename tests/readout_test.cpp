#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "control_panel/readout.h"
#include "numeric/checked.h"
#include "numeric/fixed_text.h"
#include "numeric/text_to_number.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

// A completed press on the panel's texts, and its readout.
class Readout : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  TReadout Press() {
    panel.Triangle();
    TTexts texts;
    for (const TFieldInfo& info : Fields()) texts[static_cast<std::size_t>(info.field)] = panel.Text(info.field);
    return TReadout(draw, panel.LastPress(), texts);
  }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
};

TEST_F(Readout, CoordinatesOfTheDefaults) {
  EXPECT_EQ(Press().Coordinates(),
            "A = (-2, 6)\n"
            "B = (-2, 0)\n"
            "C = (5, 2)\n"
            "P = (-3, 1)\n"
            "Q = (5, 8)\n"
            "A1 = (2.088495575221239, 1.3274336283185844)\n"
            "B1 = (-3.858407079646018, 2.1238938053097343)\n"
            "C1 = (-0.9469026548672574, 8.79646017699115)\n"
            "x: -5 \u2026 6, y: -1 \u2026 10\n");
}

TEST_F(Readout, TooltipNamesTheNearestPointWithinFivePixelsOrGivesThePixel) {
  const TReadout readout = Press();
  struct Case {
    TPoint at;
    std::string tooltip;
  } cases[] = {
      // Rounded, and exactly: from the texts, not the Doubles.
      {{322, 394}, "A1 = (2.088, 1.327) = (236/113, 150/113)"},  // drawn at (322, 394)
      {{325, 398}, "A1 = (2.088, 1.327) = (236/113, 150/113)"},  // 5 pixels off
      {{326, 398}, "(2.17, 1.24)"},                                  // just beyond
      {{136, 182}, "A = (-2, 6)"},
      {{91, 409}, "P = (-3, 1)"},
      {{101, 301}, "(-2.78, 3.38)"},
      {{0, 0}, "(-5.00, 10.00)"},
      {{227, 455}, "(-0.01, -0.01)"},  // the pixel's centre, not the origin that lies in it
  };
  for (const Case& c : cases) EXPECT_EQ(readout.TooltipAt(c.at), c.tooltip) << c.at.x << "," << c.at.y;
  // An exact form too long to read is left out.
  panel.Text(TField::A1) = "-2.0000000000000004";
  EXPECT_EQ(Press().TooltipAt({136, 182}), "A = (-2, 6)");
  panel.Text(TField::A1) = "-2.5";
  EXPECT_EQ(Press().TooltipAt({114, 182}), "A = (-2.5, 6) = (-5/2, 6)");
  // A press that did not complete has no readout to give: LastPress says so.
  panel.Text(TField::Q1) = "-3";
  panel.Text(TField::Q2) = "1";
  EXPECT_ANY_THROW(panel.Triangle());
  EXPECT_FALSE(panel.LastPress().completed);
}

TEST_F(Readout, NearestPointWinsAndTiesGoToTheTriangleFirst) {
  panel.Text(TField::P1) = "-2";  // P on A's pixel
  panel.Text(TField::P2) = "6";
  const TReadout readout = Press();
  EXPECT_EQ(readout.MarkNear({136, 182})->name, std::string("A"));
  EXPECT_EQ(readout.MarkNear({137, 182})->name, std::string("A"));
  EXPECT_EQ(readout.MarkNear({138, 186})->name, std::string("A"));
  EXPECT_EQ(readout.MarkNear({400, 100}), nullptr);
}

// Every pixel's texts read back, as a field's text is read, to a point on that very pixel, and two
// neighbouring pixels never read alike: on windows from tiny to huge, near and far from the origin.
TEST_F(Readout, PixelTextsReadBackToTheirPixelAndNeighboursDiffer) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> exponent(-12, 30), offset(-3, 3);
  for (int i = 0; i < 60; ++i) {
    const double width = std::pow(10.0, exponent(rng));
    const double x1 = offset(rng) * width * (i % 3 == 0 ? 1e6 : 1), y1 = offset(rng) * width;
    panel.Text(TField::X1) = ShortestText(x1);
    panel.Text(TField::X2) = ShortestText(x1 + width);
    panel.Text(TField::Y1) = ShortestText(y1);
    panel.SetY2();
    for (TField f : {TField::A1, TField::B1, TField::C1, TField::P1, TField::Q1})
      panel.Text(f) = ShortestText(x1 + width / 2);
    for (TField f : {TField::A2, TField::B2, TField::C2, TField::P2, TField::Q2})
      panel.Text(f) = ShortestText(y1 + width / 2);
    panel.Text(TField::Q1) = ShortestText(x1 + width / 3);
    if (RunReported([&] { panel.Triangle(); })) continue;  // a window the axes refuse
    std::string previousX, previousY;
    for (int p = 0; p < 500; p += 1) {
      const auto [x, y] = PixelTexts(draw, {p, p});
      EXPECT_EQ(draw.ScreenX(StoreDouble(TextToNumber(x).value)), p) << x << " width " << width;
      EXPECT_EQ(draw.ScreenY(StoreDouble(TextToNumber(y).value)), p) << y << " width " << width;
      EXPECT_NE(x, previousX);
      EXPECT_NE(y, previousY);
      previousX = x;
      previousY = y;
    }
  }
}

}  // namespace
}  // namespace tarvelo
