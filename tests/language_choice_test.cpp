// The choice of language in the interaction core: what the menu offers, what a choice does to the
// fields' numbers and the lesson, and the core's texts in a language made for the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/interaction.h"
#include "language/messages.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

// A German of the test's own: a few of the core's texts, the decimal comma.
std::string GermanCatalogue() {
  return CommaLanguage("de", {{InContext("menu", "Language"), "Sprache"},
                  {InContext("key", "Ctrl"), "Strg"},
                  {"Save picture\u2026", "Bild speichern\u2026"},
                  {"Undo", "R\u00fcckg\u00e4ngig"},
                  {"Arrows", "Pfeilt\u00e4sten"},
                  {"Centre", "Zentrum"},
                  {"Mirror image A1 {a1}, B1 {b1}, C1 {c1}", "Spiegelbild A1 {a1}, B1 {b1}, C1 {c1}"}});
}

// The test's languages: English and its German.
bool UseGerman(const std::string& code) {
  if (code == "de") return UseCatalogue("de", GermanCatalogue());
  if (code != "en") return false;
  UseEnglish();
  return true;
}

class LanguageChoice : public ::testing::Test {
 protected:
  void TearDown() override { UseEnglish(); }
  TPanelHost host;
  TInteraction core{host};
};

TEST(FieldTextBetween, OnlyTheDecimalSeparatorChangesAndOnlyWhereItReadsOneWay) {
  const struct {
    const char* text;
    const char* from;
    const char* to;
    const char* written;
  } cases[] = {
      {"10.00", ".", ",", "10,00"},   {"-2.5", ".", ",", "-2,5"},   {"10,00", ",", ".", "10.00"},
      {"7", ".", ",", "7"},           {"", ".", ",", ""},           {"2.5", ".", ".", "2.5"},
      {"1,5", ".", ",", "1,5"},       // already in the other's form
      {"1,5.2", ".", ",", "1,5.2"},   // reads in neither: as typed, for its report
      {"1e3", ".", ",", "1e3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldTextBetween(c.text, c.from, c.to), c.written) << c.text;
}

TEST_F(LanguageChoice, TheMenuListsEnglishFirstEachInItsOwnNameTheOneSpokenChecked) {
  auto name = [](const std::string& code) { return code == "de" ? std::string("Deutsch") : std::string("English"); };
  std::vector<TLanguageEntry> menu = TInteraction::LanguageMenu({"de", "en"}, name);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].code, "en");
  EXPECT_EQ(menu[0].name, "English");
  EXPECT_TRUE(menu[0].checked);
  EXPECT_EQ(menu[1].name, "Deutsch");
  EXPECT_FALSE(menu[1].checked);
  ASSERT_TRUE(core.ChooseLanguage("de", UseGerman).language);
  menu = TInteraction::LanguageMenu({"en", "de"}, name);
  EXPECT_FALSE(menu[0].checked);
  EXPECT_TRUE(menu[1].checked);
  EXPECT_STREQ(LanguageMenuLabel(), "Sprache");
}

TEST_F(LanguageChoice, AChoiceRewritesTheFieldsNumbersAndLeavesTheLessonUnchanged) {
  core.LeaveField(TField::X1);  // Y2 derived: "10.00"
  ASSERT_EQ(core.Text(TField::Y2), "10.00");
  ASSERT_FALSE(core.OpenConstruction(WriteConstruction(core.Panel()), "lesson.tarvelo").report);
  ASSERT_FALSE(core.Modified());
  core.SetText(TField::A1, "-2.5");
  const TOutcome outcome = core.ChooseLanguage("de", UseGerman);
  EXPECT_TRUE(outcome.language);
  EXPECT_TRUE(outcome.texts);
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(core.Text(TField::Y2), "10,00");
  EXPECT_EQ(core.Text(TField::A1), "-2,5");
  core.SetText(TField::A1, "-2");
  EXPECT_FALSE(core.Modified()) << "the file's texts follow the fields' form";
  // Back to English: the point again.
  EXPECT_TRUE(core.ChooseLanguage("en", UseGerman).language);
  EXPECT_EQ(core.Text(TField::Y2), "10.00");
}

TEST_F(LanguageChoice, TheLanguageSpokenOrOneThatCannotBeUsedChangesNothing) {
  core.LeaveField(TField::X1);
  EXPECT_FALSE(core.ChooseLanguage("en", UseGerman).language);
  EXPECT_FALSE(core.ChooseLanguage("fr", UseGerman).language);
  EXPECT_EQ(CurrentLanguage(), "en");
  EXPECT_EQ(core.Text(TField::Y2), "10.00");
}

TEST_F(LanguageChoice, TheCoresTextsComeInTheLanguage) {
  core.Do(TCommand::Start);
  ASSERT_TRUE(core.ChooseLanguage("de", UseGerman).language);
  EXPECT_EQ(MenuLabel(TCommand::SavePicture, THomeKind::Desktop), "Bild speichern\u2026");
  EXPECT_EQ(MenuLabel(TCommand::SavePicture, THomeKind::Page), "Bild speichern");
  EXPECT_STREQ(InfoOf(TCommand::SavePicture).label, "Save picture\u2026") << "the table stays English";
  EXPECT_EQ(core.Announcement().rfind("Spiegelbild A1 (", 0), 0u) << core.Announcement();
  core.SetText(TField::Transform, "rotate");
  EXPECT_STREQ(core.Used().heading, "Zentrum");
  EXPECT_STREQ(core.Used().english, "Centre");
}

// The keys' rows keep their columns in a language whose words are not ASCII: the second column starts
// at the same character in every row.
TEST_F(LanguageChoice, TheKeysRowsKeepTheirColumnsWhateverTheLettersBytes) {
  ASSERT_TRUE(core.ChooseLanguage("de", UseGerman).language);
  const std::string text = TInteraction::KeysAndGesturesText();
  auto columnOf = [&](const std::string& start) {
    const std::size_t at = text.find("\n  " + start);
    EXPECT_NE(at, std::string::npos) << start;
    const std::size_t line = at + 1;
    std::size_t characters = 0, i = line;
    for (; text[i] != '\n'; ++i) {
      if (i > line + 2 + start.size() && text[i - 1] == ' ' && text[i] != ' ') break;
      characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    }
    return characters;
  };
  EXPECT_EQ(columnOf("Pfeilt\u00e4sten"), 26u);
  EXPECT_EQ(columnOf("Strg+S"), 26u);
  EXPECT_EQ(columnOf("Strg+Z"), 26u);
  EXPECT_NE(text.find("R\u00fcckg\u00e4ngig"), std::string::npos);
}

}  // namespace
}  // namespace tarvelo
