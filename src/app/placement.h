// Where the windows stand: inside the area their screen leaves to windows, at their designed places where
// those fit, else as near to them as fits. All rectangles are outer frames in Qt's coordinates.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <utility>

namespace tarvelo {

// The window moved the least that keeps it inside `area`. One larger than the area starts at its
// top-left corner (only a window that can shrink should be larger).
QRect Inside(QRect outer, const QRect& area);

// The panel and the drawing window stand side by side: where both fit together they move together, so
// that the panel stays beside the picture; else each by itself.
std::pair<QRect, QRect> PlacePanelAndDrawing(const QRect& panel, const QRect& drawing, const QRect& area);

// The largest whole scale up to `wanted` at which the drawing window (the picture's `client` within the
// window manager's `frame`) and the panel (`panel`, outer) each fit `area`; 1 where none does.
int LargestFittingScale(int wanted, QSize client, QMargins frame, QSize panel, QSize area);

}  // namespace tarvelo
