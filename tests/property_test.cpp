// Properties over many seeded random inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"
#include "draw2d/axes.h"
#include "draw2d/line_walk.h"
#include "geometry/geometry.h"

namespace tarvelo {
namespace {

// PointTimesMatrix writes into its third argument, and Apply returns that result.
TVector3 Apply(const TVector3& v, const TMatrix3& M) {
  TVector3 u;
  PointTimesMatrix(v, M, u);
  return u;
}

// For 2000 random axes P-Q, checks four things. M times M is the identity, and points on the line
// are fixed. Distances are kept, and swapping P and Q gives the same map. w comes out exactly 1.
TEST(Properties, ReflectionFixesItsAxisIsAnInvolutionKeepsDistancesAndIgnoresOrder) {
  std::mt19937_64 rng(20261215);
  std::uniform_real_distribution<double> coord(-100, 100), param(-3, 3);
  for (int i = 0; i < 2000; ++i) {
    TVector3 P{coord(rng), coord(rng), 1}, Q{coord(rng), coord(rng), 1};
    // Every tenth axis is vertical and the next one horizontal, covering infinite and zero slopes.
    if (i % 10 == 0) Q.x = P.x;  // vertical axes too
    if (i % 10 == 1) Q.y = P.y;
    TMatrix3 M, N, MM;
    AxialSymmetryMatrix(P, Q, M);
    AxialSymmetryMatrix(Q, P, N);
    MatrixProduct(M, M, MM);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(MM.m[r][c], r == c ? 1 : 0, 1e-11) << i;
    const double t = param(rng);
    // A t in [-3, 3] keeps the point on the line through P and Q, including points beyond the
    // segment.
    const TVector3 onAxis{P.x + t * (Q.x - P.x), P.y + t * (Q.y - P.y), 1};
    const TVector3 image = Apply(onAxis, M);
    ASSERT_NEAR(image.x, onAxis.x, 1e-10) << i;
    ASSERT_NEAR(image.y, onAxis.y, 1e-10) << i;
    const TVector3 a{coord(rng), coord(rng), 1}, b{coord(rng), coord(rng), 1};
    const TVector3 a1 = Apply(a, M), b1 = Apply(b, M), a2 = Apply(a, N);
    ASSERT_NEAR(std::hypot(a1.x - b1.x, a1.y - b1.y), std::hypot(a.x - b.x, a.y - b.y), 1e-10) << i;
    ASSERT_NEAR(a1.x, a2.x, 1e-10) << i;
    ASSERT_NEAR(a1.y, a2.y, 1e-10) << i;
    ASSERT_EQ(a1.w, 1) << i;
  }
}

TEST(Properties, PixelLinesAreOrderFreeWrittenOnceAndConnected) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> pos(0, 99);
  for (int i = 0; i < 5000; ++i) {
    // Every 7th line is vertical and every 11th horizontal; i = 0, 77, ... get both, which is a
    // single pixel.
    const TPoint a{pos(rng), pos(rng)}, b{i % 7 == 0 ? a.x : pos(rng), i % 11 == 0 ? a.y : pos(rng)};
    std::vector<std::pair<int, int>> forward, backward;
    int row = -1;
    auto fetch = [&](int r) { row = r; };
    WalkLine(a, b, fetch, [&](int c) { forward.emplace_back(c, row); });
    WalkLine(b, a, fetch, [&](int c) { backward.emplace_back(c, row); });
    const std::set<std::pair<int, int>> f(forward.begin(), forward.end()),
        g(backward.begin(), backward.end());
    ASSERT_EQ(f.size(), forward.size()) << i;
    ASSERT_EQ(f, g) << i;
    ASSERT_EQ(forward.size(),
              static_cast<std::size_t>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1));
    ASSERT_TRUE(f.count({a.x, a.y}) && f.count({b.x, b.y})) << i;
    // Vertical walks are skipped because they may jump, as "vertical up" writes (3,4) and then
    // (3,1).
    if (a.x != b.x) {  // walked from left to right, each pixel touching the one before
      for (std::size_t k = 1; k < forward.size(); ++k) {
        ASSERT_LE(std::abs(forward[k].first - forward[k - 1].first), 1) << i;
        ASSERT_LE(std::abs(forward[k].second - forward[k - 1].second), 1) << i;
      }
    }
  }
}

