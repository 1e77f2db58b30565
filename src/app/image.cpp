#include "app/image.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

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

TScreenFit TImage::Fit() const {
  const qreal ratio = devicePixelRatioF();
  if (!FullScreen()) {
    TScreenFit fit;
    // Qt scales by whole pixels at --scale K; a fractional ratio has no whole block.
    fit.k = ratio == std::floor(ratio) ? static_cast<int>(ratio) : 1;
    return fit;
  }
  const TDraw2D& draw = form_.Draw();
  return FitOnScreen(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)),
                     draw.Width(), draw.Height());
}

TPoint TImage::PixelAt(const QPointF& at) const {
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
  const QImage image(shown.Bits(), shown.Width(), shown.Height(), shown.BytesPerLine(), QImage::Format_BGR888);
  QPainter painter(this);
  if (!FullScreen()) {
    painter.drawImage(0, 0, image);
    return;
  }
  // Each picture pixel a whole block of the screen's pixels: no smoothing, every block the same size.
  const TScreenFit fit = Fit();
  const qreal ratio = devicePixelRatioF();
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(fit.left / ratio, fit.top / ratio, fit.k * image.width() / ratio, fit.k * image.height() / ratio),
                    image);
}

void TImage::resizeEvent(QResizeEvent* event) {
  // Queued: the first resize comes while the windows are still being built, before the core may be asked.
  QMetaObject::invokeMethod(this, [this] { form_.ShownScale(Fit().k); }, Qt::QueuedConnection);
  QWidget::resizeEvent(event);
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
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
