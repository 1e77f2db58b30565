#include "app/info_windows.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/frame_fit.h"
#include "app/placement.h"
#include "interaction/interaction.h"
#include "language/messages.h"

namespace tarvelo {

TKeysWindow::TKeysWindow(QWidget* over) : QWidget(over, Qt::Window) {
  setObjectName("KeysAndGestures");
  // TRANSLATORS: the window title of the keys and gestures.
  setWindowTitle(QString::fromUtf8(Tr("Keys and gestures")));
  auto* text = new QPlainTextEdit(QString::fromStdString(TInteraction::KeysAndGesturesText()), this);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setAccessibleName(QString::fromUtf8(Tr("Every key and gesture of the program")));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  // Large enough for every line whole, whatever the text: its widest line, its lines' height, the
  // editor's margins and frame, and room for a vertical scroll bar (a slack of a character for the
  // cursor and rounding).
  const QFontMetrics metrics(text->font());
  int widest = 0;
  const QStringList lines = text->toPlainText().split('\n');
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int edges = 2 * (static_cast<int>(std::ceil(text->document()->documentMargin())) + text->frameWidth());
  const QMargins around = layout->contentsMargins();
  const QSize content(widest + metrics.averageCharWidth() + edges + text->verticalScrollBar()->sizeHint().width() +
                          around.left() + around.right(),
                      static_cast<int>(lines.size()) * metrics.lineSpacing() + edges + around.top() + around.bottom());
  // Over the drawing window, inside the screen's free area and never larger than it (the text then
  // scrolls, each way as it must).
  const QMargins frame = FrameToCome(this).value_or(QMargins());
  const QRect area = over->screen()->availableGeometry();
  QRect outer(QPoint(), content.grownBy(frame).boundedTo(area.size()));
  outer.moveCenter(over->frameGeometry().center());
  setGeometry(Inside(outer, area).marginsRemoved(frame));
}

void ShowAbout(QWidget* parent) {
  QMessageBox::about(parent, QString::fromStdString(MenuLabel(TCommand::About, THomeKind::Desktop)),
                     QString::fromStdString(TInteraction::AboutText()));
}

}  // namespace tarvelo
