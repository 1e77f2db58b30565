#include "app/construction_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QUrl>
#include <QWidget>

#include "control_panel/construction.h"

namespace tarvelo {

std::optional<QString> ConstructionIn(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  // The first line tells a construction without the extension: its first few dozen bytes suffice.
  QFile file(path);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
  if (!IsConstruction(QFile::encodeName(path).toStdString(), std::string_view(head.constData(), head.size())))
    return std::nullopt;
  return path;
}

bool AcceptConstruction(QDropEvent* event) {
  // Taken as a copy, or as a link where the source offers no copy; never as a move, after which a file
  // manager deletes the file. A drag that offers only a move is refused.
  const Qt::DropActions offered = event->possibleActions();
  const Qt::DropAction taken = offered & Qt::CopyAction   ? Qt::CopyAction
                               : offered & Qt::LinkAction ? Qt::LinkAction
                                                          : Qt::IgnoreAction;
  if (taken == Qt::IgnoreAction || !ConstructionIn(event->mimeData())) return false;
  event->setDropAction(taken);
  event->accept();
  return true;
}

TConstructionDrop::TConstructionDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), open_(std::move(open)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool TConstructionDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if (!AcceptConstruction(static_cast<QDropEvent*>(event))) event->ignore();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (AcceptConstruction(drop)) {
        open_(*ConstructionIn(drop->mimeData()));
      } else {
        drop->ignore();
      }
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tarvelo
