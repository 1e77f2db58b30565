// The page's side of the choice of transformation: every text of a construction by its index (the
// fourteen fields, then transform .. V2), whether the choice shows a field, the heading over P and Q,
// and which commands are the choice's radio items.
#include <emscripten/emscripten.h>

#include "control_panel/fields.h"
#include "language/messages.h"
#include "page_bridge.h"

using tarvelo::Page;

extern "C" {

// All the texts, tv_field_count's fourteen first: tv_text and tv_set_text take each of them.
EMSCRIPTEN_KEEPALIVE int tv_text_count() {
  return tarvelo::kTextCount;
}
// Whether the panel shows a text's field for the transformation chosen: with the reflection, the fourteen.
EMSCRIPTEN_KEEPALIVE int tv_shows(int field) {
  return field >= 0 && field < tarvelo::kTextCount && Page().core.Shows(static_cast<tarvelo::TField>(field)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* tv_heading() {
  return tarvelo::Out(tarvelo::Tr(Page().core.Used().heading));
}
EMSCRIPTEN_KEEPALIVE int tv_command_radio(int command) {
  const auto& commands = tarvelo::Commands();
  return command >= 0 && static_cast<std::size_t>(command) < commands.size() &&
                 tarvelo::IsRadio(commands[static_cast<std::size_t>(command)].command)
             ? 1
             : 0;
}

}  // extern "C"
