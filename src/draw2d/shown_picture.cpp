#include "draw2d/shown_picture.h"

#include <cmath>
#include <cstring>
#include <string>

#include "draw2d/edge_line.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

constexpr std::uint8_t kStageGrey = 128;

std::optional<TPoint> PixelOf(const TDraw2D& draw, const TVector3& v) {
  try {
    return TPoint{draw.ScreenX(v.x), draw.ScreenY(v.y)};
  } catch (const EFloatFault&) {
    return std::nullopt;
  }
}

// The length of an integer vector: the square root of its exact square, rounded once each, so that every
// target finds the same (a library's hypot need not be correctly rounded, and is not in glibc).
double Distance(std::int64_t dx, std::int64_t dy) {
  __extension__ typedef __int128 I128;  // __extension__ keeps -Wpedantic quiet
  const I128 square = static_cast<I128>(dx) * dx + static_cast<I128>(dy) * dy;
  return std::sqrt(static_cast<double>(square));
}

void GreyLine(TBitmap& bitmap, const std::optional<TPoint>& a, const std::optional<TPoint>& b) {
  if (!a || !b) return;
  WalkLineInside(*a, *b, bitmap.Width(), bitmap.Height(), [&](int c, int r) {
    std::uint8_t* pixel = bitmap.ScanLine(r) + 3 * c;
    pixel[0] = pixel[1] = pixel[2] = kStageGrey;
  });
}

}  // namespace

TVector3 StageVertex(const TVector3& v, const TReflectionSteps& steps, int k) {
  if (k <= 0) return v;
  TVector3 u;
  PointTimesMatrix(v, steps.partial[std::min(k, 5) - 1], u);
  return u;
}

const TBitmap& TShownPicture::Compose(const TDraw2D& draw, const TPress& press,
                                      const std::optional<TReflectionSteps>& reflection, const TShowing& showing) {
  if (bitmap_.Width() != draw.Width() || bitmap_.Height() != draw.Height())
    bitmap_.SetSize(draw.Width(), draw.Height());
  std::memcpy(bitmap_.Bits(), draw.Bitmap.Bits(), static_cast<std::size_t>(draw.Bitmap.BytesPerLine()) * draw.Height());
  if (showing.stage > 0 && reflection) {
    const TReflectionSteps& steps = *reflection;
    const std::optional<TPoint> a = PixelOf(draw, StageVertex(draw.A, steps, showing.stage)),
                                b = PixelOf(draw, StageVertex(draw.B, steps, showing.stage)),
                                c = PixelOf(draw, StageVertex(draw.C, steps, showing.stage));
    GreyLine(bitmap_, a, b);
    GreyLine(bitmap_, b, c);
    GreyLine(bitmap_, c, a);
  }
  if (showing.labels && press.completed) {
    canvas_.Brush.Color = RGBColor(255, 255, 255);
    for (const TLabelPlace& label : LabelPlaces(draw, press)) {
      canvas_.Font.Color = label.color;
      canvas_.TextOut(label.left, label.top, label.text);
    }
  }
  return bitmap_;
}

std::vector<TLabelPlace> TShownPicture::LabelPlaces(const TDraw2D& draw, const TPress& press) {
  struct TLabel {
    const char* text;
    TVector3 at, away;
    TColor color;
  };
  auto centroid = [](const TVector3& p, const TVector3& q, const TVector3& r) {
    return TVector3{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3, 1};
  };
  const TVector3 g = centroid(draw.A, draw.B, draw.C), g1 = centroid(draw.A1, draw.B1, draw.C1);
  const TColor teal = RGBColor(0, 160, 160), purple = RGBColor(160, 0, 160), blue = RGBColor(0, 0, 200);
  const TLabel labels[] = {{"A", draw.A, g, teal},       {"B", draw.B, g, teal},       {"C", draw.C, g, teal},
                           {"A1", draw.A1, g1, purple},  {"B1", draw.B1, g1, purple},  {"C1", draw.C1, g1, purple},
                           {"P", press.P, press.Q, blue}, {"Q", press.Q, press.P, blue}};
  std::vector<TLabelPlace> places;
  for (const TLabel& label : labels) {
    const std::optional<TPoint> at = PixelOf(draw, label.at), away = PixelOf(draw, label.away);
    if (!at || at->x < 0 || at->x >= draw.Width() || at->y < 0 || at->y >= draw.Height()) continue;
    double ux = 0, uy = -1;  // straight up where there is no direction to go
    if (away) {
      const std::int64_t dx = static_cast<std::int64_t>(at->x) - away->x, dy = static_cast<std::int64_t>(at->y) - away->y;
      const double vx = static_cast<double>(dx), vy = static_cast<double>(dy);
      const double length = Distance(dx, dy);
      if (length > 0) ux = vx / length, uy = vy / length;
    }
    const TCanvas::TSize size = canvas_.TextExtent(label.text);
    // The cell's centre 6 pixels beyond its half-diagonal from the point, then kept inside.
    const double reach = 6 + Distance(size.width, size.height) / 2;
    long long left = std::llround(at->x + ux * reach - size.width / 2.0);
    long long top = std::llround(at->y + uy * reach - size.height / 2.0);
    left = std::clamp<long long>(left, 0, draw.Width() - size.width);
    top = std::clamp<long long>(top, 0, draw.Height() - size.height);
    places.push_back({label.text, label.color, left, top, size});
  }
  return places;
}

}  // namespace tarvelo
