// Lines drawn up to the picture's edge: exactly the pixels of the whole line's walk that lie inside,
// found without walking outside.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>

#include "draw2d/draw2d.h"
#include "draw2d/edge_line.h"
#include "draw2d/line_walk.h"

namespace tarvelo {
namespace {

using PixelSet = std::set<std::pair<int, int>>;
constexpr int kW = 500, kH = 500;

// The whole walk, pixel by pixel, kept where it falls inside.
PixelSet BruteForce(TPoint a, TPoint b) {
  PixelSet inside;
  int row = 0;
  WalkLine(a, b, [&](int r) { row = r; }, [&](int c) {
    if (c >= 0 && c < kW && row >= 0 && row < kH) inside.insert({c, row});
  });
  return inside;
}

PixelSet ToTheEdge(TPoint a, TPoint b, int* plotted = nullptr) {
  PixelSet inside;
  int count = 0;
  WalkLineInside(a, b, kW, kH, [&](int c, int r) {
    EXPECT_TRUE(c >= 0 && c < kW && r >= 0 && r < kH) << c << "," << r;
    inside.insert({c, r});
    ++count;
  });
  if (plotted) *plotted = count;
  return inside;
}

TEST(EdgeLine, DrawsTheWalksPixelsInsideThePictureAndNoOthers) {
  struct Case {
    const char* what;
    TPoint a, b;
  } cases[] = {
      {"inside", {10, 20}, {400, 300}},
      {"crossing the left edge", {-300, 100}, {200, 260}},
      {"crossing the top edge, steep", {120, -900}, {260, 400}},
      {"crossing two edges", {-1000, -800}, {1500, 1300}},
      {"crossing two edges, upwards", {-700, 1400}, {900, -600}},
      {"horizontal through", {-5000, 250}, {5000, 250}},
      {"horizontal above", {-50, -1}, {600, -1}},
      {"vertical through", {499, -3000}, {499, 4000}},
      {"vertical beside", {500, -10}, {500, 510}},
      {"diagonal through", {-250, -250}, {750, 750}},
      {"diagonal upwards", {-100, 600}, {600, -100}},
      {"steep, a tie at every other step", {-10, -2000}, {10, 2000}},
      {"shallow, a long way", {-20000, 100}, {20000, 400}},
      {"missing the picture", {-100, -50}, {50, -100}},
      {"corner touch", {-1, 1}, {1, -1}},
      {"one end far out", {250, 250}, {-30000, 29000}},
      {"a point outside", {-1, -1}, {-1, -1}},
      {"a point inside", {3, 4}, {3, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToTheEdge(c.a, c.b), BruteForce(c.a, c.b)) << c.what;
    EXPECT_EQ(ToTheEdge(c.b, c.a), BruteForce(c.b, c.a)) << c.what << ", the other way";
  }
}

// Ends at the 32-bit limits are too far to walk: the pixels inside are still one chain from edge to
// edge, each once, no more than the picture holds along the line.
TEST(EdgeLine, EndsAtThe32BitLimitsGiveAChainAcrossThePicture) {
  const TPoint cases[][2] = {
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
      {{-2147483000, 2147483499}, {2147483499, -2147483000}},  // x + y = 499
      {{INT_MIN, 250}, {INT_MAX, 260}},
      {{240, INT_MIN}, {260, INT_MAX}},
      {{INT_MIN, -1000000}, {INT_MAX, 1000500}},
  };
  for (const auto& c : cases) {
    int plotted = 0;
    const PixelSet pixels = ToTheEdge(c[0], c[1], &plotted);
    ASSERT_FALSE(pixels.empty()) << c[0].x << "," << c[0].y;
    EXPECT_EQ(static_cast<int>(pixels.size()), plotted);
    EXPECT_LE(plotted, kW + kH);
    // Each pixel touches the next along the walk (columns rise; rows move by at most one).
    std::vector<std::pair<int, int>> chain;
    WalkLineInside(c[0], c[1], kW, kH, [&](int x, int y) { chain.emplace_back(x, y); });
    for (std::size_t i = 1; i < chain.size(); ++i) {
      EXPECT_LE(std::abs(chain[i].first - chain[i - 1].first), 1);
      EXPECT_LE(std::abs(chain[i].second - chain[i - 1].second), 1);
    }
    // It enters and leaves at the picture's edge.
    auto onEdge = [](std::pair<int, int> p) {
      return p.first == 0 || p.first == kW - 1 || p.second == 0 || p.second == kH - 1;
    };
    EXPECT_TRUE(onEdge(chain.front()));
    EXPECT_TRUE(onEdge(chain.back()));
  }
}

TEST(EdgeLine, RandomLinesWithinTenThousandPixelsMatchTheWholeWalk) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> coordinate(-10000, 10000);
  for (int i = 0; i < 3000; ++i) {
    const TPoint a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    ASSERT_EQ(ToTheEdge(a, b), BruteForce(a, b)) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
}

// With the option off a line with an end outside is left out whole, as ever; with it on, the bitmap gets
// the pixels inside.
TEST(EdgeLine, TheDrawingStateDrawsUpToTheEdgeOnlyWhenAsked) {
  TDraw2D draw;
  draw.SetDrawSize(kW, kH);
  auto red = [&] {
    PixelSet s;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (draw.Bitmap.ScanLine(y)[3 * x + 2] == 255 && draw.Bitmap.ScanLine(y)[3 * x] == 0) s.insert({x, y});
    return s;
  };
  draw.ClearImage(255, 255, 255);
  draw.PixelLine({-100, 20}, {300, 480}, 255, 0, 0);
  EXPECT_TRUE(red().empty());
  draw.LinesToTheEdge = true;
  draw.PixelLine({-100, 20}, {300, 480}, 255, 0, 0);
  EXPECT_EQ(red(), BruteForce({-100, 20}, {300, 480}));
}

}  // namespace
}  // namespace tarvelo
