#include "draw2d/draw2d.h"
#include "draw2d/line_walk.h"

namespace tarvelo {

void TDraw2D::FetchRow(int r) {
  ScanRow = Bitmap.ScanLine(r);
}

// A line with an end outside the surface is left out whole.
void TDraw2D::PixelLine(TPoint P1, TPoint P2, std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
  const int W = Width();
  const int H = Height();
  if (P1.x < 0 || P1.x >= W || P2.x < 0 || P2.x >= W || P1.y < 0 || P1.y >= H || P2.y < 0 || P2.y >= H) {
    return;
  }
  WalkLine(
      P1, P2, [this](int r) { FetchRow(r); }, [&](int c) { WritePixel(c, Red, Green, Blue); });
}

void TDraw2D::DrawLine(TVector3 P, TVector3 Q, std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
  TPoint p, q;
  p.x = ScreenX(P.x);
  p.y = ScreenY(P.y);
  q.x = ScreenX(Q.x);
  q.y = ScreenY(Q.y);
  PixelLine(p, q, Red, Green, Blue);
}

void TDraw2D::DrawTriangle(TVector3 P1, TVector3 P2, TVector3 P3, std::uint8_t Red, std::uint8_t Green,
                           std::uint8_t Blue) {
  DrawLine(P1, P2, Red, Green, Blue);
  DrawLine(P2, P3, Red, Green, Blue);
  DrawLine(P3, P1, Red, Green, Blue);
}

}  // namespace tarvelo
