#include "draw2d/draw2d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "draw2d/edge_line.h"
#include "numeric/checked.h"

namespace tarvelo {

void TDraw2D::SetDrawSize(int W, int H) {
  Bitmap.SetSize(W, H);
}

void TDraw2D::SetScale(double x1, double x2, double y1, double y2) {
  // Each field is written only once its value is known, so a fault leaves it and the later ones as they were.
  ScaleX = StoreDouble(Quotient(Width(), static_cast<Extended>(x2) - x1));
  ScaleY = StoreDouble(Quotient(Height(), static_cast<Extended>(y2) - y1));
  OffsetX = StoreDouble(-static_cast<Extended>(x1) * ScaleX);
  OffsetY = StoreDouble(static_cast<Extended>(y2) * ScaleY);
}

std::int32_t TDraw2D::ScreenX(double x) const {
  return RoundToInt32(static_cast<Extended>(ScaleX) * x + OffsetX);
}

std::int32_t TDraw2D::ScreenY(double y) const {
  return RoundToInt32(OffsetY - static_cast<Extended>(ScaleY) * y);
}

void TDraw2D::ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const TColor c = RGBColor(red, green, blue);
  Canvas.Pen.Color = c;
  Canvas.Brush.Color = c;
  Canvas.Rectangle(0, 0, Width(), Height());
  AxisTexts.clear();
}

namespace {

// A mark a few pixels across around a point this far out lies wholly off any surface; leaving it out
// keeps its ends' arithmetic inside 32 bits.
bool FarOff(TPoint p) {
  constexpr std::int32_t kFar = 1 << 30;
  return p.x < -kFar || p.x > kFar || p.y < -kFar || p.y > kFar;
}

}  // namespace

void DrawArrowHead(TDraw2D& draw, TVector3 P, TVector3 Q) {
  const TPoint head{draw.ScreenX(Q.x), draw.ScreenY(Q.y)};
  const TPoint tail{draw.ScreenX(P.x), draw.ScreenY(P.y)};
  if (FarOff(head)) return;
  const double dx = static_cast<double>(tail.x) - head.x, dy = static_cast<double>(tail.y) - head.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  // Two barbs of 10 pixels, 25 degrees either side of the shaft (cos 25 deg, sin 25 deg).
  constexpr double kBarb = 10, kCos = 0.90630778703665, kSin = 0.42261826174070;
  const double ux = dx / length * kBarb, uy = dy / length * kBarb;
  for (const double side : {1.0, -1.0}) {
    const double bx = ux * kCos - side * uy * kSin, by = side * ux * kSin + uy * kCos;
    const TPoint end{static_cast<std::int32_t>(head.x + std::lround(bx)), static_cast<std::int32_t>(head.y + std::lround(by))};
    draw.PixelLine(head, end, draw.Red, draw.Green, draw.Blue);
  }
}

void DrawCentreCross(TDraw2D& draw, TVector3 P) {
  const TPoint c{draw.ScreenX(P.x), draw.ScreenY(P.y)};
  if (FarOff(c)) return;
  constexpr std::int32_t kArm = 4;
  draw.PixelLine({c.x - kArm, c.y - kArm}, {c.x + kArm, c.y + kArm}, draw.Red, draw.Green, draw.Blue);
  draw.PixelLine({c.x - kArm, c.y + kArm}, {c.x + kArm, c.y - kArm}, draw.Red, draw.Green, draw.Blue);
}

void DrawWholeLine(TDraw2D& draw, TVector3 P, TVector3 Q) {
  const TPoint p{draw.ScreenX(P.x), draw.ScreenY(P.y)};
  const TPoint q{draw.ScreenX(Q.x), draw.ScreenY(Q.y)};
  const std::int64_t dx = static_cast<std::int64_t>(q.x) - p.x, dy = static_cast<std::int64_t>(q.y) - p.y;
  if (dx == 0 && dy == 0) return;
  // Whole multiples of PQ beyond either end keep the walk's pixels on the segment as they are: the walk
  // from a lattice point further along the same line makes the same decisions. Each end goes on by
  // enough of them to leave the picture, or as many as the 32-bit range takes.
  auto magnitude = [](std::int64_t v) { return v < 0 ? -v : v; };
  const std::int64_t span = std::max(magnitude(dx), magnitude(dy));
  auto onward = [&](TPoint end, std::int64_t sx, std::int64_t sy) {
    const std::int64_t reach = static_cast<std::int64_t>(draw.Width()) + draw.Height() + std::max(magnitude(end.x), magnitude(end.y));
    std::int64_t k = (reach + span - 1) / span;
    for (const auto& [c, step] : {std::pair<std::int64_t, std::int64_t>{end.x, sx}, {end.y, sy}}) {
      if (step > 0) k = std::min(k, (INT32_MAX - c) / step);
      if (step < 0) k = std::min(k, (c - INT32_MIN) / -step);
    }
    return TPoint{static_cast<std::int32_t>(end.x + k * sx), static_cast<std::int32_t>(end.y + k * sy)};
  };
  const TPoint from = onward(p, -dx, -dy), to = onward(q, dx, dy);
  WalkLineInside(from, to, draw.Width(), draw.Height(), [&](int c, int r) {
    std::uint8_t* pixel = draw.Bitmap.ScanLine(r) + 3 * c;  // blue, green, red
    pixel[0] = draw.Blue, pixel[1] = draw.Green, pixel[2] = draw.Red;
  });
}

}  // namespace tarvelo
