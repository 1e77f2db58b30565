// The page's side of its language: which language to speak, the chosen language's catalogue taken from
// the bytes the page loaded, and the page's own texts translated by it. Every text comes through the
// heap with its length checked first.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/languages.h"
#include "language/messages.h"
#include "page_bridge.h"

namespace tarvelo {
namespace page {
namespace {

// A compiled catalogue of every message is some tens of kilobytes; a language's code a few letters.
constexpr std::size_t kMaxCatalogueBytes = 4u << 20;
constexpr std::size_t kMaxMessageBytes = 64u << 10;
constexpr std::size_t kMaxCodeBytes = 64;

// The bytes as a text; false where they are more than `limit` (nothing is read then).
bool Text(const char* bytes, std::size_t length, std::size_t limit, std::string& text) {
  if (length > limit || (length > 0 && bytes == nullptr)) return false;
  text.assign(length ? bytes : "", length);
  return true;
}

// A list of codes separated by spaces, as the page hands navigator.languages over.
std::vector<std::string> Codes(std::string_view list) {
  std::vector<std::string> codes;
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    if (space != 0) codes.emplace_back(list.substr(0, space));
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return codes;
}

}  // namespace
}  // namespace page
}  // namespace tarvelo

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t tv_max_catalogue_bytes() {
  return tarvelo::page::kMaxCatalogueBytes;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_message_bytes() {
  return tarvelo::page::kMaxMessageBytes;
}
// Speaks the language of code `code` from its compiled catalogue: 1 where taken, 0 where the bytes are
// no catalogue or too many (nothing is read then) and the language stays as it was.
EMSCRIPTEN_KEEPALIVE int tv_use_catalogue(const char* code, std::size_t codeLength, const char* bytes,
                                          std::size_t length) {
  std::string name, catalogue;
  if (!tarvelo::page::Text(code, codeLength, tarvelo::page::kMaxCodeBytes, name) ||
      !tarvelo::page::Text(bytes, length, tarvelo::page::kMaxCatalogueBytes, catalogue))
    return 0;
  return tarvelo::UseCatalogue(tarvelo::NormalLanguageCode(name), catalogue) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void tv_use_english() {
  tarvelo::UseEnglish();
}
// The language spoken, in the catalogues' form: "en", "de", "pt_BR".
EMSCRIPTEN_KEEPALIVE const char* tv_language() {
  return tarvelo::Out(tarvelo::CurrentLanguage());
}
// The language to speak: the user's kept choice, else the link's lang=, else the first of the browser's
// languages (space-separated, most wanted first) that one of the site's catalogues (space-separated)
// speaks; "en" where none does.
EMSCRIPTEN_KEEPALIVE const char* tv_language_to_use(const char* chosen, std::size_t chosenLength, const char* link,
                                                    std::size_t linkLength, const char* wanted, std::size_t wantedLength,
                                                    const char* available, std::size_t availableLength) {
  std::string kept, asked, browser, site;
  using tarvelo::page::kMaxCodeBytes;
  if (!tarvelo::page::Text(chosen, chosenLength, kMaxCodeBytes, kept)) kept.clear();
  if (!tarvelo::page::Text(link, linkLength, kMaxCodeBytes, asked)) asked.clear();
  if (!tarvelo::page::Text(wanted, wantedLength, tarvelo::page::kMaxMessageBytes, browser)) browser.clear();
  if (!tarvelo::page::Text(available, availableLength, tarvelo::page::kMaxMessageBytes, site)) site.clear();
  return tarvelo::Out(tarvelo::LanguageToUse(kept, asked, tarvelo::page::Codes(browser), tarvelo::page::Codes(site)));
}
// The page's own texts in the language: a message, one with its context, and the form for a count.
// A text too long is given back empty.
EMSCRIPTEN_KEEPALIVE const char* tv_tr(const char* text, std::size_t length) {
  std::string english;
  if (!tarvelo::page::Text(text, length, tarvelo::page::kMaxMessageBytes, english)) return tarvelo::Out("");
  return tarvelo::Out(tarvelo::Tr(english.c_str()));
}
EMSCRIPTEN_KEEPALIVE const char* tv_trc(const char* context, std::size_t contextLength, const char* text,
                                        std::size_t length) {
  std::string which, english;
  if (!tarvelo::page::Text(context, contextLength, tarvelo::page::kMaxMessageBytes, which) ||
      !tarvelo::page::Text(text, length, tarvelo::page::kMaxMessageBytes, english))
    return tarvelo::Out("");
  return tarvelo::Out(tarvelo::TrC(which.c_str(), english.c_str()));
}
EMSCRIPTEN_KEEPALIVE const char* tv_trn(const char* singular, std::size_t singularLength, const char* plural,
                                        std::size_t pluralLength, double n) {
  std::string one, many;
  if (!tarvelo::page::Text(singular, singularLength, tarvelo::page::kMaxMessageBytes, one) ||
      !tarvelo::page::Text(plural, pluralLength, tarvelo::page::kMaxMessageBytes, many))
    return tarvelo::Out("");
  // A count is whole and not negative; any other number takes the plural, as English does.
  const std::uint64_t count = n >= 0 && n < 1e18 && n == static_cast<double>(static_cast<std::uint64_t>(n))
                                  ? static_cast<std::uint64_t>(n)
                                  : 2;
  return tarvelo::Out(tarvelo::TrN(one.c_str(), many.c_str(), count));
}
}  // extern "C"
