#include "control_panel/readout.h"

#include <array>
#include <cmath>

#include "numeric/checked.h"
#include "numeric/fixed_text.h"
#include "numeric/text_to_number.h"

namespace tarvelo {
namespace {

constexpr int kNear = 5;  // pixels

std::string Pair(double x, double y) {
  return "(" + ShortestText(x) + ", " + ShortestText(y) + ")";
}

// The text of a coordinate of a pixel's centre: digits for one pixel's step first, more while the text
// would read back to a neighbouring pixel. `pixelOf` maps a world coordinate to its pixel.
template <typename PixelOf>
std::string CoordinateText(Extended centre, double step, int pixel, PixelOf&& pixelOf) {
  const double value = StoreDouble(centre);
  for (double s = step; s > 0; s /= 10) {
    std::string text = StepText(value, s);
    const TNumberText read = TextToNumber(text);
    try {
      if (read.isNumber && pixelOf(StoreDouble(read.value)) == pixel) return text;
    } catch (const EFloatFault&) {
      // Too far for a pixel position: more digits.
    }
    if (s < std::fabs(value) * 1e-17) break;  // beyond what a Double holds
  }
  return ShortestText(value);
}

}  // namespace

TReadout::TReadout(const TDraw2D& draw, const TPress& press) : draw_(draw) {
  const std::array<std::pair<const char*, TVector3>, 8> points{{{"A", draw.A},
                                                                {"B", draw.B},
                                                                {"C", draw.C},
                                                                {"P", press.P},
                                                                {"Q", press.Q},
                                                                {"A1", draw.A1},
                                                                {"B1", draw.B1},
                                                                {"C1", draw.C1}}};
  for (const auto& [name, v] : points)
    marks_.push_back({name, v.x, v.y, {draw.ScreenX(v.x), draw.ScreenY(v.y)}});
}

std::string TReadout::Coordinates() const {
  std::string text;
  for (const TMark& m : marks_) text += std::string(m.name) + " = " + Pair(m.x, m.y) + "\n";
  text += "x: " + ShortestText(draw_.X1) + " \u2026 " + ShortestText(draw_.X2) +
          ", y: " + ShortestText(draw_.Y1) + " \u2026 " + ShortestText(draw_.Y2) + "\n";
  return text;
}

const TReadout::TMark* TReadout::MarkNear(TPoint pixel, bool draggable) const {
  // Nearest first, then the order of the picture's own naming: the triangle, its image, the axis.
  static constexpr int kOrder[] = {0, 1, 2, 5, 6, 7, 3, 4};
  const TMark* nearest = nullptr;
  long long best = static_cast<long long>(kNear) * kNear;
  for (int i : kOrder) {
    if (draggable && i >= 5) continue;  // A1, B1, C1
    const TMark& m = marks_[static_cast<std::size_t>(i)];
    const long long dx = static_cast<long long>(m.pixel.x) - pixel.x,
                    dy = static_cast<long long>(m.pixel.y) - pixel.y;
    const long long d = dx * dx + dy * dy;
    if (d < best || (d == best && !nearest)) {
      best = d;
      nearest = &m;
    }
  }
  return nearest;
}

std::string TReadout::TooltipAt(TPoint pixel) const {
  if (const TMark* m = MarkNear(pixel)) return std::string(m->name) + " = " + Pair(m->x, m->y);
  const auto [x, y] = PixelTexts(draw_, pixel);
  return "(" + x + ", " + y + ")";
}

std::pair<Extended, Extended> PixelCentre(const TDraw2D& draw, TPoint pixel) {
  // The centre of column c is where ScaleX * x + OffsetX = c, of row r where OffsetY - ScaleY * y = r.
  return {(pixel.x - static_cast<Extended>(draw.OffsetX)) / draw.ScaleX,
          (static_cast<Extended>(draw.OffsetY) - pixel.y) / draw.ScaleY};
}

std::pair<std::string, std::string> PixelTexts(const TDraw2D& draw, TPoint pixel) {
  const auto [x, y] = PixelCentre(draw, pixel);
  return {CoordinateText(x, 1 / draw.ScaleX, pixel.x, [&](double v) { return draw.ScreenX(v); }),
          CoordinateText(y, 1 / draw.ScaleY, pixel.y, [&](double v) { return draw.ScreenY(v); })};
}

}  // namespace tarvelo
