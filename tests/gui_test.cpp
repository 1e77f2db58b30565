// The panel and the start-up: windows and frames, components, focus, keys, faults, Exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "app/program.h"
#include "gui_fixture.h"

namespace tarvelo {
namespace {

TEST_F(Gui, WindowsStandWhereDesigned) {
  TDraw2DForm* draw = panel->Draw2D();
  // A window manager reports the frames a little after the first show.
  EXPECT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(*panel, *draw); }, 5000));
  EXPECT_EQ(panel->windowTitle(), "Control panel");
  EXPECT_EQ(panel->frameGeometry(), kPanelFrame);
  EXPECT_TRUE(draw->isVisible());
  EXPECT_EQ(draw->windowTitle(), "Tarvelo");
  EXPECT_EQ(draw->frameGeometry().topLeft(), kDrawFrameTopLeft);
  EXPECT_EQ(draw->size(), QSize(500, 500));
  // The client gets what the frame leaves; without a frame, the whole size.
  const QMargins m = Frame(*panel);
  EXPECT_EQ(panel->size(), kPanelFrame.size() - QSize(m.left() + m.right(), m.top() + m.bottom()));
  if (UnderAWindowManager()) {
    EXPECT_FALSE(m.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return FrameOnTheServer(*panel) == kPanelFrame; }, 5000));
    EXPECT_EQ(FrameOnTheServer(*draw), QRect(kDrawFrameTopLeft, draw->frameGeometry().size()));
  }
  EXPECT_EQ(draw->Image1->geometry(), QRect(0, 0, 500, 500));
  EXPECT_EQ(Draw().Width(), 500);
  EXPECT_EQ(PixelsOf(kWhite).size(), 250000u);
}

// Records every client size a window shows with, from its first show on.
class TSizes : public QObject {
 public:
  explicit TSizes(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) shown = true;
    if (shown && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
      sizes.insert({w->width(), w->height()});
    return false;
  }
  bool shown = false;
  std::set<std::pair<int, int>> sizes;
};

// The panel appears at its final size: where the window manager tells the frame before the first show, no
// size is shown first and corrected after.
TEST(GuiStart, PanelAppearsAtItsFinalSizeWithoutAJump) {
  QElapsedTimer clock;
  clock.start();
  TProgram program(QCoreApplication::arguments().at(0));
  TControl_Panel& panel = program.Panel();
  TSizes sizes(&panel);
  panel.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(panel, *panel.Draw2D()); }, 5000))
      << panel.frameGeometry().x() << "," << panel.frameGeometry().y() << " " << panel.frameGeometry().width()
      << " x " << panel.frameGeometry().height();
  const qint64 settled = clock.elapsed();
  QTest::qWait(300);  // anything late would show now
  EXPECT_EQ(panel.frameGeometry(), kPanelFrame);
  EXPECT_EQ(sizes.sizes, (std::set<std::pair<int, int>>{{panel.width(), panel.height()}}));
  const QMargins m = Frame(panel);
  std::printf("frame extents left %d, right %d, top %d, bottom %d; final frame %lld ms after start-up\n",
              m.left(), m.right(), m.top(), m.bottom(), static_cast<long long>(settled));
}

// Run on a bare X server with TARVELO_LATE_WINDOW_MANAGER naming a window manager: it starts after the
// windows are shown, so their frames come late, and it stops again, so the frames go.
TEST(GuiStart, FramesFromAWindowManagerThatComesLateAndGoes) {
  const char* manager = std::getenv("TARVELO_LATE_WINDOW_MANAGER");
  if (!manager)
    GTEST_SKIP() << "needs a bare X server and TARVELO_LATE_WINDOW_MANAGER (scripts/test runs it)";
  TProgram program(QCoreApplication::arguments().at(0));
  TControl_Panel& panel = program.Panel();
  panel.show();
  TDraw2DForm& draw = *panel.Draw2D();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  EXPECT_TRUE(Frame(panel).isNull());
  EXPECT_EQ(panel.geometry(), kPanelFrame);

  QProcess wm;
  wm.start(manager, {"--sm-disable"});
  ASSERT_TRUE(wm.waitForStarted(5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame(panel).isNull() && WindowsInPlace(panel, draw); }, 10000))
      << panel.frameGeometry().width() << " x " << panel.frameGeometry().height();
  // The window manager applies what was asked a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return FrameOnTheServer(panel) == kPanelFrame; }, 5000));
  EXPECT_EQ(FrameOnTheServer(draw).topLeft(), kDrawFrameTopLeft);

  wm.terminate();
  ASSERT_TRUE(wm.waitForFinished(5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Frame(panel).isNull() && WindowsInPlace(panel, draw); }, 10000))
      << panel.geometry().width() << " x " << panel.geometry().height();
  EXPECT_EQ(panel.geometry(), kPanelFrame);
  EXPECT_TRUE(QTest::qWaitFor([&] { return FrameOnTheServer(panel) == kPanelFrame; }, 5000));
}

