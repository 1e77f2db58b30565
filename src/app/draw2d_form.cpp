#include "app/draw2d_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>
#include <QStandardPaths>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include "app/frame_fit.h"
#include "app/keys.h"
#include "app/placement.h"
#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"
#include "platform/picture_file.h"
#include "platform/scaled.h"
#include "platform/sheet.h"

namespace tarvelo {
namespace {

const TFileType kConstruction{"Construction files", "tarvelo"};

const char* const kOrganisation = "tarvelo";
const char* const kApplication = "tarvelo";

// The user's folder of this kind if there is one, else home.
QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

std::optional<QString> ConstructionIn(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  // The first line tells a construction without the extension: its first few dozen bytes suffice.
  QFile file(path);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
  if (!IsConstruction(QFile::encodeName(path).toStdString(), std::string_view(head.constData(), head.size())))
    return std::nullopt;
  return path;
}

bool AcceptConstruction(QDropEvent* event) {
  if (!ConstructionIn(event->mimeData())) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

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
  setAccessibleName("Tarvelo picture");
  // The picture is read while typing in the panel, whose window is then the active one.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAccessibleDescription(QString::fromStdString(core_.Description()));

  dragTimer_.setSingleShot(true);
  dragTimer_.setInterval(0);
  connect(&dragTimer_, &QTimer::timeout, this, [this] { DragStep(); });

  // Every command of the picture's menu and every one with keys, as the core's table has them.
  for (const TCommandInfo& info : Commands()) {
    if (info.command == TCommand::Start || info.command == TCommand::Exit || info.command == TCommand::StageBack ||
        info.command == TCommand::StageForth)
      continue;
    auto* action = new QAction(QString::fromUtf8(info.label), this);
    action->setShortcuts(ShortcutsOf(info.command));
    // Keys that act beyond the picture act in every window of the program; a field keeps the keys its
    // own editing uses (Qt's line edits claim them first).
    if (info.contexts & ~static_cast<unsigned>(TKeyContext::Picture)) action->setShortcutContext(Qt::ApplicationShortcut);
    action->setCheckable(info.checkable);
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
  setAcceptDrops(true);
  PictureChanged();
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

void TDraw2DForm::ShowSteps() {
  if (!Steps) {
    Steps = new TStepsForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
  }
  Steps->Follow();
  Steps->show();
  Steps->raise();
  Steps->activateWindow();
}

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

void TDraw2DForm::ShowMenu(const QPoint& globalPosition) {
  QMenu menu(this);
  for (const TMenuEntry& entry : PictureMenu()) {
    if (!entry.desktop) continue;
    if (!entry.command) {
      menu.addSeparator();
    } else if (*entry.command == TCommand::OpenRecent) {
      // The constructions opened or saved last that are still there.
      QMenu* recent = menu.addMenu(QString::fromUtf8(InfoOf(TCommand::OpenRecent).label));
      recent->setObjectName("OpenRecent");
      const std::vector<std::string> paths =
          core_.RecentThatExist([](const std::string& path) { return QFileInfo::exists(QFile::decodeName(path.c_str())); });
      recent->setEnabled(!paths.empty());
      for (const std::string& path : paths) {
        const QString file = QFile::decodeName(path.c_str());
        connect(recent->addAction(file), &QAction::triggered, this, [this, file] { OpenConstruction(file); });
      }
    } else if (core_.Offered(*entry.command)) {
      menu.addAction(Action(*entry.command));
    }
  }
  menu.exec(globalPosition);
}

void TDraw2DForm::ScheduleDragStep() {
  if (!dragTimer_.isActive()) dragTimer_.start();
}

void TDraw2DForm::DragStep() {
  dragTimer_.stop();
  Show(core_.DragStep());
}

std::optional<TFileDialogs::TChoice> TDraw2DForm::AskSavePath(const QString& title, const QString& proposedPath,
                                                             const std::vector<TFileType>& types,
                                                             QString& folder) {
  std::optional<TFileDialogs::TChoice> choice = dialogs_->AskSave(this, title, proposedPath, types);
  if (!choice) return std::nullopt;
  folder = QFileInfo(choice->path).absolutePath();
  if (!HasExtension(choice->path.toStdString())) {
    choice->path += QString(".") + QString::fromLatin1(types.at(choice->type).suffix);
    if (QFileInfo::exists(choice->path) && !dialogs_->AskReplace(this, title, choice->path)) return std::nullopt;
  }
  return choice;
}

namespace {

std::string Local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromLocal(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

// The folder last used for constructions, in this run or one before; else the Documents folder.
QString ConstructionFolder(QString& kept) {
  if (kept.isEmpty()) {
    kept = QSettings(kOrganisation, kApplication).value("folders/construction").toString();
    if (kept.isEmpty() || !QFileInfo(kept).isDir()) kept = StartFolder(QStandardPaths::DocumentsLocation);
  }
  return kept;
}

void KeepConstructionFolder(const QString& folder) {
  QSettings(kOrganisation, kApplication).setValue("folders/construction", folder);
}

}  // namespace

TBitmap TDraw2DForm::PictureToGive(bool ownSize) {
  const int k = core_.View().shownScale;
  return ownSize || k <= 1 ? Shown() : Scaled(Shown(), k);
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
  }
  raise();
  activateWindow();
  Image1->setFocus();
}

void TDraw2DForm::resizeEvent(QResizeEvent* event) {
  // Full screen, the picture's widget takes the whole screen and centres the picture in it.
  if (isFullScreen()) {
    Panel1->setGeometry(rect());
    Image1->setGeometry(rect());
  }
  QWidget::resizeEvent(event);
}

void TDraw2DForm::ShowPractise() {
  if (!Practise) Practise = new TPractiseForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
  const bool running = core_.Practice().Active();
  Practise->show();
  Practise->raise();
  Practise->activateWindow();
  if (!running) Practise->Start();
}

void TDraw2DForm::FollowPractice() {
  if (core_.Practice().Active()) {
    if (!Practise) Practise = new TPractiseForm(core_, [this](const TOutcome& outcome) { Show(outcome); }, this);
    Practise->Follow();
    if (!Practise->isVisible()) Practise->show();
  } else if (Practise && Practise->isVisible()) {
    Practise->hide();
  }
}

void TDraw2DForm::PrintWorksheet(bool blank) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QString::fromStdString(core_.Title()));
  if (!dialogs_->AskPrint(this, blank ? "Print without the mirror image" : "Print", printer)) return;
  const TWorksheet sheet = core_.Worksheet(blank);
  PaintSheet(printer, sheet);
}

void TDraw2DForm::SavePicture(bool ownSize) {
  static const std::vector<TFileType> types = {{"PNG", "png"}, {"BMP", "bmp"}, {"PPM", "ppm"}};
  if (pictureFolder_.isEmpty()) pictureFolder_ = StartFolder(QStandardPaths::PicturesLocation);
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath("Save picture", FromLocal(core_.ProposedPicturePath(Local(pictureFolder_))), types, pictureFolder_);
  if (!choice) return;
  const std::string file = choice->path.toStdString();
  const std::optional<TPictureFormat> format = PictureFormatOf(file);
  const std::optional<std::string> failure =
      format ? WritePicture(PictureToGive(ownSize), file, *format)
             : std::optional<std::string>("its name ends in none of .png, .bmp and .ppm");
  if (failure) reporter_->Report(ReportText("Could not save " + file + ": " + *failure));
}

void TDraw2DForm::OpenConstruction() {
  const QString folder = FromLocal(core_.OpenFolder(Local(ConstructionFolder(constructionFolder_))));
  const std::optional<QString> path = dialogs_->AskOpen(this, "Open construction", folder, kConstruction);
  if (!path) return;
  constructionFolder_ = QFileInfo(*path).absolutePath();
  KeepConstructionFolder(constructionFolder_);
  OpenConstruction(*path);
}

void TDraw2DForm::OpenConstruction(const QString& path) {
  Show(core_.OpenConstructionFile(Local(path)));
}

void TDraw2DForm::SaveConstruction() {
  std::string bytes;
  try {
    bytes = core_.ConstructionBytes();
  } catch (const EInputError& refused) {
    reporter_->Report(ReportText(refused.what()));
    return;
  }
  const QString proposed = FromLocal(core_.ProposedConstructionPath(Local(ConstructionFolder(constructionFolder_))));
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath("Save construction", proposed, {kConstruction}, constructionFolder_);
  if (!choice) return;
  KeepConstructionFolder(constructionFolder_);
  const std::string file = Local(choice->path);
  if (const std::optional<std::string> failure = WriteFileBytes(file, bytes)) {
    reporter_->Report(ReportText("Could not save " + choice->path.toStdString() + ": " + *failure));
    return;
  }
  Show(core_.SavedConstruction(file));
}

void TDraw2DForm::ShowKeysAndGestures() {
  if (!keysWindow_) {
    keysWindow_ = new QWidget(this, Qt::Window);
    keysWindow_->setObjectName("KeysAndGestures");
    keysWindow_->setWindowTitle("Keys and gestures");
    auto* text = new QPlainTextEdit(QString::fromStdString(TInteraction::KeysAndGesturesText()), keysWindow_);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setAccessibleName("Every key and gesture of the program");
    auto* layout = new QVBoxLayout(keysWindow_);
    layout->addWidget(text);
    // Over the drawing window, inside the screen's free area and never larger than it (the text scrolls).
    const QMargins frame = FrameToCome(keysWindow_).value_or(QMargins());
    const QRect area = screen()->availableGeometry();
    QRect outer(QPoint(), QSize(640, 600).grownBy(frame).boundedTo(area.size()));
    outer.moveCenter(frameGeometry().center());
    keysWindow_->setGeometry(Inside(outer, area).marginsRemoved(frame));
  }
  keysWindow_->show();
  keysWindow_->raise();
  keysWindow_->activateWindow();
}

void TDraw2DForm::ShowAbout() {
  QMessageBox::about(this, "About Tarvelo", QString::fromStdString(TInteraction::AboutText()));
}

void TDraw2DForm::dragEnterEvent(QDragEnterEvent* event) {
  AcceptConstruction(event);
}

void TDraw2DForm::dragMoveEvent(QDragMoveEvent* event) {
  AcceptConstruction(event);
}

void TDraw2DForm::dropEvent(QDropEvent* event) {
  if (AcceptConstruction(event)) OpenConstruction(*ConstructionIn(event->mimeData()));
}

void TDraw2DForm::CopyPicture(bool ownSize) {
  const TBitmap picture = PictureToGive(ownSize);
  const QImage image(picture.Bits(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(image.copy());  // the clipboard outlives the next press
}

void TDraw2DForm::CopyCoordinates() {
  const std::string coordinates = core_.Coordinates();
  if (!coordinates.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(coordinates));
}

void TDraw2DForm::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace tarvelo
