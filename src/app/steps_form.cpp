#include "app/steps_form.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QHideEvent>
#include <QShowEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/draw2d_form.h"
#include "app/keys.h"

namespace tarvelo {

TStepsForm::TStepsForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), show_(std::move(show)) {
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
  // As many as the longest chain has; those past the chosen transformation's stages are hidden.
  for (int k = 0; k <= kMaxFactors; ++k) {
    auto* button = new QPushButton(QString::number(k), this);
    // Narrow: the whole row fits a narrow window.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance("00") + 24);
    button->setCheckable(true);
    button->setChecked(k == core_.View().stage);
    StageButtons->addButton(button, k);
    stages->addWidget(button);
  }
  ShowStageButtons();
  stageLabel->setBuddy(StageButtons->button(0));
  stages->addStretch();
  connect(StageButtons, &QButtonGroup::idClicked, this, [this](int k) { SetStage(k); });

  // The numbers' choice shares the row of the copies, which take them: the rows stay narrow enough for
  // the window to stand beside the drawing window on a laptop's screen.
  auto* copies = new QHBoxLayout;
  auto* numbers = new QLabel("Numbers:", this);
  copies->addWidget(numbers);
  Numbers = new QComboBox(this);
  Numbers->setObjectName("Numbers");
  Numbers->addItems({"Exact", "Rounded", "As computed"});
  Numbers->setAccessibleName("How the steps write their numbers");
  numbers->setBuddy(Numbers);
  Numbers->setCurrentIndex(static_cast<int>(core_.View().numbers));
  copies->addWidget(Numbers);
  connect(Numbers, &QComboBox::currentIndexChanged, this,
          [this](int index) { show_(core_.SetNumbers(static_cast<TNumbers>(index))); });

  CopyTextButton = new QPushButton("Copy as text", this);
  CopyLatexButton = new QPushButton("Copy as LaTeX", this);
  copies->addStretch();
  copies->addWidget(CopyTextButton);
  copies->addWidget(CopyLatexButton);
  connect(CopyTextButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(core_.StepsText())); });
  connect(CopyLatexButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(core_.StepsLatex())); });

  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
  installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text);
  layout->addLayout(stages);
  layout->addLayout(copies);
  resize(400, 600);
}

void TStepsForm::PlaceBesideTheDrawing() {
  QWidget* drawing = parentWidget();
  const QScreen* screen = drawing ? drawing->screen() : QGuiApplication::primaryScreen();
  if (!drawing || !screen) return;
  // The text's own size in lines and its widest line, and what the rows below it and the margins take.
  const QFontMetrics metrics(Text->font());
  int widest = 0;
  for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next())
    widest = std::max(widest, metrics.horizontalAdvance(block.text()));
  const int margin = 2 * (static_cast<int>(Text->document()->documentMargin()) + Text->frameWidth());
  // Shown before the first press, the window still gets the height of a completed press's steps.
  constexpr int kLinesOfAPress = 33;
  const QSize text(widest + margin + Text->verticalScrollBar()->sizeHint().width(),
                   std::max(Text->document()->blockCount(), kLinesOfAPress) * metrics.lineSpacing() + margin + 4);
  const QMargins sides = layout()->contentsMargins();
  const QSize wanted(std::max({text.width() + sides.left() + sides.right(), minimumSizeHint().width(), 400}),
                     text.height() + layout()->sizeHint().height() - Text->sizeHint().height());
  if (auto* form = dynamic_cast<TDraw2DForm*>(drawing))
    form->StandBeside(*this, wanted.boundedTo(screen->availableGeometry().size()),
                      QSize(minimumSizeHint().width(), minimumSizeHint().height() + 120));
}

void TStepsForm::Follow() {
  // A lesson opened with its steps off.
  if (isVisible() && !core_.View().steps) {
    hide();
    return;
  }
  ShowStageButtons();
  StageButtons->button(core_.View().stage)->setChecked(true);
  Numbers->setCurrentIndex(static_cast<int>(core_.View().numbers));
  if (isVisible()) Text->setPlainText(QString::fromStdString(core_.StepsText()));
}

void TStepsForm::ShowStageButtons() {
  const int count = core_.StageCount();
  for (int k = 0; k <= kMaxFactors; ++k) {
    QAbstractButton* button = StageButtons->button(k);
    const QString tip = QString::fromStdString(core_.StageName(k));
    button->setVisible(k <= count);
    if (button->toolTip() != tip) {
      button->setToolTip(tip);
      button->setAccessibleName(QString("Stage %1: %2").arg(k).arg(tip));
    }
  }
}

void TStepsForm::SetStage(int stage) {
  show_(core_.SetStage(stage));
  StageButtons->button(core_.View().stage)->setChecked(true);
}

bool TStepsForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (const std::optional<TCommand> command =
            core_.CommandForKey(KeyOf(*static_cast<QKeyEvent*>(event)), TKeyContext::Steps)) {
      show_(core_.Do(*command));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TStepsForm::showEvent(QShowEvent* event) {
  Text->setPlainText(QString::fromStdString(core_.StepsText()));
  // Placed once; afterwards it stays where the user puts it.
  if (!placed_) {
    placed_ = true;
    PlaceBesideTheDrawing();
  } else if (auto* form = dynamic_cast<TDraw2DForm*>(parentWidget()); form && form->isFullScreen()) {
    QTimer::singleShot(0, form, [form] { form->DockWindows(); });
  }
  show_(core_.SetStepsShown(true));
  QWidget::showEvent(event);
}

void TStepsForm::hideEvent(QHideEvent* event) {
  show_(core_.SetStepsShown(false));
  QWidget::hideEvent(event);
  // Docked in the full screen: the picture takes the room back.
  if (auto* form = dynamic_cast<TDraw2DForm*>(parentWidget()); form && form->isFullScreen())
    QTimer::singleShot(0, form, [form] { form->DockWindows(); });
}

}  // namespace tarvelo
