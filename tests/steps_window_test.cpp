// The Steps window and the other ways of showing the mathematics: opened with Ctrl+M, following every
// press, the stage keys, the clipboard's text and LaTeX, labels, lines up to the edge and snapping.
#include <gtest/gtest.h>

#include <QSettings>

#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <cstring>

#include "gui_fixture.h"
#include "numeric/checked.h"
#include "numeric/fixed_text.h"
#include "numeric/text_to_number.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

class StepsWindow : public Gui {
 protected:
  void SetUp() override {
    QSettings("tarvelo", "tarvelo").clear();  // the numbers a run before chose
    Gui::SetUp();
  }
  TDraw2DForm& Form() { return *panel->Draw2D(); }
  TStepsForm& Steps() { return *Form().Steps; }
  void OpenSteps() {
    ActivateDrawingWindow();
    QTest::keyClick(Form().Image1, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Steps()));
  }
  double Value(TField f) { return StoreDouble(TextToNumber(Edit(f)->text().toStdString()).value); }
  QPoint PixelOf(TField x, TField y) { return {Draw().ScreenX(Value(x)), Draw().ScreenY(Value(y))}; }
  int GreyPixels() {
    const TBitmap& shown = Form().Shown();
    int grey = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x) {
        const std::uint8_t* p = shown.Bits() + y * shown.BytesPerLine() + 3 * x;
        grey += p[0] == 128 && p[1] == 128 && p[2] == 128;
      }
    return grey;
  }
};

TEST_F(StepsWindow, CtrlMOpensItAndItFollowsEveryPress) {
  PressStart();
  OpenSteps();
  // Exact numbers at first: from the texts, as fractions and one square root.
  EXPECT_EQ(Steps().Numbers->currentText(), "Exact");
  QString text = Steps().Text->toPlainText();
  EXPECT_TRUE(text.contains("Axis angle \u03b8 = arctan(7/8) \u2248 0.7188 rad \u2248 41.19\u00b0")) << text.toStdString();
  EXPECT_TRUE(text.contains("cos \u03b8 = 8\u221a113/113, sin \u03b8 = 7\u221a113/113"));
  EXPECT_TRUE(text.contains("A \u00b7 M = A1 = (236/113, 150/113, 1)"));
  Steps().Numbers->setCurrentIndex(1);
  EXPECT_TRUE(Steps().Text->toPlainText().contains("A \u00b7 M = A1 = (2.088, 1.327, 1)"));
  Steps().Numbers->setCurrentIndex(2);
  text = Steps().Text->toPlainText();
  EXPECT_TRUE(text.contains("Axis angle \u03b8 = 0.7188299996216245 rad")) << text.toStdString();
  EXPECT_TRUE(text.contains("Row vectors: v\u2032 = v \u00b7 M, so the left factor acts first."));
  EXPECT_TRUE(text.contains("A \u00b7 M = A1 = (2.088495575221239, 1.3274336283185844, 1)"));

  // A drag of Q: the window follows each step.
  const QPoint q = PixelOf(TField::Q1, TField::Q2);
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, q);
  QTest::mouseMove(Form().Image1, q + QPoint(-40, 30));
  QCoreApplication::processEvents();
  EXPECT_NE(Steps().Text->toPlainText(), text);
  EXPECT_TRUE(Steps().Text->toPlainText().contains(
      QString::fromStdString("A \u00b7 M = A1 = (" + ShortestText(Draw().A1.x))));
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, {}, q + QPoint(-40, 30));

  // A press that ends in a fault: what was computed, and the message.
  Type(TField::Q1, "-3");
  Type(TField::Q2, "1");
  PressStart();
  EXPECT_TRUE(Steps().Text->toPlainText().contains("Invalid floating point operation."));
}

TEST_F(StepsWindow, TheStageKeysWalkTheTriangleThroughTheFactors) {
  PressStart();
  OpenSteps();
  EXPECT_EQ(GreyPixels(), 0);
  std::vector<int> grey;
  for (int k = 1; k <= 5; ++k) {
    QTest::keyClick(Steps().Text, Qt::Key_Right);
    EXPECT_EQ(Steps().Stage(), k);
    EXPECT_TRUE(Steps().StageButtons->button(k)->isChecked());
    grey.push_back(GreyPixels());
    EXPECT_GT(grey.back(), 0) << k;
  }
  QTest::keyClick(Steps().Text, Qt::Key_Right);  // no stage 6
  EXPECT_EQ(Steps().Stage(), 5);
  // The press's own picture has no grey: the stage lies over a copy.
  int own = 0;
  for (int i = 0; i < 1500 * 500; i += 3) own += Draw().Bitmap.Bits()[i] == 128 && Draw().Bitmap.Bits()[i + 1] == 128;
  EXPECT_EQ(own, 0);
  // Copy takes what is shown: the stage over the picture.
  Form().CopyPicture();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_BGR888);
  const TBitmap& shown = Form().Shown();
  EXPECT_EQ(copied, QImage(shown.Bits(), 500, 500, shown.BytesPerLine(), QImage::Format_BGR888));
  for (int k = 4; k >= 0; --k) QTest::keyClick(Steps().Text, Qt::Key_Left);
  EXPECT_EQ(Steps().Stage(), 0);
  EXPECT_EQ(GreyPixels(), 0);
}

