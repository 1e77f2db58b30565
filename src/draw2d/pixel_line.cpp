#include "draw2d/draw2d.h"

#include <utility>

namespace tarvelo {

void TDraw2D::FetchRow(int r) { ScanRow = Bitmap.ScanLine(r); }

// Bresenham's line in nine cases. Every row change fetches the row anew; a tie (d = 0) keeps the minor
// coordinate.
void TDraw2D::PixelLine(TPoint P1, TPoint P2, std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
  const int W = Width();
  const int H = Height();
  if (P1.x < 0 || P1.x >= W || P2.x < 0 || P2.x >= W || P1.y < 0 || P1.y >= H || P2.y < 0 || P2.y >= H) {
    return;
  }
  if (P2.x < P1.x) std::swap(P1, P2);
  const int x0 = P1.x, y0 = P1.y, x1 = P2.x, y1 = P2.y;
  const int dx = x1 - x0;
  const int dy = y1 - y0;

  FetchRow(y0);
  WritePixel(x0, Red, Green, Blue);
  if (dx == 0 && dy == 0) return;

  if (dx == 0) {
    if (dy > 0) {  // 1: vertical, downwards
      for (int r = y0 + 1; r <= y1; ++r) {
        FetchRow(r);
        WritePixel(x0, Red, Green, Blue);
      }
    } else {  // 2: vertical, upwards
      for (int r = y1; r <= y0 - 1; ++r) {
        FetchRow(r);
        WritePixel(x0, Red, Green, Blue);
      }
    }
  } else if (dy == 0) {  // 3: horizontal, on the row already fetched
    for (int c = x0 + 1; c <= x1; ++c) WritePixel(c, Red, Green, Blue);
  } else if (dy == dx) {  // 4: diagonal, downwards
    for (int k = 1; k <= dx; ++k) {
      FetchRow(y0 + k);
      WritePixel(x0 + k, Red, Green, Blue);
    }
  } else if (dy == -dx) {  // 5: diagonal, upwards
    for (int k = 1; k <= dx; ++k) {
      FetchRow(y0 - k);
      WritePixel(x0 + k, Red, Green, Blue);
    }
  } else if (dy > 0) {
    int c = x0, r = y0;
    if (dx < dy) {  // 6: steep, downwards
      int d = 2 * dx - dy;
      while (r < y1) {
        ++r;
        if (d > 0) {
          ++c;
          d += 2 * (dx - dy);
        } else {
          d += 2 * dx;
        }
        FetchRow(r);
        WritePixel(c, Red, Green, Blue);
      }
    } else {  // 7: shallow, downwards
      int d = 2 * dy - dx;
      while (c < x1) {
        ++c;
        if (d > 0) {
          ++r;
          FetchRow(r);
          d += 2 * (dy - dx);
        } else {
          d += 2 * dy;
        }
        WritePixel(c, Red, Green, Blue);
      }
    }
  } else {
    const int a = -dy;
    int c = x0, r = y0;
    if (dx < a) {  // 8: steep, upwards
      int d = 2 * dx - a;
      while (r > y1) {
        --r;
        if (d > 0) {
          ++c;
          d += 2 * (dx - a);
        } else {
          d += 2 * dx;
        }
        FetchRow(r);
        WritePixel(c, Red, Green, Blue);
      }
    } else {  // 9: shallow, upwards
      int d = 2 * a - dx;
      while (c < x1) {
        ++c;
        if (d > 0) {
          --r;
          FetchRow(r);
          d += 2 * (a - dx);
        } else {
          d += 2 * a;
        }
        WritePixel(c, Red, Green, Blue);
      }
    }
  }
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
