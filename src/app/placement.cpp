/*
 * Keeps window frames inside the screen's usable area. Inside clamps one frame,
 * PlacePanelAndDrawing shifts two frames together where their union fits, and LargestFittingScale
 * picks the picture's scale.
 */
#include "app/placement.h"

#include <algorithm>

namespace tarvelo {
QRect Inside(QRect outer, const QRect& area) {
  // The min clamps to the right edge before the max clamps to the left. With area left 0 and width
  // 100, a 40-wide frame at 80 gets min(80, 60) = 60; a 120-wide one gets max(0, -20) = 0.
  const int left = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
  const int top = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
  outer.moveTo(left, top);
  return outer;
}

std::pair<QRect, QRect> PlacePanelAndDrawing(const QRect& panel, const QRect& drawing, const QRect& area) {
  const QRect both = panel.united(drawing);
  if (both.width() <= area.width() && both.height() <= area.height()) {
    // One shift for both keeps the gap between them.
    const QPoint shift = Inside(both, area).topLeft() - both.topLeft();
    return {panel.translated(shift), drawing.translated(shift)};
  }
  return {Inside(panel, area), Inside(drawing, area)};
}

int LargestFittingScale(int wanted, QSize client, QMargins frame, QSize panel, QSize area) {
  for (int k = wanted; k > 1; --k) {
    const QSize outer = client * k + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (outer.width() <= area.width() && outer.height() <= area.height() && panel.width() * k <= area.width() &&
        panel.height() * k <= area.height())
      return k;
  }
  return 1;
}

}  // namespace tarvelo
