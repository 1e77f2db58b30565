// Construction files in the windows: opening with Ctrl+O, from either window, by a drop and at start-up,
// saving with Ctrl+Shift+S, and the save dialogs' questions before a file is replaced.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "control_panel/construction.h"
#include "gui_fixture.h"
#include "press_reference.h"

namespace tarvelo {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class Lesson : public Gui {
 protected:
  void SetUp() override {
    Gui::SetUp();
    ASSERT_TRUE(dir.isValid());
    Form().SetFileDialogs(&dialogs);
  }
  TDraw2DForm& Form() { return *panel->Draw2D(); }
  QString Path(const char* name) { return dir.filePath(name); }
  QStringList PanelTexts() {
    QStringList texts;
    for (const TFieldInfo& info : Fields()) texts << Edit(info.field)->text();
    return texts;
  }
  // Ctrl+O or Ctrl+Shift+S in a window, answering the dialog with `path`.
  void Keys(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& path) {
    dialogs.path = path;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, modifiers);
  }
  void OpenWithKeys(QWidget& window, const QString& path) { Keys(window, Qt::Key_O, Qt::ControlModifier, path); }
  void SaveWithKeys(const QString& path) {
    Keys(Form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, path);
  }
  bool PictureIsAPressOnThePanel() {
    return IsAPressOn([&](TField f) { return Edit(f)->text().toStdString(); }, Draw());
  }

  QTemporaryDir dir;
  TFixedDialogs dialogs;
};

TEST_F(Lesson, OpeningFillsThePanelAndPressesFromEitherWindow) {
  Write(Path("one.tarvelo"), "# tarvelo construction\nA1=1\nX2=8\n");
  Write(Path("two.tarvelo"), "Q1=-4\nQ2=2\n");
  PressStart();
  Type(TField::B2, "3");  // typed before: the file's defaults replace it
  OpenWithKeys(Form(), Path("one.tarvelo"));
  EXPECT_EQ(dialogs.titles.value(0), "Open construction");
  EXPECT_EQ(Edit(TField::A1)->text(), "1");
  EXPECT_EQ(Edit(TField::B2)->text(), "0");
  EXPECT_EQ(Edit(TField::Y2)->text(), "12.00");
  EXPECT_TRUE(PictureIsAPressOnThePanel());
  EXPECT_TRUE(Form().CopyCoordinatesAction->isEnabled());

  OpenWithKeys(*panel, Path("two.tarvelo"));
  EXPECT_EQ(Edit(TField::A1)->text(), "-2");
  EXPECT_EQ(Edit(TField::Q1)->text(), "-4");
  EXPECT_EQ(Edit(TField::Y2)->text(), "10");
  EXPECT_TRUE(PictureIsAPressOnThePanel());
  EXPECT_TRUE(recorder.texts.empty());

  // Each opening is a step to go back to.
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::A1)->text(), "1");
  EXPECT_EQ(Edit(TField::Q1)->text(), "5");
  EXPECT_TRUE(PictureIsAPressOnThePanel());

  dialogs.path.clear();  // a cancel changes nothing
  const QStringList before = PanelTexts();
  OpenWithKeys(Form(), "");
  EXPECT_EQ(PanelTexts(), before);
}

TEST_F(Lesson, ARefusedFileIsReportedAndChangesNothing) {
  Write(Path("bad.tarvelo"), "A1=1\nA1=2\n");
  PressStart();
  Type(TField::C1, "4");
  const QStringList before = PanelTexts();
  const QImage picture = Picture(Draw());
  struct Case {
    QString path, message;
  } cases[] = {
      {Path("bad.tarvelo"),
       "Could not open " + Path("bad.tarvelo") + ": line 2: A1 is given twice, first on line 1."},
      {Path("none.tarvelo"), "Could not open " + Path("none.tarvelo") + ": No such file or directory."},
  };
  for (const Case& c : cases) {
    recorder.texts.clear();
    OpenWithKeys(Form(), c.path);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(recorder.texts[0]), c.message);
    EXPECT_EQ(PanelTexts(), before);
    EXPECT_EQ(Picture(Draw()), picture);
  }
}

TEST_F(Lesson, SavingWritesTheTextsShownAndOpeningThemGivesTheSamePicture) {
  Type(TField::A1, "0.5");
  Type(TField::X1, "-6");
  Leave();
  PressStart();
  PressStart();
  const QImage picture = Picture(Draw());
  SaveWithKeys(Path("lesson"));
  EXPECT_EQ(dialogs.titles.value(0), "Save construction");
  EXPECT_TRUE(dialogs.proposed.value(0).endsWith("/construction.tarvelo"));
  EXPECT_EQ(Bytes(Path("lesson.tarvelo")),
            "# tarvelo construction\nA1=0.5\nA2=6\nB1=-2\nB2=0\nC1=5\nC2=2\nX1=-6\nX2=6\nY1=-1\nP1=-3\nP2=1\n"
            "Q1=5\nQ2=8\n");
  EXPECT_TRUE(recorder.texts.empty());

  Type(TField::A1, "3");
  PressStart();
  OpenWithKeys(Form(), Path("lesson.tarvelo"));
  EXPECT_EQ(Edit(TField::A1)->text(), "0.5");
  EXPECT_EQ(Picture(Draw()), picture);
}

