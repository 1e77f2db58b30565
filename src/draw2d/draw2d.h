// The drawing state of the picture and the routines that draw into it: the world-to-pixel mapping,
// clearing, lines written straight into the pixel rows, and the axes drawn through the canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace tarvelo {

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class TDraw2D {
 public:
  TDraw2D() : Canvas(Bitmap) {}

  // The picture: its bitmap and the canvas that draws into the same pixels.
  TBitmap Bitmap;
  TCanvas Canvas;

  // The row last fetched by PixelLine.
  std::uint8_t* ScanRow = nullptr;
  double ScaleX = 0;                          // pixels per world unit across
  double ScaleY = 0;                          // pixels per world unit upwards
  double OffsetX = 0;                         // column of world x = 0, before rounding
  double OffsetY = 0;                         // row of world y = 0, before rounding
  TVector3 A, B, C;                           // the triangle, w = 1
  TVector3 A1, B1, C1;                        // its mirror image
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;      // the world window
  std::uint8_t Red = 0, Green = 0, Blue = 0;  // the current drawing colour
  // Lines with an end outside the surface are drawn up to its edge instead of left out.
  bool LinesToTheEdge = false;
  // Each axis (PQ, and UV) is drawn as the whole line across the picture, not only its segment.
  bool WholeAxis = false;
  // The cells of the texts the axes wrote since the picture was last cleared (tick numbers, the scale
  // label) that reach into it: labels drawn over the picture keep clear of them.
  struct TTextCell {
    std::int64_t left, top;
    TCellSize size;
  };
  std::vector<TTextCell> AxisTexts;

  int Width() const { return Bitmap.Width(); }
  int Height() const { return Bitmap.Height(); }

  // A white surface of W x H pixels.
  void SetDrawSize(int W, int H);
  // Maps x1 to column 0, x2 to column Width, y2 to row 0 and y1 to row Height. The window itself is not
  // stored: the fields X1 .. Y2 are the caller's. Division by zero when x1 = x2, or y1 = y2 (after ScaleX
  // has taken its value); overflow when a field leaves the Double range. A fault leaves the fields not
  // yet written as they were.
  void SetScale(double x1, double x2, double y1, double y2);
  // The pixel column and row of a world point, nearest with ties to even; invalid operation when it lies
  // beyond the 32-bit range.
  std::int32_t ScreenX(double x) const;
  std::int32_t ScreenY(double y) const;
  void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  // Lines one pixel wide written into the rows; a line with an end outside the surface is left out whole,
  // or with LinesToTheEdge drawn where its walk crosses the surface.
  void PixelLine(TPoint P1, TPoint P2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // The ends mapped with ScreenX and ScreenY (which may fault, before anything is drawn).
  void DrawLine(TVector3 P, TVector3 Q, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // Three DrawLine calls; a fault ends it at that edge.
  void DrawTriangle(TVector3 P1, TVector3 P2, TVector3 P3, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);

  // The axes, through the canvas.
  void CanvasLine(TVector3 P1, TVector3 P2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void AxisLineX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void AxisLineY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void AxisX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void AxisY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

 private:
  void FetchRow(int r);
  void WritePixel(int c, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::uint8_t* pixel = ScanRow + 3 * c;  // read once: the byte stores could alias the field
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
  }
};

// What a press of Start read of the axis and whether it completed. The axis points are the press's own,
// not part of the drawing state; what is read off the picture and drawn over it needs them.
struct TPress {
  TVector3 P, Q;
  bool completed = false;
  TTransform kind = TTransform::Reflect;
  TVector3 U, V;  // the second axis, for two reflections
  double degrees = 0;  // the angle of a rotation, as read
};

// The marks of a transformation's points, one pixel wide into the rows, in the current colour: an
// arrowhead at Q for the vector PQ, a small cross at a centre P. Where a mark's end leaves the surface it
// is left out as a line would be.
void DrawArrowHead(TDraw2D& draw, TVector3 P, TVector3 Q);
void DrawCentreCross(TDraw2D& draw, TVector3 P);
// The whole line through P and Q across the surface, one pixel wide in the current colour: the very
// pixels of the segment PQ's walk, continued both ways to the edges. Nothing when P and Q share a pixel;
// ScreenX and ScreenY may fault first. Each end is continued by whole multiples of PQ, as far as the
// 32-bit range of pixel positions reaches.
void DrawWholeLine(TDraw2D& draw, TVector3 P, TVector3 Q);

}  // namespace tarvelo