TEST_F(Gui, StartHasTheFocusAndReturnOrEnterPressesTheFocusedButton) {
  EXPECT_EQ(QApplication::focusWidget(), panel->Start_Button);
  TDraw2D once, twice;
  for (TDraw2D* d : {&once, &twice}) d->SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic first(once, host), second(twice, host);
  first.Triangle();
  second.Triangle();
  second.Triangle();
  auto same = [&](TDraw2D& reference) {
    return std::memcmp(Draw().Bitmap.Bits(), reference.Bitmap.Bits(), 1500 * 500) == 0;
  };

  QTest::keyClick(panel->Start_Button, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(same(once)) << "Return draws what a click draws";
  QTest::keyClick(panel->Start_Button, Qt::Key_Enter, Qt::KeypadModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(same(twice)) << "Enter presses again";
  // A later press draws the same picture again: only the canvas's calls tell whether one ran.
  const std::uint64_t calls = Draw().Canvas.Calls();
  QTest::keyClick(panel->Start_Button, Qt::Key_Return, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(Draw().Canvas.Calls(), calls) << "Ctrl+Return is not a press";
  EXPECT_TRUE(recorder.texts.empty());
}

TEST_F(Gui, ComponentsHaveTheirPlacesTextsAndFonts) {
  struct Case {
    const char* name;
    QRect geometry;
    const char* text;
    int fontPixels;
  } cases[] = {
      {"Start_Button", {20, 13, 59, 27}, "Start", 10},
      {"EditA1", {169, 52, 40, 21}, "-2", 10},
      {"EditA2", {221, 52, 40, 21}, "6", 10},
      {"EditB1", {169, 78, 40, 21}, "-2", 10},
      {"EditB2", {221, 78, 40, 21}, "0", 10},
      {"EditC2", {221, 104, 40, 21}, "2", 10},
      {"Button1", {91, 13, 59, 27}, "Exit", 10},
      {"StaticText1", {143, 52, 20, 20}, "A=", 15},
      {"StaticText3", {143, 104, 20, 20}, "C=", 15},
      {"StaticText4", {176, 26, 54, 20}, "Triangle", 15},
      {"StaticText5", {39, 52, 39, 20}, "Scale", 15},
      {"EditC1", {169, 104, 40, 21}, "5", 10},
      {"EditX1", {33, 78, 39, 21}, "-5", 10},
      {"StaticText6", {143, 78, 20, 20}, "B=", 15},
      {"EditX2", {85, 78, 39, 21}, "6", 10},
      {"EditY1", {33, 104, 39, 21}, "-1", 10},
      {"EditY2", {85, 104, 39, 21}, "10", 10},
      {"StaticText2", {13, 78, 10, 20}, "x", 15},
      {"StaticText7", {13, 104, 11, 20}, "y", 15},
      {"StaticText8", {33, 137, 95, 20}, "Axis of Symetry", 15},
      {"StaticText9", {7, 163, 23, 20}, "P =", 15},
      {"StaticText10", {137, 163, 24, 20}, "Q =", 15},
      {"EditP1", {33, 163, 39, 21}, "-3", 10},
      {"EditP2", {85, 163, 39, 21}, "1", 10},
      {"EditQ1", {169, 163, 40, 21}, "5", 10},
      {"EditQ2", {221, 163, 40, 21}, "8", 10},
  };
  for (const Case& c : cases) {
    QWidget* w = panel->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(w->font().pixelSize(), c.fontPixels) << c.name;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(l->alignment(), Qt::AlignLeft | Qt::AlignTop) << c.name;  // drawn from the top of the box
    }
  }
  EXPECT_FALSE(Edit(TField::Y2)->isEnabled());
}

// The drawing window's menu chooses the transformation: another choice adds a row for its own fields
// below P and Q, the panel growing by it; the reflection gives back the designed panel, pixel for pixel.
TEST_F(Gui, TheChoiceShowsItsOwnFieldsAndTheReflectionTheDesignedPanel) {
  TDraw2DForm* draw = panel->Draw2D();
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(*panel, *draw); }, 5000));
  const QImage designed = panel->grab().toImage();
  auto choose = [&](const QString& label) {
    WithMenu([&] { OpenMenuWith(*draw, false, QPoint(250, 250)); },
             [&](QMenu& menu) {
               for (QAction* a : AllActions(menu))
                 if (a->text() == label) a->trigger();
             });
    QCoreApplication::processEvents();
  };
  auto shown = [&](const char* name) {
    QWidget* w = panel->findChild<QWidget*>(name);
    return w && w->isVisible();
  };
  choose("Rotation");
  EXPECT_EQ(program->Core().Text(TField::Transform), "rotate");
  EXPECT_TRUE(draw->Action(TCommand::ChooseRotate)->isChecked());
  EXPECT_FALSE(draw->Action(TCommand::ChooseReflect)->isChecked());
  EXPECT_TRUE(shown("Editangle"));
  EXPECT_TRUE(shown("LabelAngle"));
  EXPECT_EQ(Edit(TField::Angle)->geometry(), QRect(85, 189, 39, 21));
  EXPECT_EQ(Edit(TField::Angle)->text(), "90");
  EXPECT_EQ(Edit(TField::Angle)->accessibleName(), "angle, angle of the rotation in degrees");
  for (const char* hidden : {"EditQ1", "EditQ2", "StaticText10", "Editfactor", "LabelFactor", "EditU1", "LabelU"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_EQ(panel->findChild<QLabel*>("StaticText8")->text(), "Centre");
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->frameGeometry() == kPanelFrame.adjusted(0, 0, 0, 26); }, 5000))
      << "the panel grows by the row";
  // The angle typed travels as the other fields' texts do.
  Type(TField::Angle, "30");
  EXPECT_EQ(program->Core().Text(TField::Angle), "30");

  choose("Two reflections");
  for (const char* name : {"EditU1", "EditU2", "EditV1", "EditV2", "LabelU", "LabelV", "EditQ1", "EditQ2"})
    EXPECT_TRUE(shown(name)) << name;
  EXPECT_FALSE(shown("Editangle"));

  choose("Reflection");
  EXPECT_EQ(program->Core().Text(TField::Transform), "reflect");
  EXPECT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(*panel, *draw); }, 5000));
  for (const char* hidden : {"Editangle", "LabelAngle", "EditU1", "LabelU", "EditV2", "LabelV"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_EQ(panel->findChild<QLabel*>("StaticText8")->geometry(), QRect(33, 137, 95, 20));
  EXPECT_EQ(panel->findChild<QLabel*>("StaticText8")->text(), "Axis of Symetry");
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  panel->Start_Button->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  const QImage back = panel->grab().toImage();
  EXPECT_EQ(back.size(), designed.size());
  EXPECT_TRUE(back == designed) << "the designed panel, pixel for pixel";
}

TEST_F(Gui, FieldsAndButtonsSayWhatTheyAreToAScreenReader) {
  EXPECT_EQ(Edit(TField::A1)->accessibleName(), "A1, x of vertex A");
  EXPECT_EQ(Edit(TField::Y2)->accessibleName(), "Y2, top edge of the window, derived from X1, X2 and Y1");
  EXPECT_EQ(Edit(TField::Q2)->accessibleName(), "Q2, y of point Q of the axis");
  QSet<QString> names;
  for (const TFieldInfo& info : Fields()) names.insert(Edit(info.field)->accessibleName());
  EXPECT_EQ(names.size(), kFieldCount);
  EXPECT_EQ(panel->Start_Button->accessibleName(), "Start: draw the picture");
  EXPECT_EQ(panel->Button1->accessibleName(), "Exit: end the program");
  EXPECT_TRUE(panel->Draw2D()->accessibleDescription().contains("mirrored triangle"));
}

TEST_F(Gui, TabVisitsTheControlsInTheirOrder) {
  panel->Start_Button->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int i = 0; i < 15; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited,
            QStringList({"EditA1", "EditA2", "EditB1", "EditB2", "EditC2", "Button1", "EditC1", "EditX1",
                         "EditX2", "EditY1", "EditP1", "EditP2", "EditQ1", "EditQ2", "Start_Button"}));
}

