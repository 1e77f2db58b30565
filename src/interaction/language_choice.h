// The choice of language: which languages the menu offers, each in its own name with the one spoken
// checked, and what a choice does: the catalogue changes, the fields' texts take the new language's
// decimal separator, and every window shows its texts again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/core_state.h"
#include "interaction/lesson.h"

namespace tarvelo {

// An entry of the language menu: a radio item, checked where it is the language spoken.
struct TLanguageEntry {
  std::string code;  // "en", "de", "pt_BR"
  std::string name;  // in the language itself: "English", "Deutsch"
  bool checked = false;
};

// A number's text as the fields hold it, written in one language's form ('.' or ',' as the decimal
// separator), in the other's. A text that already holds the other's separator (a list, a text that
// reads in neither) stays as it is; so does every text where the two separators are the same.
std::string FieldTextBetween(std::string_view text, std::string_view fromSeparator, std::string_view toSeparator);

// The language menu's title, in the language: "Language".
const char* LanguageMenuLabel();

class TLanguageChoice {
 public:
  // `use` puts a language's catalogue in place (English among them) and says whether it could.
  using TUse = std::function<bool(const std::string& code)>;
  using TOwnName = std::function<std::string(const std::string& code)>;

  TLanguageChoice(TCoreState& core, TLesson& lesson) : core_(core), lesson_(lesson) {}

  // The languages there are, as the menu lists them: in their given order, English first where it is
  // among them, each named in itself.
  static std::vector<TLanguageEntry> Menu(const std::vector<std::string>& available, const TOwnName& ownName);
  // The language `code` spoken from now on. Nothing changes for the language already spoken, or one
  // `use` cannot put in place; otherwise the fields' texts follow the new decimal separator and the
  // outcome asks every window for its texts again.
  TOutcome Choose(const std::string& code, const TUse& use);

 private:
  TCoreState& core_;
  TLesson& lesson_;
};

}  // namespace tarvelo
