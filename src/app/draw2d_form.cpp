// The window itself: its actions made from the core's table, the pointer, the keys and the wheel over the
// picture, the drag step, the full screen and the end of the program. Its commands, files and printing
// are rooms of their own (draw2d_commands.cpp, draw2d_files.cpp, draw2d_print.cpp).
#include "app/draw2d_form.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QToolTip>
#include <utility>

#include "app/construction_drop.h"
#include "app/keys.h"
#include "language/messages.h"

namespace tarvelo {

TDraw2DForm::TDraw2DForm(TInteraction& core, THome& home, const QString& title)
    : core_(core), home_(home), messageBox_(this, title) {
  setObjectName("Draw2D");
  setWindowTitle("2D - Curves");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Image1 = new TImage(*this, Panel1);
  // The picture is read while typing in the panel, whose window is then the active one.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAccessibleDescription(QString::fromStdString(core_.Description()));

  dragTimer_.setSingleShot(true);
  dragTimer_.setInterval(0);
  connect(&dragTimer_, &QTimer::timeout, this, [this] { DragStep(); });

  // Every command of the picture's menu and every one with keys, as the core's table has them; the
  // choice of transformation as one group of radio items.
  auto* choice = new QActionGroup(this);
  choice->setExclusive(true);
  for (const TCommandInfo& info : Commands()) {
    if (info.command == TCommand::Start || info.command == TCommand::Exit || info.command == TCommand::StageBack ||
        info.command == TCommand::StageForth)
      continue;
    auto* action = new QAction(this);
    action->setShortcuts(ShortcutsOf(info.command));
    // Keys that act beyond the picture act in every window of the program; a field keeps the keys its
    // own editing uses (Qt's line edits claim them first).
    if (info.contexts & ~static_cast<unsigned>(TKeyContext::Picture)) action->setShortcutContext(Qt::ApplicationShortcut);
    action->setCheckable(info.checkable);
    if (IsRadio(info.command)) choice->addAction(action);
    const TCommand command = info.command;
    if (info.checkable) {
      // Set by the user or a test: the core toggles; set from the core's state: nothing more.
      connect(action, &QAction::toggled, this, [this, command](bool on) {
        if (on != core_.Checked(command)) Show(core_.Do(command));
      });
    } else {
      connect(action, &QAction::triggered, this, [this, command] { Show(core_.Do(command)); });
    }
    addAction(action);
    actions_[command] = action;
  }
  SaveAction = Action(TCommand::SavePicture);
  CopyAction = Action(TCommand::CopyPicture);
  CopyCoordinatesAction = Action(TCommand::CopyCoordinates);
  UndoAction = Action(TCommand::Undo);
  RedoAction = Action(TCommand::Redo);
  HomeAction = Action(TCommand::Home);
  OpenAction = Action(TCommand::OpenConstruction);
  SaveConstructionAction = Action(TCommand::SaveConstruction);
  ShowPanelAction = Action(TCommand::ShowPanel);
  StepsAction = Action(TCommand::ShowSteps);
  EdgeLinesAction = Action(TCommand::EdgeLines);
  LabelsAction = Action(TCommand::Labels);
  FullScreenAction = Action(TCommand::FullScreen);
  new TConstructionDrop(this, [this](const QString& path) { OpenConstruction(path); });
  ShowLanguage();
  PictureChanged();
}

void TDraw2DForm::ShowLanguage() {
  // TRANSLATORS: the drawing window's name for a screen reader.
  setAccessibleName(QString::fromUtf8(Tr("Tarvelo picture")));
  for (const auto& [command, action] : actions_)
    action->setText(QString::fromStdString(MenuLabel(command, THomeKind::Desktop)));
  if (Steps) Steps->ShowLanguage();
  if (Practise) {
    Practise->ShowLanguage();
    Practise->Follow();
  }
  if (keysWindow_) {
    // Made again in the language, where it was shown.
    const bool shown = keysWindow_->isVisible();
    delete keysWindow_;
    keysWindow_ = nullptr;
    if (shown) ShowKeysAndGestures();
  }
  setAccessibleDescription(QString::fromStdString(core_.Description()));
}

void TDraw2DForm::SetDrawSize(int W, int H) {
  Panel1->setGeometry(0, 0, W, H);
  Image1->setGeometry(0, 0, W, H);
}

void TDraw2DForm::PictureChanged() {
  if (core_.Coordinates().empty()) QToolTip::hideText();
  for (const auto& [command, action] : actions_) {
    action->setVisible(core_.Offered(command));
    action->setEnabled(core_.Enabled(command));
    if (action->isCheckable()) action->setChecked(core_.Checked(command));
  }
  setAccessibleDescription(QString::fromStdString(core_.Description()));
  if (Steps) Steps->Follow();
  Image1->update();
}

void TDraw2DForm::ShowCursorAt(TPoint pixel) {
  switch (core_.CursorAt(pixel)) {
    case TInteraction::TCursor::OpenHand:
      Image1->setCursor(Qt::OpenHandCursor);
      break;
    case TInteraction::TCursor::ClosedHand:
      Image1->setCursor(Qt::ClosedHandCursor);
      break;
    case TInteraction::TCursor::Arrow:
      Image1->unsetCursor();
      break;
  }
}

void TDraw2DForm::PointerDown(const TPointer& pointer) {
  Show(core_.PointerDown(pointer));
  ShowCursorAt(pointer.pixel);
}

void TDraw2DForm::PointerMove(const TPointer& pointer) {
  Show(core_.PointerMove(pointer));
  if (!core_.Dragging()) ShowCursorAt(pointer.pixel);
}

void TDraw2DForm::PointerUp(const TPointer& pointer) {
  dragTimer_.stop();
  const TOutcome outcome = core_.PointerUp(pointer);
  ShowCursorAt(pointer.pixel);  // the point just dropped lies under the pointer: an open hand again
  Show(outcome);
}

bool TDraw2DForm::PictureKey(const TKey& key) {
  const bool dragging = core_.Dragging();
  const TOutcome outcome = core_.PictureKey(key);
  if (dragging && !core_.Dragging()) {
    dragTimer_.stop();
    Image1->unsetCursor();
  }
  Show(outcome);
  return TInteraction::PictureTakes(key);
}

void TDraw2DForm::Wheel(TPoint pixel, int angleDelta, std::int64_t timeMs) {
  Show(core_.Wheel(pixel, angleDelta, TWheelUnit::Angle, timeMs));
}

void TDraw2DForm::ScheduleDragStep() {
  if (!dragTimer_.isActive()) dragTimer_.start();
}

void TDraw2DForm::DragStep() {
  dragTimer_.stop();
  Show(core_.DragStep());
}

void TDraw2DForm::FollowFullScreen() {
  const bool full = core_.View().fullScreen;
  if (full == isFullScreen()) return;
  if (full) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
  } else {
    showNormal();
    setFixedSize(Draw().Width(), Draw().Height());
    SetDrawSize(Draw().Width(), Draw().Height());
    Image1->SetRoom({});
  }
  raise();
  activateWindow();
  Image1->setFocus();
  if (!full) {
    // The windows docked in it go beside the picture again, where there is room, else back where they
    // were; above the drawing window either way.
    QTimer::singleShot(0, this, [this, undocked = std::exchange(docked_, {})] {
      for (const auto& [window, before] : undocked) {
        if (!window->isVisible()) continue;
        if (!StandBeside(*window, window->size(), window->minimumSize(), false)) window->move(before.topLeft());
        window->raise();
      }
    });
  }
}

void TDraw2DForm::resizeEvent(QResizeEvent* event) {
  LayOutFullScreen();
  QWidget::resizeEvent(event);
}

void TDraw2DForm::changeEvent(QEvent* event) {
  // The window manager may say that the window is full screen after it has been given the screen's size.
  if (event->type() == QEvent::WindowStateChange) LayOutFullScreen();
  QWidget::changeEvent(event);
}

void TDraw2DForm::LayOutFullScreen() {
  // Full screen, the picture's widget takes the whole screen and shows the picture in its room.
  if (!isFullScreen()) return;
  Panel1->setGeometry(rect());
  Image1->setGeometry(rect());
  DockWindows();
}

void TDraw2DForm::closeEvent(QCloseEvent* event) {
  if (!MayEnd()) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

}  // namespace tarvelo
