// The pixels of Bresenham's line in nine cases, in the order they are written, with the row fetches
// between them: fetch(r) makes row r current, write(c) writes column c of the current row. Every change
// of row fetches the row anew; a tie (d = 0) keeps the minor coordinate.
#pragma once

#include <utility>

#include "draw2d/draw2d.h"

namespace tarvelo {

template <typename Fetch, typename Write>
void WalkLine(TPoint P1, TPoint P2, Fetch&& fetch, Write&& write) {
  if (P2.x < P1.x) std::swap(P1, P2);
  const int x0 = P1.x, y0 = P1.y, x1 = P2.x, y1 = P2.y;
  const int dx = x1 - x0;
  const int dy = y1 - y0;

  fetch(y0);
  write(x0);
  if (dx == 0 && dy == 0) return;

  if (dx == 0) {
    if (dy > 0) {  // 1: vertical, downwards
      for (int r = y0 + 1; r <= y1; ++r) {
        fetch(r);
        write(x0);
      }
    } else {  // 2: vertical, upwards
      for (int r = y1; r <= y0 - 1; ++r) {
        fetch(r);
        write(x0);
      }
    }
  } else if (dy == 0) {  // 3: horizontal, on the row already fetched
    for (int c = x0 + 1; c <= x1; ++c) write(c);
  } else if (dy == dx) {  // 4: diagonal, downwards
    for (int k = 1; k <= dx; ++k) {
      fetch(y0 + k);
      write(x0 + k);
    }
  } else if (dy == -dx) {  // 5: diagonal, upwards
    for (int k = 1; k <= dx; ++k) {
      fetch(y0 - k);
      write(x0 + k);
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
        fetch(r);
        write(c);
      }
    } else {  // 7: shallow, downwards
      int d = 2 * dy - dx;
      while (c < x1) {
        ++c;
        if (d > 0) {
          ++r;
          fetch(r);
          d += 2 * (dy - dx);
        } else {
          d += 2 * dy;
        }
        write(c);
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
        fetch(r);
        write(c);
      }
    } else {  // 9: shallow, upwards
      int d = 2 * a - dx;
      while (c < x1) {
        ++c;
        if (d > 0) {
          --r;
          fetch(r);
          d += 2 * (a - dx);
        } else {
          d += 2 * a;
        }
        write(c);
      }
    }
  }
}

}  // namespace tarvelo
