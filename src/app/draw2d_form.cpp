#include "app/draw2d_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace tarvelo {

TImage::TImage(TBitmap& bitmap, QWidget* parent) : QWidget(parent), bitmap_(bitmap) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent*) {
  const QImage image(bitmap_.Bits(), bitmap_.Width(), bitmap_.Height(), bitmap_.BytesPerLine(),
                     QImage::Format_BGR888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

TDraw2DForm::TDraw2DForm() {
  setObjectName("Draw2D");
  setWindowTitle("2D - Curves");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Image1 = new TImage(draw_.Bitmap, Panel1);
}

void TDraw2DForm::SetDrawSize(int W, int H) {
  draw_.SetDrawSize(W, H);
  Panel1->setGeometry(0, 0, W, H);
  Image1->setGeometry(0, 0, W, H);
}

void TDraw2DForm::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace tarvelo
