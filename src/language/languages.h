#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Which language to speak: the first of the wanted ones (most wanted first) that a catalogue exists for,
// by its whole code ("pt_BR") or else by its language alone ("pt_PT" takes "pt_BR", "de" takes "de_AT"
// where that is the only German); "en" where none is.
std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

// The language to speak at the start: the one the user chose (kept between runs) where there is one; else
// the one a link asks for (lang=xx: a teacher's link opens in the teacher's language); else the first of
// the system's or the browser's wanted languages with a catalogue. Each may be empty.
std::string LanguageToUse(std::string_view chosen, std::string_view link, const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available);

// The languages the system asks for, in gettext's order: LANGUAGE's colon-separated list, then the first
// set of LC_ALL, LC_MESSAGES and LANG. LANGUAGE counts even where the locale is C, so that LANGUAGE=de
// alone chooses German. Each code in the catalogues' form.
std::vector<std::string> WantedLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang);

}  // namespace tarvelo
