// An edit field that tells when the keyboard focus leaves it for another control of its window.
#pragma once

#include <QLineEdit>

namespace tarvelo {

class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void exited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tarvelo
