/*
 * Clicks a focused button on Return or keypad Enter pressed with no modifier; every other key
 * press goes to QPushButton unchanged.
 */
#include "app/button.h"

#include <QKeyEvent>

namespace tarvelo {

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool plain =
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;  // Enter comes from the keypad
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace tarvelo
