#include "app/control_panel_form.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/construction_drop.h"
#include "app/placement.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

constexpr int kLeft = 81, kTop = 101, kOuterWidth = 289, kOuterHeight = 224;
// The row a transformation's own fields take below P and Q, one row's pitch further down.
constexpr int kExtraTop = 189, kExtraHeight = 26;
// The labels' face: DejaVu Sans at this height and narrowing.
constexpr int kLabelPixels = 15, kLabelStretch = 78;

// The panel's outer frame and the drawing window's client, where they were designed, moved together into
// the area the screen leaves to windows (a screen at --scale 2 may be too short for them at 100).
std::pair<QRect, QRect> Places() {
  const QRect panel(kLeft, kTop, kOuterWidth, kOuterHeight), drawing(370, 100, 500, 500);
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PlacePanelAndDrawing(panel, drawing, screen->availableGeometry()) : std::pair(panel, drawing);
}

QFont PanelFont(int pixelSize) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

TControl_Panel::TControl_Panel(TInteraction& core, THome& home, TDraw2DForm& draw2D, const QString& programPath)
    : core_(core),
      home_(home),
      draw2D_(draw2D),
      messageBox_(this, QString::fromStdString(ApplicationTitle(programPath.toStdString()))) {
  setObjectName("Control_Panel");
  setFont(PanelFont(10));
  const QRect place = Places().first;
  move(place.topLeft());
  // A designed size: window managers offer no maximise or resize. The frame fit keeps it.
  setFixedSize(kOuterWidth, kOuterHeight);
  frameFit_ = new TFrameFit(this, place, TFrameFit::TKeep::OuterSize);

  // In creation order.
  Start_Button = new TButton(QString(), this);
  Start_Button->setObjectName("Start_Button");
  Start_Button->setGeometry(20, 13, 59, 27);
  AddEdit(TField::A1, 169, 52, 40);
  AddEdit(TField::A2, 221, 52, 40);
  AddEdit(TField::B1, 169, 78, 40);
  AddEdit(TField::B2, 221, 78, 40);
  AddEdit(TField::C2, 221, 104, 40);
  Button1 = new TButton(QString(), this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(91, 13, 59, 27);
  AddLabel("StaticText1", "A=", 143, 52, 20);
  AddLabel("StaticText3", "C=", 143, 104, 20);
  triangleLabel_ = AddLabel("StaticText4", "", 176, 26, 54);
  scaleLabel_ = AddLabel("StaticText5", "", 39, 52, 39);
  AddEdit(TField::C1, 169, 104, 40);
  AddEdit(TField::X1, 33, 78, 39);
  AddLabel("StaticText6", "B=", 143, 78, 20);
  AddEdit(TField::X2, 85, 78, 39);
  AddEdit(TField::Y1, 33, 104, 39);
  AddEdit(TField::Y2, 85, 104, 39)->setEnabled(false);
  AddLabel("StaticText2", "x", 13, 78, 10);
  AddLabel("StaticText7", "y", 13, 104, 11);
  heading_ = AddLabel("StaticText8", "", 33, 137, 95);
  AddLabel("StaticText9", "P =", 7, 163, 23);
  qLabel_ = AddLabel("StaticText10", "Q =", 137, 163, 24);
  AddEdit(TField::P1, 33, 163, 39);
  AddEdit(TField::P2, 85, 163, 39);
  AddEdit(TField::Q1, 169, 163, 40);
  AddEdit(TField::Q2, 221, 163, 40);
  // The other transformations' own fields, shown only where the one chosen uses them.
  angleLabel_ = AddLabel("LabelAngle", "", 33, kExtraTop, 50);
  AddEdit(TField::Angle, 85, kExtraTop, 39);
  factorLabel_ = AddLabel("LabelFactor", "", 33, kExtraTop, 50);
  AddEdit(TField::Factor, 85, kExtraTop, 39);
  uLabel_ = AddLabel("LabelU", "U =", 7, kExtraTop, 23);
  vLabel_ = AddLabel("LabelV", "V =", 137, kExtraTop, 24);
  AddEdit(TField::U1, 33, kExtraTop, 39);
  AddEdit(TField::U2, 85, kExtraTop, 39);
  AddEdit(TField::V1, 169, kExtraTop, 40);
  AddEdit(TField::V2, 221, kExtraTop, 40);

  QWidget* tabOrder[] = {Start_Button,     Edit(TField::A1),    Edit(TField::A2),     Edit(TField::B1),
                         Edit(TField::B2), Edit(TField::C2),    Button1,              Edit(TField::C1),
                         Edit(TField::X1), Edit(TField::X2),    Edit(TField::Y1),     Edit(TField::Y2),
                         Edit(TField::P1), Edit(TField::P2),    Edit(TField::Q1),     Edit(TField::Q2),
                         Edit(TField::Angle), Edit(TField::Factor), Edit(TField::U1), Edit(TField::U2),
                         Edit(TField::V1), Edit(TField::V2)};
  for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);

  connect(Start_Button, &QPushButton::clicked, this, [this] { Triangle(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Exit(); });
  for (const TFieldInfo& info : AllFields()) {
    const TField field = info.field;
    if (!Edit(field)) continue;
    connect(Edit(field), &QLineEdit::textChanged, this, [this, field](const QString& text) {
      if (!showing_) Show(core_.SetText(field, text.toStdString()));
    });
    if (TInteraction::DerivesY2(field)) {
      connect(Edit(field), &TEdit::exited, this, [this, field](TFocusLeft why) {
        if (!refocusing_) Show(core_.LeaveField(field, why));
      });
    }
  }

  ShowLanguage();
  SetDraw2D();
}

void TControl_Panel::ShowLanguage() {
  // TRANSLATORS: the control panel's window title.
  setWindowTitle(QString::fromUtf8(Tr("Control panel")));
  SetButton(Start_Button, TCommand::Start);
  // TRANSLATORS: the Start button's name for a screen reader.
  Start_Button->setAccessibleName(QString::fromUtf8(Tr("Start: draw the picture")));
  SetButton(Button1, TCommand::Exit);
  // TRANSLATORS: the Exit button's name for a screen reader.
  Button1->setAccessibleName(QString::fromUtf8(Tr("Exit: end the program")));
  for (const TFieldInfo& info : AllFields())
    if (TEdit* edit = Edit(info.field)) edit->setAccessibleName(QString::fromStdString(AccessibleName(info.field)));
  // TRANSLATORS: the panel's heading over A, B and C (room for about 12 characters).
  SetLabel(triangleLabel_, "Triangle", Tr("Triangle"), QRect(176, 26, 54, 20),
           QRect(176, 26, kOuterWidth - 176 - 7, 20));
  // TRANSLATORS: the panel's heading over the window's X1, X2, Y1, Y2 (room for about 12 characters).
  SetLabel(scaleLabel_, "Scale", Tr("Scale"), QRect(39, 52, 39, 20), QRect(39, 52, 143 - 39 - 4, 20));
  // TRANSLATORS: the label of a rotation's angle field, in degrees (room for about 8 characters).
  SetLabel(angleLabel_, "angle", Tr("angle"), QRect(33, kExtraTop, 50, 20), QRect(7, kExtraTop, 85 - 7 - 2, 20));
  // TRANSLATORS: the label of a dilation's factor field (room for about 8 characters).
  SetLabel(factorLabel_, "factor", Tr("factor"), QRect(33, kExtraTop, 50, 20), QRect(7, kExtraTop, 85 - 7 - 2, 20));
  ShowUsedFields();
}

// The fields outlive this part of the panel by the base's destructor, which hides them and so takes
// their focus: nothing they say then may reach a panel already gone.
TControl_Panel::~TControl_Panel() {
  for (TEdit* edit : edits_) {
    if (edit) disconnect(edit, nullptr, this, nullptr);
  }
}

TEdit* TControl_Panel::AddEdit(TField field, int left, int top, int width) {
  auto* edit = new TEdit(QString::fromLatin1(Info(field).defaultText), this);
  edit->setObjectName(QString::fromStdString(EditName(field)));
  edit->setAccessibleName(QString::fromStdString(AccessibleName(field)));
  edit->setGeometry(left, top, width, 21);
  edit->setCursorPosition(0);  // texts the program puts in show from their start
  edits_[static_cast<std::size_t>(field)] = edit;
  return edit;
}

QLabel* TControl_Panel::AddLabel(const char* name, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(QString::fromLatin1(caption), this);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = PanelFont(kLabelPixels);
  // The labels were laid out for a narrower face than DejaVu Sans: narrowed, "Axis of Symetry" and
  // "Triangle" fit their boxes at the same character height.
  font.setStretch(kLabelStretch);
  label->setFont(font);
  label->setGeometry(left, top, width, 20);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // a static text starts at the top of its box
  return label;
}

void TControl_Panel::SetLabel(QLabel* label, const char* english, const char* text, QRect designed, QRect room) {
  const QString caption = QString::fromUtf8(text);
  QFont font = label->font();
  font.setStretch(kLabelStretch);
  font.setPixelSize(kLabelPixels);
  // The designed box holds what the English text takes (the heading's runs a pixel or two past its box's
  // edge). A text no wider keeps the box; a longer one, another language's, takes the room beside it, and
  // narrows its face, then its size, only as far as it must to show whole.
  const int designedWidth =
      std::max(designed.width(), QFontMetrics(font).horizontalAdvance(QString::fromUtf8(english)));
  auto fits = [&](const QRect& box) {
    return QFontMetrics(font).horizontalAdvance(caption) <= (box == designed ? designedWidth : box.width());
  };
  QRect box = fits(designed) ? designed : room;
  while (!fits(box) && font.stretch() > 50) font.setStretch(font.stretch() - 4);
  while (!fits(box) && font.pixelSize() > 9) font.setPixelSize(font.pixelSize() - 1);
  label->setFont(font);
  label->setGeometry(box);
  label->setText(caption);
}

void TControl_Panel::SetButton(TButton* button, TCommand command) {
  const QString caption = QString::fromStdString(MenuLabel(command, THomeKind::Desktop));
  // As the labels: the designed button holds the English text; a longer one is set smaller until it fits
  // inside the button's frame.
  QFont wanted = font();
  const int inside = std::max(QFontMetrics(wanted).horizontalAdvance(QString::fromUtf8(InfoOf(command).label)),
                              button->width() - 12);
  while (QFontMetrics(wanted).horizontalAdvance(caption) > inside && wanted.pixelSize() > 7)
    wanted.setPixelSize(wanted.pixelSize() - 1);
  if (button->font() != wanted) button->setFont(wanted);
  button->setText(caption);
}

void TControl_Panel::SetDraw2D() {
  draw2D_.setWindowTitle("Tarvelo");
  // The client is exactly the picture: no maximise or resize.
  draw2D_.setFixedSize(500, 500);
  draw2D_.SetDrawSize(500, 500);
  const QRect place = Places().second;
  draw2D_.move(place.topLeft());
  new TFrameFit(&draw2D_, place, TFrameFit::TKeep::ClientSize);
  draw2D_.show();
  // A construction dropped here opens as on the drawing window; the keys work here as there.
  new TConstructionDrop(this, [this](const QString& path) { draw2D_.OpenConstruction(path); });
}

void TControl_Panel::ShowAgain() {
  showNormal();
  raise();
  activateWindow();
}

void TControl_Panel::setVisible(bool visible) {
  if (visible && !shown_) {
    shown_ = true;
    frameFit_->BeforeFirstShow();
  }
  QWidget::setVisible(visible);
}

void TControl_Panel::ShowUsedFields() {
  const TUsedFields used = core_.Used();
  const bool reflection = core_.Kind() == TTransform::Reflect;
  const int headingWidth = reflection ? 95 : kOuterWidth - 33 - 7;
  SetLabel(heading_, used.english, used.heading, QRect(33, 137, headingWidth, 20),
           QRect(33, 137, kOuterWidth - 33 - 7, 20));
  qLabel_->setVisible(used.q);
  for (const TFieldInfo& info : AllFields())
    if (TEdit* edit = Edit(info.field)) edit->setVisible(core_.Shows(info.field));
  angleLabel_->setVisible(core_.Shows(TField::Angle));
  factorLabel_->setVisible(core_.Shows(TField::Factor));
  uLabel_->setVisible(core_.Shows(TField::U1));
  vLabel_->setVisible(core_.Shows(TField::V1));
  frameFit_->SetOuterSize(QSize(kOuterWidth, kOuterHeight + (used.extra.empty() ? 0 : kExtraHeight)));
}

void TControl_Panel::ShowTexts() {
  ShowUsedFields();
  showing_ = true;
  Start_Button->setEnabled(core_.Enabled(TCommand::Start));  // not while an exercise keeps its construction
  for (const TFieldInfo& info : AllFields()) {
    TEdit* edit = Edit(info.field);
    if (!edit) continue;
    if (info.field != TField::Y2) edit->setReadOnly(core_.FieldsLocked());  // an exercise keeps its construction
    const QString text = QString::fromStdString(core_.ShownText(info.field));
    if (edit->text() == text) continue;
    edit->setText(text);
    edit->setCursorPosition(0);  // a long text shows its sign and first digits, not its end
  }
  showing_ = false;
}

void TControl_Panel::FocusOn(TField field) {
  if (!Edit(field)) return;
  refocusing_ = true;
  Edit(field)->setFocus(Qt::OtherFocusReason);
  Edit(field)->selectAll();
  refocusing_ = false;
}

void TControl_Panel::Triangle() {
  Show(core_.Do(TCommand::Start));
}

void TControl_Panel::SetY2(TField left) {
  Show(core_.LeaveField(left));
}

void TControl_Panel::Exit() {
  if (draw2D_.MayEnd()) core_.Do(TCommand::Exit);
}

}  // namespace tarvelo
