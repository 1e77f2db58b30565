#include "app/draw2d_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QToolTip>

namespace tarvelo {
namespace {

const QString kPictureDescription =
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.";

TPoint PixelAt(const QPoint& p) {
  return {p.x(), p.y()};
}

}  // namespace

TImage::TImage(TDraw2DForm& form, TBitmap& bitmap, QWidget* parent) : QWidget(parent), form_(form), bitmap_(bitmap) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // the Menu key opens the menu
}

void TImage::paintEvent(QPaintEvent*) {
  const QImage image(bitmap_.Bits(), bitmap_.Width(), bitmap_.Height(), bitmap_.BytesPerLine(),
                     QImage::Format_BGR888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const TReadout* readout = form_.Readout()) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(readout->TooltipAt(PixelAt(help->pos()))), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  // A tooltip that is showing follows the pointer; nothing is redrawn.
  const TReadout* readout = form_.Readout();
  if (readout && QToolTip::isVisible() && rect().contains(event->position().toPoint())) {
    const QPoint at = event->position().toPoint();
    QToolTip::showText(event->globalPosition().toPoint(), QString::fromStdString(readout->TooltipAt(PixelAt(at))),
                       this);
  }
  QWidget::mouseMoveEvent(event);
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(form_.SaveAction);
  menu.addAction(form_.CopyAction);
  menu.addAction(form_.CopyCoordinatesAction);
  menu.exec(event->globalPos());
}

TDraw2DForm::TDraw2DForm(const QString& title) : messageBox_(this, title) {
  setObjectName("Draw2D");
  setWindowTitle("2D - Curves");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Image1 = new TImage(*this, draw_.Bitmap, Panel1);
  setAccessibleName("Tarvelo picture");
  // The picture is read while typing in the panel, whose window is then the active one.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAccessibleDescription(kPictureDescription);

  SaveAction = new QAction("Save picture\u2026", this);
  SaveAction->setShortcut(QKeySequence::Save);
  connect(SaveAction, &QAction::triggered, this, [this] { SavePicture(); });
  CopyAction = new QAction("Copy picture", this);
  CopyAction->setShortcut(QKeySequence::Copy);
  connect(CopyAction, &QAction::triggered, this, [this] { CopyPicture(); });
  CopyCoordinatesAction = new QAction("Copy coordinates", this);
  CopyCoordinatesAction->setEnabled(false);
  connect(CopyCoordinatesAction, &QAction::triggered, this, [this] { CopyCoordinates(); });
  for (QAction* action : {SaveAction, CopyAction, CopyCoordinatesAction}) addAction(action);
}

void TDraw2DForm::SetDrawSize(int W, int H) {
  draw_.SetDrawSize(W, H);
  Panel1->setGeometry(0, 0, W, H);
  Image1->setGeometry(0, 0, W, H);
}

void TDraw2DForm::ShowPress(const TPress& press) {
  if (press.completed) {
    readout_.emplace(draw_, press);
  } else {
    readout_.reset();
    QToolTip::hideText();
  }
  CopyCoordinatesAction->setEnabled(readout_.has_value());
  setAccessibleDescription(readout_ ? kPictureDescription + "\n" + QString::fromStdString(readout_->Coordinates())
                                    : kPictureDescription);
}

QString TDraw2DForm::ProposedPath() const {
  QString folder = lastFolder_;
  if (folder.isEmpty()) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    folder = !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
  }
  return QDir(folder).filePath("tarvelo.png");
}

void TDraw2DForm::SavePicture() {
  const std::optional<TSaveTarget::TChoice> choice = saveTarget_->Ask(this, ProposedPath());
  if (!choice) return;
  QString path = choice->path;
  lastFolder_ = QFileInfo(path).absolutePath();
  if (!HasExtension(path.toStdString())) path += ExtensionOf(choice->chosenFormat);
  const std::string file = path.toStdString();
  const std::optional<TPictureFormat> format = PictureFormatOf(file);
  const std::optional<std::string> failure =
      format ? WritePicture(draw_.Bitmap, file, *format) : std::optional<std::string>("its name ends in none of .png, .bmp and .ppm");
  if (failure) reporter_->Report(ReportText("Could not save " + file + ": " + *failure));
}

void TDraw2DForm::CopyPicture() {
  const QImage image(draw_.Bitmap.Bits(), draw_.Width(), draw_.Height(), draw_.Bitmap.BytesPerLine(),
                     QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(image.copy());  // the clipboard outlives the next press
}

void TDraw2DForm::CopyCoordinates() {
  if (readout_) QGuiApplication::clipboard()->setText(QString::fromStdString(readout_->Coordinates()));
}

void TDraw2DForm::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace tarvelo
