#include "draw2d/draw2d.h"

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

}  // namespace tarvelo
