#include "app/image.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "app/draw2d_form.h"
#include "app/keys.h"

namespace tarvelo {

TImage::TImage(TDraw2DForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // the Menu key opens the menu
}

void TImage::paintEvent(QPaintEvent*) {
  const TBitmap& shown = form_.Shown();
  const QImage image(shown.Bits(), shown.Width(), shown.Height(), shown.BytesPerLine(), QImage::Format_BGR888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string text = form_.TooltipAt({help->pos().x(), help->pos().y()});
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
  if (event->button() == Qt::LeftButton) form_.PointerDown(PointerOf(*event));
  QWidget::mousePressEvent(event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const TPointer pointer = PointerOf(*event);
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
  if (event->button() == Qt::LeftButton) form_.PointerUp(PointerOf(*event));
  QWidget::mouseReleaseEvent(event);
}

void TImage::keyPressEvent(QKeyEvent* event) {
  if (!form_.PictureKey(KeyOf(*event))) QWidget::keyPressEvent(event);
}

void TImage::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  form_.Wheel({at.x(), at.y()}, event->angleDelta().y(), static_cast<std::int64_t>(event->timestamp()));
  event->accept();
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
  form_.ShowMenu(event->globalPos());
}

}  // namespace tarvelo
