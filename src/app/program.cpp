#include "app/program.h"

#include "control_panel/fault_report.h"

namespace tarvelo {

TProgram::TProgram(const QString& programPath)
    : core_(*this),
      drawWindow_(core_, *this, QString::fromStdString(ApplicationTitle(programPath.toStdString()))),
      panel_(core_, *this, drawWindow_, programPath) {}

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

void TProgram::CarryOut(TCommand command) {
  if (command == TCommand::ShowPanel) {
    panel_.ShowAgain();
  } else {
    drawWindow_.CarryOut(command);
  }
}

}  // namespace tarvelo
