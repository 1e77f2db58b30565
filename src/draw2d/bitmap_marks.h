// Marks written straight into a copy of the picture (a shown picture, never the press's own): world
// points to pixels without faulting, lines and dots of one colour clipped to the picture.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "draw2d/draw2d.h"
#include "draw2d/edge_line.h"
#include "numeric/fault.h"
#include "platform/bitmap.h"

namespace tarvelo {
namespace marks {

inline std::optional<TPoint> PixelOf(const TDraw2D& draw, const TVector3& v) {
  try {
    return TPoint{draw.ScreenX(v.x), draw.ScreenY(v.y)};
  } catch (const EFloatFault&) {
    return std::nullopt;
  }
}

// The length of an integer vector: the square root of its exact square, rounded once each, so that every
// target finds the same (a library's hypot need not be correctly rounded, and is not in glibc).
inline double Distance(std::int64_t dx, std::int64_t dy) {
  __extension__ typedef __int128 I128;  // __extension__ keeps -Wpedantic quiet
  const I128 square = static_cast<I128>(dx) * dx + static_cast<I128>(dy) * dy;
  return std::sqrt(static_cast<double>(square));
}

// A line of one-pixel width in one colour (red, green, blue), as far as it lies inside the picture.
inline void PlainLine(TBitmap& bitmap, const std::optional<TPoint>& a, const std::optional<TPoint>& b,
                      const std::uint8_t (&rgb)[3]) {
  if (!a || !b) return;
  WalkLineInside(*a, *b, bitmap.Width(), bitmap.Height(), [&](int c, int r) {
    std::uint8_t* pixel = bitmap.ScanLine(r) + 3 * c;  // blue, green, red
    pixel[0] = rgb[2], pixel[1] = rgb[1], pixel[2] = rgb[0];
  });
}

constexpr std::uint8_t kStageGrey = 128;

inline void GreyLine(TBitmap& bitmap, const std::optional<TPoint>& a, const std::optional<TPoint>& b,
                     std::uint8_t grey = kStageGrey) {
  const std::uint8_t rgb[3] = {grey, grey, grey};
  PlainLine(bitmap, a, b, rgb);
}

// A square of pixels of one colour about a point, clipped to the picture.
inline void Dot(TBitmap& bitmap, TPoint at, int half, const std::uint8_t (&rgb)[3]) {
  for (long long y = static_cast<long long>(at.y) - half; y <= static_cast<long long>(at.y) + half; ++y) {
    if (y < 0 || y >= bitmap.Height()) continue;
    for (long long x = static_cast<long long>(at.x) - half; x <= static_cast<long long>(at.x) + half; ++x) {
      if (x < 0 || x >= bitmap.Width()) continue;
      std::uint8_t* pixel = bitmap.ScanLine(static_cast<int>(y)) + 3 * x;  // blue, green, red
      pixel[0] = rgb[2], pixel[1] = rgb[1], pixel[2] = rgb[0];
    }
  }
}

}  // namespace marks
}  // namespace tarvelo
