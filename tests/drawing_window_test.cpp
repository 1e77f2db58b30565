// The drawing window: saving and copying the picture, copying the coordinates, the context menu and the
// pointer's tooltips, with real keys and mouse, the platform's real clipboard and a stand-in for the save
// dialog.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QScreen>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdio>
#include <cstring>

#include "control_panel/fault_report.h"
#include "gui_fixture.h"
#include "interaction/language_choice.h"
#include "interaction/window_places.h"
#include "language/embedded.h"
#include "numeric/checked.h"
#include "numeric/fixed_text.h"
#include "numeric/real48.h"
#include "numeric/text_to_number.h"
#include "press_reference.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

// The menu's Language group lists every built-in language, each in its own name.
QStringList WithLanguages(QStringList menu) {
  int at = static_cast<int>(menu.indexOf("Language")) + 1;
  for (const TLanguageEntry& entry : TLanguageChoice::Menu(BuiltInLanguages(), LanguageOwnName))
    menu.insert(at++, QString::fromStdString("  " + entry.name));
  return menu;
}

class DrawingWindow : public Gui {
 protected:
  void SetUp() override {
    Gui::SetUp();
    ASSERT_TRUE(dir.isValid());
    panel->Draw2D()->SetFileDialogs(&target);
  }
  TDraw2DForm& Form() { return *panel->Draw2D(); }
  // Ctrl+S, as the user presses it in the drawing window, saving to `path`.
  void SaveAs(const QString& path, TPictureFormat format = TPictureFormat::Png) {
    target.path = path;
    target.type = static_cast<std::size_t>(format);
    ActivateDrawingWindow();
    QTest::keyClick(Form().Image1, Qt::Key_S, Qt::ControlModifier);
  }
  // The tooltip the picture shows when the pointer rests at a pixel ("" for none).
  QString TooltipAt(int x, int y) {
    QToolTip::hideText();
    const QPoint at(x, y);
    QHelpEvent help(QEvent::ToolTip, at, Form().Image1->mapToGlobal(at));
    QCoreApplication::sendEvent(Form().Image1, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  void WithMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& use) {
    tarvelo::WithMenu(open, use);
  }
  void OpenMenuWith(bool key, QPoint at) { tarvelo::OpenMenuWith(Form(), key, at); }
  QString Path(const char* name) { return dir.filePath(name); }

  QTemporaryDir dir;
  TFixedDialogs target;
};

struct TSaveCase {
  QStringList fields;  // FIELD=TEXT, as tarvelo-render takes them
  int presses;
  const char* file;
};

class SavedPicture : public DrawingWindow, public ::testing::WithParamInterface<TSaveCase> {};

// The bytes of a saved picture are those tarvelo-render writes for the same texts and presses.
TEST_P(SavedPicture, HasTheBytesTheRenderCommandWrites) {
  const TSaveCase& c = GetParam();
  for (const QString& field : c.fields) {
    const QStringList parts = field.split('=');
    Type(*FieldByName(parts[0].toStdString()), parts[1]);
    Leave();
  }
  for (int i = 0; i < c.presses; ++i) PressStart();
  recorder.texts.clear();
  SaveAs(Path(c.file));
  EXPECT_TRUE(recorder.texts.empty());

  QProcess render;
  render.start(
      TARVELO_RENDER,
      c.fields + QStringList{"--presses", QString::number(c.presses),
                             Path("render") + QString(c.file).mid(QString(c.file).lastIndexOf('.'))});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QByteArray saved = Bytes(Path(c.file));
  ASSERT_FALSE(saved.isEmpty());
  EXPECT_EQ(saved, Bytes(Path("render") + QString(c.file).mid(QString(c.file).lastIndexOf('.'))));
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedPicture,
                         ::testing::Values(TSaveCase{{}, 1, "default.png"}, TSaveCase{{}, 1, "default.bmp"},
                                           TSaveCase{{}, 1, "default.ppm"}, TSaveCase{{}, 2, "twice.PNG"},
                                           TSaveCase{
                                               {"X1=-10", "X2=10", "Y1=-5", "Q1=-3"}, 1, "vertical.ppm"},
                                           TSaveCase{{"Q1=-3", "Q2=1"}, 1, "fault.bmp"}));

TEST_F(DrawingWindow, ANameWithoutExtensionGetsTheChosenFormatsAndCancelDoesNothing) {
  PressStart();
  SaveAs(Path("plain"));
  EXPECT_EQ(Bytes(Path("plain.png")).left(4), QByteArray("\x89PNG"));
  SaveAs(Path("chosen"), TPictureFormat::Bmp);
  EXPECT_EQ(Bytes(Path("chosen.bmp")).left(2), QByteArray("BM"));
  SaveAs("");
  EXPECT_TRUE(recorder.texts.empty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(DrawingWindow, TheDialogProposesTarveloPngInTheFolderLastUsedInThisRun) {
  PressStart();
  SaveAs("");
  const QString first = target.proposed.back();
  EXPECT_TRUE(first.endsWith("/tarvelo.png"));
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  EXPECT_TRUE(first == QDir(pictures).filePath("tarvelo.png") ||
              first == QDir::home().filePath("tarvelo.png"))
      << first.toStdString();
  QDir(dir.path()).mkdir("sub");
  SaveAs(Path("sub/first.png"));
  SaveAs("");
  EXPECT_EQ(target.proposed.back(), Path("sub/tarvelo.png"));
}

// A failure names the path and the reason, leaves an existing file as it was and no other file behind;
// the picture and the program carry on.
TEST_F(DrawingWindow, FailuresSayWhyAndLeaveExistingFilesUntouched) {
  PressStart();
  const QImage before = Picture(Draw());
  struct Case {
    QString path;
    QString message;
  } cases[] = {
      {Path("missing/tarvelo.png"),
       "Could not save " + Path("missing/tarvelo.png") + ": No such file or directory."},
      {Path("picture.jpg"),
       "Could not save " + Path("picture.jpg") + ": its name ends in none of .png, .bmp and .ppm."},
  };
  QFile existing(Path("picture.jpg"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("kept");
  existing.close();
  for (const Case& c : cases) {
    recorder.texts.clear();
    SaveAs(c.path);
    ASSERT_EQ(recorder.texts.size(), 1u) << c.path.toStdString();
    EXPECT_EQ(QString::fromStdString(recorder.texts[0]), c.message);
  }
  EXPECT_EQ(Bytes(Path("picture.jpg")), QByteArray("kept"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{"picture.jpg"});
  EXPECT_EQ(Picture(Draw()), before);
  PressStart();  // the program carries on
  EXPECT_EQ(recorder.texts.size(), 1u);
}

// A folder the user may not write to: in a child process that is not root (root may write anywhere).
TEST_F(DrawingWindow, AFolderWithoutPermissionSaysSoAndKeepsItsFile) {
  QDir(dir.path()).mkdir("locked");
  const QString file = Path("locked/tarvelo.png");
  QFile existing(file);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("kept");
  existing.close();
  QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--save-child", file});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(),
            "Could not save " + file + ": Permission denied.")
      << child.readAllStandardError().toStdString();
  EXPECT_EQ(Bytes(file), QByteArray("kept"));
  EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"tarvelo.png"});
  QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DrawingWindow, CopyPutsThePictureOnTheClipboard) {
  PressStart();
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::processEvents();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_BGR888);
  EXPECT_EQ(copied, Picture(Draw()));
  if (QGuiApplication::platformName() != "xcb") return;
  // As another program on the desktop reads it. This process must keep answering while xclip asks.
  auto xclip = [](const QStringList& args) {
    QProcess p;
    p.start("xclip", QStringList{"-selection", "clipboard", "-o"} + args);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000)) << "xclip did not end";
    return p.readAllStandardOutput();
  };
  EXPECT_TRUE(xclip({"-t", "TARGETS"}).split('\n').contains("image/png"));
  EXPECT_EQ(QImage::fromData(xclip({"-t", "image/png"}), "PNG").convertToFormat(QImage::Format_BGR888),
            Picture(Draw()));
}