TEST_F(Gui, LeavingAWindowFieldDerivesY2) {
  Edit(TField::X1)->setFocus(Qt::TabFocusReason);
  Leave();
  EXPECT_EQ(Edit(TField::Y2)->text(), "10.00");
  Type(TField::X2, "7");
  Leave();
  EXPECT_EQ(Edit(TField::Y2)->text(), "11.00");
  // A window that merely loses activation does not count as leaving the field.
  Type(TField::Y1, "0");
  QFocusEvent deactivate(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(Edit(TField::Y1), &deactivate);
  EXPECT_EQ(Edit(TField::Y2)->text(), "11.00");
  EXPECT_TRUE(recorder.texts.empty());
}

TEST_F(Gui, FaultReportIsAModalErrorBoxWithTheProgramsTitle) {
  panel->SetReporter(nullptr);  // the real message box
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->buttons().size();
    box->button(QMessageBox::Ok)->click();
  });
  Type(TField::X2, "1e39");
  Leave();
  EXPECT_EQ(text, "Floating point overflow.");
  EXPECT_EQ(title,
            QString::fromStdString(ApplicationTitle(QCoreApplication::arguments().at(0).toStdString())));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(Edit(TField::Y2)->text(), "10");
}

// Both windows have a designed size: the hints say so (minimum = maximum), and a window manager then
// offers neither maximise nor resize.
TEST_F(Gui, BothWindowsHaveAFixedSize) {
  TDraw2DForm* draw = panel->Draw2D();
  EXPECT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(*panel, *draw); }, 5000));
  for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(draw)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->maximumSize(), w->size());
    if (QGuiApplication::platformName() != "xcb") continue;
    const QString size = QString("%1 by %2").arg(w->width()).arg(w->height());
    const QString hints = XProperty(*w, "WM_NORMAL_HINTS");
    EXPECT_TRUE(hints.contains("program specified minimum size: " + size)) << hints.toStdString();
    EXPECT_TRUE(hints.contains("program specified maximum size: " + size)) << hints.toStdString();
    if (UnderAWindowManager()) {
      const QString allowed = XProperty(*w, "_NET_WM_ALLOWED_ACTIONS");
      EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_MOVE")) << allowed.toStdString();
      EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MAXIMIZE")) << allowed.toStdString();
      EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();
    }
  }
  EXPECT_EQ(draw->size(), QSize(500, 500));
}

