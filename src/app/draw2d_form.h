// The drawing window: a 500 x 500 image that shows the bitmap of its TDraw2D. It is the main window:
// closing it ends the program.
#pragma once

#include <QFrame>
#include <QWidget>

#include "draw2d/draw2d.h"

namespace tarvelo {

// Paints the bitmap's pixels as they are, without a copy.
class TImage : public QWidget {
 public:
  TImage(TBitmap& bitmap, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBitmap& bitmap_;
};

class TDraw2DForm : public QWidget {
 public:
  TDraw2DForm();

  TDraw2D& Draw() { return draw_; }
  // The image size follows the bitmap; call after the bitmap has changed size.
  void SetDrawSize(int W, int H);

  QFrame* Panel1;
  TImage* Image1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TDraw2D draw_;
};

}  // namespace tarvelo