// Before the first press the picture is blank: saving and copying it are greyed out in the menu and
// silent on the keys.
TEST_F(DrawingWindow, SaveAndCopyWaitForTheFirstPress) {
  QGuiApplication::clipboard()->setText("kept");
  SaveAs(Path("early.png"));
  QTest::keyClick(Form().Image1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(target.proposed.isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  Type(TField::Q1, "-3");
  Type(TField::Q2, "1");
  PressStart();  // a press that ends in a fault still shows what it drew
  SaveAs(Path("faulted.png"));
  EXPECT_FALSE(Bytes(Path("faulted.png")).isEmpty());
}

TEST_F(DrawingWindow, TheMenuOffersSaveCopyAndCopyCoordinatesOnceAPressCompleted) {
  // The top's entries, then each submenu's, indented under its title.
  auto texts = [](QMenu& menu) {
    QStringList t;
    for (QAction* a : menu.actions()) {
      t << a->text() + (a->isEnabled() ? "" : " (disabled)");
      if (a->menu() && a->menu()->objectName() != "OpenRecent") {
        for (QAction* e : a->menu()->actions()) t << "  " + e->text() + (e->isEnabled() ? "" : " (disabled)");
      }
    }
    return t;
  };
  const QPoint middle(250, 250);
  QStringList shown;
  {
    SCOPED_TRACE("right button");
    WithMenu([&] { OpenMenuWith(false, middle); }, [&](QMenu& m) { shown = texts(m); });
  }
  // Everything the program offers, greyed where it would do nothing yet: ten entries at the top.
  EXPECT_EQ(shown, WithLanguages(QStringList({"Save picture\u2026 (disabled)", "Copy picture (disabled)",
                                "Copy coordinates (disabled)", "", "Undo (disabled)", "Redo (disabled)",
                                "Window before panning and zooming (disabled)", "", "File", "  Open construction\u2026",
                                "  Open recent (disabled)", "  Save construction\u2026", "  Print\u2026 (disabled)",
                                "  Print without the mirror image\u2026 (disabled)",
                                "Transformation", "  Reflection", "  Translation", "  Rotation", "  Half turn", "  Dilation",
                                "  Glide reflection", "  Two reflections", "View", "  Show the steps",
                                "  Draw lines up to the edge", "  Whole axis", "  Show labels", "  Show construction lines",
                                "  Full screen", "  ", "  Show control panel", "Practise", "  Practise\u2026",
                                "  Set as exercise (disabled)", "Language", "Help", "  Keys and gestures\u2026",
                                "  About Tarvelo"})));

  PressStart();
  ActivateDrawingWindow();
  Form().Image1->setFocus();
  SCOPED_TRACE("menu key");
  WithMenu([&] { OpenMenuWith(true, middle); },
           [&](QMenu& m) {
             shown = texts(m);
             m.actions().at(2)->trigger();
           });
  EXPECT_EQ(shown, WithLanguages(QStringList({"Save picture\u2026", "Copy picture", "Copy coordinates", "", "Undo (disabled)",
                                "Redo (disabled)", "Window before panning and zooming (disabled)", "", "File",
                                "  Open construction\u2026", "  Open recent (disabled)", "  Save construction\u2026",
                                "  Print\u2026", "  Print without the mirror image\u2026",
                                "Transformation", "  Reflection", "  Translation", "  Rotation", "  Half turn", "  Dilation",
                                "  Glide reflection", "  Two reflections", "View", "  Show the steps",
                                "  Draw lines up to the edge", "  Whole axis", "  Show labels", "  Show construction lines",
                                "  Full screen", "  ", "  Show control panel", "Practise", "  Practise\u2026",
                                "  Set as exercise", "Language", "Help", "  Keys and gestures\u2026", "  About Tarvelo"})));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "A = (-2, 6)\nB = (-2, 0)\nC = (5, 2)\nP = (-3, 1)\nQ = (5, 8)\n"
            "A1 = (2.088495575221239, 1.3274336283185844)\nB1 = (-3.858407079646018, 2.1238938053097343)\n"
            "C1 = (-0.9469026548672574, 8.79646017699115)\nx: -5 \u2026 6, y: -1 \u2026 10\n");

  Type(TField::Q1, "-3");
  Type(TField::Q2, "1");
  PressStart();  // ends in a fault: nothing to copy
  EXPECT_FALSE(Form().CopyCoordinatesAction->isEnabled());
}

// The keys and gestures show their lines whole: the window is as wide as its widest line, or as wide as
// the screen lets it be and the text then scrolls.
TEST_F(DrawingWindow, TheKeysWindowShowsItsLinesWhole) {
  Form().ShowKeysAndGestures();
  auto* window = Form().findChild<QWidget*>("KeysAndGestures");
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* text = window->findChild<QPlainTextEdit*>();
  ASSERT_TRUE(text);
  const QRect area = window->screen()->availableGeometry();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents();
        return text->horizontalScrollBar()->maximum() == 0 || window->frameGeometry().width() >= area.width();
      },
      5000))
      << "lines cut by " << text->horizontalScrollBar()->maximum() << " pixels in a window "
      << window->frameGeometry().width() << " wide on a screen " << area.width() << " wide";
  // (The offscreen platform gives windows a frame that no one asked for, so the client is what counts.)
  EXPECT_TRUE(area.contains(window->geometry())) << "inside the screen";
}

