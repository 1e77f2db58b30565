// Construction files in the windows: opening with Ctrl+O, from either window, by a drop and at start-up,
// saving with Ctrl+Shift+S, and the save dialogs' questions before a file is replaced.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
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
    // What a run before this one kept (the tests' own folder: CTest sets XDG_CONFIG_HOME).
    QSettings("tarvelo", "tarvelo").clear();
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

// A lesson reopens to its view: the Steps shown at its stage, the labels; saved, it keeps them.
TEST_F(Lesson, ALessonReopensToItsViewAndSavesIt) {
  Write(Path("view.tarvelo"), "A1=1\nlabels=on\nsteps=on\nstage=3\n");
  OpenWithKeys(Form(), Path("view.tarvelo"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form().Steps && Form().Steps->isVisible(); }, 5000));
  EXPECT_TRUE(Form().Steps->StageButtons->button(3)->isChecked());
  EXPECT_TRUE(Form().LabelsAction->isChecked());
  SaveWithKeys(Path("saved.tarvelo"));
  QFile saved(Path("saved.tarvelo"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().endsWith("Q2=8\nlabels=on\nsteps=on\nstage=3\n"));
  // One that says the steps are off closes them.
  Write(Path("off.tarvelo"), "A1=1\nsteps=off\n");
  Form().OpenConstruction(Path("off.tarvelo"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().Steps->isVisible(); }, 5000));
}

// The rows of a page that hold ink, in runs, each with its leftmost ink column.
struct TInkRun {
  int top, bottom, left;
};
std::vector<TInkRun> InkRuns(const QImage& page) {
  std::vector<TInkRun> runs;
  for (int y = 0; y < page.height(); ++y) {
    int left = -1;
    for (int x = 0; x < page.width() && left < 0; ++x)
      if (page.pixel(x, y) != qRgb(255, 255, 255)) left = x;
    if (left < 0) continue;
    if (!runs.empty() && runs.back().bottom == y - 1) {
      runs.back().bottom = y;
      runs.back().left = std::min(runs.back().left, left);
    } else {
      runs.push_back({y, y, left});
    }
  }
  return runs;
}

// Ctrl+P prints the worksheet of what is shown: through "Print to PDF", at the printer's own resolution
// and margins, it is the sheet of tarvelo-render --sheet for the same lesson and view: the picture dot for
// dot at the same place, every line of text at the same height and indent, within a quarter millimetre.
TEST_F(Lesson, PrintingGivesTheWorksheetOfWhatIsShown) {
  Write(Path("lesson1.tarvelo"), "A1=-9\nlines=on\n");
  Form().OpenConstruction(Path("lesson1.tarvelo"));
  PressStart();
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_L);
  dialogs.path = Path("printed.pdf");
  QTest::keyClick(Form().Image1, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs.titles.value(0), "Print");
  QProcess render;
  // Opened and pressed again: the second press's axes.
  render.start(TARVELO_RENDER,
               {"--sheet", Path("rendered.pdf"), "--open", Path("lesson1.tarvelo"), "--labels", "--presses", "2"});
  ASSERT_TRUE(render.waitForFinished(60000));
  auto raster = [&](const QString& pdf) {
    QProcess p;
    p.start("pdftoppm", {"-r", "300", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", pdf, pdf});
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    return QImage(pdf + ".png").convertToFormat(QImage::Format_RGB32);
  };
  const QImage printed = raster(Path("printed.pdf")), rendered = raster(Path("rendered.pdf"));
  ASSERT_FALSE(printed.isNull());
  ASSERT_EQ(printed.size(), rendered.size());
  const QRect picture(240, 496, 2000, 2000);  // 16.9 cm from (2.03 cm, 4.2 cm)
  EXPECT_EQ(printed.copy(picture), rendered.copy(picture));
  const std::vector<TInkRun> a = InkRuns(printed), b = InkRuns(rendered);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 6u) << "the title, the name line, the picture and the lines beneath";
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].top, b[i].top, 3) << i;
    EXPECT_NEAR(a[i].bottom, b[i].bottom, 3) << i;
    EXPECT_NEAR(a[i].left, b[i].left, 3) << i;
  }

  dialogs.path = Path("blank.pdf");
  Form().CarryOut(TCommand::PrintBlank);
  const QImage blank = raster(Path("blank.pdf")).convertToFormat(QImage::Format_RGB32);
  int purple = 0, teal = 0;
  for (int y = 0; y < blank.height(); ++y)
    for (int x = 0; x < blank.width(); ++x) {
      purple += blank.pixel(x, y) == qRgb(160, 0, 160);
      teal += blank.pixel(x, y) == qRgb(0, 160, 160);
    }
  EXPECT_EQ(purple, 0);
  EXPECT_GT(teal, 0);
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

