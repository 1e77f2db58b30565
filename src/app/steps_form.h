// The Steps window: the reflection of the last press, factor by factor, its matrices in numbers, and a
// stage selector that shows over the picture where the triangle is after the first k factors.
#pragma once

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "control_panel/panel_logic.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

class TStepsForm : public QWidget {
 public:
  // A window of its own beside `parent`, closing with it. `stageChanged` runs when the user picks a stage.
  TStepsForm(const TDraw2D& draw, const TPanelLogic& logic, std::function<void(int)> stageChanged,
             QWidget* parent);

  // After every press: the steps of the press that has just run, and its report if it ended in one.
  void Follow(const std::optional<std::string>& report);
  int Stage() const { return stage_; }
  void SetStage(int stage);

  QPlainTextEdit* Text;
  QPushButton* CopyTextButton;
  QPushButton* CopyLatexButton;
  QButtonGroup* StageButtons;

 protected:
  // Left and Right step through the stages, whichever control of the window has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  const TDraw2D& draw_;
  const TPanelLogic& logic_;
  std::function<void(int)> stageChanged_;
  std::optional<std::string> report_;
  int stage_ = 0;
};

}  // namespace tarvelo