TEST_F(DrawingWindow, TooltipsReadThePictureOfACompletedPressOnly) {
  EXPECT_EQ(TooltipAt(322, 394), "");  // before any press
  PressStart();
  EXPECT_EQ(TooltipAt(322, 394), "A1 = (2.088, 1.327) = (236/113, 150/113)");
  EXPECT_EQ(TooltipAt(184, 55), "C1 = (-0.9469, 8.796) = (-107/113, 994/113)");
  EXPECT_EQ(TooltipAt(101, 301), "(-2.78, 3.38)");
  EXPECT_TRUE(Form().accessibleDescription().contains("A1 = (2.088495575221239"));
  Type(TField::Q1, "-3");
  Type(TField::Q2, "1");
  PressStart();  // ends in a fault
  EXPECT_EQ(TooltipAt(101, 301), "");
  EXPECT_FALSE(Form().accessibleDescription().contains("A1 ="));
}

// Resting the pointer shows the tooltip; moving it on changes the text and never repaints the picture.
TEST_F(DrawingWindow, ThePointerRestsAndMovesWithoutARepaint) {
  PressStart();
  QCoreApplication::processEvents();
  struct TPaints : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::Paint;
      return false;
    }
    int count = 0;
  } paints;
  Form().Image1->installEventFilter(&paints);
  QTest::mouseMove(Form().Image1, {100, 300});
  QTest::mouseMove(Form().Image1, {101, 301});
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_EQ(QToolTip::text(), "(-2.78, 3.38)");
  QTest::mouseMove(Form().Image1, {322, 394});
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QToolTip::text() == "A1 = (2.088, 1.327) = (236/113, 150/113)"; }, 2000))
      << QToolTip::text().toStdString();
  EXPECT_EQ(paints.count, 0);
  Form().Image1->removeEventFilter(&paints);
}

