/*
 * Tests how TDraw2D maps world coordinates to screen pixels and paints its bitmap on a 500 × 500
 * surface. SetScale fixes the scales and offsets that ScreenX and ScreenY then use. The tests also
 * check rounding, mirrored windows, which fields a failing SetScale has already written, the
 * 32-bit limit on positions, and the bitmap's pixels.
 */
#include <gtest/gtest.h>

#include "draw2d/draw2d.h"
#include "fault_of.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

class Mapping : public ::testing::Test {
 protected:
  void SetUp() override { draw.SetDrawSize(500, 500); }
  TDraw2D draw;
};

TEST_F(Mapping, DefaultWindow) {
  draw.SetScale(-5, 6, -1, 10);
  EXPECT_EQ(draw.ScaleX, static_cast<double>(500.0L / 11));
  EXPECT_EQ(draw.ScaleY, draw.ScaleX);
  EXPECT_NEAR(draw.OffsetX, 2500.0 / 11, 1e-12);
  EXPECT_NEAR(draw.OffsetY, 5000.0 / 11, 1e-12);
  struct Case {
    double world;
    int x, y;
  } cases[] = {{-5, 0, 682}, {0, 227, 455}, {6, 500, 182}, {10, 682, 0}, {-1, 182, 500}};
  for (const Case& c : cases) {
    EXPECT_EQ(draw.ScreenX(c.world), c.x) << c.world;
    EXPECT_EQ(draw.ScreenY(c.world), c.y) << c.world;
  }
}

// Exact halves round to the even neighbour. For example, 0.5 gives 262.5, which becomes 262, and
// -10.06 gives -1.5, which becomes -2.
TEST_F(Mapping, RoundingIsToNearestEvenOfTheExtendedValue) {
  draw.SetScale(-10, 10, -10, 10);
  EXPECT_EQ(draw.ScaleX, 25);
  EXPECT_EQ(draw.OffsetX, 250);
  struct Case {
    double x;
    int column;
  } cases[] = {{0.5, 262},
               {2.5, 312},
               {0.54, 264},
               {-10.02, 0},
               {-10.06, -2},
               // 25 * 0.1 lies just above 2.5 and 25 * 0.3 just below 7.5 in extended precision.
               {0.1, 253},
               {0.3, 257}};
  for (const Case& c : cases) EXPECT_EQ(draw.ScreenX(c.x), c.column) << c.x;
}

TEST_F(Mapping, ReversedWindowMirrorsWithoutFault) {
  // Swapped bounds make the scale 500/(-10) = -50, and ScreenX(5) = 0 puts the offset at 250.
  draw.SetScale(5, -5, 5, -5);
  EXPECT_EQ(draw.ScaleX, -50);
  EXPECT_EQ(draw.ScreenX(5), 0);
  EXPECT_EQ(draw.ScreenX(6), -50);
  EXPECT_EQ(draw.ScreenY(0), 250);
}

TEST_F(Mapping, SetScaleFaultsLeaveTheFieldsNotYetWritten) {
  struct Case {
    double x1, x2, y1, y2;
    const char* message;
    bool scaleX, scaleY, offsetX, offsetY;  // which fields take new values
  } cases[] = {
      {1, 1, 0, 1, "Floating point division by zero", false, false, false, false},
      {0, 1, 2, 2, "Floating point division by zero", true, false, false, false},
      {0, 1e-320, 0, 1, "Floating point overflow", false, false, false, false},
      {0, 1, 0, 1e-320, "Floating point overflow", true, false, false, false},
  };
  for (const Case& c : cases) {
    // The marker value 7 shows which fields were written before the fault. The expected flags show
    // them written in the order ScaleX, ScaleY, OffsetX, OffsetY.
    draw.ScaleX = draw.ScaleY = draw.OffsetX = draw.OffsetY = 7;
    EXPECT_EQ(FaultOf([&] { draw.SetScale(c.x1, c.x2, c.y1, c.y2); }), c.message) << c.x1 << " " << c.x2;
    EXPECT_EQ(draw.ScaleX != 7, c.scaleX) << c.x1;
    EXPECT_EQ(draw.ScaleY != 7, c.scaleY) << c.x1;
    EXPECT_EQ(draw.OffsetX != 7, c.offsetX) << c.x1;
    EXPECT_EQ(draw.OffsetY != 7, c.offsetY) << c.x1;
  }
}

TEST_F(Mapping, PositionsBeyondThe32BitRangeFault) {
  draw.SetScale(-5, 6, -1, 10);
  // This position still fits in a 32-bit int. The next whole world unit goes past the int range
  // and faults.
  EXPECT_EQ(draw.ScreenX(47244635.0), 2147483636);
  EXPECT_EQ(FaultOf([&] { draw.ScreenX(47244636.0); }), "Invalid floating point operation");
  EXPECT_EQ(FaultOf([&] { draw.ScreenX(-1e300); }), "Invalid floating point operation");
  EXPECT_EQ(FaultOf([&] { draw.ScreenY(-1e12); }), "Invalid floating point operation");
}

TEST_F(Mapping, ClearImageFillsEveryPixelWhateverThePenWidth) {
  for (int width : {1, 2}) {
    draw.Canvas.Pen.Width = width;
    draw.ClearImage(255, 0, 0);
    EXPECT_EQ(draw.Canvas.Pen.Color, 255u);
    EXPECT_EQ(draw.Canvas.Brush.Color, 255u);
    for (int y = 0; y < 500; ++y) {
      const std::uint8_t* row = draw.Bitmap.ScanLine(y);
      for (int x = 0; x < 500; ++x)
        ASSERT_TRUE(row[3 * x] == 0 && row[3 * x + 1] == 0 && row[3 * x + 2] == 255) << x << "," << y;
    }
  }
}

TEST_F(Mapping, NewSurfaceIsWhite) {
  for (int y = 0; y < 500; ++y) {
    const std::uint8_t* row = draw.Bitmap.ScanLine(y);
    // Each row holds 500 pixels of three bytes each, which is 1500 bytes.
    for (int x = 0; x < 1500; ++x) ASSERT_EQ(row[x], 255);
  }
}

}  // namespace
}  // namespace tarvelo
