// The pixels of a line's scan-line walk (line_walk.h) that lie inside a W x H picture, as if the picture
// were unbounded, found without stepping through the pixels outside it: the work is bounded by the
// picture's size whatever the ends are.
//
// Step j of a walk along its major axis moves the minor coordinate by ceil((2 m j - n) / (2 n)) in all,
// n the major distance and m the minor one: Bresenham's decisions in closed form, ties keeping the minor
// coordinate. So the steps inside the picture form one range of j, found by integer arithmetic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "draw2d/draw2d.h"

namespace tarvelo {
namespace edge_line {

// Products of two 33-bit distances and a 32-bit coordinate; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Wide;

inline std::int64_t FloorDiv(Wide a, Wide b) {  // b > 0
  const Wide q = a / b;
  return static_cast<std::int64_t>(q * b > a ? q - 1 : q);
}

// The minor offset after j major steps.
inline std::int64_t Minor(std::int64_t j, std::int64_t m, std::int64_t n) {
  return -FloorDiv(-(2 * static_cast<Wide>(m) * j - n), 2 * static_cast<Wide>(n));
}

// The steps j in [1, n] whose minor offset lies in [lo, hi] (m > 0): an empty range when first > last.
inline std::pair<std::int64_t, std::int64_t> StepsWithMinorIn(std::int64_t lo, std::int64_t hi, std::int64_t m,
                                                              std::int64_t n) {
  const std::int64_t first = FloorDiv(static_cast<Wide>(n) * (2 * static_cast<Wide>(lo) - 1), 2 * static_cast<Wide>(m)) + 1;
  const std::int64_t last = FloorDiv(static_cast<Wide>(n) * (2 * static_cast<Wide>(hi) + 1), 2 * static_cast<Wide>(m));
  return {std::max<std::int64_t>(first, 1), std::min<std::int64_t>(last, n)};
}

// The steps j in [1, n] for which start + s * j lies in [0, size).
inline std::pair<std::int64_t, std::int64_t> StepsInside(std::int64_t start, int s, std::int64_t n, int size) {
  std::int64_t first, last;
  if (s > 0) {
    first = -start;
    last = size - 1 - start;
  } else {
    first = start - (size - 1);
    last = start;
  }
  return {std::max<std::int64_t>(first, 1), std::min<std::int64_t>(last, n)};
}

}  // namespace edge_line

// plot(column, row) for each pixel inside, in the order of increasing step from the end with the smaller
// column.
template <typename Plot>
void WalkLineInside(TPoint P1, TPoint P2, int W, int H, Plot&& plot) {
  using namespace edge_line;
  if (P2.x < P1.x) std::swap(P1, P2);
  const std::int64_t x0 = P1.x, y0 = P1.y;
  const std::int64_t dx = static_cast<std::int64_t>(P2.x) - x0;
  const std::int64_t dy = static_cast<std::int64_t>(P2.y) - y0;
  const int s = dy > 0 ? 1 : -1;
  const std::int64_t a = dy < 0 ? -dy : dy;
  auto inside = [&](std::int64_t c, std::int64_t r) { return c >= 0 && c < W && r >= 0 && r < H; };

  if (inside(x0, y0)) plot(static_cast<int>(x0), static_cast<int>(y0));
  if (dx == 0 && dy == 0) return;
  if (dx == 0 || dy == 0) {  // the ends' own row or column
    const bool vertical = dx == 0;
    if (vertical ? (x0 < 0 || x0 >= W) : (y0 < 0 || y0 >= H)) return;
    const auto [first, last] = vertical ? StepsInside(y0, s, a, H) : StepsInside(x0, 1, dx, W);
    for (std::int64_t j = first; j <= last; ++j) {
      vertical ? plot(static_cast<int>(x0), static_cast<int>(y0 + s * j))
               : plot(static_cast<int>(x0 + j), static_cast<int>(y0));
    }
    return;
  }
  const bool steep = dx <= a;  // the diagonal too: its minor offset is j
  const std::int64_t n = steep ? a : dx, m = steep ? dx : a;
  // The major coordinate inside the picture.
  auto [first, last] = steep ? StepsInside(y0, s, n, H) : StepsInside(x0, 1, n, W);
  // The minor one: columns for a steep line, rows (in the direction s) for a shallow one.
  const std::int64_t lo = steep ? -x0 : (s > 0 ? -y0 : y0 - (H - 1));
  const std::int64_t hi = steep ? W - 1 - x0 : (s > 0 ? H - 1 - y0 : y0);
  const auto [minorFirst, minorLast] = StepsWithMinorIn(lo, hi, m, n);
  first = std::max(first, minorFirst);
  last = std::min(last, minorLast);
  if (first > last) return;
  // Bresenham's decision from the first step on: d = 2 m (j + 1) - n - 2 n minor(j).
  std::int64_t minor = Minor(first, m, n);
  std::int64_t d = static_cast<std::int64_t>(2 * static_cast<Wide>(m) * (first + 1) - n - 2 * static_cast<Wide>(n) * minor);
  for (std::int64_t j = first;; ++j) {
    if (steep) {
      plot(static_cast<int>(x0 + minor), static_cast<int>(y0 + s * j));
    } else {
      plot(static_cast<int>(x0 + j), static_cast<int>(y0 + s * minor));
    }
    if (j == last) break;
    if (d > 0) {
      ++minor;
      d -= 2 * n;
    }
    d += 2 * m;
  }
}

}  // namespace tarvelo
