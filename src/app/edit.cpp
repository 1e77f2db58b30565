/*
 * Reports each loss of keyboard focus through the exited signal, classed by Qt's focus reason.
 */
#include "app/edit.h"

#include <QFocusEvent>

namespace tarvelo {

void TEdit::focusOutEvent(QFocusEvent* event) {
  // QLineEdit's own handling runs before listeners hear of it.
  QLineEdit::focusOutEvent(event);
  switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
      emit exited(TFocusLeft::WindowDeactivated);
      break;
    case Qt::PopupFocusReason:
      emit exited(TFocusLeft::Popup);
      break;
    default:
      emit exited(TFocusLeft::ToAnotherControl);
      break;
  }
}

}  // namespace tarvelo
