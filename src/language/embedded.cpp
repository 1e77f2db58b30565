/*
 * Serves the catalogues compiled into the program: lists their codes, switches the current
 * language to one of them, picks one from the environment, and reads a language's own name. Each
 * kBuiltIn entry pairs a code with its catalogue bytes, which Bytes views without copying. The
 * switch itself is left to UseEnglish and UseCatalogue.
 */
#include "language/embedded.h"

#include <algorithm>
#include <cstdlib>

#include "language/catalogue.h"
#include "language/languages.h"
#include "language/messages.h"

namespace tarvelo {

namespace {

struct TBuiltIn {
  const char* code;
  const unsigned char* bytes;
  std::size_t size;
};

#include "embedded_catalogues.inc"  // kBuiltIn[] and kBuiltInCount, made by the build from po/*.po

std::string_view Bytes(const TBuiltIn& language) {
  return {reinterpret_cast<const char*>(language.bytes), language.size};
}

}  // namespace

std::vector<std::string> BuiltInLanguages() {
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < kBuiltInCount; ++i) codes.emplace_back(kBuiltIn[i].code);
  std::sort(codes.begin(), codes.end());
  // English has no catalogue of its own, so it is put in by hand.
  codes.insert(codes.begin(), "en");
  return codes;
}

bool UseBuiltInLanguage(std::string_view code) {
  if (code == "en") {
    UseEnglish();
    return true;
  }
  for (std::size_t i = 0; i < kBuiltInCount; ++i)
    if (code == kBuiltIn[i].code) return UseCatalogue(code, Bytes(kBuiltIn[i]));
  return false;
}

std::string UseEnvironmentLanguage() {
  const std::string code = ChooseLanguage(WantedLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                          std::getenv("LC_MESSAGES"), std::getenv("LANG")),
                                          BuiltInLanguages());
  // ChooseLanguage returns only "en" or an available code; where that catalogue still fails to
  // read, the language stays as it was, and the returned code tells which one is in use.
  UseBuiltInLanguage(code);
  return CurrentLanguage();
}

std::string LanguageOwnName(std::string_view code) {
  for (std::size_t i = 0; i < kBuiltInCount; ++i) {
    if (code != kBuiltIn[i].code) continue;
    // Each call reads the whole catalogue anew.
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(Bytes(kBuiltIn[i]));
    // TRANSLATORS: the language's own name, in itself, as the language menu lists it ("Deutsch").
    const char* english = NC_("language name", "English");
    const char* name = catalogue ? catalogue->Find("language name", english) : nullptr;
    return name != nullptr ? name : std::string(code);
  }
  // "en" and any code without a built-in catalogue land here.
  return "English";
}

}  // namespace tarvelo