TEST_F(StepsWindow, TheClipboardGetsTheStepsAsTextAndAsLatex) {
  PressStart();
  OpenSteps();
  Steps().CopyLatexButton->click();
  const QString exact = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(exact.startsWith("% needs \\usepackage{amsmath}\n"));
  EXPECT_TRUE(exact.contains("\\[ M = T(-P)\\,R(-\\theta)\\,S\\,R(\\theta)\\,T(P) = \\begin{bmatrix}\n"
                             "  \\frac{15}{113} & \\frac{112}{113} & 0"))
      << exact.toStdString();
  EXPECT_TRUE(exact.contains("\\cos\\theta = \\frac{8\\sqrt{113}}{113}"));
  Steps().Numbers->setCurrentIndex(2);
  Steps().CopyLatexButton->click();
  const QString latex = QGuiApplication::clipboard()->text();
  EXPECT_EQ(latex.count("\\begin{bmatrix}"), 12);  // five factors, M, and A, B, C with their images as rows
  EXPECT_EQ(latex.count("\\begin{bmatrix}"), latex.count("\\end{bmatrix}"));
  EXPECT_TRUE(latex.contains("T(-P) = \\begin{bmatrix}\n  1 & 0 & 0 \\\\\n  0 & 1 & 0 \\\\\n  3 & -1 & 1\n"
                             "\\end{bmatrix}"))
      << latex.toStdString();
  EXPECT_TRUE(latex.contains("\\[ M = T(-P)\\,R(-\\theta)\\,S\\,R(\\theta)\\,T(P) = \\begin{bmatrix}\n"
                             "  0.1327433628318583 & 0.9911504424778762 & 0"));
  Steps().CopyTextButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Steps().Text->toPlainText());
}

// Its first size shows every line down to the images, within the screen (scripts/test also runs this
// on a 1366 x 768 laptop screen), and its frame stays inside the screen's free area.
TEST_F(StepsWindow, TheFirstSizeShowsEverythingDownToTheImagesInsideTheScreen) {
  PressStart();
  OpenSteps();
  QCoreApplication::processEvents();
  EXPECT_EQ(Steps().Text->verticalScrollBar()->maximum(), 0) << Steps().size().height();
  EXPECT_EQ(Steps().Text->horizontalScrollBar()->maximum(), 0) << Steps().size().width();
  EXPECT_TRUE(Steps().screen()->availableGeometry().contains(Steps().frameGeometry()));
}

// The choice of numbers is kept between runs.
TEST_F(StepsWindow, TheChoiceOfNumbersOutlivesTheRun) {
  PressStart();
  OpenSteps();
  Steps().Numbers->setCurrentIndex(1);
  program.reset();
  program = std::make_unique<TProgram>(QCoreApplication::arguments().at(0));
  panel = &program->Panel();
  panel->show();
  PressStart();
  OpenSteps();
  EXPECT_EQ(Steps().Numbers->currentText(), "Rounded");
  EXPECT_TRUE(Steps().Text->toPlainText().contains("A \u00b7 M = A1 = (2.088, 1.327, 1)"));
}

TEST_F(StepsWindow, LabelsEdgeLinesAndSnappingFromTheDrawingWindow) {
  PressStart();
  ActivateDrawingWindow();
  const std::vector<std::uint8_t> plain(Form().Shown().Bits(), Form().Shown().Bits() + 1500 * 500);
  QTest::keyClick(Form().Image1, Qt::Key_L);
  EXPECT_TRUE(Form().LabelsAction->isChecked());
  EXPECT_NE(std::memcmp(plain.data(), Form().Shown().Bits(), plain.size()), 0);
  QTest::keyClick(Form().Image1, Qt::Key_L);
  EXPECT_EQ(std::memcmp(plain.data(), Form().Shown().Bits(), plain.size()), 0);

  // A side with an end outside: left out, then drawn up to the edge.
  Type(TField::C1, "9");
  PressStart();
  auto teal = [&] {
    int n = 0;
    for (int i = 0; i < 1500 * 500; i += 3) n += Draw().Bitmap.Bits()[i] == 160 && Draw().Bitmap.Bits()[i + 1] == 160;
    return n;
  };
  const int without = teal();
  Form().EdgeLinesAction->setChecked(true);
  EXPECT_GT(teal(), without);
  Form().EdgeLinesAction->setChecked(false);
  EXPECT_EQ(teal(), without);

  // Shift held: A lands on whole numbers, its texts those numbers.
  const QPoint a = PixelOf(TField::A1, TField::A2);
  QTest::mousePress(Form().Image1, Qt::LeftButton, {}, a);
  QTest::mouseMove(Form().Image1, a + QPoint(30, 60));
  QCoreApplication::processEvents();
  QTest::mouseRelease(Form().Image1, Qt::LeftButton, Qt::ShiftModifier, a + QPoint(34, 63));
  EXPECT_EQ(Edit(TField::A1)->text(), "-1");
  EXPECT_EQ(Edit(TField::A2)->text(), "5");
}

}  // namespace
}  // namespace tarvelo
