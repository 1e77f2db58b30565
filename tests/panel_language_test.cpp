// The panel in a language that writes the decimal comma: what a field reads, what the program writes into
// the fields, and what files and links keep, which must not depend on the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/exact_input.h"
#include "control_panel/link.h"
#include "control_panel/picture_actions.h"
#include "exact/rational.h"
#include "language/messages.h"
#include "numeric/fault.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

// A made-up language "xx" that writes the decimal comma, with a few of the panel's texts translated.
std::string CommaCatalogue() {
  // Placeholders in braces are filled in the translated sentence as in the English one. The "xx"
  // marks let each check tell a translated message from English.
  return CommaLanguage("xx", {{"{field}: '{text}' is not a number.", "xx {field} '{text}' xx"},
                  {"P and Q are the same point, so they fix no axis.", "xx P Q xx"},
                  {"The link was not understood: {reason}", "xx link: {reason}"}});
}

// The byte count comes from a's rows including their padding; the width and height are compared
// first, so std::equal runs only on bitmaps of the same size.
bool SamePicture(const TBitmap& a, const TBitmap& b) {
  const auto bytes = static_cast<std::size_t>(a.Height() * a.BytesPerLine());
  return a.Width() == b.Width() && a.Height() == b.Height() && std::equal(a.Bits(), a.Bits() + bytes, b.Bits());
}

// Two panels draw on separate drawings and share one host: panel gets the comma texts and pointed
// the point texts, so any difference in reading shows as unequal numbers or pictures. The language
// is set by free functions, so TearDown has to return to English or the comma would leak into
// other tests.
class CommaLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseCatalogue("xx", CommaCatalogue()));
    draw.SetDrawSize(500, 500);
    other.SetDrawSize(500, 500);
  }
  void TearDown() override { UseEnglish(); }

  // Gives the message of an EInputError raised by the action, or an empty string if none is
  // raised; any other exception propagates.
  std::string Refusal(const std::function<void()>& action) {
    try {
      action();
    } catch (const EInputError& e) {
      return e.what();
    }
    return "";
  }

  TDraw2D draw, other;
  TPanelHost host;
  // Members are built in the order they are declared, so the drawings and the host exist before
  // the panels that take references to them.
  TPanelLogic panel{draw, host}, pointed{other, host};
};

// Each pair must agree through all three readers: the panel, ReadInput with SameValue, and
// ExactValue. The last case shows that a point is still read in the comma language.
TEST_F(CommaLanguage, ACommaReadsAsThePointAndDrawsTheSamePicture) {
  const struct {
    TField field;
    const char* comma;
    const char* point;
  } cases[] = {{TField::A1, "2,5", "2.5"},           {TField::B2, " -0,125 ", " -0.125 "}, {TField::C1, "1,5e1", "1.5e1"},
               {TField::P2, ",5", ".5"},             {TField::Q1, "7,5/2", "7.5/2"},       {TField::X1, "-5,0", "-5.0"},
               {TField::A2, "6.5", "6.5"}};
  for (const auto& c : cases) {
    panel.Text(c.field) = c.comma;
    pointed.Text(c.field) = c.point;
    EXPECT_EQ(panel.ReadNumber(c.field), pointed.ReadNumber(c.field)) << c.comma;
    const std::optional<TInput> exact = ReadInput(c.comma), exactPointed = ReadInput(c.point);
    ASSERT_TRUE(exact && exactPointed) << c.comma;
    EXPECT_TRUE(SameValue(*exact, *exactPointed)) << c.comma;
    EXPECT_EQ(exact->value, exactPointed->value) << c.comma;
    EXPECT_EQ(ExactValue(c.comma), ExactValue(c.point)) << c.comma;
  }
  panel.SetY2();
  pointed.SetY2();
  panel.Triangle();
  pointed.Triangle();
  EXPECT_TRUE(panel.LastPress().completed);
  EXPECT_EQ(draw.A.x, 2.5);
  // After both panels derive Y2 and draw, A lands at 2.5 and the two bitmaps match byte for byte.
  EXPECT_TRUE(SamePicture(draw.Bitmap, other.Bitmap));
}

TEST_F(CommaLanguage, TextsThatAreNoNumberAreRefusedInTheLanguagesWords) {
  // Two commas, a comma mixed with a point, a blank before the exponent, and a semicolon are each
  // refused, with the field and the text as typed put into the translated sentence.
  for (const char* text : {"1,5,3", "2,5.3", "2.5,3", "1,5 e3", "2;5"}) {
    panel.Text(TField::A1) = text;
    EXPECT_EQ(Refusal([&] { panel.Triangle(); }), std::string("xx A1 '") + text + "' xx") << text;
  }
  panel.Text(TField::A1) = "-2";
  panel.Text(TField::Q1) = panel.Text(TField::P1);
  panel.Text(TField::Q2) = panel.Text(TField::P2);
  // Q equal to P raises a float fault, not an input error, while FaultDetail holds the translated
  // explanation.
  EXPECT_THROW(panel.Triangle(), EFloatFault);
  EXPECT_EQ(panel.FaultDetail(), "xx P Q xx");
}