// A file dropped as a file manager drops it, offering to copy, move or link it and proposing the move
// (Shift held, as a user does to move a file): taken as a copy or not at all, so that the file stays
// where it is. `offered` and `taken` for a source that offers less.
bool Drop(QWidget& target, const QString& path,
          Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction | Qt::LinkAction,
          Qt::DropAction taken = Qt::CopyAction) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(20, 20), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
  if (offered & Qt::MoveAction) {
    EXPECT_EQ(enter.proposedAction(), Qt::MoveAction) << "the source proposes a move";
  }
  QCoreApplication::sendEvent(&target, &enter);
  QDropEvent dropped(QPointF(30, 30), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
  if (!enter.isAccepted()) {
    QCoreApplication::sendEvent(&target, &dropped);  // a source may drop all the same
    EXPECT_FALSE(dropped.isAccepted());
    return false;
  }
  EXPECT_EQ(enter.dropAction(), taken);
  QDragMoveEvent move(QPoint(30, 30), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
  QCoreApplication::sendEvent(&target, &move);
  EXPECT_EQ(move.dropAction(), taken);
  QCoreApplication::sendEvent(&target, &dropped);
  EXPECT_TRUE(dropped.isAccepted());
  EXPECT_EQ(dropped.dropAction(), taken);
  return true;
}

// A construction file dropped on either window opens, known by its name or by its first line; anything
// else is not taken; the file dropped is still there.
TEST_F(Lesson, ADroppedConstructionOpensAndStaysWhereItIs) {
  Write(Path("drop.tarvelo"), "C2=4\n");
  Write(Path("drop.txt"), "C2=4\n");
  Write(Path("headed"), "# tarvelo construction\nC2=7\n");
  auto drop = [&](QWidget& target, const QString& path) { return Drop(target, path); };
  PressStart();
  EXPECT_FALSE(drop(Form(), Path("drop.txt")));
  EXPECT_EQ(Edit(TField::C2)->text(), "2");
  EXPECT_TRUE(drop(*panel, Path("headed")));
  EXPECT_EQ(Edit(TField::C2)->text(), "7");
  for (QWidget* target : {static_cast<QWidget*>(&Form()), static_cast<QWidget*>(panel)}) {
    Type(TField::C2, "9");
    EXPECT_TRUE(drop(*target, Path("drop.tarvelo")));
    EXPECT_EQ(Edit(TField::C2)->text(), "4");
    EXPECT_TRUE(PictureIsAPressOnThePanel());
  }
  EXPECT_TRUE(QFile::exists(Path("drop.tarvelo")));
  EXPECT_TRUE(QFile::exists(Path("headed")));
}

// A source that offers only to move the file is refused (a file manager would delete the lesson after
// the drop); one that offers only a link is taken as a link.
TEST_F(Lesson, ADropThatCanOnlyMoveIsRefused) {
  Write(Path("drop.tarvelo"), "C2=4\n");
  PressStart();
  for (QWidget* target : {static_cast<QWidget*>(&Form()), static_cast<QWidget*>(panel)}) {
    EXPECT_FALSE(Drop(*target, Path("drop.tarvelo"), Qt::MoveAction));
    EXPECT_EQ(Edit(TField::C2)->text(), "2");
  }
  EXPECT_TRUE(Drop(Form(), Path("drop.tarvelo"), Qt::MoveAction | Qt::LinkAction, Qt::LinkAction));
  EXPECT_EQ(Edit(TField::C2)->text(), "4");
  EXPECT_TRUE(QFile::exists(Path("drop.tarvelo")));
}

// An empty file, most often a save that failed, is refused as any other and changes nothing.
TEST_F(Lesson, AnEmptyFileIsRefused) {
  Write(Path("empty.tarvelo"), "");
  PressStart();
  const QStringList before = PanelTexts();
  OpenWithKeys(Form(), Path("empty.tarvelo"));
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(QString::fromStdString(recorder.texts[0]), "Could not open " + Path("empty.tarvelo") + ": the file is empty.");
  EXPECT_EQ(PanelTexts(), before);
  EXPECT_EQ(Form().windowTitle(), "Tarvelo");
}

// The lesson's name follows it: in the drawing window's title, marked while its texts are edited, and in
// the dialogs, which propose its name and folder; the panel keeps its designed caption.
TEST_F(Lesson, TheLessonsNameIsInTheTitleAndTheDialogs) {
  Write(Path("lesson1.tarvelo"), "# tarvelo construction\nA1=1\n");
  EXPECT_EQ(Form().windowTitle(), "Tarvelo");
  OpenWithKeys(Form(), Path("lesson1.tarvelo"));
  EXPECT_EQ(Form().windowTitle(), "lesson1 \u2014 Tarvelo");
  Type(TField::A2, "7");
  EXPECT_EQ(Form().windowTitle(), "lesson1* \u2014 Tarvelo");
  EXPECT_EQ(panel->windowTitle(), "Control panel");

  dialogs.proposed.clear();
  dialogs.path.clear();  // each dialog cancelled: only what it proposed counts
  Keys(Form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "");
  Form().SavePicture();
  OpenWithKeys(Form(), "");
  EXPECT_EQ(dialogs.proposed, QStringList({Path("lesson1.tarvelo"), Path("lesson1.png"), dir.path()}));

  SaveWithKeys(Path("lesson2.tarvelo"));
  EXPECT_EQ(Form().windowTitle(), "lesson2 \u2014 Tarvelo");
}

// The constructions opened or saved last are kept between runs: "Open recent" lists them, the newest
// first, leaving out those that are gone; the open dialog starts in the folder used last.
TEST_F(Lesson, RecentLessonsAndTheFolderLastUsedOutliveTheRun) {
  Write(Path("a.tarvelo"), "A1=1\n");
  Write(Path("b.tarvelo"), "A1=2\n");
  OpenWithKeys(Form(), Path("a.tarvelo"));
  OpenWithKeys(Form(), Path("b.tarvelo"));
  ASSERT_TRUE(recorder.texts.empty());
  program.reset();  // the run ends

  program = std::make_unique<TProgram>(QCoreApplication::arguments().at(0));
  panel = &program->Panel();
  panel->SetReporter(&recorder);
  Form().SetFileDialogs(&dialogs);
  panel->show();
  QFile::remove(Path("a.tarvelo"));
  Write(Path("c.tarvelo"), "A1=3\n");
  dialogs.proposed.clear();
  OpenWithKeys(Form(), "");
  EXPECT_EQ(dialogs.proposed, QStringList({dir.path()})) << "the folder used last";
  QStringList listed;
  ActivateDrawingWindow();
  WithMenu([&] { OpenMenuWith(Form(), false, {250, 250}); }, [&](QMenu& menu) {
    for (QAction* action : AllActions(menu)) {
      if (action->menu() && action->menu()->objectName() == "OpenRecent") {
        for (QAction* entry : action->menu()->actions()) listed << entry->text();
        action->menu()->actions().value(0)->trigger();
      }
    }
  });
  EXPECT_EQ(listed, QStringList({Path("b.tarvelo")})) << "a.tarvelo is gone";
  EXPECT_EQ(Edit(TField::A1)->text(), "2");
}

// The folder the program runs in, for one test.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const QString& folder) : kept_(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~TCurrentFolder() { QDir::setCurrent(kept_); }

 private:
  QString kept_;
};

