#include "app/practise_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace tarvelo {

TPractiseForm::TPractiseForm(TInteraction& core, std::function<void(const TOutcome&)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), show_(std::move(show)) {
  setObjectName("Practise");
  setWindowTitle("Practise");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Place A1, B1 and C1, the mirror image of the triangle ABC in the axis PQ, and check.", this));
  auto* choose = new QHBoxLayout;
  Level = new QComboBox(this);
  Level->addItems({"1: an axis along the grid", "2: an axis at 45\u00b0", "3: any axis, two decimals"});
  Level->setAccessibleName("Level");
  Number = new QLineEdit(this);
  Number->setAccessibleName("Exercise number");
  Number->setValidator(nullptr);
  auto* fresh = new QPushButton("New exercise", this);
  auto* levelLabel = new QLabel("&Level:", this);
  levelLabel->setBuddy(Level);
  auto* numberLabel = new QLabel("&Exercise number:", this);
  numberLabel->setBuddy(Number);
  choose->addWidget(levelLabel);
  choose->addWidget(Level);
  choose->addWidget(numberLabel);
  choose->addWidget(Number);
  choose->addWidget(fresh);
  layout->addLayout(choose);
  auto* grid = new QGridLayout;
  const char* names[3] = {"A1", "B1", "C1"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(QString("%1 =").arg(names[i]), this), i, 0);
    for (int j = 0; j < 2; ++j) {
      QLineEdit*& answer = Answers[static_cast<std::size_t>(2 * i + j)];
      answer = new QLineEdit(this);
      answer->setObjectName(QString("answer-%1%2").arg(names[i]).arg(j ? "y" : "x"));
      answer->setAccessibleName(QString("%1, %2").arg(names[i]).arg(j ? "y" : "x"));
      grid->addWidget(answer, i, 1 + j);
    }
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  CheckButton = new QPushButton("Check", this);
  CheckButton->setDefault(true);
  auto* end = new QPushButton("End and show the image", this);
  buttons->addWidget(CheckButton);
  buttons->addWidget(end);
  layout->addLayout(buttons);
  Feedback = new QLabel(this);
  Feedback->setWordWrap(true);
  Feedback->setObjectName("Feedback");
  layout->addWidget(Feedback);
  connect(fresh, &QPushButton::clicked, this, [this] {
    Number->clear();
    Start();
  });
  connect(Level, &QComboBox::currentIndexChanged, this, [this] { Start(); });
  connect(Number, &QLineEdit::editingFinished, this, [this] { Start(); });
  connect(CheckButton, &QPushButton::clicked, this, [this] { Check(); });
  connect(end, &QPushButton::clicked, this, [this] { hide(); });
}

void TPractiseForm::Start() {
  bool whole = false;
  const qulonglong seed = Number->text().toULongLong(&whole);
  if (!whole || Number->text().size() > 15) Number->setText(QString::number(QRandomGenerator::global()->bounded(1000000000)));
  for (QLineEdit* answer : Answers) answer->clear();
  Feedback->clear();
  show_(core_.StartExercise(whole ? seed : Number->text().toULongLong(), Level->currentIndex() + 1));
}

void TPractiseForm::Check() {
  std::array<std::array<std::string, 2>, 3> typed;
  for (std::size_t i = 0; i < 6; ++i) typed[i / 2][i % 2] = Answers[i]->text().toStdString();
  Feedback->setText(QString::fromStdString(core_.CheckExercise(typed)).trimmed());
}

void TPractiseForm::hideEvent(QHideEvent* event) {
  show_(core_.EndExercise());
  QWidget::hideEvent(event);
}

}  // namespace tarvelo