// A bare name that the program completes names a file the dialog never asked about: asked here.
TEST_F(Lesson, ANameCompletedAfterTheDialogIsReplacedOnlyIfTheUserSaysSo) {
  PressStart();
  Write(Path("kept.tarvelo"), "kept");
  Write(Path("kept.png"), "kept");
  SaveWithKeys(Path("kept"));
  dialogs.path = Path("kept");
  Form().SavePicture();
  EXPECT_EQ(dialogs.replaceAsked, QStringList({Path("kept.tarvelo"), Path("kept.png")}));
  EXPECT_EQ(Bytes(Path("kept.tarvelo")), "kept");
  EXPECT_EQ(Bytes(Path("kept.png")), "kept");

  dialogs.replace = true;
  SaveWithKeys(Path("kept"));
  EXPECT_TRUE(Bytes(Path("kept.tarvelo")).startsWith("# tarvelo construction\n"));
  EXPECT_TRUE(recorder.texts.empty());
}

// Qt's own save dialog completes a bare name with the chosen filter's suffix before it asks whether to
// replace, so the question is about the file that would be written.
TEST_F(Lesson, TheSaveDialogAsksAboutTheFileWithItsSuffix) {
  Write(Path("lesson2.png"), "kept");
  Write(Path("lesson2.bmp"), "kept");
  struct Case {
    int filter;
    QString asked;
  } cases[] = {{0, "lesson2.png already exists."}, {1, "lesson2.bmp already exists."}};
  for (const Case& c : cases) {
    QString question;
    bool typed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        question = box->text();
        box->button(QMessageBox::No)->click();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (!question.isEmpty()) {
          dialog->reject();
        } else if (!typed) {
          typed = true;
          // The filter chosen as a user chooses it, with the arrow keys on the list of types.
          auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
          for (int i = 0; i < c.filter; ++i) QTest::keyClick(types, Qt::Key_Down);
          dialog->findChild<QLineEdit*>("fileNameEdit")->setText("lesson2");
          // As Return on the name does; queued, so that this poll sees the question it may ask.
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
      }
    });
    poll.start();
    TQtFileDialogs qt;
    const auto choice = qt.AskSave(&Form(), "Save picture", Path("tarvelo.png"), {{"PNG", "png"}, {"BMP", "bmp"}});
    poll.stop();
    EXPECT_FALSE(choice);
    EXPECT_TRUE(question.startsWith(c.asked)) << question.toStdString();
  }
  EXPECT_EQ(Bytes(Path("lesson2.png")), "kept");
}

// A construction file dropped on either window opens; anything else is not taken.
TEST_F(Lesson, ADroppedConstructionOpens) {
  Write(Path("drop.tarvelo"), "C2=4\n");
  Write(Path("drop.txt"), "C2=4\n");
  auto drop = [&](QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &dropped);
    return true;
  };
  PressStart();
  EXPECT_FALSE(drop(Form(), Path("drop.txt")));
  EXPECT_EQ(Edit(TField::C2)->text(), "2");
  for (QWidget* target : {static_cast<QWidget*>(&Form()), static_cast<QWidget*>(panel)}) {
    Type(TField::C2, "9");
    EXPECT_TRUE(drop(*target, Path("drop.tarvelo")));
    EXPECT_EQ(Edit(TField::C2)->text(), "4");
    EXPECT_TRUE(PictureIsAPressOnThePanel());
  }
}

// The program started as a file manager starts it, with a construction: the window shows its picture.
TEST(Program, ShowsTheFileGivenAtStartUp) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X server";
  QTemporaryDir dir;
  Write(dir.filePath("start.tarvelo"), "# tarvelo construction\nA1=1\nQ2=3\n");
  QProcess render;
  render.start(TARVELO_RENDER, {"--open", dir.filePath("start.tarvelo"), dir.filePath("expected.ppm")});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage expected = QImage(dir.filePath("expected.ppm")).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(expected.size(), QSize(500, 500));

  QProcess program;
  program.start(TARVELO_PROGRAM, {dir.filePath("start.tarvelo")});
  ASSERT_TRUE(program.waitForStarted());
  auto run = [](const QString& command, const QStringList& args) {
    QProcess p;
    p.start(command, args);
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
  };
  const QString window =
      QString::fromLatin1(
          run("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()),
                          "--name", "^Tarvelo$"}))
          .split('\n')
          .value(0);
  ASSERT_FALSE(window.isEmpty());
  QImage shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        shown = QImage::fromData(run("import", {"-window", window, "-depth", "8", "ppm:-"}), "PPM")
                    .convertToFormat(QImage::Format_RGB888);
        return shown == expected;
      },
      10000))
      << "the window never showed the picture of the file";
  program.kill();
  program.waitForFinished();
  EXPECT_EQ(shown.size(), QSize(500, 500));
  EXPECT_TRUE(shown == expected) << "the window does not show the file's picture";
}

}  // namespace
}  // namespace tarvelo
