// The drawing window: a 500 x 500 image that shows the bitmap of its TDraw2D. It is the main window:
// closing it ends the program. It saves and copies the picture, and reads the picture of a completed
// press under the pointer; the texts it shows come from the readout.
#pragma once

#include <QAction>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/message_box_reporter.h"
#include "app/save_target.h"
#include "control_panel/readout.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

class TDraw2DForm;

// Paints the bitmap's pixels as they are, without a copy, and passes the pointer's and the keyboard's
// requests on to the window.
class TImage : public QWidget {
 public:
  TImage(TDraw2DForm& form, TBitmap& bitmap, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TDraw2DForm& form_;
  TBitmap& bitmap_;
};

class TDraw2DForm : public QWidget {
 public:
  // title: the message boxes' title.
  explicit TDraw2DForm(const QString& title);

  TDraw2D& Draw() { return draw_; }
  // The image size follows the bitmap; call after the bitmap has changed size.
  void SetDrawSize(int W, int H);

  // After every press: the readout of a completed press, or nothing after one that ended in a fault.
  void ShowPress(const TPress& press);
  // The readout of the picture shown, if it shows a completed press.
  const TReadout* Readout() const { return readout_ ? &*readout_ : nullptr; }

  void SavePicture();
  void CopyPicture();
  void CopyCoordinates();

  // Tests answer the save dialog and read the messages; nullptr puts the dialog or the box back.
  void SetSaveTarget(TSaveTarget* target) { saveTarget_ = target ? target : &saveDialog_; }
  void SetReporter(TFaultReporter* reporter) { reporter_ = reporter ? reporter : &messageBox_; }

  QFrame* Panel1;
  TImage* Image1;
  QAction* SaveAction;
  QAction* CopyAction;
  QAction* CopyCoordinatesAction;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QString ProposedPath() const;

  TDraw2D draw_;
  std::optional<TReadout> readout_;
  TSaveDialog saveDialog_;
  TSaveTarget* saveTarget_ = &saveDialog_;
  TMessageBoxReporter messageBox_;
  TFaultReporter* reporter_ = &messageBox_;
  QString lastFolder_;  // of this run only: the program keeps no state
};

}  // namespace tarvelo
