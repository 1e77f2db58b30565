// The control panel window: fourteen fields, Start and Exit, and below them the fields of the transformation
// chosen where it has its own. Its events go to the interaction core; reports are shown by the fault reporter.
#pragma once

#include <QLabel>
#include <QWidget>
#include <optional>

#include "app/button.h"
#include "app/draw2d_form.h"
#include "app/edit.h"
#include "app/frame_fit.h"
#include "app/home.h"
#include "app/message_box_reporter.h"
#include "interaction/interaction.h"

namespace tarvelo {

class TControl_Panel : public QWidget {
 public:
  // programPath names the program file, which gives the message boxes their title. The panel places and
  // shows the drawing window.
  TControl_Panel(TInteraction& core, THome& home, TDraw2DForm& draw2D, const QString& programPath);
  ~TControl_Panel() override;

  TDraw2DForm* Draw2D() { return &draw2D_; }
  // Of every text but the transform's, which the drawing window's menu chooses: nullptr for it.
  TEdit* Edit(TField field) { return edits_[static_cast<std::size_t>(field)]; }
  // Tests read what would be shown; nullptr puts the message box back.
  void SetReporter(TFaultReporter* reporter) {
    reporter_ = reporter ? reporter : &messageBox_;
    draw2D_.SetReporter(reporter);
  }

  TButton* Start_Button;
  TButton* Button1;

  // The handlers.
  void Triangle();
  void Exit();
  // Of leaving X1, X2 or Y1, the one left.
  void SetY2(TField left);
  void SetDraw2D();

  // The core's texts into the fields that show another, each shown from its start.
  void ShowTexts();
  // After a report that names a field, or that leaving a field brought: that field has the focus with
  // its text selected, so that the next key mends it and leaving another field does not report again.
  void FocusOn(TField field);
  // Every text in the language chosen: the labels, the buttons, the title, the fields' names.
  void ShowLanguage();
  // Shown again, in front and active, after it was closed.
  void ShowAgain();

  // The first show asks the window manager for the frame first, so that the panel appears at its size.
  void setVisible(bool visible) override;

 private:
  TEdit* AddEdit(TField field, int left, int top, int width);
  QLabel* AddLabel(const char* name, const char* caption, int left, int top, int width);
  // A label's text in its designed box, or where it does not fit there in the room beside it.
  void SetLabel(QLabel* label, const char* english, const char* text, QRect designed, QRect room);
  // A button's text in the language, smaller where it would not fit.
  void SetButton(TButton* button, TCommand command);
  void Show(const TOutcome& outcome) { home_.Show(outcome, *reporter_); }

  TInteraction& core_;
  THome& home_;
  TDraw2DForm& draw2D_;
  // The fields and labels the chosen transformation shows, as the core says: with the reflection the
  // designed panel; with another a row below it for its own fields, and Q's hidden where P is a centre.
  void ShowUsedFields();

  std::array<TEdit*, kTextCount> edits_{};
  QLabel* heading_ = nullptr;
  QLabel* triangleLabel_ = nullptr;
  QLabel* scaleLabel_ = nullptr;
  QLabel* qLabel_ = nullptr;
  QLabel* angleLabel_ = nullptr;
  QLabel* factorLabel_ = nullptr;
  QLabel* uLabel_ = nullptr;
  QLabel* vLabel_ = nullptr;
  TMessageBoxReporter messageBox_;
  TFaultReporter* reporter_ = &messageBox_;
  TFrameFit* frameFit_;
  bool shown_ = false;
  bool refocusing_ = false;  // the program moves the focus: no field is left by the user
  bool showing_ = false;     // the program sets the texts: no field is edited by the user
};

}  // namespace tarvelo
