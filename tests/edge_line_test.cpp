// Lines drawn up to the picture's edge: exactly the pixels of the whole line's walk that lie inside,
// found without walking outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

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

// The same pixels from the line's equation instead of its walk: at major step j the minor coordinate
// has moved by the integer nearest to j m / n, a half going down (Bresenham's tie keeps it), found in
// 128-bit integers for each major coordinate inside the picture; in the walk's order.
std::vector<std::pair<int, int>> FromTheEquation(TPoint a, TPoint b) {
  __extension__ typedef __int128 I128;
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x, dy = static_cast<std::int64_t>(b.y) - a.y;
  const int s = dy > 0 ? 1 : -1;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const bool steep = dx <= ady;
  const std::int64_t n = steep ? ady : dx, m = steep ? dx : ady;
  std::vector<std::pair<int, int>> out;
  const int majorSize = steep ? kH : kW;
  std::vector<std::pair<std::int64_t, std::pair<int, int>>> steps;
  for (int v = 0; v < majorSize; ++v) {
    const std::int64_t j = steep ? (v - static_cast<std::int64_t>(a.y)) * s : v - static_cast<std::int64_t>(a.x);
    if (j < 0 || j > n) continue;
    const std::int64_t offset =
        n == 0 ? 0 : static_cast<std::int64_t>((2 * static_cast<I128>(m) * j + n - 1) / (2 * static_cast<I128>(n)));
    const std::int64_t c = steep ? a.x + offset : v, r = steep ? v : a.y + s * offset;
    if (c >= 0 && c < kW && r >= 0 && r < kH) steps.push_back({j, {static_cast<int>(c), static_cast<int>(r)}});
  }
  std::sort(steps.begin(), steps.end());
  for (const auto& step : steps) out.push_back(step.second);
  return out;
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

// The reference of the next test is the walk itself wherever the walk can be walked.
TEST(EdgeLine, TheLinesEquationGivesTheWalksPixels) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> coordinate(-800, 1300);
  for (int i = 0; i < 3000; ++i) {
    const TPoint a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    const std::vector<std::pair<int, int>> equation = FromTheEquation(a, b);
    ASSERT_EQ(PixelSet(equation.begin(), equation.end()), BruteForce(a, b))
        << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
}

// Ends at the 32-bit limits are too far to walk: the pixels inside are those of the line's equation, in
// its order, each once.
TEST(EdgeLine, EndsAtThe32BitLimitsGiveTheEquationsPixels) {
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
    std::vector<std::pair<int, int>> walk;
    WalkLineInside(c[0], c[1], kW, kH, [&](int x, int y) { walk.emplace_back(x, y); });
    EXPECT_EQ(walk, FromTheEquation(c[0], c[1])) << c[0].x << "," << c[0].y;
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
