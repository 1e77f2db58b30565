// What the windows do with what the interaction core says: one place for both, so that an outcome shows
// alike whichever window's event it answers.
#pragma once

#include "control_panel/fault_report.h"
#include "interaction/interaction.h"

namespace tarvelo {

class THome {
 public:
  virtual ~THome() = default;
  // The fields show the core's texts.
  virtual void ShowTexts() = 0;
  // The picture, its menu's states, its description and the steps follow the core.
  virtual void PictureChanged() = 0;
  // Runs the core's DragStep once the events waiting are handled.
  virtual void ScheduleDragStep() = 0;
  // The field takes the focus with its text selected.
  virtual void FocusField(TField field) = 0;
  // A dialog, the clipboard or a window.
  virtual void CarryOut(TCommand command) = 0;
  // The exercise's answers, verdict or score changed, or an exercise began or ended.
  virtual void PracticeChanged() {}
  // The language changed: every window shows its texts in the new one, and the choice is kept.
  virtual void LanguageChanged() {}
  // After every outcome: what follows the core whatever changed (the titles, what is kept between runs).
  virtual void Refresh() {}

  // All of an outcome, its report in `reporter`'s box (modal, after everything else has shown).
  void Show(const TOutcome& outcome, TFaultReporter& reporter);
};

}  // namespace tarvelo
