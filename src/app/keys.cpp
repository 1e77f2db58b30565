/*
 * Translates Qt key and mouse events into the core's TKey and TPointer, and a command's key text
 * into Qt shortcuts; keys the core does not know keep an empty name.
 */
#include "app/keys.h"

#include <QString>
#include <QStringList>

namespace tarvelo {

TKey KeyOf(const QKeyEvent& event) {
  TKey key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.ctrl = modifiers & Qt::ControlModifier;
  key.shift = modifiers & Qt::ShiftModifier;
  key.alt = modifiers & Qt::AltModifier;
  const int k = event.key();
  // Qt's codes for A to Z, 0 to 9 and F1 to F12 run in order, so an offset gives the name, and
  // letters are lower case whatever Shift says: F11 gives "F" + 11.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) {
    key.key = std::string(1, static_cast<char>('a' + (k - Qt::Key_A)));
  } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    key.key = std::string(1, static_cast<char>('0' + (k - Qt::Key_0)));
  } else if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
    key.key = "F" + std::to_string(1 + k - Qt::Key_F1);
  } else {
    switch (k) {
      case Qt::Key_Escape:
        key.key = "Escape";
        break;
      case Qt::Key_Left:
        key.key = "ArrowLeft";
        break;
      case Qt::Key_Right:
        key.key = "ArrowRight";
        break;
      case Qt::Key_Up:
        key.key = "ArrowUp";
        break;
      case Qt::Key_Down:
        key.key = "ArrowDown";
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        key.key = "Enter";
        break;
      case Qt::Key_Plus:
        key.key = "+";
        break;
      case Qt::Key_Minus:
        key.key = "-";
        break;
      case Qt::Key_Equal:
        key.key = "=";
        break;
      default:
        break;
    }
  }
  return key;
}

TPointer PointerOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  TPointer pointer;
  pointer.pixel = {at.x(), at.y()};
  // Primary on a left press or release, or while the left button is held in a move.
  pointer.primary = event.button() == Qt::LeftButton || (event.buttons() & Qt::LeftButton);
  pointer.shift = event.modifiers() & Qt::ShiftModifier;
  return pointer;
}

QList<QKeySequence> ShortcutsOf(TCommand command) {
  QList<QKeySequence> shortcuts;
  // The key text is split at ", " and each part is read as portable text; empty parts are dropped.
  for (const QString& key : QString::fromLatin1(InfoOf(command).keys).split(", ", Qt::SkipEmptyParts))
    shortcuts << QKeySequence::fromString(key, QKeySequence::PortableText);
  return shortcuts;
}

}  // namespace tarvelo
