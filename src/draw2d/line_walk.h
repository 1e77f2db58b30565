// The pixels of Bresenham's line in nine cases, in the order they are written, with the row fetches
// between them: fetch(r) makes row r current, write(c) writes column c of the current row. Every change
// of row fetches the row anew; a tie (d = 0) keeps the minor coordinate. Cases that differ only in the
// direction of the rows share their code, with s = +1 downwards and -1 upwards.
#pragma once

#include <cstdlib>
#include <utility>

#include "draw2d/draw2d.h"

namespace tarvelo {

template <typename Fetch, typename Write>
void WalkLine(TPoint P1, TPoint P2, Fetch&& fetch, Write&& write) {
  if (P2.x < P1.x) std::swap(P1, P2);
  const int x0 = P1.x, y0 = P1.y, x1 = P2.x, y1 = P2.y;
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  const int s = dy > 0 ? 1 : -1;
  const int a = std::abs(dy);

  fetch(y0);
  write(x0);
  if (dx == 0 && dy == 0) return;

  if (dx == 0) {
    // 1: vertical, downwards, from the row after the start; 2: upwards, from the far end to the row
    // before the start.
    const int first = dy > 0 ? y0 + 1 : y1, last = dy > 0 ? y1 : y0 - 1;
    for (int r = first; r <= last; ++r) {
      fetch(r);
      write(x0);
    }
  } else if (dy == 0) {  // 3: horizontal, on the row already fetched
    for (int c = x0 + 1; c <= x1; ++c) write(c);
  } else if (a == dx) {  // 4: diagonal, downwards; 5: upwards
    for (int k = 1; k <= dx; ++k) {
      fetch(y0 + s * k);
      write(x0 + k);
    }
  } else if (dx < a) {  // 6: steep, downwards; 8: upwards
    int c = x0, r = y0;
    int d = 2 * dx - a;
    while (r != y1) {
      r += s;
      if (d > 0) {
        ++c;
        d += 2 * (dx - a);
      } else {
        d += 2 * dx;
      }
      fetch(r);
      write(c);
    }
  } else {  // 7: shallow, downwards; 9: upwards
    int c = x0, r = y0;
    int d = 2 * a - dx;
    while (c < x1) {
      ++c;
      if (d > 0) {
        r += s;
        fetch(r);
        d += 2 * (a - dx);
      } else {
        d += 2 * a;
      }
      write(c);
    }
  }
}

}  // namespace tarvelo
