/*
 * Tests line drawing at two levels. The first level is WalkLine, which calls a row callback before
 * it writes in a row and a column callback for each pixel. It is checked against fixed pixel lists
 * and row-fetch counts, and in both end orders. The second level is TDraw2D on a 500 x 500
 * surface. There the tests check that a line with an end outside draws nothing, that colour bytes
 * come out in blue-green-red order, which edges a triangle draws, and that w has no effect. They
 * do this by counting non-white pixels or by comparing against a second surface.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "draw2d/draw2d.h"
#include "draw2d/line_walk.h"

namespace tarvelo {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Holds the pixels in the order the column callback received them, and the number of row
// callbacks.
struct Walk {
  Pixels pixels;
  int fetches = 0;
};

Walk Record(TPoint a, TPoint b) {
  Walk walk;
  // Starts at -1 so that a pixel written before any row fetch would carry row -1 and fail every
  // comparison.
  int row = -1;
  WalkLine(
      a, b,
      [&](int r) {
        // Each column is paired with the latest fetched row, so WalkLine must fetch a row before
        // it writes that row's pixels.
        row = r;
        ++walk.fetches;
      },
      [&](int c) { walk.pixels.emplace_back(c, row); });
  return walk;
}

// Fetches count rows entered: "shallow down" (0,0)-(5,2) covers rows 0, 1 and 2, so 3. Steep lines
// fetch once per pixel. A horizontal line fetches once. "vertical up" writes its start pixel and
// then climbs back from the far end.
TEST(PixelLine, EveryCaseWritesItsPixelsInOrderWithItsRowFetches) {
  struct Case {
    const char* what;
    TPoint a, b;
    Pixels expected;
    int fetches;
  } cases[] = {
      {"shallow down", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}, 3},
      {"shallow down, ties", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, 3},
      {"steep down", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}, 5},
      {"steep up", {0, 5}, {2, 0}, {{0, 5}, {0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}, 6},
      {"shallow up", {0, 5}, {5, 3}, {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}}, 3},
      {"vertical up", {3, 4}, {3, 1}, {{3, 4}, {3, 1}, {3, 2}, {3, 3}}, 4},
      {"vertical down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, 4},
      {"diagonal down", {2, 2}, {6, 6}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, 5},
      {"diagonal up", {2, 6}, {6, 2}, {{2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}}, 5},
      {"horizontal", {1, 3}, {5, 3}, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, 1},
      {"one pixel", {7, 7}, {7, 7}, {{7, 7}}, 1},
  };
  // Only the forward walk must match the listed order; the backward walk is compared as a set.
  for (const Case& c : cases) {
    const Walk forward = Record(c.a, c.b);
    EXPECT_EQ(forward.pixels, c.expected) << c.what;
    EXPECT_EQ(forward.fetches, c.fetches) << c.what;

    // The other order of the ends: the same pixels, each once.
    const Walk backward = Record(c.b, c.a);
    using PixelSet = std::set<std::pair<int, int>>;
    const PixelSet once(backward.pixels.begin(), backward.pixels.end());
    // A set as large as the vector means no pixel was written twice.
    EXPECT_EQ(once.size(), backward.pixels.size()) << c.what;
    EXPECT_EQ(once, PixelSet(c.expected.begin(), c.expected.end())) << c.what;
  }
}

// The default window on a 500 x 500 surface.
struct TestSurface {
  TestSurface() {
    draw.SetDrawSize(500, 500);
    draw.SetScale(-5, 6, -1, 10);
  }
  // Counts pixels whose three bytes are not all 255, that is, every non-white pixel.
  int Coloured() {
    int n = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x) {
        const std::uint8_t* p = draw.Bitmap.ScanLine(y) + 3 * x;
        n += !(p[0] == 255 && p[1] == 255 && p[2] == 255);
      }
    return n;
  }
  // Compares 1500 bytes per row, 500 pixels of 3 bytes, through ScanLine.
  bool SamePixels(TestSurface& other) {
    for (int y = 0; y < 500; ++y)
      if (std::memcmp(draw.Bitmap.ScanLine(y), other.draw.Bitmap.ScanLine(y), 1500) != 0) return false;
    return true;
  }
  TDraw2D draw;
};

class Surface : public ::testing::Test, public TestSurface {};

// Each outside point is one step past 0..499 on one side. Both orders are drawn, and not even the
// inside part of the line may appear.
TEST_F(Surface, ALineWithAnEndOutsideWritesNothing) {
  const TPoint inside{10, 10};
  for (TPoint outside : {TPoint{-1, 10}, TPoint{500, 10}, TPoint{10, -1}, TPoint{10, 500}}) {
    draw.PixelLine(inside, outside, 0, 0, 200);
    draw.PixelLine(outside, inside, 0, 0, 200);
  }
  EXPECT_EQ(Coloured(), 0);
  // The right and bottom edges of the world window map just outside.
  draw.DrawLine({0, 0, 1}, {6, 0, 1}, 0, 0, 200);
  draw.DrawLine({0, 0, 1}, {0, -1, 1}, 0, 0, 200);
  EXPECT_EQ(Coloured(), 0);
}

TEST_F(Surface, LineColourLandsAsBlueGreenRedBytes) {
  // Covers columns 3 to 9 inclusive, which is 7 pixels; the third colour argument, 200, lands in
  // the first byte.
  draw.PixelLine({3, 7}, {9, 7}, 0, 0, 200);
  for (int x = 3; x <= 9; ++x) {
    const std::uint8_t* p = draw.Bitmap.ScanLine(7) + 3 * x;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
  }
  // Exactly 7 shows that nothing outside the line was written.
  EXPECT_EQ(Coloured(), 7);
}

TEST_F(Surface, TriangleWithOneVertexOutsideDrawsOneEdge) {
  // (0, 0) -> (227, 455), (2, 2) -> (318, 364); (7, 0) lies right of the window.
  draw.DrawTriangle({0, 0, 1}, {2, 2, 1}, {7, 0, 1}, 0, 160, 160);
  // A fresh surface with only the one fully inside edge; equal bitmaps mean both edges touching
  // (7,0) wrote nothing.
  TestSurface reference;
  reference.draw.PixelLine({227, 455}, {318, 364}, 0, 160, 160);
  // The edge spans columns 227 to 318, so more than 90 pixels shows that it was really drawn.
  EXPECT_GT(Coloured(), 90);
  EXPECT_TRUE(SamePixels(reference));
}

TEST_F(Surface, WPlaysNoPartInALine) {
  draw.DrawLine({1, 2, 1}, {4, 3, 1}, 0, 0, 200);
  TestSurface other;
  // Here w is 5 at one end and 0 at the other, yet the pixels must equal those drawn with w of 1.
  other.draw.DrawLine({1, 2, 5}, {4, 3, 0}, 0, 0, 200);
  EXPECT_TRUE(SamePixels(other));
  EXPECT_GT(Coloured(), 100);
}

}  // namespace
}  // namespace tarvelo
