/*
 * Turns an outcome's flags into calls on the window's hooks in a fixed order, always ending with
 * Refresh and then the report.
 */
#include "app/home.h"

namespace tarvelo {

void THome::Show(const TOutcome& outcome, TFaultReporter& reporter) {
  if (outcome.language) LanguageChanged();
  if (outcome.texts) ShowTexts();
  if (outcome.picture) PictureChanged();
  if (outcome.dragStep) ScheduleDragStep();
  if (outcome.carryOut) CarryOut(*outcome.carryOut);
  if (outcome.practice) PracticeChanged();
  Refresh();
  // Focus moves only with a report, once its modal box returns.
  if (outcome.report) {
    reporter.Report(*outcome.report, outcome.detail);
    if (outcome.focus) FocusField(*outcome.focus);
  }
}

}  // namespace tarvelo
