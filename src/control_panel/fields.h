// The fourteen number fields of the control panel and their default texts; after them the texts of the
// transformation: which one, and the fields only some of them use.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

enum class TField { A1, A2, B1, B2, C1, C2, X1, X2, Y1, Y2, P1, P2, Q1, Q2, Transform, Angle, Factor, U1, U2, V1, V2 };

// The panel's number fields, A1 .. Q2.
constexpr int kFieldCount = 14;
// With the transformation's texts: every text a construction holds.
constexpr int kTextCount = 21;

struct TFieldInfo {
  TField field;
  const char* name;         // "A1": also the field's name in messages and on the render command line
  const char* defaultText;  // what the panel shows at start-up
  const char* meaning;      // what the field holds, for its accessible name: "x of vertex A" (English: Tr it)
};

// The panel's fourteen, A1 .. Q2.
const std::array<TFieldInfo, kFieldCount>& Fields();
// All of them: the fourteen, then transform, angle, factor, U1, U2, V1, V2.
const std::array<TFieldInfo, kTextCount>& AllFields();
// The transformation's texts only, transform .. V2.
const std::array<TFieldInfo, kTextCount - kFieldCount>& TransformFields();
const TFieldInfo& Info(TField field);
// The panel field with this name ("X2"), if any: one of the fourteen.
std::optional<TField> FieldByName(std::string_view name);
// Any text's field by its name ("angle" too), if any.
std::optional<TField> AnyFieldByName(std::string_view name);
// The edit control's name, "Edit" followed by the field's name.
std::string EditName(TField field);
// The names of the 13 typed fields in the panel's order, "A1 A2 ... Q2": Y2 is derived.
std::string TypedFieldNames();
// What a screen reader says of the field: "A1, x of vertex A".
std::string AccessibleName(TField field);

// A field's text is shown and typed in the language's way; files and links keep its machine form, with
// the point. Only a number's text changes between them: any other text is the same in both.
// The text a field shows for a machine form the program writes ("10.00" is "10,00" in German).
std::string LocalFieldText(std::string_view machine);
// A field's text as files and links keep it: a number typed with the decimal comma gets the point.
std::string MachineFieldText(std::string_view shown);
// A field's text shown in a language whose decimal separator was `oldSeparator` ("." or ","), as the
// language in use shows it: for a change of language, once the new one is chosen.
std::string FieldTextInLanguage(std::string_view text, std::string_view oldSeparator);

}  // namespace tarvelo
