// The Practise window: the exercise's number and level, the student's answer as typed pairs that follow
// the handles on the picture (and move them), Check, the solution, the next exercise, the core's verdict
// and the round's score. What it checks and says comes from the interaction core.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "interaction/interaction.h"

namespace tarvelo {

class TPractiseForm : public QWidget {
 public:
  TPractiseForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent);

  // A new exercise of the number shown (a new number where there is none) and the level chosen.
  void Start();
  // The Practise command: the exercise of the controls' number and level where none runs; one that runs
  // goes on.
  void Practise();
  void Check();
  // Every text in the language chosen, the width following its rows.
  void ShowLanguage();
  // Everything shown follows the core's exercise.
  void Follow();

  QLabel* Task;  // what the student is to do
  QComboBox* Level;
  QLineEdit* Number;
  std::array<QLabel*, 3> Names;
  std::array<QLineEdit*, 6> Answers;  // A1 x, A1 y, B1 x, B1 y, C1 x, C1 y (finding the axis: P, Q)
  QPushButton* CheckButton;
  QPushButton* SolutionButton;
  QPushButton* NextButton;
  QLabel* Feedback;
  QLabel* Score;

 protected:
  // The user's closing of the window ends the exercise, as End does; a minimise or the window manager's
  // hide leaves it running.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // A wrapped text's label tall enough for all its lines at the window's width, never less than `lines`
  // lines (the verdict's room holds the longest the checks say: three sentences and the orientation's):
  // what lies above it keeps its place whatever it says, and the window grows for a longer one.
  void FitLines(QLabel* label, int lines);
  // Grown at the screen's foot, or placed there by the window manager, it rises to stay whole.
  void KeepOnScreen();

  QHBoxLayout* choose_;
  QGridLayout* grid_;
  QHBoxLayout* buttons_;
  QPushButton* fresh_;
  QPushButton* end_;
  QLabel* levelLabel_;
  QLabel* numberLabel_;
  TInteraction& core_;
  std::function<void(const TOutcome&)> show_;
  bool following_ = false;
  bool placed_ = false;  // placed beside the picture once; afterwards where the user puts it  // the core's state is being shown: no edit goes back to it
};

}  // namespace tarvelo
