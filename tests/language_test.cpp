/*
 * Tests the language layer: translating texts through a catalogue with English as the fallback,
 * plural forms chosen by rules read from gettext-style expressions, refusing damaged catalogue
 * bytes, and choosing a language from wanted codes and from what is available. The Polish
 * catalogue is built in the test by MoBytes from text pairs and a header. The fixture's tests
 * switch the process-wide language, so TearDown puts English back before the next test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "language/catalogue.h"
#include "language/embedded.h"
#include "language/languages.h"
#include "language/messages.h"
#include "language/plural_forms.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

// Three plural forms: 0 for exactly 1, 1 when the last digit is 2 to 4 outside the teens, 2
// otherwise. For example, 22 gives n%10 = 2 and n%100 = 22 >= 20, so form 1; 12 fails the n%100
// test, so form 2.
const std::string kPolishHeader =
    "Language: pl\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";

std::string PolishCatalogue() {
  // Keys holding \4 put a context before the text itself. The plural key has an embedded NUL, so
  // its length (8 + 1 + 9 = 18) is given explicitly. The translation is three forms in 30 bytes: 8
  // + 1 + 9 + 1 + 11, where the last form's ó takes two bytes.
  return MoBytes({{"Start", "Rysuj"},
                  {std::string("decimal separator\4."), ","},
                  {std::string("list separator\4, "), "; "},
                  {std::string("{n} step\0{n} steps", 18), std::string("{n} krok\0{n} kroki\0{n} krok\xc3\xb3w", 30)},
                  {"{point} is not given.", "Nie podano {point}."}},
                 kPolishHeader);
}

class LanguageTest : public ::testing::Test {
 protected:
  // Without this reset, a test that fails before switching back would leave Polish in place for
  // the tests after it.
  void TearDown() override { UseEnglish(); }
};

TEST_F(LanguageTest, EnglishGivesBackTheTextItself) {
  const char* text = "A1 is no number";
  EXPECT_EQ(Tr(text), text);
  EXPECT_STREQ(TrN("{n} step", "{n} steps", 1), "{n} step");
  EXPECT_STREQ(TrN("{n} step", "{n} steps", 0), "{n} steps");
  EXPECT_STREQ(DecimalSeparator(), ".");
  EXPECT_EQ(MachineNumber("2,5"), "2,5");  // English keeps refusing the comma, with its hint
  EXPECT_EQ(LocalNumber("10.00"), "10.00");
}

TEST_F(LanguageTest, ACatalogueTranslatesAndFallsBackToEnglish) {
  ASSERT_TRUE(UseCatalogue("pl", PolishCatalogue()));
  EXPECT_EQ(CurrentLanguage(), "pl");
  EXPECT_STREQ(Tr("Start"), "Rysuj");
  EXPECT_STREQ(Tr("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(Format(Tr("{point} is not given."), {{"point", "A1"}}), "Nie podano A1.");
  EXPECT_EQ(LocalNumber("-10.00"), "-10,00");
  EXPECT_EQ(MachineNumber("2,5"), "2.5");
  EXPECT_EQ(MachineNumber("2.5"), "2.5");
  EXPECT_STREQ(ListSeparator(), "; ");
}

TEST_F(LanguageTest, PluralFormsFollowTheCataloguesRule) {
  ASSERT_TRUE(UseCatalogue("pl", PolishCatalogue()));
  const struct {
    std::uint64_t n;
    const char* form;
  } cases[] = {{1, "{n} krok"}, {2, "{n} kroki"}, {4, "{n} kroki"}, {5, "{n} krok\xc3\xb3w"},
               {12, "{n} krok\xc3\xb3w"}, {22, "{n} kroki"}, {0, "{n} krok\xc3\xb3w"}};
  // 0 matches neither earlier branch of the header's rule, so it takes the third form.
  for (const auto& c : cases) EXPECT_STREQ(TrN("{n} step", "{n} steps", c.n), c.form) << c.n;
}

TEST(PluralRuleTest, ReadsGettextsExpressionsAndRefusesOthers) {
  const struct {
    const char* expression;
    std::uint64_t n;
    std::uint64_t form;
  } cases[] = {{"n != 1", 1, 0}, {"n != 1", 7, 1}, {"n > 1", 0, 0}, {"n > 1", 2, 1}, {"0", 5, 0},
               {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", 21, 0},
               {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", 11, 2},
               {"!(n<=1)", 1, 0}, {"n/0", 3, 0}};
  for (const auto& c : cases) {
    const auto rule = TPluralRule::Parse(c.expression);
    ASSERT_TRUE(rule) << c.expression;
    EXPECT_EQ(rule->Form(c.n), c.form) << c.expression << " at " << c.n;
  }
  const std::string deep(200, '(');  // alive through the loop, as a temporary in its range would not be
  for (const char* bad : {"", "n +", "(n", "n ? 1", "x", "n == 1)", deep.c_str()})
    EXPECT_FALSE(TPluralRule::Parse(bad)) << bad;
}

TEST_F(LanguageTest, DamagedCataloguesAreRefusedWhole) {
  const std::string good = PolishCatalogue();
  // Empty input, a bare four-byte start, and copies cut to 40 bytes or one byte short must each be
  // refused.
  std::vector<std::string> bad = {"", "\xde\x12\x04\x95", good.substr(0, 40), good.substr(0, good.size() - 1)};
  std::string wrongOffset = good;
  wrongOffset[35] = '\x7f';  // the first original's offset, far past the end
  bad.push_back(wrongOffset);
  std::string huge = good;
  huge[8] = huge[9] = huge[10] = '\xff';  // a count no catalogue has
  bad.push_back(huge);
  for (const std::string& bytes : bad) {
    // The case's index, found from its place in the vector, names the failing input.
    EXPECT_FALSE(UseCatalogue("xx", bytes)) << &bytes - bad.data();
    // A refused catalogue leaves the language as it was, which is English after TearDown.
    EXPECT_EQ(CurrentLanguage(), "en");
  }
}

TEST(LanguageChoiceTest, TheFirstWantedLanguageWithACatalogue) {
  const std::vector<std::string> available = {"en", "de", "fr", "pt_BR"};
  const struct {
    std::vector<std::string> wanted;
    const char* chosen;
  } cases[] = {{{"de_DE.UTF-8"}, "de"}, {{"pt-PT"}, "pt_BR"}, {{"pt_BR"}, "pt_BR"}, {{"ja", "fr-CA"}, "fr"},
               {{"en_GB", "de"}, "en"}, {{"C"}, "en"}, {{}, "en"}, {{"ja"}, "en"}};
  for (const auto& c : cases) EXPECT_EQ(ChooseLanguage(c.wanted, available), c.chosen) << c.wanted.size();
}

TEST(LanguageChoiceTest, TheUsersChoiceOverTheLinkOverTheSystem) {
  const std::vector<std::string> available = {"en", "de", "fr"};
  // The first argument wins when available. When it is empty the second is used, and when the
  // second is unavailable ("ja") the list decides.
  EXPECT_EQ(LanguageToUse("fr", "de", {"de"}, available), "fr");
  EXPECT_EQ(LanguageToUse("", "de", {"fr"}, available), "de");
  EXPECT_EQ(LanguageToUse("", "", {"fr"}, available), "fr");
  EXPECT_EQ(LanguageToUse("en", "de", {"fr"}, available), "en");
  EXPECT_EQ(LanguageToUse("", "ja", {"fr"}, available), "fr");
}

TEST(LanguageChoiceTest, LanguageComesFirstEvenUnderTheCLocale) {
  // The colon list still counts under "C", and en_US.UTF-8 adds en. In the second case the third
  // argument alone gives pl_PL.
  EXPECT_EQ(WantedLanguages("de:fr", "C", nullptr, "en_US.UTF-8"), (std::vector<std::string>{"de", "fr", "en"}));
  EXPECT_EQ(WantedLanguages(nullptr, "", "pl_PL.UTF-8", "de_DE"), (std::vector<std::string>{"pl_PL"}));
  EXPECT_EQ(WantedLanguages("", nullptr, nullptr, nullptr), (std::vector<std::string>{}));
}

// Each built-in code must load, become current, and have a non-empty name of its own.
TEST_F(LanguageTest, EveryBuiltInCatalogueReadsAndNamesItself) {
  for (const std::string& code : BuiltInLanguages()) {
    EXPECT_TRUE(UseBuiltInLanguage(code)) << code;
    EXPECT_EQ(CurrentLanguage(), code);
    EXPECT_FALSE(LanguageOwnName(code).empty());
  }
  EXPECT_FALSE(UseBuiltInLanguage("xx"));
}

}  // namespace
}  // namespace tarvelo
