// The picture's widget: paints what the core shows, without a copy, and forwards the pointer, the wheel
// and the keys to the drawing window.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "interaction/interaction.h"
#include "interaction/window_places.h"

namespace tarvelo {

class TDraw2DForm;

class TImage : public QWidget {
 public:
  TImage(TDraw2DForm& form, QWidget* parent);
  // Full screen, the part of the widget the picture fills (the rest holds docked windows); an empty one
  // is the whole widget.
  void SetRoom(const QRect& room);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // How the picture stands in the widget, in the screen's pixels: in a window each pixel is Qt's own
  // (at --scale K a K x K block); full screen it fills its room, sharp, centred in it.
  TSharpFit Fit() const;
  bool FullScreen() const;
  // The whole blocks of the picture as shown (the smaller where they differ), for the picture given as shown.
  int WholeBlocks() const;
  // The picture pixel under a point of the widget.
  TPoint PixelAt(const QPointF& at) const;
  TPointer PointerAt(const QMouseEvent& event) const;

  TDraw2DForm& form_;
  QRect room_;
  QImage blocks_;  // full screen, the picture in its blocks, made again for every paint
};

}  // namespace tarvelo
