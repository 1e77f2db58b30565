// Qt's keys and pointer in the interaction core's terms, and the core's key texts as Qt's shortcuts.
#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMouseEvent>

#include "interaction/interaction.h"

namespace tarvelo {

// The key as a browser names it: "z" for Z, "0", "Escape", "ArrowLeft", "F11"; "" for one the core has
// no use for.
TKey KeyOf(const QKeyEvent& event);

// A mouse event over the picture, its pixel the one under the pointer.
TPointer PointerOf(const QMouseEvent& event);

// A command's keys as shortcuts.
QList<QKeySequence> ShortcutsOf(TCommand command);

}  // namespace tarvelo