TEST_F(CommaLanguage, TheDerivedY2IsShownWithTheComma) {
  panel.SetY2();
  // The default window gives Y2 = 10, written with two decimals and the language's separator.
  EXPECT_EQ(panel.Text(TField::Y2), "10,00");
  UseEnglish();
  panel.SetY2();
  EXPECT_EQ(panel.Text(TField::Y2), "10.00");
}

TEST_F(CommaLanguage, OnlyANumbersTextChangesBetweenItsForms) {
  const struct {
    const char* machine;
    const char* shown;
  } local[] = {{"10.00", "10,00"}, {"-1.5e-3", "-1,5e-3"}, {"7.5/2", "7,5/2"}, {"reflect", "reflect"},
               {"NAN", "NAN"},     {"a.b", "a.b"},         {"1.2.3", "1.2.3"}, {"", ""}};
  // Only texts that read as numbers change form, fractions and exponents included; words, "NAN",
  // "1.2.3" and the empty text pass through unchanged.
  for (const auto& c : local) EXPECT_EQ(LocalFieldText(c.machine), c.shown) << c.machine;
  const struct {
    const char* shown;
    const char* machine;
  } kept[] = {{"2,5", "2.5"}, {"2.5", "2.5"}, {" -0,5 ", " -0.5 "}, {"1,5,3", "1,5,3"}, {"x,y", "x,y"}, {"rotate", "rotate"}};
  for (const auto& c : kept) EXPECT_EQ(MachineFieldText(c.shown), c.machine) << c.shown;
  // A change of language: from English's point to the comma, and back once English is chosen again.
  EXPECT_EQ(FieldTextInLanguage("2.5", "."), "2,5");
  EXPECT_EQ(FieldTextInLanguage("2,5", "."), "2,5");  // refused in English, read here
  EXPECT_EQ(FieldTextInLanguage("2,5", ","), "2,5");
  UseEnglish();
  // In English a comma is no decimal, so MachineFieldText leaves every shown text as typed.
  for (const auto& c : kept) EXPECT_EQ(MachineFieldText(c.shown), c.shown) << c.shown;
  EXPECT_EQ(LocalFieldText("10.00"), "10.00");
  const struct {
    const char* comma;
    const char* english;
  } back[] = {{"2,5", "2.5"}, {"10,00", "10.00"}, {"1,5,3", "1,5,3"}, {"abc", "abc"}, {"2.5", "2.5"}};
  for (const auto& c : back) EXPECT_EQ(FieldTextInLanguage(c.comma, ","), c.english) << c.comma;
}

// The file stores the machine form with the point. A text that is no number, such as "1,5,3", is
// stored verbatim.
TEST_F(CommaLanguage, AFileKeepsThePointAndOpensTheSameInEnglish) {
  panel.Text(TField::A1) = "2,5";
  panel.Text(TField::X2) = "6,5";
  panel.Text(TField::C2) = "1,5,3";  // no number: kept as typed
  panel.SetY2();
  const std::string file = WriteConstruction(panel);
  EXPECT_NE(file.find("\nA1=2.5\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nX2=6.5\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nC2=1,5,3\n"), std::string::npos) << file;
  // Opened again in the language, the texts are as typed.
  EXPECT_EQ(PutTexts(pointed, ReadConstruction(file, "lesson.tarvelo")), std::nullopt);
  EXPECT_EQ(pointed.Text(TField::A1), "2,5");
  EXPECT_EQ(pointed.Text(TField::Y2), panel.Text(TField::Y2));
  // C2 is set to a number before drawing, because "1,5,3" would be refused.
  panel.Text(TField::C2) = "2";
  panel.Triangle();

  UseEnglish();
  TDraw2D englishDraw;
  englishDraw.SetDrawSize(500, 500);
  TPanelLogic english(englishDraw, host);
  EXPECT_EQ(PutTexts(english, ReadConstruction(file, "lesson.tarvelo")), std::nullopt);
  EXPECT_EQ(english.Text(TField::A1), "2.5");
  // With X2 = 6.5 the window is 11.5 wide, so the square drawing derives Y2 = -1 + 11.5 = 10.5.
  EXPECT_EQ(english.Text(TField::Y2), "10.50");
  english.Text(TField::C2) = "2";
  english.Triangle();
  EXPECT_TRUE(SamePicture(draw.Bitmap, englishDraw.Bitmap));
}

