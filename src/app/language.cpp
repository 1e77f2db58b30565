/*
 * Picks the start language, putting the kept choice over the environment's, puts it in place with
 * Qt's own translation, and keeps the user's choice in QSettings under the program's name.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <cstdlib>

#include "language/embedded.h"
#include "language/languages.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// Qt's texts of the language in use: one translator, replaced at each change.
QTranslator& QtTranslator() {
  // One static translator, so the one installed can be removed before the next load.
  static QTranslator translator;
  return translator;
}

QSettings Settings() {
  return QSettings("tarvelo", "tarvelo");
}

}  // namespace

void UseQtTranslation(const std::string& code) {
  QTranslator& translator = QtTranslator();
  QCoreApplication::removeTranslator(&translator);
  // Removed first, so English, or a load that fails, leaves Qt's built-in English.
  if (code == "en") return;
  // qtbase_pt_BR, else qtbase_pt; Qt has none for some languages, whose dialogs then stay in English.
  const QLocale locale(QString::fromStdString(code));
  if (translator.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

std::vector<std::string> EnvironmentLanguages() {
  std::vector<std::string> wanted =
      WantedLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  // The system's languages come after those of the environment variables, normalised to the core's
  // codes.
  for (const QString& language : QLocale::system().uiLanguages())
    wanted.push_back(NormalLanguageCode(language.toStdString()));
  return wanted;
}

std::string StartLanguage(const std::string& kept, const std::vector<std::string>& wanted) {
  return LanguageToUse(kept, "", wanted, BuiltInLanguages());
}

bool UseDesktopLanguage(const std::string& code) {
  if (!UseBuiltInLanguage(code)) return false;
  // Qt follows the language the core reports as current once the built-in one is in place.
  UseQtTranslation(CurrentLanguage());
  return true;
}

std::string KeptLanguage() {
  return Settings().value("language").toString().toStdString();
}

void KeepLanguage(const std::string& code) {
  Settings().setValue("language", QString::fromStdString(code));
}

}  // namespace tarvelo
