// A construction file dropped on a window opens as if chosen in the open dialog: one piece of code for
// every window that takes drops (the drawing window and the panel).
#pragma once

#include <QMimeData>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QDropEvent;
class QWidget;

namespace tarvelo {

// The construction file a drag carries: exactly one local file that is a construction by its name or by
// its first line.
std::optional<QString> ConstructionIn(const QMimeData* data);
// Accepts a drag of a construction as a copy (or a link where no copy is offered), whatever the source
// proposes: a drop never moves the file, and one that offers only a move is refused.
bool AcceptConstruction(QDropEvent* event);

// Watches a window's drags: a construction is taken and dropped into `open`, anything else refused.
class TConstructionDrop : public QObject {
 public:
  TConstructionDrop(QWidget* window, std::function<void(const QString&)> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> open_;
};

}  // namespace tarvelo
