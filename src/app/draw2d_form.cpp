#include "app/draw2d_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

const QString kPictureDescription =
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.";

const TFileType kConstruction{"tarvelo construction", "tarvelo"};

TPoint PixelAt(const QPoint& p) {
  return {p.x(), p.y()};
}

// The user's folder of this kind if there is one, else home.
QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

std::optional<QString> ConstructionIn(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(".tarvelo", Qt::CaseInsensitive)) return std::nullopt;
  return url.toLocalFile();
}

TImage::TImage(TDraw2DForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // the Menu key opens the menu
}

void TImage::paintEvent(QPaintEvent*) {
  const TBitmap& shown = form_.Shown();
  const QImage image(shown.Bits(), shown.Width(), shown.Height(), shown.BytesPerLine(), QImage::Format_BGR888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const TReadout* readout = form_.Readout()) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(readout->TooltipAt(PixelAt(help->pos()))),
                         this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.Grab(PixelAt(event->position().toPoint()));
  QWidget::mousePressEvent(event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  form_.MoveTo(PixelAt(at), event->modifiers() & Qt::ShiftModifier);
  // A tooltip that is showing follows the pointer; nothing is redrawn.
  const TReadout* readout = form_.Readout();
  if (readout && !(event->buttons() & Qt::LeftButton) && QToolTip::isVisible() && rect().contains(at)) {
    QToolTip::showText(event->globalPosition().toPoint(),
                       QString::fromStdString(readout->TooltipAt(PixelAt(at))), this);
  }
  QWidget::mouseMoveEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    form_.Release(PixelAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  QWidget::mouseReleaseEvent(event);
}

void TImage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    form_.CancelDrag();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TImage::wheelEvent(QWheelEvent* event) {
  form_.Wheel(PixelAt(event->position().toPoint()), event->angleDelta().y(),
              static_cast<std::int64_t>(event->timestamp()));
  event->accept();
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(form_.SaveAction);
  menu.addAction(form_.CopyAction);
  menu.addAction(form_.CopyCoordinatesAction);
  menu.addSeparator();
  menu.addAction(form_.OpenAction);
  menu.addAction(form_.SaveConstructionAction);
  menu.addSeparator();
  menu.addAction(form_.StepsAction);
  menu.addAction(form_.EdgeLinesAction);
  menu.addAction(form_.LabelsAction);
  menu.addSeparator();
  menu.addAction(form_.ShowPanelAction);
  menu.exec(event->globalPos());
}

TDraw2DForm::TDraw2DForm(TDraw2D& draw, const TPanelLogic& logic, TPictureActions& actions, const QString& title)
    : draw_(draw), logic_(logic), actions_(actions), shown_(&draw.Bitmap), messageBox_(this, title) {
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
  setAccessibleDescription(kPictureDescription);

  dragTimer_.setSingleShot(true);
  dragTimer_.setInterval(0);
  connect(&dragTimer_, &QTimer::timeout, this, [this] { DragStep(); });

  // Saving and copying the picture before a press would give a blank one: offered once a press drew.
  SaveAction = new QAction("Save picture\u2026", this);
  SaveAction->setEnabled(false);
  SaveAction->setShortcut(QKeySequence::Save);
  connect(SaveAction, &QAction::triggered, this, [this] { SavePicture(); });
  CopyAction = new QAction("Copy picture", this);
  CopyAction->setEnabled(false);
  CopyAction->setShortcut(QKeySequence::Copy);
  connect(CopyAction, &QAction::triggered, this, [this] { CopyPicture(); });
  CopyCoordinatesAction = new QAction("Copy coordinates", this);
  CopyCoordinatesAction->setEnabled(false);
  connect(CopyCoordinatesAction, &QAction::triggered, this, [this] { CopyCoordinates(); });
  UndoAction = new QAction("Undo", this);
  UndoAction->setShortcuts(QKeySequence::Undo);
  connect(UndoAction, &QAction::triggered, this, [this] {
    Show(actions_.Undo(), true);
  });
  RedoAction = new QAction("Redo", this);
  // Ctrl+Y as well wherever the platform's redo is Ctrl+Shift+Z, as most programs take both.
  QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& k :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redo.contains(k)) redo << k;
  RedoAction->setShortcuts(redo);
  connect(RedoAction, &QAction::triggered, this, [this] {
    Show(actions_.Redo(), true);
  });
  HomeAction = new QAction("Window before panning and zooming", this);
  HomeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(HomeAction, &QAction::triggered, this, [this] {
    Show(actions_.Home(), true);
  });
  OpenAction = new QAction("Open construction\u2026", this);
  OpenAction->setShortcut(QKeySequence::Open);
  connect(OpenAction, &QAction::triggered, this, [this] { OpenConstruction(); });
  SaveConstructionAction = new QAction("Save construction\u2026", this);
  SaveConstructionAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(SaveConstructionAction, &QAction::triggered, this, [this] { SaveConstruction(); });
  ShowPanelAction = new QAction("Show control panel", this);
  StepsAction = new QAction("Show the steps", this);
  StepsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(StepsAction, &QAction::triggered, this, [this] { ShowSteps(); });
  EdgeLinesAction = new QAction("Draw lines up to the edge", this);
  EdgeLinesAction->setCheckable(true);
  connect(EdgeLinesAction, &QAction::toggled, this, [this](bool on) {
    draw_.LinesToTheEdge = on;
    if (actions_.Pressed()) Show(actions_.Redraw(), true);
  });
  LabelsAction = new QAction("Show labels", this);
  LabelsAction->setCheckable(true);
  LabelsAction->setShortcut(QKeySequence(Qt::Key_L));
  connect(LabelsAction, &QAction::toggled, this, [this](bool on) {
    showing_.labels = on;
    Recompose();
  });
  for (QAction* action : {SaveAction, CopyAction, CopyCoordinatesAction, UndoAction, RedoAction, HomeAction,
                          OpenAction, SaveConstructionAction, ShowPanelAction, StepsAction, EdgeLinesAction,
                          LabelsAction})
    addAction(action);
  setAcceptDrops(true);
}

void TDraw2DForm::SetDrawSize(int W, int H) {
  draw_.SetDrawSize(W, H);
  Panel1->setGeometry(0, 0, W, H);
  Image1->setGeometry(0, 0, W, H);
}

void TDraw2DForm::PictureChanged() {
  const TReadout* readout = Readout();
  if (!readout) QToolTip::hideText();
  CopyCoordinatesAction->setEnabled(readout != nullptr);
  SaveAction->setEnabled(actions_.Pressed());
  CopyAction->setEnabled(actions_.Pressed());
  setAccessibleDescription(readout
                               ? kPictureDescription + "\n" + QString::fromStdString(readout->Coordinates())
                               : kPictureDescription);
  if (Steps) Steps->Follow(actions_.LastReport());
  Recompose();
}

void TDraw2DForm::Recompose() {
  if (TShownPicture::AddsToThePicture(showing_)) {
    if (!composer_) composer_.emplace();
    shown_ = &composer_->Compose(draw_, logic_, showing_);
  } else {
    shown_ = &draw_.Bitmap;
  }
  Image1->update();
}

void TDraw2DForm::ShowSteps() {
  if (!Steps) {
    Steps = new TStepsForm(draw_, logic_, [this](int stage) {
      showing_.stage = stage;
      Recompose();
    }, this);
  }
  Steps->Follow(actions_.LastReport());
  Steps->show();
  Steps->raise();
  Steps->activateWindow();
}

void TDraw2DForm::Show(const std::optional<std::string>& report, bool fromAPress) {
  PictureChanged();
  if (report) reporter_->Report(*report, fromAPress ? actions_.Detail() : std::nullopt);
}

void TDraw2DForm::ShowCursorAt(TPoint pixel) {
  switch (actions_.CursorAt(pixel)) {
    case TPictureActions::TCursor::OpenHand:
      Image1->setCursor(Qt::OpenHandCursor);
      break;
    case TPictureActions::TCursor::ClosedHand:
      Image1->setCursor(Qt::ClosedHandCursor);
      break;
    case TPictureActions::TCursor::Arrow:
      Image1->unsetCursor();
      break;
  }
}

void TDraw2DForm::Grab(TPoint pixel) {
  if (!actions_.Grab(pixel)) return;
  dragged_ = pixel;
  ShowCursorAt(pixel);
}

void TDraw2DForm::MoveTo(TPoint pixel, bool snap) {
  if (!actions_.Dragging()) {
    ShowCursorAt(pixel);
    return;
  }
  pendingDrag_ = pixel;
  pendingSnap_ = snap;
  if (!dragTimer_.isActive()) dragTimer_.start();
}

void TDraw2DForm::DragStep() {
  dragTimer_.stop();
  if (!pendingDrag_) return;
  const TPoint pixel = *pendingDrag_;
  pendingDrag_.reset();
  if (dragged_ && dragged_->x == pixel.x && dragged_->y == pixel.y && !pendingSnap_) return;
  dragged_ = pixel;
  actions_.DragTo(pixel, pendingSnap_);  // a fault waits for the release
  PictureChanged();
}

void TDraw2DForm::Release(TPoint pixel, bool snap) {
  if (!actions_.Dragging()) return;
  pendingDrag_ = pixel;  // the point lands on the release pixel
  pendingSnap_ = snap;
  DragStep();
  dragged_.reset();
  const std::optional<std::string> report = actions_.Release();
  ShowCursorAt(pixel);  // the point just dropped lies under the pointer: an open hand again
  Show(report, true);
}

void TDraw2DForm::CancelDrag() {
  if (!actions_.Dragging()) return;
  dragTimer_.stop();
  pendingDrag_.reset();
  const TPoint at = dragged_.value_or(TPoint{});
  dragged_.reset();
  const std::optional<std::string> report = actions_.CancelDrag();
  ShowCursorAt(at);
  Show(report, true);
}

void TDraw2DForm::Wheel(TPoint pixel, int angleDelta, std::int64_t timeMs) {
  wheelRest_ += angleDelta;
  const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
  if (steps == 0) return;
  actions_.Wheel(pixel, steps, timeMs);  // never a report: the zoom stops at the last window that draws
  PictureChanged();
}

std::optional<TFileDialogs::TChoice> TDraw2DForm::AskSavePath(const QString& title, const QString& proposed,
                                                             const std::vector<TFileType>& types,
                                                             QString& folder) {
  std::optional<TFileDialogs::TChoice> choice =
      dialogs_->AskSave(this, title, QDir(folder).filePath(proposed), types);
  if (!choice) return std::nullopt;
  folder = QFileInfo(choice->path).absolutePath();
  if (!HasExtension(choice->path.toStdString())) {
    choice->path += QString(".") + QString::fromLatin1(types.at(choice->type).suffix);
    if (QFileInfo::exists(choice->path) && !dialogs_->AskReplace(this, title, choice->path)) return std::nullopt;
  }
  return choice;
}

void TDraw2DForm::SavePicture() {
  static const std::vector<TFileType> types = {{"PNG", "png"}, {"BMP", "bmp"}, {"PPM", "ppm"}};
  if (pictureFolder_.isEmpty()) pictureFolder_ = StartFolder(QStandardPaths::PicturesLocation);
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath("Save picture", "tarvelo.png", types, pictureFolder_);
  if (!choice) return;
  const std::string file = choice->path.toStdString();
  const std::optional<TPictureFormat> format = PictureFormatOf(file);
  const std::optional<std::string> failure =
      format ? WritePicture(Shown(), file, *format)
             : std::optional<std::string>("its name ends in none of .png, .bmp and .ppm");
  if (failure) reporter_->Report(ReportText("Could not save " + file + ": " + *failure));
}

void TDraw2DForm::OpenConstruction() {
  if (constructionFolder_.isEmpty()) constructionFolder_ = StartFolder(QStandardPaths::DocumentsLocation);
  const std::optional<QString> path = dialogs_->AskOpen(this, "Open construction", constructionFolder_, kConstruction);
  if (!path) return;
  constructionFolder_ = QFileInfo(*path).absolutePath();
  OpenConstruction(*path);
}

void TDraw2DForm::OpenConstruction(const QString& path) {
  TFieldTexts texts;
  try {
    texts = ReadConstructionFile(QFile::encodeName(path).toStdString());
  } catch (const EInputError& refused) {
    Show(ReportText(refused.what()), false);  // the panel and the picture stay as they were
    return;
  }
  Show(actions_.Open(texts), true);
}

void TDraw2DForm::SaveConstruction() {
  std::string bytes;
  try {
    bytes = actions_.Construction();
  } catch (const EInputError& refused) {
    reporter_->Report(ReportText(refused.what()));
    return;
  }
  if (constructionFolder_.isEmpty()) constructionFolder_ = StartFolder(QStandardPaths::DocumentsLocation);
  const std::optional<TFileDialogs::TChoice> choice =
      AskSavePath("Save construction", "construction.tarvelo", {kConstruction}, constructionFolder_);
  if (!choice) return;
  const std::string file = choice->path.toStdString();
  if (const std::optional<std::string> failure = WriteFileBytes(file, bytes))
    reporter_->Report(ReportText("Could not save " + file + ": " + *failure));
}

void TDraw2DForm::dragEnterEvent(QDragEnterEvent* event) {
  if (ConstructionIn(event->mimeData())) event->acceptProposedAction();
}

void TDraw2DForm::dropEvent(QDropEvent* event) {
  if (const std::optional<QString> path = ConstructionIn(event->mimeData())) {
    event->acceptProposedAction();
    OpenConstruction(*path);
  }
}

void TDraw2DForm::CopyPicture() {
  const QImage image(Shown().Bits(), Shown().Width(), Shown().Height(), Shown().BytesPerLine(),
                     QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(image.copy());  // the clipboard outlives the next press
}

void TDraw2DForm::CopyCoordinates() {
  if (const TReadout* readout = Readout()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(readout->Coordinates()));
  }
}

void TDraw2DForm::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace tarvelo
