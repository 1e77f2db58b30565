#include "app/info_windows.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "app/frame_fit.h"
#include "app/placement.h"
#include "control_panel/interaction.h"

namespace tarvelo {

TKeysWindow::TKeysWindow(QWidget* over) : QWidget(over, Qt::Window) {
  setObjectName("KeysAndGestures");
  setWindowTitle("Keys and gestures");
  auto* text = new QPlainTextEdit(QString::fromStdString(TInteraction::KeysAndGesturesText()), this);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setAccessibleName("Every key and gesture of the program");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  // Over the drawing window, inside the screen's free area and never larger than it (the text scrolls).
  const QMargins frame = FrameToCome(this).value_or(QMargins());
  const QRect area = over->screen()->availableGeometry();
  QRect outer(QPoint(), QSize(640, 600).grownBy(frame).boundedTo(area.size()));
  outer.moveCenter(over->frameGeometry().center());
  setGeometry(Inside(outer, area).marginsRemoved(frame));
}

void ShowAbout(QWidget* parent) {
  QMessageBox::about(parent, "About Tarvelo", QString::fromStdString(TInteraction::AboutText()));
}

}  // namespace tarvelo