// Whatever the window, a press ends after a bounded number of drawing steps, drawn or reported.
TEST(Properties, EveryPressEndsWithinBoundedWork) {
  std::mt19937_64 rng(7);
  // Magnitudes run from 1e-300 to 1e300; windows may be only 1 to 8 ulps wide.
  std::uniform_int_distribution<int> exponent(-300, 300), ulps(1, 8);
  std::uniform_real_distribution<double> unit(-1, 1);
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic panel(draw, host);
  // 17 significant digits are enough for the text to read back as the same double.
  auto text = [](double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return std::string(buffer);
  };
  int completed = 0;
  int drew = 0;
  for (int i = 0; i < 400; ++i) {
    double x1 = unit(rng) * std::pow(10.0, exponent(rng));
    double x2 = 0;
    double y1 = unit(rng) * std::pow(10.0, exponent(rng));
    switch (i % 4) {
      case 0:  // a few ulps wide
        x2 = x1;
        for (int k = ulps(rng); k > 0; --k) x2 = std::nextafter(x2, HUGE_VAL);
        break;
      case 1:
        x2 = x1 + std::fabs(unit(rng)) * std::pow(10.0, exponent(rng));
        break;
      case 2:
        // This puts x2 anywhere up to near the largest finite double.
        x2 = std::fabs(unit(rng)) * 1.7e308;
        break;
      default: {  // around the origin, from tiny to huge
        const double width = std::pow(10.0, exponent(rng));
        x1 = -width * std::fabs(unit(rng));
        x2 = x1 + width;
        y1 = -width * std::fabs(unit(rng));
      }
    }
    panel.Text(TField::X1) = text(x1);
    panel.Text(TField::X2) = text(x2);
    panel.Text(TField::Y1) = text(y1);
    // The y range equals the x range on odd i and is 1000 times narrower on even i.
    const double y2 = y1 + (x2 - x1) * (i % 2 ? 1 : 1e-3);
    panel.Text(TField::Y2) = text(y2);
    // The triangle and the axis points inside the window, so that far and narrow windows draw them too.
    std::uniform_real_distribution<double> fraction(0.1, 0.9);
    for (TField f : {TField::A1, TField::B1, TField::C1, TField::P1, TField::Q1})
      panel.Text(f) = text(x1 + fraction(rng) * (x2 - x1));
    for (TField f : {TField::A2, TField::B2, TField::C2, TField::P2, TField::Q2})
      panel.Text(f) = text(y1 + fraction(rng) * (y2 - y1));
    // The counters are read before the press, so the bounds below apply to this press alone.
    const std::uint64_t calls = draw.Canvas.Calls(), fetches = draw.Bitmap.RowFetches();
    const std::optional<std::string> report = RunReported([&] { panel.Triangle(); });
    completed += !report;
    if (report) {
      ASSERT_FALSE(report->empty()) << x1 << " " << x2;  // every report says something
    }
    // A press counts as drawing when it fetched any bitmap row.
    drew += draw.Bitmap.RowFetches() > fetches;
    // Two axes of at most kMaxTicks + 2 ticks, three calls each, and a handful more; seven lines of at
    // most 500 rows each.
    ASSERT_LE(draw.Canvas.Calls() - calls, 2u * 3u * (kMaxTicks + 2) + 20) << x1 << " " << x2;
    // Seven lines of at most 500 rows each give 3500 row fetches.
    ASSERT_LE(draw.Bitmap.RowFetches() - fetches, 7u * 500u) << x1 << " " << x2;
  }
  EXPECT_GT(completed, 50);  // windows around the origin draw the whole picture
  EXPECT_GT(drew, 50);
}

}  // namespace
}  // namespace tarvelo
