/*
 * Writes one-pixel lines straight into the bitmap's rows. When both ends lie inside the surface,
 * PixelLine runs the whole Bresenham walk; otherwise it drops the line, or with LinesToTheEdge
 * walks only the part inside. DrawLine maps world ends to pixels before anything is drawn, and
 * DrawTriangle draws its three edges in order.
 */
#include "draw2d/draw2d.h"
#include "draw2d/edge_line.h"
#include "draw2d/line_walk.h"

namespace tarvelo {

void TDraw2D::FetchRow(int r) {
  ScanRow = Bitmap.ScanLine(r);
}

// A line with an end outside the surface is left out whole.
void TDraw2D::PixelLine(TPoint P1, TPoint P2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const int W = Width();
  const int H = Height();
  if (P1.x < 0 || P1.x >= W || P2.x < 0 || P2.x >= W || P1.y < 0 || P1.y >= H || P2.y < 0 || P2.y >= H) {
    if (!LinesToTheEdge) return;
    // Starting at -1 makes the first pixel fetch its row; after that, a row is fetched only when
    // the walk changes rows.
    int row = -1;
    WalkLineInside(P1, P2, W, H, [&](int c, int r) {
      if (r != row) FetchRow(row = r);
      WritePixel(c, red, green, blue);
    });
    return;
  }
  WalkLine(
      P1, P2, [this](int r) { FetchRow(r); }, [&](int c) { WritePixel(c, red, green, blue); });
}

void TDraw2D::DrawLine(TVector3 P, TVector3 Q, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  TPoint p, q;
  p.x = ScreenX(P.x);
  p.y = ScreenY(P.y);
  q.x = ScreenX(Q.x);
  q.y = ScreenY(Q.y);
  PixelLine(p, q, red, green, blue);
}

void TDraw2D::DrawTriangle(TVector3 P1, TVector3 P2, TVector3 P3, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
  DrawLine(P1, P2, red, green, blue);
  DrawLine(P2, P3, red, green, blue);
  DrawLine(P3, P1, red, green, blue);
}

}  // namespace tarvelo
