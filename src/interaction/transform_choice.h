// The choice of transformation: its commands in the table, and which of the texts beyond the triangle,
// the window and P each choice uses, so that both homes show only those.
#pragma once

#include <optional>
#include <vector>

#include "control_panel/fields.h"
#include "geometry/geometry.h"
#include "interaction/commands.h"

namespace tarvelo {

// The command that chooses a transformation, and the transformation a command chooses (none for the
// other commands). They are radio items: one of them is checked, the one the texts name.
TCommand ChoiceCommand(TTransform kind);
std::optional<TTransform> ChoiceOf(TCommand command);

// What a choice uses of the panel beyond the triangle and the window.
struct TUsedFields {
  bool q = true;  // P alone is the centre of a rotation, a half turn or a dilation
  // The texts it adds, in the panel's order: angle; factor; U1, U2, V1, V2.
  std::vector<TField> extra;
  // The heading over P and Q: the reflection's own, or what P (and Q) are for the others; in English, and
  // in the language.
  const char* english = "Axis of Symetry";
  const char* heading = "Axis of Symetry";
};
TUsedFields UsedFields(TTransform kind);
// Whether a choice shows a field at all: the fourteen but Q's where it has no Q, and its extras.
bool Uses(TTransform kind, TField field);

}  // namespace tarvelo
