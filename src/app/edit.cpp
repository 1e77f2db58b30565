#include "app/edit.h"

#include <QFocusEvent>

namespace tarvelo {

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A window that merely loses activation, or a popup, does not move the focus to another control.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    emit exited();
}

}  // namespace tarvelo
