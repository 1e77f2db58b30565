#include "app/steps_form.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "control_panel/steps_text.h"

namespace tarvelo {

TStepsForm::TStepsForm(const TDraw2D& draw, const TPanelLogic& logic, std::function<void(int)> stageChanged,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), draw_(draw), logic_(logic), stageChanged_(std::move(stageChanged)) {
  setObjectName("Steps");
  setWindowTitle("Steps");
  Text = new QPlainTextEdit(this);
  Text->setObjectName("StepsText");
  Text->setReadOnly(true);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text->setAccessibleName("The steps of the reflection");

  auto* stages = new QHBoxLayout;
  auto* stageLabel = new QLabel("Stage:", this);
  stages->addWidget(stageLabel);
  StageButtons = new QButtonGroup(this);
  const char* tips[] = {"the picture alone",
                        "after T(\u2212P): P moved to the origin",
                        "after R(\u2212\u03b8): the axis turned onto the x axis",
                        "after S: reflected",
                        "after R(\u03b8): turned back",
                        "after T(P): moved back, onto A1, B1, C1"};
  for (int k = 0; k <= 5; ++k) {
    auto* button = new QPushButton(QString::number(k), this);
    button->setCheckable(true);
    button->setChecked(k == 0);
    button->setToolTip(QString::fromUtf8(tips[k]));
    button->setAccessibleName(QString("Stage %1: %2").arg(k).arg(QString::fromUtf8(tips[k])));
    StageButtons->addButton(button, k);
    stages->addWidget(button);
  }
  stageLabel->setBuddy(StageButtons->button(0));
  stages->addStretch();
  connect(StageButtons, &QButtonGroup::idClicked, this, [this](int k) { SetStage(k); });

  auto* copies = new QHBoxLayout;
  CopyTextButton = new QPushButton("Copy as text", this);
  CopyLatexButton = new QPushButton("Copy as LaTeX", this);
  copies->addStretch();
  copies->addWidget(CopyTextButton);
  copies->addWidget(CopyLatexButton);
  connect(CopyTextButton, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(StepsText(draw_, logic_, report_)));
  });
  connect(CopyLatexButton, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(StepsLatex(draw_, logic_, report_)));
  });

  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
  installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text);
  layout->addLayout(stages);
  layout->addLayout(copies);
  // Beside the drawing window, as the drawing window stands beside the panel.
  move(880, 100);
  resize(400, 600);
}

void TStepsForm::Follow(const std::optional<std::string>& report) {
  report_ = report;
  if (isVisible()) Text->setPlainText(QString::fromStdString(StepsText(draw_, logic_, report_)));
}

void TStepsForm::SetStage(int stage) {
  stage = std::clamp(stage, 0, 5);
  StageButtons->button(stage)->setChecked(true);
  if (stage == stage_) return;
  stage_ = stage;
  stageChanged_(stage_);
}

bool TStepsForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && key->modifiers() == Qt::NoModifier) {
      SetStage(stage_ + (key->key() == Qt::Key_Right ? 1 : -1));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TStepsForm::showEvent(QShowEvent* event) {
  Text->setPlainText(QString::fromStdString(StepsText(draw_, logic_, report_)));
  QWidget::showEvent(event);
}

}  // namespace tarvelo
