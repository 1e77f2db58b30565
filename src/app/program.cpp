#include "app/program.h"

#include "control_panel/fault_report.h"

namespace tarvelo {

TProgram::TProgram(const QString& programPath)
    : logic_(draw_, *this),
      actions_(logic_, draw_, *this),
      drawWindow_(draw_, logic_, actions_, QString::fromStdString(ApplicationTitle(programPath.toStdString()))),
      panel_(logic_, actions_, drawWindow_, programPath) {}

void TProgram::ShowDrawWindow() {
  if (drawWindow_.isMinimized()) {
    drawWindow_.showNormal();
    drawWindow_.raise();
  } else if (!drawWindow_.isVisible()) {
    drawWindow_.show();
  }
}

void TProgram::HideDrawWindow() {
  drawWindow_.hide();
}

void TProgram::FetchTexts() {
  panel_.PullTexts();
}

void TProgram::ShowTexts() {
  panel_.ShowTexts();
}

}  // namespace tarvelo
