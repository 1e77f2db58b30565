#include "app/practise_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/draw2d_form.h"
#include "app/placement.h"
#include "language/messages.h"

namespace tarvelo {

TPractiseForm::TPractiseForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), show_(std::move(show)) {
  setObjectName("Practise");
  auto* layout = new QVBoxLayout(this);
  Task = new QLabel(this);
  Task->setWordWrap(true);
  layout->addWidget(Task);
  choose_ = new QHBoxLayout;
  QHBoxLayout* choose = choose_;
  Level = new QComboBox(this);
  // Its width follows its texts, which a change of language changes.
  Level->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Level->addItems({QString(), QString(), QString(), QString()});
  Number = new QLineEdit(this);
  fresh_ = new QPushButton(this);
  QPushButton* fresh = fresh_;
  levelLabel_ = new QLabel(this);
  QLabel* levelLabel = levelLabel_;
  levelLabel->setBuddy(Level);
  numberLabel_ = new QLabel(this);
  QLabel* numberLabel = numberLabel_;
  numberLabel->setBuddy(Number);
  choose->addWidget(levelLabel);
  choose->addWidget(Level);
  choose->addWidget(numberLabel);
  choose->addWidget(Number);
  choose->addWidget(fresh);
  layout->addLayout(choose);
  grid_ = new QGridLayout;
  QGridLayout* grid = grid_;
  for (int i = 0; i < 3; ++i) {
    Names[static_cast<std::size_t>(i)] = new QLabel(this);
    grid->addWidget(Names[static_cast<std::size_t>(i)], i, 0);
    for (int j = 0; j < 2; ++j) {
      QLineEdit*& answer = Answers[static_cast<std::size_t>(2 * i + j)];
      answer = new QLineEdit(this);
      grid->addWidget(answer, i, 1 + j);
      connect(answer, &QLineEdit::textEdited, this, [this, i, j](const QString& text) {
        if (!following_) show_(core_.TypeAnswer(i, j, text.toStdString()));
      });
    }
  }
  layout->addLayout(grid);
  buttons_ = new QHBoxLayout;
  QHBoxLayout* buttons = buttons_;
  CheckButton = new QPushButton(this);
  CheckButton->setDefault(true);
  SolutionButton = new QPushButton(this);
  NextButton = new QPushButton(this);
  end_ = new QPushButton(this);
  QPushButton* end = end_;
  for (QPushButton* b : {CheckButton, SolutionButton, NextButton, end}) buttons->addWidget(b);
  layout->addLayout(buttons);
  Feedback = new QLabel(this);
  Feedback->setWordWrap(true);
  Feedback->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // a short verdict at the top of its room
  Feedback->setObjectName("Feedback");
  Feedback->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Feedback);
  Score = new QLabel(this);
  Score->setObjectName("Score");
  layout->addWidget(Score);
  // Room the window is given beyond its texts goes below them, so that nothing above a text moves.
  layout->addStretch(1);
  ShowLanguage();
  resize(width(), minimumHeight());
  connect(fresh, &QPushButton::clicked, this, [this] {
    Number->clear();
    Start();
  });
  connect(Level, &QComboBox::currentIndexChanged, this, [this] {
    if (!following_) Start();
  });
  connect(Number, &QLineEdit::editingFinished, this, [this] {
    if (!following_ && Number->isModified()) Start();
  });
  connect(CheckButton, &QPushButton::clicked, this, [this] { Check(); });
  connect(SolutionButton, &QPushButton::clicked, this, [this] { show_(core_.ShowSolution()); });
  connect(NextButton, &QPushButton::clicked, this, [this] { show_(core_.NextExercise()); });
  connect(end, &QPushButton::clicked, this, [this] {
    show_(core_.EndExercise());
    hide();
  });
}

void TPractiseForm::ShowLanguage() {
  // TRANSLATORS: the Practise window's title.
  setWindowTitle(QString::fromUtf8(TrC("window", "Practise")));
  // TRANSLATORS: the exercises' levels, as the Practise window offers them.
  Level->setItemText(0, QString::fromUtf8(Tr("1: an axis along the grid")));
  Level->setItemText(1, QString::fromUtf8(Tr("2: an axis at 45\u00b0")));
  Level->setItemText(2, QString::fromUtf8(Tr("3: any axis, two decimals")));
  Level->setItemText(3, QString::fromUtf8(Tr("4: find the axis")));
  // TRANSLATORS: the Practise window's level list, for a screen reader.
  Level->setAccessibleName(QString::fromUtf8(Tr("Level")));
  Number->setAccessibleName(QString::fromUtf8(Tr("Exercise number")));
  // TRANSLATORS: a button of the Practise window.
  fresh_->setText(QString::fromUtf8(Tr("New exercise")));
  // TRANSLATORS: a label; the letter after & is its shortcut with Alt.
  levelLabel_->setText(QString::fromUtf8(Tr("&Level:")));
  // TRANSLATORS: a label; the letter after & is its shortcut with Alt.
  numberLabel_->setText(QString::fromUtf8(Tr("&Exercise number:")));
  // TRANSLATORS: a button of the Practise window: checks the answer.
  CheckButton->setText(QString::fromUtf8(TrC("button", "Check")));
  // TRANSLATORS: a button of the Practise window.
  SolutionButton->setText(QString::fromUtf8(Tr("Show solution")));
  // TRANSLATORS: a button of the Practise window: the next exercise.
  NextButton->setText(QString::fromUtf8(TrC("button", "Next")));
  // TRANSLATORS: a button of the Practise window: ends the exercises.
  end_->setText(QString::fromUtf8(TrC("button", "End")));
  // The width is set by the rows of controls in the language; the texts wrap within it.
  const QMargins margins = layout()->contentsMargins();
  setFixedWidth(std::max({choose_->sizeHint().width(), grid_->sizeHint().width(), buttons_->sizeHint().width()}) +
                margins.left() + margins.right());
  FitLines(Task, 2);
  FitLines(Feedback, 5);
}