// The pointer, the wheel and the keys on the picture, as a user works them.
class Gestures : public DrawingWindow {
 protected:
  double Value(TField f) { return StoreDouble(TextToNumber(Edit(f)->text().toStdString()).value); }
  QPoint PixelOf(TField x, TField y) { return {Draw().ScreenX(Value(x)), Draw().ScreenY(Value(y))}; }
  void Drag(QPoint from, std::initializer_list<QPoint> through) {
    QTest::mousePress(Form().Image1, Qt::LeftButton, {}, from);
    for (QPoint p : through) {
      QTest::mouseMove(Form().Image1, p);
      QCoreApplication::processEvents();  // the repaint that runs the drag step
    }
    QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, *std::prev(through.end()));
  }
  void WheelAt(QPoint at, int delta) {
    QWheelEvent wheel(at, Form().Image1->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(Form().Image1, &wheel);
  }
  bool PictureIsAPressOnTheFields() {
    return IsAPressOn([&](TField f) { return Edit(f)->text().toStdString(); }, Draw());
  }
};

struct TDragCase {
  const char* name;
  TField x, y;
};

class DragAPoint : public Gestures, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(DragAPoint, LandsOnTheReleasePixelAndThePictureIsAPressOnTheFields) {
  const TDragCase& c = GetParam();
  PressStart();
  const QPoint from = PixelOf(c.x, c.y) + QPoint(2, -2);
  QTest::mouseMove(Form().Image1, from);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form().Image1->cursor().shape() == Qt::OpenHandCursor; }, 2000));
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, from);
  EXPECT_EQ(Form().Image1->cursor().shape(), Qt::ClosedHandCursor);
  for (QPoint p : {QPoint(200, 300), QPoint(260, 120)}) {
    QTest::mouseMove(Form().Image1, p);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, {262, 118});
  EXPECT_EQ(PixelOf(c.x, c.y), QPoint(262, 118)) << c.name;
  EXPECT_EQ(Form().Image1->cursor().shape(), Qt::OpenHandCursor);  // the point dropped lies under it
  EXPECT_TRUE(PictureIsAPressOnTheFields()) << c.name;
  EXPECT_TRUE(recorder.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Points, DragAPoint,
                         ::testing::Values(TDragCase{"A", TField::A1, TField::A2},
                                           TDragCase{"B", TField::B1, TField::B2},
                                           TDragCase{"C", TField::C1, TField::C2},
                                           TDragCase{"P", TField::P1, TField::P2},
                                           TDragCase{"Q", TField::Q1, TField::Q2}));

// Texts the program sets show their beginning: the sign and first digits, not the end.
TEST_F(Gestures, FieldsTheProgramSetsShowTheirStart) {
  PressStart();
  Drag({300, 300}, {{310, 290}, {351, 277}});  // a pan: X1, X2, Y1 and Y2 change
  Drag(PixelOf(TField::A1, TField::A2), {{140, 190}, {147, 203}});
  for (const TFieldInfo& info : Fields()) {
    EXPECT_FALSE(Edit(info.field)->text().isEmpty());
    EXPECT_EQ(Edit(info.field)->cursorPosition(), 0) << info.name;
  }
  EXPECT_TRUE(Edit(TField::X1)->text().startsWith("-"));
}

