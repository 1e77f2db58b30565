// The drawing window's commands that the core leaves to it: the menu, the clipboard and the windows it
// opens (the steps, Practise, the keys and gestures, about).
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QActionGroup>
#include <QMenu>

#include "app/draw2d_form.h"
#include "app/info_windows.h"
#include "language/embedded.h"
#include "platform/scaled.h"

namespace tarvelo {

// Runs the commands the drawing window carries out itself. Each pair of commands shares one method
// and passes a flag for the own-size or blank variant. Any other command is ignored here.
void TDraw2DForm::CarryOut(TCommand command) {
  switch (command) {
    case TCommand::SavePicture:
    case TCommand::SavePictureOwnSize:
      SavePicture(command == TCommand::SavePictureOwnSize);
      break;
    case TCommand::CopyPicture:
    case TCommand::CopyPictureOwnSize:
      CopyPicture(command == TCommand::CopyPictureOwnSize);
      break;
    case TCommand::Practise:
      ShowPractise();
      break;
    case TCommand::Print:
    case TCommand::PrintBlank:
      PrintWorksheet(command == TCommand::PrintBlank);
      break;
    case TCommand::FullScreen:
      FollowFullScreen();
      break;
    case TCommand::CopyCoordinates:
      CopyCoordinates();
      break;
    case TCommand::OpenConstruction:
      OpenConstruction();
      break;
    case TCommand::SaveConstruction:
      SaveConstruction();
      break;
    case TCommand::ShowSteps:
      ShowSteps();
      break;
    case TCommand::KeysAndGestures:
      ShowKeysAndGestures();
      break;
    case TCommand::About:
      ShowAbout();
      break;
    default:
      break;
  }
}

void TDraw2DForm::ShowMenu(const QPoint& globalPosition) {
  // The core's groups: the top's entries, then a submenu of each group. A separator of the table parts
  // the entries of each menu it falls between.
  QMenu menu(this);
  // Group 0's entries go into the top menu itself, which sits at index 0. Each later group up to
  // Help gets a submenu, created here as a child of the top menu.
  constexpr int kGroups = static_cast<int>(TMenuGroup::Help) + 1;
  QMenu* menus[kGroups] = {&menu};
  for (int g = 1; g < kGroups; ++g) {
    menus[g] = new QMenu(QString::fromUtf8(MenuGroupLabel(static_cast<TMenuGroup>(g))), &menu);
    menus[g]->setObjectName(MenuGroupName(static_cast<TMenuGroup>(g)));
  }
  // A separator entry marks every group as parted. The next entry added to a group first gets a
  // separator, unless that menu is still empty. So a menu never begins with a separator, and two
  // separators in a row give one: entries A, separator, separator, B in one group give A, one
  // separator, B.
  bool parted[kGroups] = {};
  auto into = [&](TMenuGroup group) {
    QMenu* m = menus[static_cast<int>(group)];
    if (parted[static_cast<int>(group)] && !m->isEmpty()) m->addSeparator();
    parted[static_cast<int>(group)] = false;
    return m;
  };
  for (const TMenuEntry& entry : PictureMenu()) {
    if (!entry.desktop) continue;
    if (!entry.command) {
      for (bool& p : parted) p = true;
    } else if (*entry.command == TCommand::OpenRecent) {
      // The constructions opened or saved last that are still there.
      QMenu* recent =
          into(entry.group)->addMenu(QString::fromStdString(MenuLabel(TCommand::OpenRecent, THomeKind::Desktop)));
      recent->setObjectName("OpenRecent");
      // Only the core's recent paths that still exist on disk are listed. An empty list leaves the
      // submenu disabled rather than hidden.
      const std::vector<std::string> paths =
          core_.RecentThatExist([](const std::string& path) { return QFileInfo::exists(QFile::decodeName(path.c_str())); });
      recent->setEnabled(!paths.empty());
      for (const std::string& path : paths) {
        const QString file = QFile::decodeName(path.c_str());
        // Each action captures its own decoded path and opens that file directly.
        connect(recent->addAction(file), &QAction::triggered, this, [this, file] { OpenConstruction(file); });
      }
    } else if (core_.Offered(*entry.command)) {
      into(entry.group)->addAction(Action(*entry.command));
    }
  }
  // Parts the top's entries from the submenus, but only when there are entries above.
  if (!menu.isEmpty()) menu.addSeparator();
  for (int g = 1; g < kGroups; ++g) {
    // The language submenu goes just before Help's, even when Help's submenu is empty and so not
    // added.
    if (g == static_cast<int>(TMenuGroup::Help)) menu.addMenu(LanguageMenu(menu));
    if (!menus[g]->isEmpty()) menu.addMenu(menus[g]);
  }
  // exec blocks until the menu closes. The submenus, being children of the local menu, are deleted
  // with it on return.
  menu.exec(globalPosition);
}

QMenu* TDraw2DForm::LanguageMenu(QMenu& parent) {
  // The core's entries, each language in its own name, the one spoken checked.
  auto* languages = new QMenu(QString::fromUtf8(LanguageMenuLabel()), &parent);
  languages->setObjectName("Language");
  auto* group = new QActionGroup(languages);
  // Exclusive, so checking one language unchecks the one checked before.
  group->setExclusive(true);
  for (const TLanguageEntry& entry : TInteraction::LanguageMenu(BuiltInLanguages(), [](const std::string& code) {
         return LanguageOwnName(code);
       })) {
    QAction* action = languages->addAction(QString::fromStdString(entry.name));
    action->setObjectName(QString::fromStdString("language-" + entry.code));
    action->setCheckable(true);
    action->setChecked(entry.checked);
    group->addAction(action);
    // The code is captured by value, so each action keeps its own language after the loop moves
    // on.
    connect(action, &QAction::triggered, this, [this, code = entry.code] { ChooseLanguage(code); });
  }
  return languages;
}

void TDraw2DForm::ChooseLanguage(const std::string& code) {
  Show(core_.ChooseLanguage(code, languageUse_));
}

void TDraw2DForm::ShowSteps() {
  // Created on first use, with a callback that routes its outcomes through Show, then reused. Each
  // call brings it to the front.
  if (!Steps) {
    Steps = new TStepsForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
  }
  Steps->Follow();
  Steps->show();
  Steps->raise();
  Steps->activateWindow();
}

void TDraw2DForm::ShowPractise() {
  if (!Practise) Practise = new TPractiseForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
  // A window the user minimised comes back as it was.
  Practise->setWindowState(Practise->windowState() & ~Qt::WindowMinimized);
  Practise->show();
  Practise->raise();
  Practise->activateWindow();
  Practise->Practise();
}

// Keeps the Practise window in step with the core. While practice is active, it is created if
// needed, followed and shown. Once practice ends, a visible window is hidden, not destroyed.
void TDraw2DForm::FollowPractice() {
  if (core_.Practice().Active()) {
    if (!Practise) Practise = new TPractiseForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
    Practise->Follow();
    if (!Practise->isVisible()) Practise->show();
  } else if (Practise && Practise->isVisible()) {
    Practise->hide();
  }
}

TBitmap TDraw2DForm::PictureToGive(bool ownSize) {
  const int k = core_.View().shownScale;
  // An own-size request or a shown scale of 1 or less gives the shown bitmap unchanged. A scale of
  // 2 passes it through Scaled with k = 2.
  return ownSize || k <= 1 ? Shown() : Scaled(Shown(), k);
}

void TDraw2DForm::CopyPicture(bool ownSize) {
  const TBitmap picture = PictureToGive(ownSize);
  // The QImage only wraps the bitmap's bytes, reading rows at the bitmap's own stride in BGR
  // order. copy() below gives the clipboard pixels of its own.
  const QImage image(picture.Bits(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(image.copy());  // the clipboard outlives the next press
}

void TDraw2DForm::CopyCoordinates() {
  const std::string coordinates = core_.Coordinates();
  // An empty string leaves the clipboard as it was.
  if (!coordinates.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(coordinates));
}

void TDraw2DForm::ShowKeysAndGestures() {
  // Created once and reused, so a second request only raises the same window.
  if (!keysWindow_) keysWindow_ = new TKeysWindow(this);
  keysWindow_->show();
  keysWindow_->raise();
  keysWindow_->activateWindow();
}

void TDraw2DForm::ShowAbout() {
  tarvelo::ShowAbout(this);
}

}  // namespace tarvelo