void TPractiseForm::Start() {
  Number->setModified(false);
  show_(core_.StartExercise(Number->text().toStdString(), Level->currentIndex() + 1, QRandomGenerator::global()->generate64()));
}

void TPractiseForm::Practise() {
  if (!core_.Practice().Active()) Number->setModified(false);
  show_(core_.Practise(Number->text().toStdString(), Level->currentIndex() + 1, QRandomGenerator::global()->generate64()));
}

void TPractiseForm::Check() {
  show_(core_.CheckExercise());
}

void TPractiseForm::Follow() {
  const TPractice& practice = core_.Practice();
  if (!practice.Active()) return;
  following_ = true;
  const TExercise& e = practice.Exercise();
  Task->setText(QString::fromStdString(practice.Task()));
  FitLines(Task, 2);
  Level->setCurrentIndex(e.level - 1);
  Number->setText(e.generated ? QString::number(e.seed) : QString());
  Number->setModified(false);
  for (int i = 0; i < 3; ++i) {
    const bool shown = i < practice.Count();
    Names[static_cast<std::size_t>(i)]->setVisible(shown);
    for (int j = 0; j < 2; ++j) {
      QLineEdit* answer = Answers[static_cast<std::size_t>(2 * i + j)];
      answer->setVisible(shown);
      if (!shown) continue;
      const QString name = QString::fromUtf8(practice.Name(i));
      answer->setObjectName(QString("answer-%1%2").arg(name).arg(j ? "y" : "x"));
      answer->setAccessibleName(QString("%1, %2").arg(name).arg(j ? "y" : "x"));
      const QString text = QString::fromStdString(practice.Answer(i, j));
      if (answer->text() != text) answer->setText(text);
    }
    if (shown) Names[static_cast<std::size_t>(i)]->setText(QString("%1 =").arg(practice.Name(i)));
  }
  NextButton->setEnabled(core_.HasNextExercise());
  Feedback->setText(QString::fromStdString(practice.Verdict()));
  FitLines(Feedback, 5);
  Score->setText(QString::fromStdString(practice.Score()));
  following_ = false;
}

void TPractiseForm::FitLines(QLabel* label, int lines) {
  const QMargins margins = layout()->contentsMargins();
  const int width = this->width() - margins.left() - margins.right();
  label->setMinimumHeight(std::max(lines * label->fontMetrics().lineSpacing(), label->heightForWidth(width)));
  layout()->activate();
  setMinimumHeight(layout()->minimumSize().height());  // grows the window for a longer text
  if (isVisible()) KeepOnScreen();
}

void TPractiseForm::KeepOnScreen() {
  if (!screen()) return;
  const QRect frame = frameGeometry(), inside = Inside(frame, screen()->availableGeometry());
  if (inside != frame) move(inside.topLeft());
}

void TPractiseForm::showEvent(QShowEvent* event) {
  // Beside the picture when first shown, and again when shown over it.
  auto* form = dynamic_cast<TDraw2DForm*>(parentWidget());
  if (form && (!placed_ || form->isFullScreen() || frameGeometry().intersects(form->frameGeometry()))) {
    placed_ = true;
    form->StandBeside(*this, size(), QSize(width(), minimumHeight()));
  }
  QWidget::showEvent(event);
  // Once the window manager has placed the window and told its frame.
  QTimer::singleShot(250, this, [this] { KeepOnScreen(); });
}

void TPractiseForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Docked in the full screen: the picture takes the room back.
  if (auto* form = dynamic_cast<TDraw2DForm*>(parentWidget()); form && form->isFullScreen())
    QTimer::singleShot(0, form, [form] { form->DockWindows(); });
}

void TPractiseForm::closeEvent(QCloseEvent* event) {
  show_(core_.EndExercise());
  QWidget::closeEvent(event);
}

}  // namespace tarvelo
