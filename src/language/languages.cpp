/*
 * Decides which language to speak from the user's choice, a link and the system's wanted list,
 * matched against the codes that have catalogues. WantedLanguages turns the environment variables
 * into a most-wanted-first list, ChooseLanguage matches such a list, and LanguageToUse tries the
 * choice and the link before the list.
 */
#include "language/languages.h"

#include "language/messages.h"

namespace tarvelo {

namespace {

// "pt_BR" gives "pt"; a code without '_' is its own primary.
std::string_view Primary(std::string_view code) { return code.substr(0, code.find('_')); }

}  // namespace

std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
  for (const std::string& raw : wanted) {
    const std::string code = NormalLanguageCode(raw);
    // English needs no catalogue, so any English variant wins at once, ahead of later wanted
    // languages.
    if (Primary(code) == "en") return "en";
    for (const std::string& have : available)
      if (have == code) return have;
    // Tried only after no exact match: the first available code with the same language wins, so
    // the order of `available` decides among regions.
    for (const std::string& have : available)
      if (Primary(have) == Primary(code)) return have;
  }
  return "en";
}

std::string LanguageToUse(std::string_view chosen, std::string_view link, const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available) {
  // One asked for that has no catalogue counts as not asked.
  for (std::string_view asked : {chosen, link}) {
    if (asked.empty()) continue;
    const std::string code = ChooseLanguage({std::string(asked)}, available);
    // ChooseLanguage also says "en" where nothing matched; only an asked-for English keeps that
    // answer, so "fr" without a catalogue falls through to the next source.
    if (code != "en" || NormalLanguageCode(asked).substr(0, 2) == "en") return code;
  }
  return ChooseLanguage(wanted, available);
}

std::vector<std::string> WantedLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang) {
  std::vector<std::string> wanted;
  if (language != nullptr) {
    std::string_view list(language);
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      // Empty pieces, as in "de::fr", are skipped.
      if (std::string_view code = list.substr(0, colon); !code.empty()) wanted.push_back(NormalLanguageCode(code));
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  for (const char* locale : {lcAll, lcMessages, lang}) {
    // Only the first one set counts; LANG=C still adds "en" after LANGUAGE's list, so LANGUAGE's
    // entries come first.
    if (locale != nullptr && *locale != '\0') {
      wanted.push_back(NormalLanguageCode(locale));
      break;
    }
  }
  return wanted;
}

}  // namespace tarvelo