// The entries "Open recent" lists; the first is opened.
QStringList OpenFirstRecent(TDraw2DForm& form) {
  QStringList listed;
  form.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  WithMenu([&] { OpenMenuWith(form, false, {250, 250}); }, [&](QMenu& menu) {
    for (QAction* action : AllActions(menu)) {
      if (action->menu() && action->menu()->objectName() == "OpenRecent") {
        for (QAction* entry : action->menu()->actions()) listed << entry->text();
        if (!listed.isEmpty()) action->menu()->actions().value(0)->trigger();
      }
    }
  });
  return listed;
}

// A lesson opened by a path as typed, relative or with dots, is kept under its absolute, clean path: once
// in the list, and the same file when the program runs in another folder.
TEST_F(Lesson, RecentLessonsAreKeptAsAbsolutePaths) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("home/lessons") && QDir(dir.path()).mkpath("other/home/lessons"));
  Write(Path("home/lessons/lesson1.tarvelo"), "A1=1\n");
  Write(Path("other/home/lessons/lesson1.tarvelo"), "A1=5\n");
  {
    const TCurrentFolder here(dir.path());
    Form().OpenConstruction("home/lessons/lesson1.tarvelo");
    Form().OpenConstruction("home/./lessons/../lessons/lesson1.tarvelo");
  }
  OpenWithKeys(Form(), Path("home/lessons/lesson1.tarvelo"));
  ASSERT_TRUE(recorder.texts.empty());
  EXPECT_EQ(QSettings("tarvelo", "tarvelo").value("recent").toStringList(),
            QStringList({Path("home/lessons/lesson1.tarvelo")}));
  Type(TField::A1, "9");
  const TCurrentFolder elsewhere(Path("other"));
  EXPECT_EQ(OpenFirstRecent(Form()), QStringList({Path("home/lessons/lesson1.tarvelo")}));
  EXPECT_EQ(Edit(TField::A1)->text(), "1") << "the lesson opened, not the one of the same name here";
}

