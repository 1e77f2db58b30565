// The control panel window: fourteen fields, Start and Exit. Its events go to the TPanelLogic logic;
// faults are shown by the fault reporter.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/button.h"
#include "app/draw2d_form.h"
#include "app/edit.h"
#include "app/frame_fit.h"
#include "app/message_box_reporter.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"

namespace tarvelo {

class TControl_Panel : public QWidget, public TPanelHost, public TTextsHost {
 public:
  // programPath names the program file, which gives the message boxes their title.
  explicit TControl_Panel(const QString& programPath);
  ~TControl_Panel() override;

  TDraw2DForm* Draw2D() { return draw2D_.get(); }
  TEdit* Edit(TField field) { return edits_[static_cast<std::size_t>(field)]; }
  // Tests read what would be shown; nullptr puts the message box back.
  void SetReporter(TFaultReporter* reporter) {
    reporter_ = reporter ? reporter : &messageBox_;
    draw2D_->SetReporter(reporter);
  }

  TButton* Start_Button;
  TButton* Button1;

  // The handlers.
  void Triangle();
  void Exit();
  void SetY2();
  void SetDraw2D();

  // TPanelHost
  void ShowDrawWindow() override;
  void HideDrawWindow() override;
  // TTextsHost: the fields and the logic's texts
  void FetchTexts() override { PullTexts(); }
  void ShowTexts() override;

  // The first show asks the window manager for the frame first, so that the panel appears at its size.
  void setVisible(bool visible) override;

 protected:
  // A construction file dropped on the panel opens as on the drawing window.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PullTexts();
  TEdit* AddEdit(TField field, int left, int top, int width);
  QLabel* AddLabel(const char* name, const char* caption, int left, int top, int width);

  std::unique_ptr<TDraw2DForm> draw2D_;
  std::unique_ptr<TPanelLogic> logic_;
  std::unique_ptr<TPictureActions> actions_;
  std::array<TEdit*, kFieldCount> edits_{};
  TMessageBoxReporter messageBox_;
  TFaultReporter* reporter_ = &messageBox_;
  TFrameFit* frameFit_;
  bool shown_ = false;
};

}  // namespace tarvelo
