// The Steps window: the reflection of the last press, factor by factor, its matrices in numbers, and a
// stage selector that shows over the picture where the triangle is after the first k factors. What it
// shows and what its keys do come from the interaction core.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "interaction/interaction.h"

namespace tarvelo {

class TStepsForm : public QWidget {
 public:
  // A window of its own beside `parent`, closing with it. `show` shows the outcomes of its events.
  TStepsForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent);

  // Every text in the language chosen.
  void ShowLanguage();
  // After every change: the steps of the press that has just run, and the stage chosen.
  void Follow();
  int Stage() const { return core_.View().stage; }
  void SetStage(int stage);
  // The stage buttons of the chosen transformation shown, each with what its stage is.
  void ShowStageButtons();

  QPlainTextEdit* Text;
  QComboBox* Numbers;  // exact, rounded, as computed
  QPushButton* CopyTextButton;
  QPushButton* CopyLatexButton;
  QButtonGroup* StageButtons;

 protected:
  // The core's keys for the steps (the stage keys among them), whichever control has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The first show's size: everything down to the images where the screen has room.
  void PlaceBesideTheDrawing();

  QLabel* stageLabel_;
  QLabel* numbersLabel_;
  TInteraction& core_;
  std::function<void(const TOutcome&)> show_;
  bool placed_ = false;
};

}  // namespace tarvelo
