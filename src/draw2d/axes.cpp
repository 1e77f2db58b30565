#include "draw2d/axes.h"

#include <cmath>
#include <string>

#include "draw2d/draw2d.h"
#include "numeric/fault.h"

namespace tarvelo {

TTickSpacing TickSpacing(double lo, double hi) {
  TTickSpacing s{1e30, 30};
  while (Quotient(static_cast<Extended>(hi) - lo, s.g) < 3) {
    s.g = StoreDouble(0.1L * s.g);
    --s.e;
  }
  return s;
}

void CheckTickRange(char axis, double lo, double hi, double g) {
  const std::string name(1, axis);
  if ((static_cast<Extended>(hi) - lo) / g > kMaxTicks) {
    throw EInputError("The " + name + " axis would need more than " + std::to_string(kMaxTicks) +
                      " ticks: make the window narrower than 1E+33");
  }
  // Far beyond what the indices can hold, and the 64-bit index arithmetic stays clear of overflow.
  constexpr Extended kIndexLimit = 0x1p62L;
  if (std::fabs(lo / static_cast<Extended>(g)) >= kIndexLimit ||
      std::fabs(hi / static_cast<Extended>(g)) >= kIndexLimit) {
    throw EInputError("The " + name +
                      " axis would need tick numbers beyond 2^62: move the window nearer to 0");
  }
}

std::int64_t FirstTick(double lo, double g) {
  const Extended estimate = lo / static_cast<Extended>(g);
  if (lo >= 0) {
    std::int64_t h = static_cast<std::int64_t>(std::floor(estimate));
    while (TickAtOrBelow(h + 1, g, lo)) ++h;
    while (h > 1 && !TickAtOrBelow(h, g, lo)) --h;
    return h < 1 ? 1 : h;
  }
  std::int64_t h = static_cast<std::int64_t>(std::ceil(estimate));
  // h * g >= lo, exactly: the negation of (-h) * g <= -lo.
  auto atOrAbove = [&](std::int64_t k) { return static_cast<Extended>(k) * g >= lo; };
  while (atOrAbove(h - 1)) --h;
  while (h < -1 && !atOrAbove(h)) ++h;
  return h > -1 ? -1 : h;
}

void TDraw2D::CanvasLine(TVector3 P1, TVector3 P2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Canvas.Pen.Color = RGBColor(red, green, blue);
  const std::int32_t x1 = ScreenX(P1.x);
  const std::int32_t y1 = ScreenY(P1.y);
  Canvas.MoveTo(x1, y1);
  const std::int32_t x2 = ScreenX(P2.x);
  const std::int32_t y2 = ScreenY(P2.y);
  Canvas.LineTo(x2, y2);
}

void TDraw2D::AxisLineX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue) {
  CanvasLine({x1, y0, 1}, {x2, y0, 1}, red, green, blue);
}

void TDraw2D::AxisLineY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue) {
  CanvasLine({x0, y1, 1}, {x0, y2, 1}, red, green, blue);
}

void TDraw2D::AxisX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  AxisLineX(x1, x2, y0, red, green, blue);
  Canvas.Font.Color = RGBColor(red, green, blue);
  Canvas.Pen.Color = RGBColor(red, green, blue);
  const TTickSpacing s = TickSpacing(x1, x2);
  CheckTickRange('x', x1, x2, s.g);
  std::int64_t h = FirstTick(x1, s.g);
  do {
    const std::int64_t X = ScreenX(StoreDouble(static_cast<Extended>(h) * s.g));
    const std::int64_t Y = ScreenY(y0);
    Canvas.MoveTo(X, Y - 3);
    Canvas.LineTo(X, Y + 3);
    Canvas.TextOut(X + 3, Y + 5, std::to_string(h));
    ++h;
  } while (TickAtOrBelow(h + 1, s.g, x2));
  const std::int64_t right = ScreenX(x2);
  const std::int64_t row = ScreenY(y0);
  Canvas.TextOut(right - 40, row + 5, "*10");
  Canvas.TextOut(right - 20, row + 1, std::to_string(s.e));
}

void TDraw2D::AxisY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  AxisLineY(y1, y2, x0, red, green, blue);
  Canvas.Font.Color = RGBColor(red, green, blue);
  Canvas.Pen.Color = RGBColor(red, green, blue);
  const TTickSpacing s = TickSpacing(y1, y2);
  CheckTickRange('y', y1, y2, s.g);
  std::int64_t h = FirstTick(y1, s.g);
  do {
    const std::int64_t Y = ScreenY(StoreDouble(static_cast<Extended>(h) * s.g));
    const std::int64_t X = ScreenX(x0);
    Canvas.MoveTo(X - 3, Y);
    Canvas.LineTo(X + 3, Y);
    Canvas.TextOut(X - 25, Y - 15, std::to_string(h));
    ++h;
  } while (TickAtOrBelow(h + 1, s.g, y2));
  const std::int64_t column = ScreenX(x0);
  const std::int64_t top = ScreenY(y2);
  Canvas.TextOut(column + 5, top + 10, "    ");
  Canvas.TextOut(column + 5, top + 10, "*10");
  Canvas.TextOut(column + 25, top + 3, std::to_string(s.e));
}

}  // namespace tarvelo
