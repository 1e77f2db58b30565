// The drawing window: a 500 x 500 image that shows the picture of the interaction core. It is the main
// window: closing it ends the program. Its events go to the core; what the core says comes back through
// the program (THome) to both windows. It saves and copies the picture, prints, and opens and saves
// constructions, the dialogs and files being its own. A construction dropped on it opens.
#pragma once

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/file_dialogs.h"
#include "app/home.h"
#include "app/image.h"
#include "app/language.h"
#include "app/message_box_reporter.h"
#include "app/practise_form.h"
#include "app/steps_form.h"
#include "interaction/interaction.h"

namespace tarvelo {

class TDraw2DForm : public QWidget {
 public:
  // title: the message boxes' title.
  TDraw2DForm(TInteraction& core, THome& home, const QString& title);

  const TDraw2D& Draw() const { return core_.Draw(); }
  // The image size follows the picture's; call after it has changed size.
  void SetDrawSize(int W, int H);

  // Every text in the language chosen: the actions, the window's names, the Steps and Practise windows.
  void ShowLanguage();
  // After every change the core reports: the menu's states, the description, the tooltip, the steps.
  void PictureChanged();
  // What the window shows: the press's picture, or a copy of it with the stage and the labels over it.
  const TBitmap& Shown() { return core_.Shown(); }
  std::string TooltipAt(TPoint pixel) const { return core_.TooltipAt(pixel); }

  // The commands the core leaves to the window: dialogs, the clipboard, the steps.
  void CarryOut(TCommand command);
  void CopyCoordinates();
  void OpenConstruction();
  void OpenConstruction(const QString& path);
  void SaveConstruction();
  // Whether the program may end now: with changes to the lesson not saved (the core's Modified()), the
  // user is asked to save them (then saved by Save construction; a save cancelled or failed keeps the
  // program), to discard them, or to cancel.
  bool MayEnd();
  void ShowSteps();
  void ShowKeysAndGestures();
  void ShowAbout();
  // The picture alone on the whole screen, or back in its window, as the core's view says.
  void FollowFullScreen();
  // The Practise or the Steps window, as it shows: beside the picture where the screen has room for its
  // frame at `wanted` (client) or at least `least`; else, where `mayDock`, docked in the full-screen view
  // beside the picture. Returns whether it stands beside the picture or docked.
  bool StandBeside(QWidget& window, QSize wanted, QSize least, bool mayDock = true);
  // Full screen: the Practise and Steps windows shown docked in a column at the screen's right edge, the
  // picture in the rest.
  void DockWindows();
  // The picture as shown (each pixel a block of the shown scale), or at its own size.
  TBitmap PictureToGive(bool ownSize);
  void SavePicture(bool ownSize = false);
  // The Practise window, a new exercise in it.
  void ShowPractise();
  // The Practise window follows the core's exercise: shown while one runs (one a lesson opened too).
  void FollowPractice();
  TPractiseForm* Practise = nullptr;
  // The worksheet through the print dialog ("Print to PDF" among its printers).
  void PrintWorksheet(bool blank);
  void CopyPicture(bool ownSize = false);

  // The picture's events, from TImage.
  void PointerDown(const TPointer& pointer);
  void PointerMove(const TPointer& pointer);
  void PointerUp(const TPointer& pointer);
  // Whether the core took the key.
  bool PictureKey(const TKey& key);
  void Wheel(TPoint pixel, int angleDelta, std::int64_t timeMs);
  void ShowMenu(const QPoint& globalPosition);
  // The language menu, and a language chosen from it: every window in it from now on, and the next runs.
  QMenu* LanguageMenu(QMenu& parent);
  void ChooseLanguage(const std::string& code);
  // The picture's screen pixels per picture pixel, as its widget now shows it.
  void ShownScale(int k) { Show(core_.SetShownScale(k)); }
  // Runs the drag step once the events waiting are handled: moves faster than the screen make no more
  // than one press a repaint.
  void ScheduleDragStep();
  // The drag step itself, as the timer runs it.
  void DragStep();

  // Tests answer the save dialog and read the messages; nullptr puts the dialog or the box back.
  void SetFileDialogs(TFileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }
  void SetReporter(TFaultReporter* reporter) { reporter_ = reporter ? reporter : &messageBox_; }
  // Tests put their own catalogues in place; nullptr puts the built-in ones back.
  void SetLanguageUse(TLanguageChoice::TUse use) { languageUse_ = use ? std::move(use) : UseDesktopLanguage; }
  TFaultReporter& Reporter() { return *reporter_; }

  // The action of a command, made from the core's table: its text, keys and check mark.
  QAction* Action(TCommand command) const { return actions_.at(command); }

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
  QAction* FullScreenAction;
  TStepsForm* Steps = nullptr;  // made when first shown: the start-up does not wait for it

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Show(const TOutcome& outcome) { home_.Show(outcome, *reporter_); }
  // The file to save under, as the dialog gave it and completed with the chosen type's suffix when it
  // has none; a completed name of a file that exists is written only if the user says so. The folder
  // chosen is kept in `folder`.
  std::optional<TFileDialogs::TChoice> AskSavePath(const QString& title, const QString& proposedPath,
                                                   const std::vector<TFileType>& types, QString& folder);
  void ShowCursorAt(TPoint pixel);
  void LayOutFullScreen();

  TInteraction& core_;
  THome& home_;
  std::map<TCommand, QAction*> actions_;
  TLanguageChoice::TUse languageUse_ = UseDesktopLanguage;
  QTimer dragTimer_;
  TQtFileDialogs qtDialogs_;
  TFileDialogs* dialogs_ = &qtDialogs_;
  TMessageBoxReporter messageBox_;
  TFaultReporter* reporter_ = &messageBox_;
  // The folders last used: for pictures in this run, for constructions kept between runs.
  QString pictureFolder_, constructionFolder_;
  QWidget* keysWindow_ = nullptr;
  // The windows docked in the full screen, with their frames before: placed beside the picture again after it.
  std::vector<std::pair<QWidget*, QRect>> docked_;
};

}  // namespace tarvelo
