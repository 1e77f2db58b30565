// The windows in another language: a catalogue made for the test, chosen while the program runs, and
// the program started under LANGUAGE=de where German is built in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/language.h"
#include "app/program.h"
#include "gui_fixture.h"
#include "language/embedded.h"
#include "language/messages.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

// The test's German: the decimal comma, and a heading far longer than its designed box.
std::string GermanCatalogue() {
  return CommaLanguage("de", {{"Start", "Zeichnen"},
                  {"Exit", "Schlie\u00dfen"},
                  {"Control panel", "Steuerung"},
                  {"Triangle", "Dreieck"},
                  {"Scale", "Ma\u00dfstab des Fensters"},
                  {"Axis of Symetry", "Symmetrieachse der Spiegelung"},
                  {"Save picture\u2026", "Bild speichern\u2026"},
                  {"Save construction\u2026", "Konstruktion speichern\u2026"},
                  {InContext("window", "Steps"), "Schritte"}});
}

bool UseGerman(const std::string& code) {
  if (code == "de") return UseCatalogue("de", GermanCatalogue());
  return UseBuiltInLanguage(code);
}

class LanguageWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings("tarvelo", "tarvelo").remove("language");
    draw.SetLanguageUse(UseGerman);
    draw.SetFileDialogs(&dialogs);
  }
  void TearDown() override {
    draw.SetLanguageUse(nullptr);
    draw.SetFileDialogs(nullptr);
    UseEnglish();
    UseQtTranslation("en");
    QSettings("tarvelo", "tarvelo").remove("language");
  }
  QLabel* Label(const char* name) { return program.Panel().findChild<QLabel*>(name); }

  TProgram program{QCoreApplication::arguments().at(0)};
  TControl_Panel& panel = program.Panel();
  TDraw2DForm& draw = program.DrawWindow();
  TFixedDialogs dialogs;
};

TEST_F(LanguageWindows, AChoiceWhileRunningRelabelsEveryWindowAndRewritesY2) {
  panel.SetY2(TField::X1);
  ASSERT_EQ(panel.Edit(TField::Y2)->text(), "10.00");
  draw.ShowSteps();
  draw.ChooseLanguage("de");
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(panel.Start_Button->text(), "Zeichnen");
  EXPECT_EQ(panel.windowTitle(), "Steuerung");
  EXPECT_EQ(Label("StaticText4")->text(), "Dreieck");
  EXPECT_EQ(panel.Edit(TField::Y2)->text(), "10,00");
  EXPECT_EQ(draw.Action(TCommand::SavePicture)->text(), "Bild speichern\u2026");
  ASSERT_NE(draw.Steps, nullptr);
  EXPECT_EQ(draw.Steps->windowTitle(), "Schritte");
  // A dialog: its title in the language, without the menu's dots.
  draw.SaveConstruction();
  ASSERT_FALSE(dialogs.titles.isEmpty());
  EXPECT_EQ(dialogs.titles.back(), "Konstruktion speichern");
  // Kept for the next run; English chosen is kept too, over a German environment.
  EXPECT_EQ(KeptLanguage(), "de");
  draw.ChooseLanguage("en");
  EXPECT_EQ(Label("StaticText4")->text(), "Triangle");
  EXPECT_EQ(panel.Edit(TField::Y2)->text(), "10.00");
  EXPECT_EQ(KeptLanguage(), "en");
  EXPECT_EQ(StartLanguage(KeptLanguage(), {"de"}), "en");
}

// A longer label takes the room beside its box, whole, and moves nothing else; a longer button text is
// smaller; back in English each is as designed again.
TEST_F(LanguageWindows, LongerLabelsShowWholeInTheRoomBesideThem) {
  const QRect scale = Label("StaticText5")->geometry(), heading = Label("StaticText8")->geometry();
  QList<QRect> others;
  for (QWidget* w : panel.findChildren<QWidget*>()) others << w->geometry();
  draw.ChooseLanguage("de");
  for (const char* name : {"StaticText5", "StaticText8"}) {
    QLabel* label = Label(name);
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
    EXPECT_GE(label->x(), 7) << name;
    EXPECT_LE(label->geometry().right(), panel.width() - 7) << name;
  }
  EXPECT_LE(Label("StaticText5")->geometry().right(), Label("StaticText1")->x()) << "clear of A=";
  EXPECT_EQ(Label("StaticText5")->y(), scale.y());
  int i = 0;
  for (QWidget* w : panel.findChildren<QWidget*>()) {
    const bool relabelled = w == Label("StaticText5") || w == Label("StaticText8");
    if (!relabelled) {
      EXPECT_EQ(w->geometry(), others[i]) << w->objectName().toStdString();
    }
    ++i;
  }
  // A longer button text, set smaller to fit its button.
  EXPECT_LE(QFontMetrics(panel.Button1->font()).horizontalAdvance(panel.Button1->text()), panel.Button1->width() - 12);
  EXPECT_LT(panel.Button1->font().pixelSize(), 10);
  EXPECT_EQ(panel.Start_Button->font().pixelSize(), 10);
  draw.ChooseLanguage("en");
  EXPECT_EQ(panel.Button1->font().pixelSize(), 10);
  EXPECT_EQ(Label("StaticText5")->geometry(), scale);
  EXPECT_EQ(Label("StaticText8")->geometry(), heading);
  EXPECT_EQ(Label("StaticText8")->font(), Label("StaticText4")->font()) << "the designed face again";
}

TEST(QtTranslation, QtsOwnButtonsComeInTheLanguage) {
  UseQtTranslation("de");
  const QString save = QCoreApplication::translate("QPlatformTheme", "Save");
  UseQtTranslation("en");
  EXPECT_EQ(save, "Speichern");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Save");
}

// The program as a user starts it under LANGUAGE=de, once the German catalogue is built in.
TEST(LanguageAtStart, GermanEnvironmentGivesGermanWindows) {
  const std::vector<std::string> builtIn = BuiltInLanguages();
  if (std::find(builtIn.begin(), builtIn.end(), "de") == builtIn.end()) GTEST_SKIP() << "no German catalogue built in";
  const char* before = std::getenv("LANGUAGE");
  const std::string kept = before ? before : "";
  setenv("LANGUAGE", "de", 1);
  QSettings("tarvelo", "tarvelo").remove("language");
  ASSERT_TRUE(UseDesktopLanguage(StartLanguage(KeptLanguage(), EnvironmentLanguages())));
  EXPECT_EQ(CurrentLanguage(), "de");
  {
    TProgram program(QCoreApplication::arguments().at(0));
    TControl_Panel& panel = program.Panel();
    EXPECT_NE(panel.findChild<QLabel*>("StaticText4")->text(), "Triangle");
    EXPECT_NE(panel.Button1->text(), "Exit");
    EXPECT_NE(program.DrawWindow().Action(TCommand::SavePicture)->text(), "Save picture\u2026");
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Save"), "Save") << "Qt's own dialogs";
  }
  // A choice kept from a run before wins over the environment.
  KeepLanguage("en");
  EXPECT_EQ(StartLanguage(KeptLanguage(), EnvironmentLanguages()), "en");
  QSettings("tarvelo", "tarvelo").remove("language");
  if (before) {
    setenv("LANGUAGE", kept.c_str(), 1);
  } else {
    unsetenv("LANGUAGE");
  }
  UseEnglish();
  UseQtTranslation("en");
}

}  // namespace
}  // namespace tarvelo
