// The program: the interaction core and the two windows that show it. The windows forward their events
// to the core; what it says comes back here and goes to both (THome).
#pragma once

#include <QString>

#include "app/control_panel_form.h"
#include "app/draw2d_form.h"
#include "app/home.h"
#include "interaction/interaction.h"

namespace tarvelo {

class TProgram : private TPanelHost, private THome {
 public:
  // programPath names the program file, which gives the message boxes their title.
  explicit TProgram(const QString& programPath);
  ~TProgram() override;

  TControl_Panel& Panel() { return panel_; }
  // What the windows show, for tests to read.
  const TInteraction& Core() const { return core_; }
  TDraw2DForm& DrawWindow() { return drawWindow_; }

 private:
  // TPanelHost: a press shows the drawing window first, restored and raised if it was minimised.
  void ShowDrawWindow() override;
  void HideDrawWindow() override;
  // THome: both windows follow the core.
  void ShowTexts() override { panel_.ShowTexts(); }
  void PictureChanged() override { drawWindow_.PictureChanged(); }
  void ScheduleDragStep() override { drawWindow_.ScheduleDragStep(); }
  void FocusField(TField field) override { panel_.FocusOn(field); }
  void CarryOut(TCommand command) override;
  void PracticeChanged() override { drawWindow_.FollowPractice(); }
  // Both windows re-labelled, the language kept for the next run.
  void LanguageChanged() override;
  // The drawing window's title names the lesson; the recent lessons are kept between runs.
  void Refresh() override;

  TInteraction core_;
  // The drawing window before the panel: the panel places and shows it while it is made.
  TDraw2DForm drawWindow_;
  TControl_Panel panel_;
  std::vector<std::string> keptRecent_;  // as the settings hold them
  TNumbers keptNumbers_ = TNumbers::Exact;
};

}  // namespace tarvelo
