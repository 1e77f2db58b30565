// An edit field that tells when the keyboard focus leaves it, and why; the core decides what that does.
#pragma once

#include <QLineEdit>

#include "interaction/events.h"

namespace tarvelo {

class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void exited(tarvelo::TFocusLeft why);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tarvelo