// Each drag step updates what is offered and described at once, not only at the release.
TEST_F(Gestures, ADragStepUpdatesTheDescriptionAtOnce) {
  PressStart();
  const QPoint a = PixelOf(TField::A1, TField::A2);
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, a);
  QTest::mouseMove(Form().Image1, {200, 150});
  QCoreApplication::processEvents();
  EXPECT_NE(Edit(TField::A1)->text(), "-2");
  const std::string shown = "A = (" + ShortestText(Value(TField::A1)) + ", " + ShortestText(Value(TField::A2)) + ")";
  EXPECT_TRUE(Form().accessibleDescription().contains(QString::fromStdString(shown)))
      << shown << " in " << Form().accessibleDescription().toStdString();
  EXPECT_TRUE(Form().CopyCoordinatesAction->isEnabled());
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, {200, 150});
}

TEST_F(Gestures, NothingHappensBeforeTheFirstPress) {
  Drag({136, 182}, {{200, 200}, {250, 250}});
  WheelAt({250, 250}, 120);
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_0, Qt::ControlModifier);
  QTest::keyClick(Form().Image1, Qt::Key_Z, Qt::ControlModifier);
  for (const TFieldInfo& info : Fields()) EXPECT_EQ(Edit(info.field)->text(), info.defaultText) << info.name;
  EXPECT_EQ(PixelsOf(kWhite).size(), 250000u);
}

TEST_F(Gestures, EscapePutsTheTextsBack) {
  PressStart();
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, {136, 182});
  QTest::mouseMove(Form().Image1, {300, 300});
  QCoreApplication::processEvents();
  EXPECT_NE(Edit(TField::A1)->text(), "-2");
  QTest::keyClick(Form().Image1, Qt::Key_Escape);
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, {300, 300});
  EXPECT_EQ(Edit(TField::A1)->text(), "-2");
  EXPECT_EQ(Edit(TField::A2)->text(), "6");
  EXPECT_TRUE(PictureIsAPressOnTheFields());
}

TEST_F(Gestures, AFaultDuringADragIsReportedOnTheRelease) {
  PressStart();
  const QPoint p = PixelOf(TField::P1, TField::P2);
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, PixelOf(TField::Q1, TField::Q2));
  QTest::mouseMove(Form().Image1, p);
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.texts.empty());     // no box while dragging
  EXPECT_TRUE(PixelsOf(kPurple).empty());  // the picture keeps what the press drew
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, p);
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(recorder.texts[0], "Invalid floating point operation.");
}

TEST_F(Gestures, PanningAndTheWheelMoveTheWindow) {
  PressStart();
  // 45 pixels left and 10 up: the world point grabbed stays under the pointer, so the window moves the
  // other way.
  Drag({400, 400}, {{380, 390}, {355, 390}});
  EXPECT_EQ(Edit(TField::X1)->text(), "-4.01");
  EXPECT_EQ(Edit(TField::X2)->text(), "6.99");
  EXPECT_EQ(Edit(TField::Y1)->text(), "-1.22");
  EXPECT_EQ(Edit(TField::Y2)->text(), "9.78");
  EXPECT_TRUE(PictureIsAPressOnTheFields());
  EXPECT_TRUE(Form().Action(TCommand::EdgeLines)->isChecked()) << "the first pan draws lines up to the edge";
  WheelAt({250, 250}, 120);
  EXPECT_NEAR(Value(TField::X2) - Value(TField::X1), 11 / 1.25, 0.01);
  EXPECT_EQ(Edit(TField::Y2)->text().toStdString(),
            TwoDecimalsText(ToReal48(ToReal48(Value(TField::Y1)) +
                                (ToReal48(Value(TField::X2)) - ToReal48(Value(TField::X1))))));
  EXPECT_TRUE(PictureIsAPressOnTheFields());
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_0, Qt::ControlModifier);  // back to the window before
  EXPECT_EQ(Edit(TField::X1)->text(), "-5");
  EXPECT_EQ(Edit(TField::Y2)->text(), "10");
}

TEST_F(Gestures, UndoAndRedoWalkTheStepsFromTheKeyboard) {
  PressStart();
  Drag({136, 182}, {{150, 150}, {160, 140}});
  const QString a1 = Edit(TField::A1)->text();
  WheelAt({250, 250}, 120);
  const QString x1 = Edit(TField::X1)->text();
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::X1)->text(), "-5");
  EXPECT_EQ(Edit(TField::A1)->text(), a1);
  QTest::keyClick(Form().Image1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::A1)->text(), "-2");
  EXPECT_TRUE(PictureIsAPressOnTheFields());
  QTest::keyClick(Form().Image1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Edit(TField::A1)->text(), a1);
  QTest::keyClick(Form().Image1, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::X1)->text(), x1);
  EXPECT_TRUE(PictureIsAPressOnTheFields());
}

