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
#include "language/messages.h"

namespace tarvelo {

TStepsForm::TStepsForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), show_(std::move(show)) {
  setObjectName("Steps");
  Text = new QPlainTextEdit(this);
  Text->setObjectName("StepsText");
  Text->setReadOnly(true);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* stages = new QHBoxLayout;
  stageLabel_ = new QLabel(this);
  QLabel* stageLabel = stageLabel_;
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
  numbersLabel_ = new QLabel(this);
  QLabel* numbers = numbersLabel_;
  copies->addWidget(numbers);
  Numbers = new QComboBox(this);
  Numbers->setObjectName("Numbers");
  // Its width follows its texts, which a change of language changes.
  Numbers->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Numbers->addItems({QString(), QString(), QString()});
  numbers->setBuddy(Numbers);
  Numbers->setCurrentIndex(static_cast<int>(core_.View().numbers));
  copies->addWidget(Numbers);
  connect(Numbers, &QComboBox::currentIndexChanged, this,
          [this](int index) { show_(core_.SetNumbers(static_cast<TNumbers>(index))); });

  CopyTextButton = new QPushButton(this);
  CopyLatexButton = new QPushButton(this);
  ShowLanguage();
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

void TStepsForm::ShowLanguage() {
  // TRANSLATORS: the Steps window's title.
  setWindowTitle(QString::fromUtf8(TrC("window", "Steps")));
  Text->setAccessibleName(QString::fromUtf8(Tr("The steps of the reflection")));
  // TRANSLATORS: the label before the stage buttons 0, 1, 2, ...
  stageLabel_->setText(QString::fromUtf8(Tr("Stage:")));
  // TRANSLATORS: the label before the choice of how the steps write their numbers.
  numbersLabel_->setText(QString::fromUtf8(Tr("Numbers:")));
  // TRANSLATORS: how the steps write their numbers: exact fractions and roots.
  Numbers->setItemText(0, QString::fromUtf8(TrC("numbers", "Exact")));
  // TRANSLATORS: how the steps write their numbers: rounded decimals.
  Numbers->setItemText(1, QString::fromUtf8(TrC("numbers", "Rounded")));
  // TRANSLATORS: how the steps write their numbers: as the program computed them.
  Numbers->setItemText(2, QString::fromUtf8(TrC("numbers", "As computed")));
  Numbers->setAccessibleName(QString::fromUtf8(Tr("How the steps write their numbers")));
  // TRANSLATORS: a button: copies the steps as plain text.
  CopyTextButton->setText(QString::fromUtf8(Tr("Copy as text")));
  // TRANSLATORS: a button: copies the steps as LaTeX source.
  CopyLatexButton->setText(QString::fromUtf8(Tr("Copy as LaTeX")));
  ShowStageButtons();
  if (isVisible()) Text->setPlainText(QString::fromStdString(core_.StepsText()));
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
      // TRANSLATORS: a stage button's name for a screen reader; {stage} is its number, {name} what it shows.
      button->setAccessibleName(QString::fromStdString(
          Format(Tr("Stage {stage}: {name}"), {{"stage", std::to_string(k)}, {"name", tip.toStdString()}})));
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
