#include "draw2d/construction_lines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "draw2d/bitmap_marks.h"

namespace tarvelo {
namespace {

using marks::Distance;
using marks::Dot;
using marks::GreyLine;
using marks::PixelOf;

constexpr std::uint8_t kConstructionGrey = 150;
constexpr int kRightAngle = 8;  // the mark's side, in pixels

using TPairs = std::vector<std::pair<TVector3, TVector3>>;  // each vertex with where it goes

// Each segment from a vertex to its reflection in PQ, the right angle it makes with the axis at its
// midpoint, the midpoints.
void ReflectionLines(TBitmap& bitmap, const TDraw2D& draw, const TVector3& P, const TVector3& Q, const TPairs& pairs) {
  const std::optional<TPoint> p = PixelOf(draw, P), q = PixelOf(draw, Q);
  if (!p || !q) return;
  const std::int64_t ax = static_cast<std::int64_t>(q->x) - p->x, ay = static_cast<std::int64_t>(q->y) - p->y;
  const double axis = Distance(ax, ay);
  std::vector<TPoint> middles;
  for (const auto& [v, v1] : pairs) {
    const std::optional<TPoint> a = PixelOf(draw, v), a1 = PixelOf(draw, v1);
    const std::optional<TPoint> m = PixelOf(draw, TVector3{(v.x + v1.x) / 2, (v.y + v1.y) / 2, 1});
    if (!a || !a1 || !m) continue;
    middles.push_back(*m);
    const std::int64_t sx = static_cast<std::int64_t>(a->x) - m->x, sy = static_cast<std::int64_t>(a->y) - m->y;
    const double side = Distance(sx, sy);
    GreyLine(bitmap, a, a1, kConstructionGrey);
    if (side < 2 * kRightAngle || axis <= 0) continue;  // too short to mark
    // The mark's corners: along the segment toward the vertex, then along the axis.
    const double ux = kRightAngle * static_cast<double>(sx) / side, uy = kRightAngle * static_cast<double>(sy) / side;
    const double wx = kRightAngle * static_cast<double>(ax) / axis, wy = kRightAngle * static_cast<double>(ay) / axis;
    auto at = [&](double x, double y) {
      return std::optional<TPoint>(TPoint{static_cast<int>(std::lround(m->x + x)), static_cast<int>(std::lround(m->y + y))});
    };
    GreyLine(bitmap, at(ux, uy), at(ux + wx, uy + wy), kConstructionGrey);
    GreyLine(bitmap, at(ux + wx, uy + wy), at(wx, wy), kConstructionGrey);
  }
  static constexpr std::uint8_t kBlue[3] = {0, 0, 200};
  for (const TPoint& m : middles) Dot(bitmap, m, 2, kBlue);
}

// An arrow from each vertex to where it goes: the shaft, and at its head two barbs of 10 pixels 25
// degrees either side of it, as the press draws the vector PQ's.
void Arrows(TBitmap& bitmap, const TDraw2D& draw, const TPairs& pairs) {
  constexpr double kBarb = 10, kCos = 0.90630778703665, kSin = 0.42261826174070;
  for (const auto& [v, v1] : pairs) {
    const std::optional<TPoint> tail = PixelOf(draw, v), head = PixelOf(draw, v1);
    if (!tail || !head) continue;
    GreyLine(bitmap, tail, head, kConstructionGrey);
    const std::int64_t dx = static_cast<std::int64_t>(tail->x) - head->x, dy = static_cast<std::int64_t>(tail->y) - head->y;
    const double length = Distance(dx, dy);
    if (length < 2 * kBarb) continue;  // an arrow too short for its head
    const double ux = static_cast<double>(dx) / length * kBarb, uy = static_cast<double>(dy) / length * kBarb;
    for (const double side : {1.0, -1.0}) {
      const double bx = ux * kCos - side * uy * kSin, by = side * ux * kSin + uy * kCos;
      const TPoint end{static_cast<std::int32_t>(head->x + std::lround(bx)), static_cast<std::int32_t>(head->y + std::lround(by))};
      GreyLine(bitmap, head, end, kConstructionGrey);
    }
  }
}

// Each vertex and its image joined to the centre, and the arc from the one to the other: the vector from
// the centre to the vertex, a quarter as long, turned on by the angle in small steps (the turns of whole
// degrees correctly rounded, so that every target draws the same arc).
void TurnLines(TBitmap& bitmap, const TDraw2D& draw, const TVector3& P, double degrees, const TPairs& pairs) {
  const std::optional<TPoint> centre = PixelOf(draw, P);
  if (!centre) return;
  const double sweep = std::fmod(degrees, 360.0);
  for (const auto& [v, v1] : pairs) {
    const std::optional<TPoint> a = PixelOf(draw, v), a1 = PixelOf(draw, v1);
    if (!a || !a1) continue;
    GreyLine(bitmap, centre, a, kConstructionGrey);
    GreyLine(bitmap, centre, a1, kConstructionGrey);
    const double reach = Distance(static_cast<std::int64_t>(a->x) - centre->x, static_cast<std::int64_t>(a->y) - centre->y) / 4;
    if (reach < 4 || sweep == 0) continue;  // no arc to see
    // Steps of about 3 pixels along the arc, one degree at least.
    const double radians = std::fabs(sweep) * 3.14159265358979323846 / 180;
    const int along = std::max(4, static_cast<int>(std::ceil(radians * reach / 3)));
    const int steps = std::max(1, std::min(along, static_cast<int>(std::ceil(std::fabs(sweep)))));
    const TVector3 r{(v.x - P.x) / 4, (v.y - P.y) / 4, 1};
    std::optional<TPoint> last;
    for (int i = 0; i <= steps; ++i) {
      TMatrix3 R;
      RotationDegreesMatrix(sweep * i / steps, R);
      TVector3 turned;
      PointTimesMatrix(r, R, turned);
      const std::optional<TPoint> at = PixelOf(draw, TVector3{P.x + turned.x, P.y + turned.y, 1});
      if (last && at) GreyLine(bitmap, last, at, kConstructionGrey);
      last = at;
    }
  }
}

TVector3 Times(const TVector3& v, const TMatrix3& M) {
  TVector3 u;
  PointTimesMatrix(v, M, u);
  return u;
}

}  // namespace

void DrawConstructionLines(TBitmap& bitmap, const TDraw2D& draw, const TPress& press, const TTransformSteps* steps) {
  const TPairs images = {{draw.A, draw.A1}, {draw.B, draw.B1}, {draw.C, draw.C1}};
  switch (press.kind) {
    case TTransform::Reflect:
      ReflectionLines(bitmap, draw, press.P, press.Q, images);
      return;
    case TTransform::Translate:
      Arrows(bitmap, draw, images);
      return;
    case TTransform::Rotate:
    case TTransform::HalfTurn:
      TurnLines(bitmap, draw, press.P, press.kind == TTransform::HalfTurn ? 180 : press.degrees, images);
      return;
    case TTransform::Dilate: {
      const std::optional<TPoint> centre = PixelOf(draw, press.P);
      for (const auto& [v, v1] : images) {
        GreyLine(bitmap, centre, PixelOf(draw, v), kConstructionGrey);
        GreyLine(bitmap, centre, PixelOf(draw, v1), kConstructionGrey);
      }
      return;
    }
    case TTransform::Glide:
    case TTransform::Reflections: {
      if (!steps || steps->count < 5) return;
      // The triangle after the reflection in PQ, the chain's first five factors.
      const TMatrix3& first = steps->partial[4];
      const TVector3 a = Times(draw.A, first), b = Times(draw.B, first), c = Times(draw.C, first);
      ReflectionLines(bitmap, draw, press.P, press.Q, {{draw.A, a}, {draw.B, b}, {draw.C, c}});
      const TPairs onward = {{a, draw.A1}, {b, draw.B1}, {c, draw.C1}};
      if (press.kind == TTransform::Glide) {
        Arrows(bitmap, draw, onward);
        return;
      }
      const std::optional<TPoint> pa = PixelOf(draw, a), pb = PixelOf(draw, b), pc = PixelOf(draw, c);
      GreyLine(bitmap, pa, pb);
      GreyLine(bitmap, pb, pc);
      GreyLine(bitmap, pc, pa);
      ReflectionLines(bitmap, draw, press.U, press.V, onward);
      return;
    }
  }
}

}  // namespace tarvelo
