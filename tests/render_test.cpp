// Runs the tarvelo-render command as a user would and reads what it prints and writes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "control_panel/panel_logic.h"
#include "render/json.h"

namespace tarvelo {
namespace {

// Holds the exit status, stdout parsed as a JSON object (empty if it is not one), and the raw
// stdout and stderr bytes.
struct TRun {
  int status = -1;
  QJsonObject json;
  QByteArray out, err;
};

class Render : public ::testing::Test {
 protected:
  // Runs the program named by TARVELO_RENDER with the given arguments and environment. By default
  // it passes on this test's own environment, and it waits up to 60 seconds.
  TRun Command(QStringList args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TARVELO_RENDER, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    TRun r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.json = QJsonDocument::fromJson(r.out).object();
    return r;
  }
  // All files go into the fixture's QTemporaryDir, so each test starts from an empty directory.
  QString Out(const char* name) { return dir.filePath(name); }
  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
  QTemporaryDir dir;
};

TEST_F(Render, DefaultsGiveThePictureAndTheExactState) {
  const TRun r = Command({Out("default.png")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.json["Y2"].toString(), "10");
  EXPECT_TRUE(r.json["y2_fault"].isNull());
  EXPECT_TRUE(r.json["fault"].isNull());
  EXPECT_TRUE(r.json.contains("fault_detail") && r.json["fault_detail"].isNull());
  // The exact images of the default triangle, with denominator 113. The JSON doubles must lie
  // within 1e-12 of these, and each point array ends in 1.
  const double fractions[3][2] = {
      {236.0 / 113, 150.0 / 113}, {-436.0 / 113, 240.0 / 113}, {-107.0 / 113, 994.0 / 113}};
  const char* names[] = {"A1", "B1", "C1"};
  for (int i = 0; i < 3; ++i) {
    const QJsonArray v = r.json[names[i]].toArray();
    EXPECT_NEAR(v[0].toDouble(), fractions[i][0], 1e-12) << names[i];
    EXPECT_NEAR(v[1].toDouble(), fractions[i][1], 1e-12) << names[i];
    EXPECT_EQ(v[2].toDouble(), 1) << names[i];
  }
  // The window array is x1, x2, y1, y2: -5 … 6 and -1 … 10, the same window the readout test
  // prints.
  EXPECT_EQ(r.json["A"].toArray(), QJsonArray({-2, 6, 1}));
  EXPECT_EQ(r.json["window"].toArray(), QJsonArray({-5, 6, -1, 10}));

  // The Doubles read back to the very bits the panel computes.
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  TPanelHost host;
  TPanelLogic panel(draw, host);
  panel.Triangle();
  EXPECT_EQ(r.json["B1"].toArray()[1].toDouble(), draw.B1.y);
  EXPECT_EQ(r.json["C1"].toArray()[0].toDouble(), draw.C1.x);
  // Indices 0, 2 and 3 of "scale" are ScaleX, OffsetX and OffsetY. Index 1 is not checked here.
  const QJsonArray scale = r.json["scale"].toArray();
  EXPECT_EQ(scale[0].toDouble(), draw.ScaleX);
  EXPECT_EQ(scale[2].toDouble(), draw.OffsetX);
  EXPECT_EQ(scale[3].toDouble(), draw.OffsetY);

  const QImage image(Out("default.png"));
  ASSERT_EQ(image.size(), QSize(500, 500));
  // Pixel (136, 182) is A's and (91, 409) is P's, as the readout test shows. Row 455 carries the x
  // axis.
  EXPECT_EQ(At(image, 10, 455), QColor(255, 0, 0));
  EXPECT_EQ(At(image, 136, 182), QColor(0, 160, 160));
  EXPECT_EQ(At(image, 91, 409), QColor(0, 0, 200));
  EXPECT_EQ(At(image, 184, 55), QColor(160, 0, 160));
  EXPECT_EQ(At(image, 1, 1), QColor(255, 255, 255));
  // Wraps the in-process bitmap as 500 × 500 BGR888 rows of 1500 bytes (3 bytes × 500). ASSERT
  // stops at the first differing pixel instead of reporting up to 250000 failures.
  const QImage inProcess(draw.Bitmap.Bits(), 500, 500, 1500, QImage::Format_BGR888);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_EQ(image.pixelColor(x, y).rgb(), inProcess.pixelColor(x, y).rgb());
}

TEST_F(Render, FaultsAndReportsEndThePressWithStatusOne) {
  struct Case {
    QStringList fields;
    const char *fault, *detail;
  } cases[] = {
      {{"Q1=-3", "Q2=1"}, "Invalid floating point operation.", "P and Q are the same point, so they fix no axis."},
      {{"A1=2,5"},
       "A1: '2,5' is not a number.\nUse a point as the decimal separator: 2.5",
       "A number is written with digits, a sign, a point and an exponent if it needs them, as -2, 0.5 or "
       "1.5e-3 are."},
      {{"X1=0", "X2=0.001", "Y1=0"},
       "Floating point division by zero.",
       "Y1 and Y2 are equal, so the window has no height."},
  };
  // Every case writes to the same fault.bmp. A fault still ends in status 1 with a picture
  // written, and the last case's picture is checked for a white background below.
  for (const Case& c : cases) {
    const TRun r = Command(c.fields + QStringList{Out("fault.bmp")});
    EXPECT_EQ(r.status, 1) << c.fault;
    EXPECT_EQ(r.json["fault"].toString(), c.fault);
    EXPECT_EQ(r.json["fault_detail"].toString(), c.detail);
    EXPECT_TRUE(QFile::exists(Out("fault.bmp")));
  }
  const QImage image(Out("fault.bmp"));
  EXPECT_EQ(At(image, 1, 1), QColor(255, 255, 255));
}

// With X2=7 the window is -5 … 7, 12 wide. On the square 500 × 500 drawing, Y2 becomes Y1 + 12 =
// -1 + 12 = 11, written "11.00". A Y2 that is given is kept as typed.
TEST_F(Render, Y2IsDerivedOnceWhenTheWindowIsGiven) {
  TRun r = Command({"X2=7", Out("a.ppm")});
  EXPECT_EQ(r.json["Y2"].toString(), "11.00");
  EXPECT_EQ(r.json["window"].toArray()[3].toDouble(), 11);
  r = Command({"X2=7", "Y2=20", Out("a.ppm")});
  EXPECT_EQ(r.json["Y2"].toString(), "20");
  // When deriving Y2 overflows, the fault goes under y2_fault and Y2 keeps its default text "10",
  // while the press itself faults separately.
  r = Command({"X2=1e39", Out("a.ppm")});
  EXPECT_EQ(r.json["y2_fault"].toString(), "Floating point overflow.");
  EXPECT_EQ(r.json["Y2"].toString(), "10");
  // The press still reads X2 = 1e39 with Y2 = 10: far too many ticks for the x axis.
  EXPECT_EQ(r.json["fault"].toString(),
            "The x axis would need more than 100000 ticks: make the window narrower than 1E+35.");
  EXPECT_EQ(r.status, 1);
  // A Y2 text with quotes, a backslash and a tab must come back unchanged after the program
  // escapes it and Qt parses it.
  r = Command({"Y2=say \"hi\"\\\t", Out("a.png")});
  EXPECT_EQ(r.json["Y2"].toString(), "say \"hi\"\\\t");
}

// The default press puts the x axis on row 455. Only the second press also colours row 456, so the
// axis is two pixels thick there.
TEST_F(Render, SecondPressDrawsTwoPixelAxes) {
  Command({Out("one.png")});
  Command({"--presses", "2", Out("two.png")});
  EXPECT_NE(At(QImage(Out("one.png")), 10, 456), QColor(255, 0, 0));
  EXPECT_EQ(At(QImage(Out("two.png")), 10, 456), QColor(255, 0, 0));
}

// The cases cover an unknown field, bad or missing --presses values, an unknown extension, no
// output or two outputs, an unknown flag, a missing directory, and refused transform, axis and
// stage pairs.
TEST_F(Render, UsageErrorsWriteNothing) {
  const QStringList cases[] = {
      {"ZZ=1", Out("u.png")},
      {"--presses", "0", Out("u.png")},
      {"--presses", "x", Out("u.png")},
      {"--presses"},
      {Out("u.txt")},
      {},
      {Out("u.png"), Out("v.png")},
      {"--frobnicate", Out("u.png")},
      {dir.filePath("missing/dir/u.png")},
      {"transform=spin", Out("u.png")},
      {"axis=whole", Out("u.png")},
      {"axis=line", "axis=line", Out("u.png")},
      {"stage=11", "transform=reflections", Out("u.png")},
      {"--stage", "6", Out("u.png")},
      {"transform=rotate", "stage=4", Out("u.png")},
  };
  for (const QStringList& args : cases) {
    const TRun r = Command(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty()) << args.join(' ').toStdString();
  }
  // No usage error may leave any file in the directory. --help is checked afterwards, succeeds
  // with status 0 and prints the usage on stdout.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  const TRun help = Command({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains("FIELD=TEXT"));
}

// --open reads a construction; the pairs on the command line apply on top of its own, and the whole is
// what the same pairs alone give.
TEST_F(Render, OpenReadsAConstructionAndThePairsGivenWithIt) {
  // The file's lines follow a comment line. Q1=3 given after --open overrides the file's Q1=4.
  QFile file(Out("lesson.tarvelo"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("# tarvelo construction\nA1=1\nX2=8\nQ1=4\n");
  file.close();
  const TRun opened = Command({"--open", Out("lesson.tarvelo"), "Q1=3", Out("opened.png")});
  const TRun typed = Command({"A1=1", "X2=8", "Q1=3", Out("typed.png")});
  EXPECT_EQ(opened.status, 0) << opened.err.toStdString();
  EXPECT_EQ(opened.out, typed.out);
  // X runs -5 … 8, 13 wide, so the derived Y2 is -1 + 13 = 12, written "12.00".
  EXPECT_EQ(opened.json["Y2"].toString(), "12.00");
  QFile a(Out("opened.png")), b(Out("typed.png"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
}

// A lesson's view draws as the flags do; pairs on the command line over the file's, a flag over both.
TEST_F(Render, ALessonsViewDrawsAsTheFlags) {
  QFile file(Out("view.tarvelo"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Case 4 shows a flag beating the file: --stage 0 replaces the file's stage=2, so its flag
  // equivalent has no --stage at all.
  file.write("A1=-9\nlabels=on\nedge=on\nstage=2\n");
  file.close();
  auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  struct Case {
    QStringList lesson, flags;
  } cases[] = {
      {{"--open", Out("view.tarvelo")}, {"A1=-9", "--labels", "--edge-lines", "--stage", "2"}},
      {{"A1=-9", "labels=on", "stage=4"}, {"A1=-9", "--labels", "--stage", "4"}},
      {{"--open", Out("view.tarvelo"), "stage=5"}, {"A1=-9", "--labels", "--edge-lines", "--stage", "5"}},
      {{"--open", Out("view.tarvelo"), "--stage", "0"}, {"A1=-9", "--labels", "--edge-lines"}},
      {{"A1=-9", "lines=on"}, {"A1=-9", "--construction-lines"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Command(c.lesson + QStringList{Out("lesson.png")}).status, 0);
    EXPECT_EQ(Command(c.flags + QStringList{Out("flags.png")}).status, 0);
    EXPECT_EQ(bytes(Out("lesson.png")), bytes(Out("flags.png"))) << c.lesson.join(' ').toStdString();
  }
  // The construction lines are drawn in a grey of their own.
  EXPECT_EQ(Command({"A1=-9", Out("plain.png")}).status, 0);
  // Counts pixels of the construction-line grey (150, 150, 150). After the loop, flags.png holds
  // the last case, --construction-lines.
  auto greys = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(150, 150, 150);
    return n;
  };
  EXPECT_EQ(greys(QImage(Out("plain.png"))), 0);
  EXPECT_GT(greys(QImage(Out("flags.png"))), 100);
  // The default transformation is a reflection with 5 factors, so stage 9 is a usage error.
  const TRun refused = Command({"stage=9", Out("no.png")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.err.contains("the stage 9 is beyond the 5 factors of transform=reflect")) << refused.err.toStdString();
}

// The transformation's pairs mean on the command line what they mean in a file.
TEST_F(Render, TheTransformationsPairsAreAFilesPairs) {
  QFile file(Out("turn.tarvelo"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file's stage=7 is accepted with transform=reflections, since the typed command with
  // --stage 7 must succeed.
  file.write("# tarvelo construction\ntransform=reflections\nU1=-4\nV2=3\naxis=line\nstage=7\n");
  file.close();
  const TRun opened = Command({"--open", Out("turn.tarvelo"), Out("opened.png")});
  const TRun typed = Command({"transform=reflections", "U1=-4", "V2=3", "axis=line", "--stage", "7", Out("typed.png")});
  EXPECT_EQ(opened.status, 0) << opened.err.toStdString();
  EXPECT_EQ(opened.out, typed.out);
  QFile a(Out("opened.png")), b(Out("typed.png"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  // A later pair wins over the file's, as for the panel's fields.
  const TRun turned = Command({"--open", Out("turn.tarvelo"), "transform=rotate", "angle=1/3", Out("turned.png")});
  // A rotation has only 3 factors, so the file's stage 7 no longer fits until --stage 3 overrides
  // it.
  EXPECT_EQ(turned.status, 2) << "stage 7 is beyond a rotation's 3 factors";
  EXPECT_EQ(Command({"--open", Out("turn.tarvelo"), "transform=rotate", "angle=1/3", "--stage", "3", Out("turned.png")}).status, 0);
}

// The worksheet PDF turned into pixels at its own 300 dots an inch (poppler-utils' pdftoppm), one image a
// page, and its text (pdftotext).
class Sheet : public Render {
 protected:
  // pdftoppm writes stem-1.png, stem-2.png and so on. Pages are read in order until a number is
  // missing. Antialiasing is off so that colours stay exact, and RGB32 makes them comparable with
  // images loaded from PNG.
  std::vector<QImage> Pages(const QString& pdf) {
    const QString stem = pdf + "-page";
    QProcess p;
    p.start("pdftoppm", {"-r", "300", "-aa", "no", "-aaVector", "no", "-png", pdf, stem});
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    std::vector<QImage> pages;
    for (int n = 1; QFile::exists(stem + "-" + QString::number(n) + ".png"); ++n)
      pages.push_back(QImage(stem + "-" + QString::number(n) + ".png").convertToFormat(QImage::Format_RGB32));
    return pages;
  }
  // pdftotext writes the layout-kept text to stdout ("-").
  QString Text(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // The last row with a pixel that is not white.
  static int LastInkRow(const QImage& image) {
    // Scans from the bottom row upward. It returns -1 for a page that is all white.
    for (int y = image.height() - 1; y >= 0; --y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return y;
    return -1;
  }
};

// The picture as shown, block for block at 4 dots a pixel (16.9 cm), centred across A4 and 42 mm below
// its top edge; the blank sheet holds no pixel of the image.
TEST_F(Sheet, HoldsThePictureBlockExactAndTheBlankOneNoImage) {
  // --scale 4 makes the shown PNG 2000 × 2000. At 300 dpi that is 6.67 inches, 16.9 cm, and A4's
  // 2480 dots leave (2480 − 2000) / 2 = 240 on each side. 42 mm gives 42 / 25.4 × 300 ≈ 496. A 5 ×
  // 5 search around (240, 496) absorbs rounding of that position.
  ASSERT_EQ(Command({"--sheet", Out("sheet.pdf"), "--labels", "--stage", "2", "A1=-9"}).status, 0);
  ASSERT_EQ(Command({"--labels", "--stage", "2", "--scale", "4", "A1=-9", Out("shown.png")}).status, 0);
  const std::vector<QImage> pages = Pages(Out("sheet.pdf"));
  const QImage shown = QImage(Out("shown.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(pages.size(), 1u);
  bool found = false;
  for (int y = 494; y <= 498 && !found; ++y)
    for (int x = 238; x <= 242 && !found; ++x) found = pages[0].copy(x, y, 2000, 2000) == shown;
  EXPECT_TRUE(found) << "the picture at 4 dots a pixel, 16.9 cm wide, from (2.03 cm, 4.2 cm)";

  ASSERT_EQ(Command({"--sheet", Out("blank.pdf"), "--sheet-blank", "--labels", "A1=-9"}).status, 0);
  EXPECT_EQ(Count(Pages(Out("blank.pdf")).at(0), qRgb(160, 0, 160)), 0);
  // --sheet-blank without --sheet is a usage error with status 2.
  EXPECT_EQ(Command({"--sheet-blank", Out("x.png")}).status, 2) << "--sheet-blank alone is a usage error";
}

// What each sheet shows of the picture, whatever the view: the blank one neither the stages (stage 5 is
// the image) nor the construction lines, which end on it; the full one the construction lines shown.
TEST_F(Sheet, ShowsWhatTheViewShowsAndTheBlankOneNothingOfTheImage) {
  // The three flags are whether the stage grey (128), the construction grey (150) and the purple
  // (160, 0, 160) appear in the picture's block.
  struct Case {
    QStringList args;
    bool stageGrey, constructionGrey, purple;
  } cases[] = {
      {{"--sheet-blank", "--stage", "5", "--labels"}, false, false, false},
      {{"--sheet-blank", "stage=3", "lines=on"}, false, false, false},
      {{"--sheet-blank", "--construction-lines"}, false, false, false},
      {{"--stage", "3"}, true, false, true},
      {{"lines=on"}, false, true, true},
      {{"--construction-lines", "--labels"}, false, true, true},
  };
  for (const Case& c : cases) {
    const QString pdf = Out("view.pdf");
    // The old PDF is removed first, so a run that writes nothing cannot pass on the previous
    // case's pages.
    QFile::remove(pdf);
    ASSERT_EQ(Command(QStringList{"--sheet", pdf} + c.args).status, 0) << c.args.join(' ').toStdString();
    // Crops the 2000 × 2000 block at the centred position worked out for the sheet test above.
    const QImage page = Pages(pdf).at(0).copy(240, 496, 2000, 2000);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(Count(page, qRgb(128, 128, 128)) > 0, c.stageGrey) << what;
    EXPECT_EQ(Count(page, qRgb(150, 150, 150)) > 0, c.constructionGrey) << what;
    EXPECT_EQ(Count(page, qRgb(160, 0, 160)) > 0, c.purple) << what;
  }
}

// The title (the lesson's name, or Tarvelo), the name and date line, the blank sheet's task; the steps of
// a lesson or a pair, whole, on a second page; nothing nearer the bottom edge than 15 mm.
TEST_F(Sheet, HasTitleNameLineTaskAndTheWholeStepsWithinTheMargins) {
  // The lesson's file name, lesson1, becomes the sheet's title.
  QFile lesson(Out("lesson1.tarvelo"));
  ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
  lesson.write("A1=-9\nsteps=on\n");
  lesson.close();
  const QString task = "Construct the mirror image A1, B1, C1 of the triangle ABC in the axis PQ.";
  struct Case {
    QStringList args;
    QString title;
    bool task, steps, images;
  } cases[] = {
      {{"A1=-9"}, "Tarvelo", false, false, true},
      {{"--sheet-blank"}, "Tarvelo", true, false, false},
      {{"--open", Out("lesson1.tarvelo")}, "lesson1", false, true, true},
      {{"--open", Out("lesson1.tarvelo"), "--sheet-blank"}, "lesson1", true, true, false},
      {{"steps=on", "X1=-1e30", "X2=1e30"}, "Tarvelo", false, true, true},
  };
  for (const Case& c : cases) {
    const std::string what = c.args.join(' ').toStdString();
    const QString pdf = Out("text.pdf");
    QFile::remove(pdf);
    const int status = Command(QStringList{"--sheet", pdf} + c.args).status;
    // The far window of the last case may fault. Status 1 is allowed, and then neither the steps
    // nor a second page are expected.
    ASSERT_TRUE(status == 0 || status == 1) << what;
    const QString text = Text(pdf);
    EXPECT_TRUE(text.trimmed().startsWith(c.title)) << what << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Name:\\s+Date:"))) << what;
    EXPECT_EQ(text.contains(task), c.task) << what;
    if (c.steps && status == 0) {
      for (const char* line : {"S, reflect in the x axis:", "M = T(\u2212P) \u00b7 R(\u2212\u03b8) \u00b7 S"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << what << ": " << line;
      EXPECT_EQ(text.contains(QString::fromUtf8("C \u00b7 M = C1")), c.images) << what;
    }
    EXPECT_EQ(text.contains(QString::fromUtf8("A \u00b7 M")), c.steps && c.images && status == 0) << what;
    const std::vector<QImage> pages = Pages(pdf);
    ASSERT_FALSE(pages.empty()) << what;
    EXPECT_EQ(pages.size(), c.steps && status == 0 ? 2u : 1u) << what;
    for (const QImage& page : pages) {
      // A4 is 297 mm, and 297 / 25.4 × 300 ≈ 3508 dots. 15 mm is 15 / 25.4 × 300 ≈ 177 dots, so no
      // ink may lie in the last 177 rows.
      ASSERT_NEAR(page.height(), 3508, 1) << "A4 at 300 dots an inch";
      EXPECT_LT(LastInkRow(page), page.height() - 177) << what << ": the bottom margin is 15 mm";
    }
  }
}

TEST_F(Render, ARefusedConstructionIsStatusTwoWithTheMessageAndWritesNothing) {
  QFile file(Out("bad.tarvelo"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("A1=1\nB7=2\n");
  file.close();
  struct Case {
    QStringList args;
    QString err;
  } cases[] = {
      {{"--open", Out("bad.tarvelo"), Out("u.png")},
       "tarvelo-render: Could not open " + Out("bad.tarvelo") +
           ": line 2: 'B7' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 P1 P2 Q1 Q2.\n"},
      {{"--open", Out("none.tarvelo"), Out("u.png")},
       "tarvelo-render: Could not open " + Out("none.tarvelo") + ": No such file or directory.\n"},
  };
  for (const Case& c : cases) {
    const TRun r = Command(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.err), c.err);
  }
  // A trailing --open with no path, and --open given twice, are usage errors too. u.png must not
  // exist after any of these cases.
  for (const QStringList& args : {QStringList{Out("u.png"), "--open"},
                                  QStringList{"--open", Out("bad.tarvelo"), "--open", Out("bad.tarvelo"),
                                              Out("u.png")}}) {
    const TRun r = Command(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith("tarvelo-render: ")) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Out("u.png")));
}

TEST_F(Render, ScaleWritesEveryPixelAsABlockAndStepsAreInTheJson) {
  const TRun plain = Command({Out("plain.ppm")});
  const TRun big = Command({"--scale", "2", Out("big.ppm")});
  EXPECT_EQ(big.status, 0);
  const QImage one(Out("plain.ppm")), two(Out("big.ppm"));
  ASSERT_EQ(two.size(), QSize(1000, 1000));
  // Scaling by 2 must equal the plain image enlarged by nearest neighbour, with each pixel turned
  // into a 2 × 2 block.
  EXPECT_EQ(two, one.scaled(1000, 1000, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  const QJsonObject steps = plain.json["steps"].toObject();
  EXPECT_EQ(steps["factors"].toArray().size(), 5);
  EXPECT_EQ(steps["M"].toArray()[2].toArray()[0].toDouble(), -3.592920353982301);
  const QJsonArray stages = steps["stages"].toArray();
  // Six stages for five factors: the triangle first, then the result of each factor in turn, so
  // stage 5 holds the image.
  ASSERT_EQ(stages.size(), 6);
  EXPECT_EQ(stages[0].toArray()[0], plain.json["A"]);
  EXPECT_EQ(stages[5].toArray()[2], plain.json["C1"]);  // the last stage is the image
  EXPECT_TRUE(Command({"Q1=-3", "Q2=1", Out("f.ppm")}).json["steps"].isNull());

  // The same steps in exact numbers; a number too long to show exactly is null.
  const QJsonObject exact = plain.json["steps_exact"].toObject();
  EXPECT_EQ(exact["cos"], QJsonArray({"8/113", "113"}));
  EXPECT_EQ(exact["sin"], QJsonArray({"7/113", "113"}));
  EXPECT_EQ(exact["M"], QJsonArray({QJsonArray({"15/113", "112/113", "0"}), QJsonArray({"112/113", "-15/113", "0"}),
                                    QJsonArray({"-406/113", "464/113", "1"})}));
  EXPECT_EQ(exact["A1"], QJsonArray({"236/113", "150/113"}));
  const QJsonArray exactStages = exact["stages"].toArray();
  ASSERT_EQ(exactStages.size(), 6);
  EXPECT_EQ(exactStages[0].toArray()[0], QJsonArray({QJsonArray({"-2", "1"}), QJsonArray({"6", "1"})}));
  EXPECT_EQ(exactStages[5].toArray()[0], QJsonArray({QJsonArray({"236/113", "1"}), QJsonArray({"150/113", "1"})}));
  // Q2=1e-20 makes an exact entry of M too long to show, so it is null, while a short one such as
  // "0" is kept.
  const QJsonObject longer = Command({"P1=0", "P2=0", "Q1=1", "Q2=1e-20", Out("l.ppm")}).json["steps_exact"].toObject();
  EXPECT_TRUE(longer["M"].toArray()[0].toArray()[0].isNull());
  EXPECT_EQ(longer["M"].toArray()[0].toArray()[2], "0");
  EXPECT_TRUE(Command({"Q1=-3", "Q2=1", Out("f.ppm")}).json["steps_exact"].isNull());

  // The stage and the labels are drawn over the picture, which keeps every other pixel.
  Command({"--stage", "3", "--labels", "--edge-lines", Out("shown.ppm")});
  const QImage shown(Out("shown.ppm"));
  int grey = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) grey += shown.pixelColor(x, y) == QColor(128, 128, 128);
  EXPECT_GT(grey, 100);
  // --stage 6 is past the reflection's 5 factors, --scale 0 is refused, and a trailing --stage
  // lacks its number. Each is status 2 with no u.png written.
  for (const QStringList& args : {QStringList{"--stage", "6", Out("u.png")}, QStringList{"--scale", "0", Out("u.png")},
                                  QStringList{Out("u.png"), "--stage"}}) {
    const TRun r = Command(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(Out("u.png")));
  }
}

// Outside a desktop session (CI, ssh, cron) no XDG_RUNTIME_DIR is set; a command that succeeds there
// prints nothing on stderr.
TEST_F(Render, SucceedsQuietlyOutsideADesktopSession) {
  // DISPLAY is removed along with XDG_RUNTIME_DIR, so the run has no desktop session to use.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("XDG_RUNTIME_DIR");
  env.remove("DISPLAY");
  const TRun r = Command({Out("quiet.png")}, env);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.toStdString(), "");
  EXPECT_FALSE(r.out.isEmpty());
}

// --exercise prints the exercise and, with --answer, the verdict of each point and of the triangle's turn.
TEST_F(Render, AnExercisesAnswerIsCheckedWithItsSentences) {
  // Without --answer there is no "verdicts" key at all. The answer lists A1, B1 and C1 as texts,
  // and A1 is (2, 3).
  const TRun plain = Command({"--exercise", "42", "--level", "1"});
  ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
  EXPECT_EQ(plain.json["texts"].toObject()["P2"].toString(), "-1");
  EXPECT_EQ(plain.json["answer"].toObject()["A1"].toArray(), QJsonArray({"2", "3"}));
  EXPECT_FALSE(plain.json.contains("verdicts"));
  struct Case {
    QStringList args;
    QJsonArray verdicts;
    QJsonValue orientation;
  } cases[] = {
      {{"--level", "1", "--answer", "2,3,3,0,-2,6"},
       {QJsonObject{{"point", "A1"}, {"right", true}, {"sentence", QJsonValue::Null}},
        QJsonObject{{"point", "B1"}, {"right", true}, {"sentence", QJsonValue::Null}},
        QJsonObject{{"point", "C1"}, {"right", true}, {"sentence", QJsonValue::Null}}},
       QJsonValue::Null},
      {{"--level", "1", "--answer", "2,-5,3,0,-2,6"},
       {QJsonObject{{"point", "A1"}, {"right", false}, {"sentence", "A1 is A itself: nothing was reflected."}},
        QJsonObject{{"point", "B1"}, {"right", true}, {"sentence", QJsonValue::Null}},
        QJsonObject{{"point", "C1"}, {"right", true}, {"sentence", QJsonValue::Null}}},
       // A1 left on A: A, B1, C1 turn as A, B, C do, which is that one mistake, told once.
       QJsonValue::Null},
      {{"--level", "1", "--answer", "2,-5,3,-2,-2,-8"},
       {QJsonObject{{"point", "A1"}, {"right", false}, {"sentence", "A1 is A itself: nothing was reflected."}},
        QJsonObject{{"point", "B1"}, {"right", false}, {"sentence", "B1 is B itself: nothing was reflected."}},
        QJsonObject{{"point", "C1"}, {"right", false}, {"sentence", "C1 is C itself: nothing was reflected."}}},
       QJsonValue::Null},
      // Read as the page reads a typed answer: a text that is no number is told so, a far point is a point.
      {{"--level", "1", "--answer", "a,3,3,-,-2,1e308"},
       {QJsonObject{{"point", "A1"}, {"right", false}, {"sentence", "A1: 'a' is not a number."}},
        QJsonObject{{"point", "B1"}, {"right", false}, {"sentence", "B1: '-' is not a number."}},
        QJsonObject{{"point", "C1"}, {"right", false},
                    {"sentence", "C1 is 1e+308 from the axis, and C is 7: a reflection keeps the distance."}}},
       QJsonValue::Null},
  };
  // --answer holds six numbers: the x and y of A1, then B1, then C1. In case 2, "2,-5" is A's own
  // point, and the orientation stays null because that one mistake is already told.
  for (const Case& c : cases) {
    const TRun r = Command(QStringList{"--exercise", "42"} + c.args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["verdicts"].toArray(), c.verdicts) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.json["orientation"], c.orientation) << c.args.join(' ').toStdString();
  }
  // Finding the axis: the exercise's own P and Q are on it, and the JSON names them.
  const TRun axis = Command({"--exercise", "7", "--level", "4"});
  const QJsonArray p = axis.json["answer"].toObject()["P"].toArray(), q = axis.json["answer"].toObject()["Q"].toArray();
  const TRun found = Command({"--exercise", "7", "--level", "4", "--answer",
                              QStringList{p[0].toString(), p[1].toString(), q[0].toString(), q[1].toString()}.join(',')});
  EXPECT_EQ(found.json["verdicts"].toArray().size(), 2);
  EXPECT_TRUE(found.json["verdicts"].toArray()[1].toObject()["right"].toBool());
  // Level 3's near misses are told they are close, not that they are off the perpendicular.
  const TRun near = Command({"--exercise", "7", "--level", "3", "--answer", "5.85,2.73,-3.83,-5.98,0.75,8.97"});
  ASSERT_EQ(near.status, 0) << near.err.toStdString();
  for (const QJsonValue v : near.json["verdicts"].toArray()) {
    const QString sentence = v.toObject()["sentence"].toString();
    EXPECT_FALSE(sentence.contains("perpendicular")) << sentence.toStdString();
  }
  // --count lists the exercises of the numbers that follow, one a line.
  const TRun listed = Command({"--exercise", "41", "--level", "1", "--count", "2"});
  const QList<QByteArray> lines = listed.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object()["texts"], plain.json["texts"]);
  // Refused here are three numbers instead of six, a count of 0, --count together with --answer,
  // and --answer without --exercise.
  for (const QStringList& wrong : {QStringList{"--exercise", "42", "--answer", "1,2,3"},
                                   QStringList{"--exercise", "42", "--count", "0"},
                                   QStringList{"--exercise", "42", "--count", "2", "--answer", "1,2,3,4,5,6"},
                                   QStringList{"--answer", "1,2,3,4,5,6", Out("x.png")}}) {
    const TRun r = Command(wrong);
    EXPECT_EQ(r.status, 2) << wrong.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
  }
}

// --transform makes the exercise of another transformation: its texts are all it sets, and --answer
// checks it with that transformation's sentences.
TEST_F(Render, AnExerciseOfAnotherTransformationIsPrintedAndChecked) {
  // Rotation 1 at level 2: A (-1, -2), B (6, 1), C (5, -5) turned 270 degrees about P (4, -3).
  const TRun plain = Command({"--exercise", "1", "--transform", "rotate", "--level", "2"});
  // Worked rotation: A − P = (-5, 1). Turned 270°, that is (1, 5), and adding P gives A1 = (5, 2).
  // Turned 180°, it is (5, -1), giving (9, -4), the wrong answer checked below.
  ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
  const QJsonObject texts = plain.json["texts"].toObject();
  EXPECT_EQ(texts["transform"].toString(), "rotate");
  EXPECT_EQ(texts["angle"].toString(), "270");
  EXPECT_EQ(texts["P1"].toString(), "4");
  EXPECT_EQ(texts.size(), 21);
  EXPECT_EQ(plain.json["answer"].toObject()["A1"].toArray(), QJsonArray({"5", "2"}));
  const TRun right = Command({"--exercise", "1", "--transform", "rotate", "--level", "2", "--answer", "5,2,8,-5,2,-4"});
  for (const QJsonValue v : right.json["verdicts"].toArray()) EXPECT_TRUE(v.toObject()["right"].toBool());
  EXPECT_EQ(right.json["orientation"], QJsonValue::Null);
  const TRun wrong = Command({"--exercise", "1", "--transform", "rotate", "--level", "2", "--answer", "9,-4,8,-5,2,-4"});
  EXPECT_EQ(wrong.json["verdicts"].toArray()[0].toObject()["sentence"].toString().toStdString(),
            "A1 is A turned 180\u00b0 about P, not 270\u00b0.");
  // The reflection by its name is the exercise without the option.
  EXPECT_EQ(Command({"--exercise", "7", "--transform", "reflect", "--level", "3"}).out,
            Command({"--exercise", "7", "--level", "3"}).out);
  // Refused here are an unknown transformation, rotation at level 3, and --transform without
  // --exercise.
  for (const QStringList& refused : {QStringList{"--exercise", "7", "--transform", "spin"},
                                     QStringList{"--exercise", "7", "--transform", "rotate", "--level", "3"},
                                     QStringList{"--transform", "rotate", Out("x.png")}}) {
    const TRun r = Command(refused);
    EXPECT_EQ(r.status, 2) << refused.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
  }
}

TEST(Json, StringsEscapeWhatJsonMustAndMendBadUtf8) {
  struct Case {
    std::string text, json;
  } cases[] = {
      {"plain", "\"plain\""},           {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"\n\t\r", "\"\\n\\t\\r\""},      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"\x7f", "\"\\u007f\""},          {"\xc3\xa9", "\"\xc3\xa9\""},  // valid UTF-8 stays as it is
      {"a\xffz", "\"a\xef\xbf\xbdz\""},                                // a stray byte becomes U+FFFD
      {"\xc3", "\"\xef\xbf\xbd\""},                                    // so does a sequence cut short
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// An integral double prints without a point, and 1e30 keeps its exponent with a sign, as "1e+30".
TEST(Json, NumbersAreTheShortestThatReadBack) {
  EXPECT_EQ(JsonNumber(236.0 / 113), "2.088495575221239");
  EXPECT_EQ(JsonNumber(-5), "-5");
  EXPECT_EQ(JsonNumber(1e30), "1e+30");
}

}  // namespace
}  // namespace tarvelo
