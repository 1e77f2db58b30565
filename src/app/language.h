// The desktop's language: the one to speak at the start (the user's kept choice over the environment's),
// Qt's own texts in it (its dialogs' buttons, the file and print dialogs), and the choice kept between runs.
#pragma once

#include <string>
#include <vector>

namespace tarvelo {

// The languages the environment asks for, most wanted first: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, then
// the system's user-interface languages as the last wish.
std::vector<std::string> EnvironmentLanguages();
// The language to speak at the start: the kept choice where it is a built-in language, else the
// environment's first built-in one; English where there is none.
std::string StartLanguage(const std::string& kept, const std::vector<std::string>& wanted);
// Puts a built-in language in place, Qt's own translation with it where Qt has one; false where there is
// no such language.
bool UseDesktopLanguage(const std::string& code);

// Qt's own texts in a language: Qt's translation where it has one, else its English.
void UseQtTranslation(const std::string& code);

// The language the user chose in the menu, kept between runs ("" where none was chosen).
std::string KeptLanguage();
void KeepLanguage(const std::string& code);

}  // namespace tarvelo