TEST_F(CommaLanguage, ALinkKeepsThePointAndNamesItsLanguage) {
  panel.Text(TField::A1) = "2,5";
  TLessonView view;
  view.labels = true;
  const std::string link = WriteLink(panel, view);
  // The link writes every field in point form and adds lang=xx because a catalogue language is
  // active; in English, lang is left out.
  EXPECT_EQ(link, "A1=2.5&A2=6&B1=-2&B2=0&C1=5&C2=2&X1=-5&X2=6&Y1=-1&P1=-3&P2=1&Q1=5&Q2=8&labels=on&lang=xx");
  TLessonView read;
  const TFieldTexts texts = ReadLink(link, &read);
  EXPECT_EQ(read.language, "xx");
  EXPECT_EQ(read.labels, true);
  // Read in the comma language, the link's point text comes back shown with the comma, and in
  // English with the point.
  EXPECT_EQ(texts.front(), (std::pair<TField, std::string>{TField::A1, "2,5"}));
  UseEnglish();
  EXPECT_EQ(ReadLink(link).front(), (std::pair<TField, std::string>{TField::A1, "2.5"}));
  EXPECT_EQ(WriteLink(panel, view).find("lang="), std::string::npos);
}

TEST_F(CommaLanguage, ADragAndAZoomWriteTheirNumbersWithTheComma) {
  TTextsHost texts;
  TPictureActions actions{panel, draw, texts};
  ASSERT_FALSE(actions.Start());
  ASSERT_TRUE(actions.Grab({draw.ScreenX(draw.A.x), draw.ScreenY(draw.A.y)}));
  actions.DragTo({251, 263});
  EXPECT_FALSE(actions.Release());
  // Pixel (251, 263) is written as two decimals in the language's form, the same numbers the
  // English drag test writes as "0.52" and "4.21".
  EXPECT_EQ(panel.Text(TField::A1), "0,52");  // the world coordinates of the pixel, two decimals
  EXPECT_EQ(panel.Text(TField::A2), "4,21");
  actions.Wheel({400, 100}, 1, 1000);
  for (TField field : {TField::X1, TField::X2, TField::Y1, TField::Y2}) {
    EXPECT_EQ(panel.Text(field).find('.'), std::string::npos) << panel.Text(field);
    EXPECT_NE(panel.Text(field).find(','), std::string::npos) << panel.Text(field);
  }
  EXPECT_TRUE(panel.LastPress().completed);
}

// The accepted codes are two or three lowercase letters, optionally followed by an underscore and
// two uppercase letters. A hyphen is taken as the underscore, and lang may stand among other keys.
TEST(LinkLanguage, ACodeIsTakenInTheCataloguesFormAndAnythingElseRefused) {
  const struct {
    const char* fragment;
    const char* language;
  } good[] = {{"lang=de", "de"}, {"lang=pt_BR", "pt_BR"}, {"lang=pt-BR", "pt_BR"}, {"lang=fil", "fil"},
              {"A1=1&lang=fr", "fr"}, {"lang=de&practice=7&level=2", "de"}};
  for (const auto& c : good) {
    TLessonView view;
    ReadLink(c.fragment, &view);
    EXPECT_EQ(view.language, c.language) << c.fragment;
  }
  TLessonView none;
  ReadLink("A1=1", &none);
  // Without lang, the view's language stays empty.
  EXPECT_FALSE(none.language);
  const struct {
    const char* fragment;
    const char* why;
  } bad[] = {{"lang=", "lang '' is not a language code such as de or pt_BR"},
             {"lang=d", "lang 'd' is not a language code such as de or pt_BR"},
             {"lang=deutsch", "lang 'deutsch' is not a language code such as de or pt_BR"},
             {"lang=DE", "lang 'DE' is not a language code such as de or pt_BR"},
             {"lang=de_de", "lang 'de_de' is not a language code such as de or pt_BR"},
             {"lang=de_DEU", "lang 'de_DEU' is not a language code such as de or pt_BR"},
             {"lang=de_", "lang 'de_' is not a language code such as de or pt_BR"},
             {"lang=d3", "lang 'd3' is not a language code such as de or pt_BR"},
             {"lang=de.UTF-8", "lang 'de.UTF-8' is not a language code such as de or pt_BR"},
             {"lang=de&lang=fr", "lang is given twice"}};
  // This test has no fixture, so the refusals are read in English.
  for (const auto& c : bad) {
    std::string why;
    try {
      ReadLink(c.fragment);
    } catch (const EInputError& e) {
      why = e.what();
    }
    EXPECT_EQ(why, std::string("The link was not understood: ") + c.why) << c.fragment;
  }
}

}  // namespace
}  // namespace tarvelo
