// The drawing window: a 500 x 500 image that shows the bitmap of its TDraw2D. It is the main window:
// closing it ends the program. It saves and copies the picture, and reads the picture of a completed
// press under the pointer; the texts it shows come from the readout.
#pragma once

#include <QAction>
#include <QFrame>
#include <QMimeData>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/message_box_reporter.h"
#include "app/steps_form.h"
#include "control_panel/shown_picture.h"
#include "platform/picture_file.h"
#include "app/file_dialogs.h"
#include "control_panel/picture_actions.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

class TDraw2DForm;

// The construction file a drag carries: exactly one local file whose name ends in .tarvelo.
std::optional<QString> ConstructionIn(const QMimeData* data);

// Paints the bitmap's pixels as they are, without a copy, and passes the pointer's and the keyboard's
// requests on to the window.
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

class TDraw2DForm : public QWidget {
 public:
  // Shows the picture of `draw`, which `logic` presses and on which `actions` act; title: the message
  // boxes' title.
  TDraw2DForm(TDraw2D& draw, const TPanelLogic& logic, TPictureActions& actions, const QString& title);

  TDraw2D& Draw() { return draw_; }
  // The image size follows the bitmap; call after the bitmap has changed size.
  void SetDrawSize(int W, int H);

  // After every press: the menu, the description, the tooltip and the steps follow what the picture shows.
  void PictureChanged();
  // What the window shows: the press's picture, or a copy of it with the stage and the labels over it.
  const TBitmap& Shown() const { return *shown_; }
  void ShowSteps();
  // The readout of the picture shown, if it shows a completed press.
  const TReadout* Readout() const { return actions_.Readout(); }

  void SavePicture();
  void CopyPicture();
  void CopyCoordinates();
  // Asks for a construction file and opens it; opens one; asks where to save the texts as one.
  void OpenConstruction();
  void OpenConstruction(const QString& path);
  void SaveConstruction();

  // The pointer and the keys on the picture, from TImage.
  void Grab(TPoint pixel);
  // With `snap` (Shift held) a dragged point lands on multiples of the tick spacing.
  void MoveTo(TPoint pixel, bool snap = false);
  void Release(TPoint pixel, bool snap = false);
  void CancelDrag();
  void Wheel(TPoint pixel, int angleDelta, std::int64_t timeMs);
  // Runs the drag step to where the pointer went last, once the events waiting are handled: mouse moves
  // faster than the screen make no more than one press a repaint.
  void DragStep();

  // Tests answer the save dialog and read the messages; nullptr puts the dialog or the box back.
  void SetFileDialogs(TFileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }
  void SetReporter(TFaultReporter* reporter) { reporter_ = reporter ? reporter : &messageBox_; }

  QFrame* Panel1;
  TImage* Image1;
  QAction* SaveAction;
  QAction* CopyAction;
  QAction* CopyCoordinatesAction;
  QAction* UndoAction;
  QAction* RedoAction;
  QAction* HomeAction;
  QAction* OpenAction;
  QAction* SaveConstructionAction;
  QAction* ShowPanelAction;  // the panel only hides when it is closed
  QAction* StepsAction;
  QAction* EdgeLinesAction;
  QAction* LabelsAction;
  TStepsForm* Steps = nullptr;  // made when first shown: the start-up does not wait for it

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The file to save under, as the dialog gave it and completed with the chosen type's suffix when it
  // has none; a completed name of a file that exists is written only if the user says so.
  std::optional<TFileDialogs::TChoice> AskSavePath(const QString& title, const QString& proposed,
                                                   const std::vector<TFileType>& types, QString& folder);
  // The cursor the actions ask for at a pixel: an open hand over a point that can be dragged, a closed
  // one while dragging.
  void ShowCursorAt(TPoint pixel);

  // Shows a report of an action and its detail, after its picture.
  void Show(const std::optional<std::string>& report, bool fromAPress);

  // Composes what is shown anew and repaints.
  void Recompose();

  TDraw2D& draw_;
  const TPanelLogic& logic_;
  TPictureActions& actions_;
  std::optional<TShownPicture> composer_;  // made when first needed: its text cells cost the start-up
  TShowing showing_;
  const TBitmap* shown_;
  QTimer dragTimer_;
  std::optional<TPoint> pendingDrag_;
  bool pendingSnap_ = false;
  std::optional<TPoint> dragged_;  // the pixel the last drag step went to
  int wheelRest_ = 0;              // of a wheel that turns less than a step at a time
  TQtFileDialogs qtDialogs_;
  TFileDialogs* dialogs_ = &qtDialogs_;
  TMessageBoxReporter messageBox_;
  TFaultReporter* reporter_ = &messageBox_;
  // Of this run only: the program keeps no state.
  QString pictureFolder_, constructionFolder_;
};

}  // namespace tarvelo
