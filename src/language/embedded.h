#pragma once

#include <string>
#include <string_view>
#include <vector>

// The catalogues built into the desktop's programs: every po/*.po compiled at build time.

namespace tarvelo {

// "en" and every built-in catalogue's code, English first, then by code.
std::vector<std::string> BuiltInLanguages();
// Chooses a built-in language ("en" included); false where there is no such catalogue.
bool UseBuiltInLanguage(std::string_view code);
// Chooses the language the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); returns its code.
std::string UseEnvironmentLanguage();
// A language's name in its own words ("Deutsch"), from its catalogue.
std::string LanguageOwnName(std::string_view code);

}  // namespace tarvelo