// Moves faster than the screen: whatever their number, one press a repaint.
TEST_F(Gestures, MovesBetweenTwoRepaintsMakeOnePress) {
  PressStart();
  QCoreApplication::processEvents();
  const std::uint64_t onePress = [&] {
    const std::uint64_t before = Draw().Canvas.Calls();
    PressStart();
    return Draw().Canvas.Calls() - before;
  }();
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, {136, 182});
  const std::uint64_t before = Draw().Canvas.Calls();
  for (int i = 1; i <= 20; ++i) {
    QMouseEvent move(QEvent::MouseMove, QPointF(136 + i, 182 + i),
                     Form().Image1->mapToGlobal(QPointF(136 + i, 182 + i)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Form().Image1, &move);
  }
  EXPECT_EQ(Draw().Canvas.Calls(), before);  // nothing drawn until the repaint
  QCoreApplication::processEvents();
  EXPECT_EQ(Draw().Canvas.Calls() - before, onePress);
  EXPECT_EQ(PixelOf(TField::A1, TField::A2), QPoint(156, 202));
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, {156, 202});
}

// The picture's keys reach the same core from the window: A chosen, moved by the arrows, let go.
TEST_F(Gestures, TheKeyboardMovesAPointOnThePicture) {
  PressStart();
  ActivateDrawingWindow();
  const QPoint a = PixelOf(TField::A1, TField::A2);
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return})
    QTest::keyClick(Form().Image1, key);
  EXPECT_EQ(PixelOf(TField::A1, TField::A2), a + QPoint(2, -1));
}

// Practise from the menu: exercise 42 at level 1 hides the image; A1 is dragged on the picture, B1 and
// C1 typed, and the answer checked; a wrong one gets its sentence.
TEST_F(Gestures, PractiseChecksTheDraggedAndTypedAnswer) {
  auto purple = [&] {
    const TBitmap& shown = Form().Shown();
    int n = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) {
        const std::uint8_t* p = shown.Bits() + y * shown.BytesPerLine() + 3 * x;
        n += p[0] == 160 && p[1] == 0 && p[2] == 160;
      }
    return n;
  };
  PressStart();
  Form().CarryOut(TCommand::Practise);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form().Practise));
  Form().Practise->Number->setText("42");
  Form().Practise->Start();
  EXPECT_EQ(Edit(TField::P1)->text(), "-7");
  EXPECT_TRUE(Edit(TField::A1)->isReadOnly()) << "the exercise keeps its construction";
  EXPECT_EQ(purple(), 0) << "the image is the student's to place";
  // A1's handle waits in the lower left corner; dragged to the image's pixel, its pair follows.
  Drag({18, 482}, {{200, 300}, {300, 175}});
  EXPECT_EQ(Form().Practise->Answers[0]->text(), "2");
  EXPECT_EQ(Form().Practise->Answers[1]->text(), "3");
  const char* answer[4] = {"3", "0", "-2", "6"};
  for (std::size_t i = 0; i < 4; ++i) QTest::keyClicks(Form().Practise->Answers[i + 2], answer[i]);
  Form().Practise->CheckButton->click();
  EXPECT_EQ(Form().Practise->Feedback->text(), "Right: A1, B1 and C1 are the mirror image of A, B and C.");
  EXPECT_EQ(Form().Practise->Score->text(), "1 of 1 right at the first check");
  Form().Practise->Answers[3]->selectAll();
  QTest::keyClicks(Form().Practise->Answers[3], "-2");
  Form().Practise->CheckButton->click();
  EXPECT_EQ(Form().Practise->Feedback->text(), "B1 is B itself: nothing was reflected.");
  // With Shift a handle lands on the ticks, as a point does: C1 from (-2, 6) to the pixel of (2.84, 7.16).
  QTest::mousePress(Form().Image1, Qt::LeftButton, Qt::ShiftModifier, {200, 100});
  QTest::mouseMove(Form().Image1, {300, 80});
  QCoreApplication::processEvents();
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, Qt::ShiftModifier, {321, 71});
  EXPECT_EQ(Form().Practise->Answers[4]->text(), "3");
  EXPECT_EQ(Form().Practise->Answers[5]->text(), "7");
  Form().Practise->SolutionButton->click();
  EXPECT_GT(purple(), 0) << "the solution shows the image";
  // The solution of the same exercise anew (its handles back in their corner) is tarvelo-render's picture
  // with the construction lines, pixel for pixel.
  Form().Practise->Start();
  Form().Practise->SolutionButton->click();
  QStringList args{"--construction-lines", "--presses", "3"};
  for (const TFieldInfo& info : Fields())
    if (info.field != TField::Y2) args << QString("%1=%2").arg(info.name, Edit(info.field)->text());
  QProcess render;
  render.start(TARVELO_RENDER, args << Path("solution.ppm"));
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage expected(Path("solution.ppm"));
  const TBitmap& shown = Form().Shown();
  ASSERT_EQ(expected.size(), QSize(shown.Width(), shown.Height()));
  int differing = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      const std::uint8_t* p = shown.Bits() + y * shown.BytesPerLine() + 3 * x;
      differing += expected.pixelColor(x, y) != QColor(p[2], p[1], p[0]);
    }
  EXPECT_EQ(differing, 0);
  Form().Practise->close();
  EXPECT_FALSE(Edit(TField::A1)->isReadOnly());
}