// A press shows the drawing window first: a minimised one comes back, restored.
TEST_F(Gui, StartBringsBackAMinimisedDrawingWindow) {
  TDraw2DForm* draw = panel->Draw2D();
  draw->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return draw->isMinimized(); }, 5000));
  if (UnderAWindowManager()) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return XProperty(*draw, "WM_STATE").contains("Iconic"); }, 5000));
  }
  panel->activateWindow();
  PressStart();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !draw->isMinimized() && draw->isVisible(); }, 5000));
  if (UnderAWindowManager()) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return XProperty(*draw, "WM_STATE").contains("Normal"); }, 5000))
        << XProperty(*draw, "WM_STATE").toStdString();
  }
}

// Closing the panel only hides it; the drawing window's menu brings it back, in front and active.
TEST_F(Gui, TheDrawingWindowShowsTheClosedPanelAgain) {
  panel->close();
  ASSERT_FALSE(panel->isVisible());
  ActivateDrawingWindow();
  panel->Draw2D()->ShowPanelAction->trigger();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
  EXPECT_TRUE(QTest::qWaitFor([&] { return WindowsInPlace(*panel, *panel->Draw2D()); }, 5000));
  EXPECT_EQ(panel->frameGeometry(), kPanelFrame);
}

// After a report that names a field, or that leaving a field brought, that field has the focus with its
// text selected: the next key mends it, and no report comes twice.
TEST_F(Gui, AReportGivesTheFocusToTheFieldToMend) {
  Type(TField::X1, "abc");
  Leave();  // to X2
  ASSERT_EQ(recorder.texts, std::vector<std::string>{"X1: 'abc' is not a number."});
  EXPECT_EQ(QApplication::focusWidget(), Edit(TField::X1));
  EXPECT_EQ(Edit(TField::X1)->selectedText(), "abc");
  QTest::mouseClick(Edit(TField::X1), Qt::LeftButton);  // where the user goes to mend it: no report
  EXPECT_EQ(recorder.texts.size(), 1u);
  Edit(TField::X1)->selectAll();
  QTest::keyClicks(Edit(TField::X1), "-4");
  Leave();
  EXPECT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(Edit(TField::Y2)->text(), "9.00");

  // An overflow of the six-byte range names no field: the field left is the one to mend.
  Type(TField::X2, "1e39");
  Leave();
  ASSERT_EQ(recorder.texts.size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), Edit(TField::X2));

  Type(TField::X2, "6");
  Type(TField::B2, "x");
  PressStart();
  ASSERT_EQ(recorder.texts.size(), 3u);
  EXPECT_EQ(recorder.texts.back(), "B2: 'x' is not a number.");
  EXPECT_EQ(QApplication::focusWidget(), Edit(TField::B2));
  EXPECT_EQ(Edit(TField::B2)->selectedText(), "x");
}

