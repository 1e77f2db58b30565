// The page's side of construction files: opening the bytes a file gave, with their length checked
// before they are read, writing the construction, and the names a download proposes.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "interaction/interaction.h"
#include "numeric/fault.h"
#include "page_bridge.h"

using tarvelo::Page;

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t tv_max_construction_bytes() {
  return tarvelo::kMaxConstructionBytes;
}
// Opens the `length` bytes of a file named `name` (`nameLength` bytes): its bits as an event's, and 32
// when it was refused (the report says why and nothing changed). A file too large is refused by its
// length, unread (`bytes` is then null).
EMSCRIPTEN_KEEPALIVE int tv_open_construction(const char* bytes, std::size_t length, const char* name,
                                              std::size_t nameLength) {
  const std::string_view fileName = nameLength <= tarvelo::TInteraction::kMaxFileNameBytes && name ? std::string_view(name, nameLength) : "construction";
  if (length > tarvelo::kMaxConstructionBytes || (length > 0 && bytes == nullptr)) {
    tarvelo::TOutcome refused;
    try {
      tarvelo::CheckConstructionSize(length, fileName);
    } catch (const tarvelo::EInputError& why) {
      refused.report = tarvelo::ReportText(why.what());
    }
    return tarvelo::Kept(refused) | 32;
  }
  const tarvelo::TOutcome outcome = Page().core.OpenConstruction(std::string_view(length ? bytes : "", length), fileName);
  return tarvelo::Kept(outcome) | (outcome.report && !outcome.texts ? 32 : 0);
}
// The construction file of the texts, or "" with the report saying why a file cannot carry them.
EMSCRIPTEN_KEEPALIVE const char* tv_construction() {
  try {
    return tarvelo::Out(Page().core.ConstructionBytes());
  } catch (const tarvelo::EInputError& refused) {
    Page().outcome = {};
    Page().outcome.report = tarvelo::ReportText(refused.what());
    return tarvelo::Out("");
  }
}
// The names a download proposes: the opened or saved construction's, else the program's own.
EMSCRIPTEN_KEEPALIVE const char* tv_construction_name() {
  return tarvelo::Out(Page().core.ProposedConstructionPath(""));
}
EMSCRIPTEN_KEEPALIVE const char* tv_picture_name() {
  return tarvelo::Out(Page().core.ProposedPicturePath(""));
}
// The same as a download takes them: the file names alone.
EMSCRIPTEN_KEEPALIVE const char* tv_construction_file_name() {
  return tarvelo::Out(Page().core.ProposedConstructionName());
}
EMSCRIPTEN_KEEPALIVE const char* tv_picture_file_name() {
  return tarvelo::Out(Page().core.ProposedPictureName());
}
EMSCRIPTEN_KEEPALIVE void tv_saved_construction(const char* name, std::size_t length) {
  if (name && length <= tarvelo::TInteraction::kMaxFileNameBytes) tarvelo::Kept(Page().core.SavedConstruction(std::string(name, length)));
}
}  // extern "C"
