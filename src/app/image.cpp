/*
 * Paints the core's shown bitmap and turns Qt's pointer, wheel, key and menu events into picture
 * pixels for the form. In a window a picture pixel is one Qt pixel that Qt's scale enlarges. Full
 * screen, a sharp fit over the room places the picture in device pixels, and it is drawn block by
 * block so that hit tests match what is drawn.
 */
#include "app/image.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/draw2d_form.h"
#include "app/keys.h"

namespace tarvelo {

TImage::TImage(TDraw2DForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // the Menu key opens the menu
}

bool TImage::FullScreen() const {
  return window()->isFullScreen();
}

void TImage::SetRoom(const QRect& room) {
  if (room == room_) return;
  room_ = room;
  form_.ShownScale(WholeBlocks());
  update();
}

int TImage::WholeBlocks() const {
  // The fit's width over the picture's width, at least 1: a 1500-pixel fit of a 500-pixel picture
  // gives 3.
  return std::max(1, Fit().width / std::max(form_.Draw().Width(), 1));
}

TSharpFit TImage::Fit() const {
  const qreal ratio = devicePixelRatioF();
  const TDraw2D& draw = form_.Draw();
  if (!FullScreen()) {
    // Qt scales by whole pixels at --scale K; a fractional ratio has no whole block.
    const int k = ratio == std::floor(ratio) ? static_cast<int>(ratio) : 1;
    TSharpFit fit;
    fit.pictureWidth = std::max(draw.Width(), 1);
    fit.pictureHeight = std::max(draw.Height(), 1);
    fit.width = k * fit.pictureWidth;
    fit.height = k * fit.pictureHeight;
    return fit;
  }
  // The room is clipped to the widget; an empty room is the whole widget.
  const QRect room = room_.isEmpty() ? rect() : room_.intersected(rect());
  TSharpFit fit = FitSharp(static_cast<int>(std::lround(room.width() * ratio)),
                           static_cast<int>(std::lround(room.height() * ratio)), draw.Width(), draw.Height());
  // The fit is made for the room's size alone, then shifted by its corner in device pixels: a room
  // at x 10 with ratio 2 moves it right by 20.
  fit.left += static_cast<int>(std::lround(room.left() * ratio));
  fit.top += static_cast<int>(std::lround(room.top() * ratio));
  return fit;
}

TPoint TImage::PixelAt(const QPointF& at) const {
  // In a window Qt's logical pixel is the picture pixel, so the point is floored: (3.7, 2.2) gives
  // (3, 2).
  if (!FullScreen()) return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
  const qreal ratio = devicePixelRatioF();
  return Fit().PixelAt(at.x() * ratio, at.y() * ratio);
}

TPointer TImage::PointerAt(const QMouseEvent& event) const {
  TPointer pointer = PointerOf(event);
  pointer.pixel = PixelAt(event.position());
  return pointer;
}

void TImage::paintEvent(QPaintEvent*) {
  const TBitmap& shown = form_.Shown();
  // Wraps the bitmap's bytes, three per pixel, without copying them, for this paint only.
  const QImage image(shown.Bits(), shown.Width(), shown.Height(), shown.BytesPerLine(), QImage::Format_BGR888);
  QPainter painter(this);
  if (!FullScreen()) {
    painter.drawImage(0, 0, image);
    return;
  }
  // Each picture pixel a block of whole screen pixels, its edges where the fit puts them: no smoothing,
  // and the blocks the pointer finds are the blocks drawn.
  const TSharpFit fit = Fit();
  const qreal ratio = devicePixelRatioF();
  painter.fillRect(rect(), Qt::black);
  // A shown bitmap that is not the size the fit was made for, or an empty fit, leaves just the
  // black.
  if (shown.Width() != fit.pictureWidth || shown.Height() != fit.pictureHeight || fit.width <= 0 || fit.height <= 0) return;
  if (blocks_.size() != QSize(fit.width, fit.height)) blocks_ = QImage(fit.width, fit.height, QImage::Format_BGR888);
  // For each screen column of the fit, the picture column it shows: with ColumnStart 0, 3, 5 and
  // left 0, columns 0 to 2 show column 0 and columns 3 to 4 show column 1.
  std::vector<int> from(static_cast<std::size_t>(fit.width));
  for (int i = 0; i < fit.pictureWidth; ++i)
    for (int x = fit.ColumnStart(i); x < fit.ColumnStart(i + 1); ++x) from[static_cast<std::size_t>(x - fit.left)] = i;
  for (int j = 0; j < fit.pictureHeight; ++j) {
    const int first = fit.RowStart(j) - fit.top, end = fit.RowStart(j + 1) - fit.top;
    // A picture row given no screen rows is skipped.
    if (first >= end) continue;
    const uchar* source = image.constScanLine(j);
    uchar* row = blocks_.scanLine(first);
    // The block's first row is built pixel by pixel, then copied whole into its other rows.
    for (int x = 0; x < fit.width; ++x) std::memcpy(row + 3 * x, source + 3 * from[static_cast<std::size_t>(x)], 3);
    for (int y = first + 1; y < end; ++y) std::memcpy(blocks_.scanLine(y), row, static_cast<std::size_t>(3 * fit.width));
  }
  // With the ratio set, each image pixel is one device pixel, and the corner is given back in
  // logical units.
  blocks_.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(fit.left / ratio, fit.top / ratio), blocks_);
}

void TImage::resizeEvent(QResizeEvent* event) {
  // Queued: the first resize comes while the windows are still being built, before the core may be asked.
  QMetaObject::invokeMethod(this, [this] { form_.ShownScale(WholeBlocks()); }, Qt::QueuedConnection);
  QWidget::resizeEvent(event);
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    // The tip is the form's text for the pixel under the help point; an empty text hides any tip
    // and ignores the event.
    const std::string text = form_.TooltipAt(PixelAt(help->pos()));
    if (!text.empty()) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.PointerDown(PointerAt(*event));
  QWidget::mousePressEvent(event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const TPointer pointer = PointerAt(*event);
  form_.PointerMove(pointer);
  // A tooltip that is showing follows the pointer; nothing is redrawn.
  const QPoint at = event->position().toPoint();
  // Only with the left button up, a tip showing and the pointer inside the widget.
  if (!(event->buttons() & Qt::LeftButton) && QToolTip::isVisible() && rect().contains(at)) {
    const std::string text = form_.TooltipAt(pointer.pixel);
    if (!text.empty()) QToolTip::showText(event->globalPosition().toPoint(), QString::fromStdString(text), this);
  }
  QWidget::mouseMoveEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.PointerUp(PointerAt(*event));
  QWidget::mouseReleaseEvent(event);
}

void TImage::keyPressEvent(QKeyEvent* event) {
  // Keys the form does not take get QWidget's own handling.
  if (!form_.PictureKey(KeyOf(*event))) QWidget::keyPressEvent(event);
}

void TImage::wheelEvent(QWheelEvent* event) {
  form_.Wheel(PixelAt(event->position()), event->angleDelta().y(), static_cast<std::int64_t>(event->timestamp()));
  event->accept();
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
  form_.ShowMenu(event->globalPos());
}

}  // namespace tarvelo
