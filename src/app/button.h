// A push button that Return and Enter press when it has the focus, as Space does; Qt's own button
// answers them only inside a dialog.
#pragma once

#include <QPushButton>

namespace tarvelo {

class TButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tarvelo
