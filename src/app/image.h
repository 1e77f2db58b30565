// The picture's widget: paints what the core shows, without a copy, and forwards the pointer, the wheel
// and the keys to the drawing window.
#pragma once

#include <QWidget>

namespace tarvelo {

class TDraw2DForm;

class TImage : public QWidget {
 public:
  TImage(TDraw2DForm& form, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TDraw2DForm& form_;
};

}  // namespace tarvelo
