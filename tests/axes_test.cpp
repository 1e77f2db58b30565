#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "draw2d/axes.h"
#include "draw2d/draw2d.h"
#include "fault_of.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

const double g1 = 1 + 0x1p-51;
const double g01 = 0.10000000000000005;  // the spacing just above 0.1
const double g10 = 10 + 0x1p-48;

TEST(TickSpacing, SpacingLiesJustAboveThePowerOfTen) {
  struct Case {
    double lo, hi, g;
    int e;
  } cases[] = {
      {-5, 6, g1, 0},
      {0, 30, g1, 0},
      {0, 3, g01, -1},
      {0, 300, g10, 1},
      {-10, 40, g10, 1},
      {-0.5, 0.5, g01, -1},
      {0, 1000, 100 + 0x1p-45, 2},
      {0, 3e31, 1e30, 30},
      {0, 0.2, 0.010000000000000005, -2},
  };
  for (const Case& c : cases) {
    const TTickSpacing s = TickSpacing(c.lo, c.hi);
    EXPECT_EQ(s.g, c.g) << c.lo << " " << c.hi;
    EXPECT_EQ(s.e, c.e) << c.lo << " " << c.hi;
  }
}

TEST(TickSpacing, ReversedOrEmptyWindowRunsTheSpacingToZeroAndFaults) {
  EXPECT_EQ(FaultOf([] { TickSpacing(5, -5); }), "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { TickSpacing(2, 2); }), "Invalid floating point operation");
}

TEST(FirstTick, IsComputedAndSettledByTheExactComparisons) {
  struct Case {
    double lo, g;
    std::int64_t h;
  } cases[] = {
      {-5, g1, -4}, {-0.5, g01, -4}, {0, g01, 1}, {-0.0, g01, 1}, {-0.05, g01, -1},     {-10, g10, -1},
      {2, g1, 1},   {5.5, g1, 5},    {6, g1, 5},  {-1, g1, -1},   {1e7, g01, 99999999},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstTick(c.lo, c.g), c.h) << c.lo;

  // Far from the origin the index is found at once and is the one the comparisons define.
  for (double lo : {1e12, -1e12, 123456789.123, -98765.4321, 4e17}) {
    const TTickSpacing s = TickSpacing(lo, lo + std::fabs(lo) * 1e-15 * 10);
    const std::int64_t h = FirstTick(lo, s.g);
    if (lo >= 0) {
      EXPECT_TRUE(TickAtOrBelow(h, s.g, lo) && !TickAtOrBelow(h + 1, s.g, lo)) << lo;
    } else {
      EXPECT_TRUE(static_cast<Extended>(h) * s.g >= lo && static_cast<Extended>(h - 1) * s.g < lo) << lo;
    }
  }
}

// The world window's axes on the 500 x 500 surface, as the Start action draws them, in red.
class Axes : public ::testing::Test {
 protected:
  void SetUp() override {
    draw.SetDrawSize(500, 500);
    draw.ClearImage(255, 255, 255);
  }
  void Window(double x1, double x2, double y1, double y2) {
    X1 = x1, X2 = x2, Y1 = y1, Y2 = y2;
    draw.SetScale(x1, x2, y1, y2);
  }
  void DrawBoth() {
    draw.AxisX(X1, X2, 0, 255, 0, 0);
    draw.AxisY(Y1, Y2, 0, 255, 0, 0);
  }
  bool Red(TDraw2D& d, int x, int y) {
    const std::uint8_t* p = d.Bitmap.ScanLine(y) + 3 * x;
    return p[0] == 0 && p[1] == 0 && p[2] == 255;
  }
  std::set<int> RedColumnsInRow(int y) {
    std::set<int> s;
    for (int x = 0; x < 500; ++x)
      if (Red(draw, x, y)) s.insert(x);
    return s;
  }
  std::set<int> RedRowsInColumn(int x) {
    std::set<int> s;
    for (int y = 0; y < 500; ++y)
      if (Red(draw, x, y)) s.insert(y);
    return s;
  }
  // Whether the text cell at (x, y) holds exactly what TextOut draws there on white.
  // Only columns before `right` are compared: later texts may cover the rest.
  bool TextAt(int x, int y, const std::string& text, int right = 500) {
    TDraw2D reference;
    reference.SetDrawSize(500, 500);
    reference.Canvas.Font.Color = RGBColor(255, 0, 0);
    reference.Canvas.TextOut(x, y, text);
    const TCanvas::TSize cell = reference.Canvas.TextExtent(text);
    bool anyGlyph = false;
    for (int py = std::max(0, y); py < std::min(500, y + cell.height); ++py)
      for (int px = std::max(0, x); px < std::min(right, x + cell.width); ++px) {
        if (Red(reference, px, py) != Red(draw, px, py)) return false;
        anyGlyph |= Red(reference, px, py);
      }
    return anyGlyph;
  }
  bool AllWhite() {
    for (int y = 0; y < 500; ++y) {
      const std::uint8_t* row = draw.Bitmap.ScanLine(y);
      for (int i = 0; i < 1500; ++i)
        if (row[i] != 255) return false;
    }
    return true;
  }
  TDraw2D draw;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

TEST_F(Axes, DefaultWindowMarksNumbersAndLabels) {
  Window(-5, 6, -1, 10);
  DrawBoth();
  // x axis along row 455, the y axis along column 227 without its end pixel at row 0.
  EXPECT_EQ(RedColumnsInRow(455).size(), 500u);
  EXPECT_FALSE(Red(draw, 227, 0));
  for (int y = 1; y < 500; ++y) ASSERT_TRUE(Red(draw, 227, y)) << y;

  const int xTicks[] = {45, 91, 136, 182, 227, 273, 318, 364, 409};  // -4 .. 4; none at -5, 5 or 9
  std::set<int> marks(std::begin(xTicks), std::end(xTicks));
  for (int row = 452; row <= 457; ++row) {
    if (row != 455) {
      EXPECT_EQ(RedColumnsInRow(row), marks) << row;
    }
  }
  for (int column : xTicks) EXPECT_EQ(Red(draw, column, 458), column == 227) << column;  // no end pixel
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(TextAt(xTicks[i] + 3, 460, std::to_string(i - 4))) << i - 4;
  EXPECT_TRUE(TextAt(460, 460, "*10"));
  EXPECT_TRUE(TextAt(480, 456, "0"));

  const int yTicks[] = {455, 409, 364, 318, 273, 227, 182, 136, 91};  // 0 .. 8; -1 lies on row 500
  for (int column = 224; column <= 229; ++column) {
    std::set<int> rows(std::begin(yTicks), std::end(yTicks));
    rows.insert(455);
    if (column == 227) continue;
    EXPECT_EQ(RedRowsInColumn(column), rows) << column;
  }
  EXPECT_TRUE(TextAt(202, 485, "-1"));  // the number of the tick whose mark is off the picture
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(TextAt(202, yTicks[i] - 15, std::to_string(i))) << i;
  EXPECT_TRUE(TextAt(232, 10, "*10"));
  EXPECT_TRUE(TextAt(252, 3, "0"));
}

struct TWindowCase {
  double x1, x2, y1, y2;
  int xRow;              // row of the x axis
  std::set<int> xMarks;  // visible mark columns, the y axis included where it crosses
  int yColumn;           // column of the y axis (or -1 when not visible)
  std::set<int> yMarks;  // visible mark rows, the x axis included
  std::string xExponent;
};

class AxesOfWindow : public Axes, public ::testing::WithParamInterface<TWindowCase> {};

TEST_P(AxesOfWindow, PutTheirTicksWhereTheComparisonsSay) {
  const TWindowCase& c = GetParam();
  Window(c.x1, c.x2, c.y1, c.y2);
  DrawBoth();
  EXPECT_EQ(RedColumnsInRow(c.xRow + 2), c.xMarks);
  EXPECT_TRUE(TextAt(460, c.xRow + 5, "*10"));
  EXPECT_TRUE(TextAt(480, c.xRow + 1, c.xExponent));
  if (c.yColumn >= 0) {
    std::set<int> rows = c.yMarks;
    rows.insert(c.xRow);
    EXPECT_EQ(RedRowsInColumn(c.yColumn + 2), rows);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AxesOfWindow,
    ::testing::Values(TWindowCase{-10, 40, -10, 40, 400, {0, 100, 200, 300}, 100, {400, 300, 200}, "1"},
                      TWindowCase{-0.5,
                                  0.5,
                                  -0.5,
                                  0.5,
                                  250,
                                  {50, 100, 150, 200, 250, 300, 350, 400},
                                  250,
                                  {450, 400, 350, 300, 250, 200, 150, 100},
                                  "-1"},
                      TWindowCase{2, 8, -1, 5, 417, {0, 83, 167, 250, 333}, -1, {}, "0"}));

TEST_F(Axes, LowerBoundZeroShowsOnlyWhatFallsInside) {
  Window(0, 2, 0, 2);
  DrawBoth();
  // The x axis lies on row 500: of its marks, rows 497 to 499 show at ticks 1 .. 18.
  std::set<int> columns;
  for (int h = 1; h <= 18; ++h) columns.insert(25 * h);
  columns.insert(0);  // the y axis, on column 0
  columns.insert(1);
  columns.insert(2);  // its marks, columns 0 to 2
  for (int row = 497; row <= 499; ++row) {
    std::set<int> got = RedColumnsInRow(row);
    for (int h = 1; h <= 18; ++h) EXPECT_TRUE(got.count(25 * h)) << row << " " << h;
    EXPECT_FALSE(got.count(475)) << "no tick 19";
  }
  EXPECT_TRUE(TextAt(5, 10, "*10"));
  EXPECT_TRUE(TextAt(25, 3, "-1"));
}

TEST_F(Axes, WindowWithoutTheOriginDrawsNothingVisible) {
  Window(2, 8, 1, 7);
  DrawBoth();
  EXPECT_TRUE(AllWhite());
}

TEST_F(Axes, ReversedWindowDrawsItsLineAndThenFaults) {
  Window(5, -5, 5, -5);
  EXPECT_EQ(FaultOf([&] { draw.AxisX(X1, X2, 0, 255, 0, 0); }), "Floating point division by zero");
  for (int y = 0; y < 500; ++y) EXPECT_EQ(RedColumnsInRow(y).size(), y == 250 ? 500u : 0u) << y;
}

TEST_F(Axes, FarWindowFindsItsTicksAtOnce) {
  Window(1e7, 1e7 + 1, 0, 1);
  draw.AxisX(X1, X2, 0, 255, 0, 0);
  // Ticks 10^8 - 1 .. 10^8 + 8 at columns -50, 0, 50, ..., 400 along row 500, just below the picture.
  std::set<int> columns;
  for (int k = 0; k <= 8; ++k) columns.insert(50 * k);
  EXPECT_EQ(RedColumnsInRow(499), columns);
  // x = 0 maps to column -5e9.
  EXPECT_EQ(FaultOf([&] { draw.AxisY(Y1, Y2, 0, 255, 0, 0); }), "Invalid floating point operation");
}

TEST_F(Axes, EvenFartherWindowDrawsItsTrueTickNumbers) {
  Window(1e12, 1e12 + 1, -0.5, 0.5);
  draw.AxisX(X1, X2, 0, 255, 0, 0);
  const std::int64_t first = FirstTick(1e12, g01);
  EXPECT_EQ(first, 9999999999999);
  // Ticks 10^13 - 1 .. 10^13 + 8 at columns -50, 0, ..., 400; the last number shows whole.
  std::set<int> columns;
  for (int k = 0; k <= 8; ++k) columns.insert(50 * k);
  EXPECT_EQ(RedColumnsInRow(248), columns);
  EXPECT_TRUE(TextAt(403, 255, "10000000000008", 460));  // up to the "*10" label
}

// A window as wide as the tick bound allows is drawn as the tick rules say: every tick from the first to
// the one before the last multiple of g, each with its own number.
TEST_F(Axes, WideWindowsDrawEveryTick) {
  Window(-1e34, 1e34, -1e34, 1e34);
  const std::uint64_t before = draw.Canvas.Calls();
  draw.AxisX(X1, X2, 0, 255, 0, 0);
  const TTickSpacing s = TickSpacing(X1, X2);
  EXPECT_EQ(s.e, 30);
  std::int64_t last = FirstTick(X1, s.g);
  while (TickAtOrBelow(last + 2, s.g, X2)) ++last;
  const std::uint64_t ticks = static_cast<std::uint64_t>(last - FirstTick(X1, s.g) + 1);
  // -9999 .. 9998: g lies just above 10^30, so 10000 g lies beyond both bounds, and the last multiple
  // inside, 9999, gets no tick.
  EXPECT_EQ(ticks, 19998u);
  EXPECT_EQ(draw.Canvas.Calls() - before, 2 + 3 * ticks + 2);  // the line, mark and number, the label
}

struct TRefusalCase {
  double x1, x2;
  const char* message;
};

class AxesRefusal : public Axes, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(AxesRefusal, WindowsWhoseTicksCannotBeDrawnAreRefusedAfterTheLine) {
  const TRefusalCase& c = GetParam();
  Window(c.x1, c.x2, -1, 1);
  EXPECT_EQ(FaultOf([&] { draw.AxisX(X1, X2, 0, 255, 0, 0); }), c.message);
  for (int y = 0; y < 500; ++y) EXPECT_EQ(RedColumnsInRow(y).empty(), y != 250) << y;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AxesRefusal,
    ::testing::Values(
        TRefusalCase{-1e35, 1e35,
                     "The x axis would need more than 100000 ticks: make the window narrower than 1E+35"},
        TRefusalCase{4.7e48, std::nextafter(4.7e48, 1e300),
                     "The x axis would need tick numbers beyond 2^62: move the window nearer to 0"}));

}  // namespace
}  // namespace tarvelo