// The message box says why a press failed, in a student's words, below the message itself.
TEST_F(Gui, AFaultBoxExplainsItsCause) {
  panel->SetReporter(nullptr);  // the real message box
  QString text, detail;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    detail = box->informativeText();
    box->button(QMessageBox::Ok)->click();
  });
  Type(TField::Q1, "-3");
  Type(TField::Q2, "1");
  PressStart();
  EXPECT_EQ(text, "Invalid floating point operation.");
  EXPECT_EQ(detail, "P and Q are the same point, so they fix no axis.");
}

TEST_F(Gui, ClosingThePanelOnlyHidesIt) {
  // Closed while the loop runs, so that a quit it asked for would end the loop with 0.
  QTimer::singleShot(0, [&] { panel->close(); });
  QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(panel->Draw2D()->isVisible());
}

TEST_F(Gui, ClosingTheDrawingWindowEndsTheProgram) {
  QTimer::singleShot(0, [this] { panel->Draw2D()->close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(9); });
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(Gui, ExitEndsTheProcessAtOnceWithCodeZero) {
  for (const char* how : {"click", "return"}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--exit-child", how});
    ASSERT_TRUE(child.waitForFinished(30000)) << how;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << how;
    EXPECT_EQ(child.exitCode(), 0) << how;
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_TRUE(out.contains("pressing Exit")) << how;
    EXPECT_FALSE(out.contains("returned")) << how;
  }
}

// Exit with changes to the lesson not saved asks first, as closing the drawing window does: Cancel keeps
// the program, Discard ends it, Save writes the lesson and ends it.
TEST_F(Gui, ExitWithUnsavedChangesAsksFirst) {
  struct TCase {
    const char* answer;
    bool ends;
    bool saved;
  };
  for (const TCase& c : {TCase{"cancel", false, false}, TCase{"discard", true, false}, TCase{"save", true, true}}) {
    QTemporaryDir dir;
    QFile lesson(dir.filePath("lesson1.tarvelo"));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    lesson.write("A1=1\n");
    lesson.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--exit-child", "click", lesson.fileName(), c.answer});
    ASSERT_TRUE(child.waitForFinished(30000)) << c.answer;
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_TRUE(out.contains("asked lesson1")) << c.answer << ": " << out.toStdString();
    EXPECT_EQ(out.contains("returned"), !c.ends) << c.answer;
    EXPECT_EQ(child.exitCode(), c.ends ? 0 : 3) << c.answer;
    EXPECT_EQ(Bytes(lesson.fileName()).contains("A2=7"), c.saved) << c.answer;
  }
}

TEST_F(Gui, StartDrawsTheWholePictureAndTheWindowShowsIt) {
  PressStart();
  EXPECT_TRUE(recorder.texts.empty());
  for (int x = 0; x < 500; x += 7) EXPECT_NE(Pixel(x, 455), kWhite) << x;  // the x axis, under the rest
  EXPECT_EQ(Pixel(10, 455), kRed);
  EXPECT_EQ(Pixel(227, 30), kRed);
  for (auto [x, y] : {std::pair{136, 182}, {136, 455}, {455, 364}}) EXPECT_EQ(Pixel(x, y), kTeal) << x;
  for (auto [x, y] : {std::pair{91, 409}, {455, 91}}) EXPECT_EQ(Pixel(x, y), kBlue) << x;
  for (auto [x, y] : {std::pair{322, 394}, {52, 358}, {184, 55}}) EXPECT_EQ(Pixel(x, y), kPurple) << x;
  // The window repaints from the bitmap once the handler has returned.
  const QImage shown = panel->Draw2D()->Image1->grab().toImage();
  for (auto [x, y] : {std::pair{136, 182}, {91, 409}, {184, 55}, {10, 455}, {1, 1}}) {
    const QColor c = shown.pixelColor(x, y);
    EXPECT_EQ((Rgb{c.red(), c.green(), c.blue()}), Pixel(x, y)) << x << "," << y;
  }
}

TEST_F(Gui, SecondPressDrawsTwoPixelAxesAndTheSameTriangles) {
  PressStart();
  const auto teal = PixelsOf(kTeal), purple = PixelsOf(kPurple), blue = PixelsOf(kBlue);
  EXPECT_NE(Pixel(10, 456), kRed);
  EXPECT_NE(Pixel(228, 30), kRed);
  PressStart();
  EXPECT_EQ(Pixel(10, 456), kRed);
  EXPECT_EQ(Pixel(228, 30), kRed);
  EXPECT_EQ(PixelsOf(kPurple), purple);
  EXPECT_EQ(PixelsOf(kBlue), blue);
  // The teal triangle lies under the others as before; only axis pixels it covered may differ.
  EXPECT_EQ(PixelsOf(kTeal), teal);
}

TEST_F(Gui, ClickingStartRightAfterTypingReadsTheNewY2) {
  Type(TField::X1, "-4");
  PressStart();
  EXPECT_EQ(Edit(TField::Y2)->text(), "9.00");
  EXPECT_EQ(Draw().Y2, 9);
  EXPECT_EQ(Draw().X1, -4);
}

enum class TShows { White, XAxisLineOnly, AxesOnly, Mirrored, OnePixel };

struct TFaultCase {
  std::vector<std::pair<TField, QString>> typed;  // each field left with Tab, as a user would
  const char* report;                             // "" for none
  TShows shows;
};

class GuiFault : public Gui, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(GuiFault, EndsThePressAndKeepsWhatWasDrawn) {
  const TFaultCase& c = GetParam();
  for (const auto& [field, text] : c.typed) {
    Type(field, text);
    Leave();
  }
  recorder.texts.clear();
  PressStart();
  ASSERT_EQ(recorder.texts.size(), *c.report ? 1u : 0u);
  if (*c.report) {
    EXPECT_EQ(recorder.texts[0], c.report);
  }
  const auto red = PixelsOf(kRed);
  switch (c.shows) {
    case TShows::White:
      EXPECT_EQ(PixelsOf(kWhite).size(), 250000u);
      break;
    case TShows::XAxisLineOnly:
      EXPECT_EQ(red.size(), 500u);
      EXPECT_TRUE(red.count({0, 250}) && red.count({499, 250}));
      break;
    case TShows::AxesOnly:
      EXPECT_GT(red.size(), 900u);
      EXPECT_TRUE(PixelsOf(kTeal).empty() && PixelsOf(kBlue).empty());
      break;
    case TShows::Mirrored:
    case TShows::OnePixel: {
      EXPECT_GT(PixelsOf(kTeal).size(), 100u);
      EXPECT_EQ(PixelsOf(kPurple).empty(), c.shows == TShows::OnePixel);
      const auto blue = PixelsOf(kBlue);
      if (c.shows == TShows::OnePixel) {
        EXPECT_EQ(blue, (std::set<std::pair<int, int>>{{91, 409}}));
      } else {
        // The vertical segment along column 91 from row 91 to row 409, where nothing covers it.
        for (auto [x, y] : blue) EXPECT_EQ(x, 91);
        EXPECT_TRUE(blue.count({91, 409}) && blue.count({91, 91}));
      }
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiFault,
    ::testing::Values(
        TFaultCase{{{TField::A1, "abc"}}, "A1: 'abc' is not a number.", TShows::White},
        TFaultCase{{{TField::A1, "1e400"}}, "Floating point overflow.", TShows::White},
        TFaultCase{{{TField::X2, "-5"}}, "Floating point division by zero.", TShows::White},
        TFaultCase{{{TField::X1, "0"}, {TField::X2, "0.001"}, {TField::Y1, "0"}},
                   "Floating point division by zero.",
                   TShows::White},
        TFaultCase{{{TField::X1, "5"}, {TField::X2, "-5"}, {TField::Y1, "5"}},
                   "Floating point division by zero.",
                   TShows::XAxisLineOnly},
        TFaultCase{{{TField::A1, "1e300"}}, "Invalid floating point operation.", TShows::AxesOnly},
        TFaultCase{{{TField::Q1, "-3"}}, "", TShows::Mirrored},
        TFaultCase{
            {{TField::Q1, "-3"}, {TField::Q2, "1"}}, "Invalid floating point operation.", TShows::OnePixel}));

TEST_F(Gui, WindowsTooWideForTheirTicksAreRefusedWithAMessage) {
  Type(TField::X1, "-1e38");
  Type(TField::X2, "1e38");
  Leave();
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(recorder.texts[0], "Floating point overflow.");  // Y2 = 2e38 does not fit: it stays 10
  PressStart();  // leaving Y1 for the button derives Y2 again, with the same report
  ASSERT_EQ(recorder.texts.size(), 3u);
  EXPECT_EQ(recorder.texts[1], "Floating point overflow.");
  EXPECT_EQ(recorder.texts[2],
            "The x axis would need more than 100000 ticks: make the window narrower than 1E+35.");
}

}  // namespace

// The question before the end said on standard output, where the parent reads it.
class TSayingDialogs : public TFixedDialogs {
 public:
  TUnsaved AskUnsaved(QWidget* parent, const QString& title, const QString& lesson) override {
    std::printf("asked %s\n", lesson.toLocal8Bit().constData());
    std::fflush(stdout);
    return TFixedDialogs::AskUnsaved(parent, title, lesson);
  }
};

}  // namespace tarvelo

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc > 1 && std::string(argv[1]) == "--exit-child") {
    tarvelo::TProgram program(QCoreApplication::arguments().at(0));
    tarvelo::TControl_Panel& panel = program.Panel();
    panel.show();
    // A lesson opened and changed, and the answer to the question about it.
    tarvelo::TSayingDialogs dialogs;
    if (argc > 4) {
      panel.Draw2D()->SetFileDialogs(&dialogs);
      panel.Draw2D()->OpenConstruction(QString::fromLocal8Bit(argv[3]));
      panel.Edit(tarvelo::TField::A2)->setText("7");
      const std::string answer = argv[4];
      dialogs.unsaved = answer == "save"      ? tarvelo::TFileDialogs::TUnsaved::Save
                        : answer == "discard" ? tarvelo::TFileDialogs::TUnsaved::Discard
                                              : tarvelo::TFileDialogs::TUnsaved::Cancel;
      dialogs.path = QString::fromLocal8Bit(argv[3]);
    }
    std::printf("pressing Exit\n");
    std::fflush(stdout);
    if (argc > 2 && std::string(argv[2]) == "return") {
      panel.Button1->setFocus();
      QTest::keyClick(panel.Button1, Qt::Key_Return);
    } else {
      QTest::mouseClick(panel.Button1, Qt::LeftButton);
    }
    std::printf("returned\n");
    return 3;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