// Only the user's closing of the Practise window or End ends the exercise: minimised or hidden by the
// window manager, it keeps the exercise and the answer typed, and Practise shows it again as it was.
TEST_F(Gestures, PractiseEndsOnlyWhenClosedOrEnded) {
  PressStart();
  Form().CarryOut(TCommand::Practise);
  TPractiseForm& practise = *Form().Practise;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&practise));
  practise.Number->setText("42");
  practise.Start();
  QTest::keyClicks(practise.Answers[0], "2");
  practise.showMinimized();
  QTest::qWait(200);  // the window manager's unmapping comes later
  EXPECT_TRUE(Edit(TField::A1)->isReadOnly()) << "minimised, the exercise goes on";
  EXPECT_FALSE(panel->Start_Button->isEnabled()) << "Start does nothing while an exercise runs, and looks it";
  practise.hide();
  EXPECT_TRUE(Edit(TField::A1)->isReadOnly()) << "hidden, the exercise goes on";
  Form().CarryOut(TCommand::Practise);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&practise));
  EXPECT_EQ(practise.Number->text(), "42");
  EXPECT_EQ(practise.Answers[0]->text(), "2") << "the same exercise, the answer kept";
  practise.close();
  EXPECT_FALSE(Edit(TField::A1)->isReadOnly()) << "closed by the user, the exercise ends";
  EXPECT_TRUE(panel->Start_Button->isEnabled());

  Form().CarryOut(TCommand::Practise);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&practise));
  EXPECT_TRUE(Edit(TField::A1)->isReadOnly());
  QPushButton* end = nullptr;
  for (QPushButton* button : practise.findChildren<QPushButton*>())
    if (button->text() == "End") end = button;
  ASSERT_TRUE(end);
  end->click();
  EXPECT_FALSE(Edit(TField::A1)->isReadOnly()) << "End ends it";
  EXPECT_FALSE(practise.isVisible());
}

// Every verdict shows whole, wrapped as words and the window grown where it needs more lines, and the
// buttons stay where they were whatever the verdict says.
TEST_F(Gestures, PractiseShowsEveryVerdictWholeAndKeepsItsButtonsInPlace) {
  PressStart();
  Form().CarryOut(TCommand::Practise);
  TPractiseForm& practise = *Form().Practise;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&practise));
  practise.Number->setText("42");
  practise.Start();
  QCoreApplication::processEvents();
  auto places = [&] {
    QList<QPoint> at;
    for (QPushButton* button : practise.findChildren<QPushButton*>()) at << button->mapTo(&practise, QPoint());
    return at;
  };
  const QList<QPoint> before = places();
  int mostLines = 0;
  // Right; three points wrong; a swap and the orientation; one point wrong.
  for (const char* answer : {"2,3,3,0,-2,6", "0,0,0,0,0,0", "2,3,-2,6,3,0", "2,3,3,0,-2,7"}) {
    const QStringList numbers = QString(answer).split(',');
    for (int i = 0; i < 6; ++i) {
      practise.Answers[static_cast<std::size_t>(i)]->selectAll();
      QTest::keyClicks(practise.Answers[static_cast<std::size_t>(i)], numbers[i]);
    }
    practise.CheckButton->click();
    const QLabel& verdict = *practise.Feedback;
    ASSERT_FALSE(verdict.text().isEmpty()) << answer;
    // The window manager's resize comes later.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          QCoreApplication::processEvents();
          return verdict.height() >= verdict.heightForWidth(verdict.width()) &&
                 verdict.geometry().bottom() < practise.height();
        },
        5000))
        << answer << ": the verdict is cut, " << verdict.height() << " of "
        << verdict.heightForWidth(verdict.width()) << " pixels shown, window " << practise.height();
    mostLines = std::max(mostLines, verdict.heightForWidth(verdict.width()) / verdict.fontMetrics().lineSpacing());
    EXPECT_EQ(places(), before) << answer << ": the buttons moved";
  }
  EXPECT_GE(mostLines, 3) << "a verdict long enough to wrap";
}

