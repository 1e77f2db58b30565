#include "interaction/language_choice.h"

#include <algorithm>

#include "language/messages.h"

namespace tarvelo {

std::string FieldTextBetween(std::string_view text, std::string_view fromSeparator, std::string_view toSeparator) {
  if (fromSeparator == toSeparator || fromSeparator.size() != 1 || toSeparator.size() != 1) return std::string(text);
  const char from = fromSeparator.front(), to = toSeparator.front();
  std::string out(text);
  if (out.find(to) != std::string::npos) return out;
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

const char* LanguageMenuLabel() {
  // TRANSLATORS: the title of the submenu that lists the languages, each in its own name.
  return TrC("menu", "Language");
}

std::vector<TLanguageEntry> TLanguageChoice::Menu(const std::vector<std::string>& available, const TOwnName& ownName) {
  std::vector<TLanguageEntry> menu;
  const std::string& spoken = CurrentLanguage();
  for (const std::string& code : available) {
    TLanguageEntry entry{code, ownName(code), code == spoken};
    if (code == "en") {
      menu.insert(menu.begin(), std::move(entry));
    } else {
      menu.push_back(std::move(entry));
    }
  }
  return menu;
}

TOutcome TLanguageChoice::Choose(const std::string& code, const TUse& use) {
  if (code == CurrentLanguage()) return {};
  const std::string before = DecimalSeparator();
  if (!use(code)) return {};
  const std::string after = DecimalSeparator();
  auto rewrite = [&](const std::string& text) { return FieldTextBetween(text, before, after); };
  TTexts texts = core_.Texts(true);
  for (std::string& text : texts) text = rewrite(text);
  core_.SetTexts(texts);
  lesson_.Rewrite(rewrite);  // the same construction: no change to save
  core_.composed = false;  // the stage's and the labels' words
  TOutcome outcome;
  outcome.texts = true;
  outcome.picture = true;  // the description, the tooltip, the steps
  outcome.practice = true;  // the exercise's words
  outcome.language = true;
  return outcome;
}

}  // namespace tarvelo