// A relative entry that an older run kept cannot be resolved safely: it is left out of the list.
TEST_F(Lesson, RelativeRecentEntriesOfOlderRunsAreLeftOut) {
  Write(Path("relative.tarvelo"), "A1=4\n");
  Write(Path("b.tarvelo"), "A1=2\n");
  const TCurrentFolder here(dir.path());
  QSettings("tarvelo", "tarvelo").setValue("recent", QStringList({"relative.tarvelo", Path("b.tarvelo")}));
  program.reset();
  program = std::make_unique<TProgram>(QCoreApplication::arguments().at(0));
  panel = &program->Panel();
  panel->SetReporter(&recorder);
  Form().SetFileDialogs(&dialogs);
  panel->show();
  EXPECT_EQ(OpenFirstRecent(Form()), QStringList({Path("b.tarvelo")}));
  EXPECT_EQ(Edit(TField::A1)->text(), "2");
  EXPECT_EQ(QSettings("tarvelo", "tarvelo").value("recent").toStringList(), QStringList({Path("b.tarvelo")}));
}

struct TUnsavedCase {
  TFileDialogs::TUnsaved answer;
  const char* saveAs;  // the save dialog's answer: "" cancels it
  bool ends;
  const char* file;  // the lesson's bytes afterwards
};

class UnsavedLesson : public Lesson, public ::testing::WithParamInterface<TUnsavedCase> {};