// In front of a class: the picture alone on the screen, as large as the screen lets it be, sharp (on the
// tests' 1920 × 1080 screen 1080 pixels from (420, 0), blocks of 2 and 3), worked as in its window; the
// picture given as shown in its whole blocks. The Steps window docks beside it, the picture made smaller.
TEST_F(Gestures, FullScreenFillsTheScreenSharpWorksAsTheWindowAndDocksTheSteps) {
  PressStart();
  const QSize window = Form().size();
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_F11);
  const QSize screen = Form().screen()->size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form().isFullScreen() && Form().Image1->size() == screen; }, 5000));
  QCoreApplication::processEvents();
  ASSERT_GE(screen.height(), 1000) << "needs a screen at least 1000 pixels high";
  // The blocks as the fit puts them, each the colour of its picture pixel.
  auto blocksOf = [](const TSharpFit& fit, const QImage& picture) {
    QImage blocks(fit.width, fit.height, QImage::Format_RGB32);
    for (int y = 0; y < fit.height; ++y)
      for (int x = 0; x < fit.width; ++x) {
        const TPoint p = fit.PixelAt(fit.left + x, fit.top + y);
        blocks.setPixel(x, y, picture.pixel(p.x, p.y));
      }
    return blocks;
  };
  auto expectShown = [&](const TSharpFit& fit) {
    const QImage grabbed = Form().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Picture(Draw()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed.copy(QRect(fit.left, fit.top, fit.width, fit.height)), blocksOf(fit, picture));
    EXPECT_EQ(grabbed.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(grabbed.pixel(screen.width() - 1, screen.height() - 1), qRgb(0, 0, 0));
  };
  const TSharpFit fit = FitSharp(screen.width(), screen.height(), 500, 500);
  EXPECT_EQ(fit.width, std::min(screen.width(), screen.height())) << "as large as the screen";
  expectShown(fit);

  // A drag lands on the picture pixel under the release point, at the blocks' own edges.
  const QPoint a = PixelOf(TField::A1, TField::A2);
  Drag(QPoint(fit.ColumnStart(a.x()), fit.RowStart(a.y())),
       {QPoint(fit.ColumnStart(201) - 1, fit.RowStart(300))});
  EXPECT_EQ(PixelOf(TField::A1, TField::A2), QPoint(200, 300));
  expectShown(fit);

  const int whole = fit.width / 500;
  const QSize given(500 * whole, 500 * whole);
  SaveAs(Path("shown.png"));
  EXPECT_EQ(QImage(Path("shown.png")), Picture(Draw()).scaled(given, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                           .convertToFormat(QImage(Path("shown.png")).format()));
  QStringList offered;
  WithMenu([&] { OpenMenuWith(true, QPoint(fit.left + 250, fit.top + 250)); },
           [&](QMenu& m) {
             for (QAction* action : AllActions(m)) {
               offered << action->text();
               if (action->text() == "Save picture at 500 \u00d7 500\u2026") action->trigger();
             }
           });
  EXPECT_TRUE(offered.contains("Copy picture at 500 \u00d7 500"));
  EXPECT_EQ(QImage(Path("shown.png")).size(), QSize(500, 500));

  // The Steps window docks at the screen's right edge; the picture fills what it leaves, never under it.
  Form().ShowSteps();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form().Steps && Form().Steps->isVisible(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::processEvents();
    return Form().Steps->frameGeometry().right() == screen.width() - 1;
  }, 5000)) << Form().Steps->frameGeometry().x() << "+" << Form().Steps->frameGeometry().width();
  const QRect steps = Form().Steps->frameGeometry();
  const TSharpFit docked = FitSharp(steps.left(), screen.height(), 500, 500);
  EXPECT_LE(docked.left + docked.width, steps.left());
  expectShown(docked);
  Form().Steps->hide();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::processEvents();
    return Form().Image1->grab().toImage().pixel(fit.left + fit.width - 1, fit.top) != qRgb(0, 0, 0);
  }, 5000)) << "the picture takes the room back";
  expectShown(fit);

  // Escape leaves, and the window has its own size again.
  QTest::keyClick(Form().Image1, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Form().isFullScreen() && Form().size() == window; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(Form().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Picture(Draw()).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The save in a folder without permission runs here as a user other than root.
  if (argc > 2 && std::string(argv[1]) == "--save-child") {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
    QApplication app(argc, argv);
    tarvelo::TProgram program(QCoreApplication::arguments().at(0));
    tarvelo::TControl_Panel& panel = program.Panel();
    tarvelo::TRecorder recorder;
    panel.SetReporter(&recorder);
    tarvelo::TFixedDialogs target;
    target.path = QString::fromLocal8Bit(argv[2]);
    panel.Draw2D()->SetFileDialogs(&target);
    panel.Draw2D()->SavePicture();
    for (const std::string& text : recorder.texts) std::printf("%s\n", text.c_str());
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
