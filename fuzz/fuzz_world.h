// What the fuzz targets run their inputs through: the panel's logic on a 500 x 500 picture, and a second
// logic to read back into.
#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

#include "control_panel/construction.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "numeric/fault.h"

namespace tarvelo {

struct TFuzzWorld {
  TFuzzWorld() { draw.SetDrawSize(500, 500); }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
  TPanelLogic again{draw, host};
};

// The one world of a fuzz target, made at its first input and never destroyed: libFuzzer ends the
// process with exit().
inline TFuzzWorld& World() {
  static TFuzzWorld* world = new TFuzzWorld;
  return *world;
}

// The pairs `read` gives, or nothing when it refuses with a message that starts as it should; any other
// message, or more pairs than the 13 typed fields and the transformation's seven, aborts.
template <typename Read>
std::optional<TFieldTexts> ReadOrRefused(Read&& read, std::string_view messageStart) {
  TFieldTexts texts;
  try {
    texts = read();
  } catch (const EInputError& refused) {
    if (!std::string_view(refused.what()).starts_with(messageStart)) std::abort();
    return std::nullopt;
  }
  if (texts.size() > kTextCount - 1) std::abort();  // each typed field once at most
  return texts;
}

// Aborts unless both logics hold the same typed texts, the transformation's with them.
inline void CheckSameTypedTexts(const TFuzzWorld& world) {
  for (const TFieldInfo& info : AllFields()) {
    if (info.field != TField::Y2 && world.again.Text(info.field) != world.panel.Text(info.field))
      std::abort();
  }
}

}  // namespace tarvelo