// Closing the drawing window with changes to the lesson not saved asks first: Save saves them through
// Save construction and ends, Discard ends, Cancel (or a save cancelled) keeps everything open.
TEST_P(UnsavedLesson, ClosingTheDrawingWindowAsksFirst) {
  const TUnsavedCase& c = GetParam();
  Write(Path("lesson1.tarvelo"), "A1=1\n");
  OpenWithKeys(Form(), Path("lesson1.tarvelo"));
  Type(TField::A2, "7");
  ASSERT_EQ(Form().windowTitle(), "lesson1* \u2014 Tarvelo");
  dialogs.unsaved = c.answer;
  dialogs.path = c.saveAs[0] ? Path(c.saveAs) : QString();
  QTimer::singleShot(0, &Form(), [this] { Form().close(); });
  QTimer::singleShot(1000, &Form(), [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), c.ends ? 0 : 7);
  EXPECT_EQ(dialogs.unsavedAsked, QStringList({QString::fromStdString(ApplicationTitle(
                                                   QCoreApplication::arguments().at(0).toStdString())) +
                                               ": lesson1"}));
  EXPECT_EQ(Form().isVisible(), !c.ends);
  EXPECT_EQ(Bytes(Path("lesson1.tarvelo")).contains("A2=7"), std::string_view(c.file) == "saved");
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedLesson,
                         ::testing::Values(TUnsavedCase{TFileDialogs::TUnsaved::Cancel, "", false, "kept"},
                                           TUnsavedCase{TFileDialogs::TUnsaved::Discard, "", true, "kept"},
                                           TUnsavedCase{TFileDialogs::TUnsaved::Save, "lesson1.tarvelo", true, "saved"},
                                           TUnsavedCase{TFileDialogs::TUnsaved::Save, "", false, "kept"}));

// A lesson as it was saved, or no lesson, ends without a question.
TEST_F(Lesson, ClosingWithNothingUnsavedAsksNothing) {
  Write(Path("lesson1.tarvelo"), "A1=1\n");
  OpenWithKeys(Form(), Path("lesson1.tarvelo"));
  Type(TField::A2, "7");
  Type(TField::A2, "6");  // as the file has it
  QTimer::singleShot(0, &Form(), [this] { Form().close(); });
  QTimer::singleShot(1000, &Form(), [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(dialogs.unsavedAsked.isEmpty());
}

// The question is the desktop's own: a question box with Save, Discard and Cancel, Save the default.
TEST_F(Lesson, TheQuestionIsAStandardBox) {
  Write(Path("lesson1.tarvelo"), "A1=1\n");
  OpenWithKeys(Form(), Path("lesson1.tarvelo"));
  Type(TField::A2, "7");
  Form().SetFileDialogs(nullptr);
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton byDefault = QMessageBox::NoButton;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll.stop();
      text = box->text();
      buttons = box->standardButtons();
      byDefault = box->standardButton(box->defaultButton());
      box->button(QMessageBox::Cancel)->click();
    }
  });
  poll.start();
  Form().close();
  EXPECT_EQ(text, "Do you want to save the changes to lesson1?");
  EXPECT_EQ(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  EXPECT_EQ(byDefault, QMessageBox::Save);
  EXPECT_TRUE(Form().isVisible()) << "Cancel keeps the window";
}

// The drawing window's keys work from the Steps window and from the panel too; in a field its own
// editing keeps the keys it uses.
TEST_F(Lesson, KeysWorkInEveryWindow) {
  PressStart();
  Type(TField::A1, "1");
  PressStart();
  ActivateDrawingWindow();
  QTest::keyClick(Form().Image1, Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(Form().Steps);
  Form().Steps->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form().Steps));
  QTest::keyClick(Form().Steps->StageButtons->button(0), Qt::Key_L);
  EXPECT_TRUE(Form().LabelsAction->isChecked());
  QTest::keyClick(Form().Steps->StageButtons->button(0), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::A1)->text(), "-2") << "undone from the Steps window";
  // In a field, Ctrl+Z undoes the typing and L is a letter.
  // (The keys go to the field itself: a window manager may leave the Steps window active.)
  panel->raise();
  panel->activateWindow();
  Type(TField::B1, "4");
  QTest::keyClick(Edit(TField::B1), Qt::Key_L);
  EXPECT_EQ(Edit(TField::B1)->text(), "4l");
  EXPECT_TRUE(Form().LabelsAction->isChecked());
  const std::uint64_t calls = Draw().Canvas.Calls();
  QTest::keyClick(Edit(TField::B1), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit(TField::B1)->text(), "-2") << "the field's own undo of the typing";
  EXPECT_EQ(Draw().Canvas.Calls(), calls) << "no step of the program's undone: nothing pressed";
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
