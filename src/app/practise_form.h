// The Practise window: the exercise's number and level, the student's answer typed into three pairs,
// Check and the core's sentences. What it checks and says comes from the interaction core.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "control_panel/interaction.h"

namespace tarvelo {

class TPractiseForm : public QWidget {
 public:
  TPractiseForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent);

  // A new exercise of the number shown (a new number where there is none) and the level chosen.
  void Start();
  void Check();

  QComboBox* Level;
  QLineEdit* Number;
  std::array<QLineEdit*, 6> Answers;  // A1 x, A1 y, B1 x, B1 y, C1 x, C1 y
  QPushButton* CheckButton;
  QLabel* Feedback;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  TInteraction& core_;
  std::function<void(const TOutcome&)> show_;
};

}  // namespace tarvelo
