/*
 * A table of every text a construction holds, in TField order, with each one's name, default text
 * and meaning. The panel's fourteen fields and the transformation's seven texts are copies of its
 * two ends, and the name lookups and conversions read it. The machine form of a number uses the
 * point, and the shown form uses the language's separator.
 */
#include "control_panel/fields.h"

#include "language/messages.h"
#include "numeric/text_to_number.h"

namespace tarvelo {

// Info indexes this table by the enum's value, so its rows must stay in TField's order. The table
// is a function-local static, built on the first call.
const std::array<TFieldInfo, kTextCount>& AllFields() {
  // TRANSLATORS: what each field holds, said by a screen reader after the field's name ("A1, x of
  // vertex A"); A, B, C, P, Q, U, V are point names, kept as they are.
  static const std::array<TFieldInfo, kTextCount> fields{{
      {TField::A1, "A1", "-2", N_("x of vertex A")},
      {TField::A2, "A2", "6", N_("y of vertex A")},
      {TField::B1, "B1", "-2", N_("x of vertex B")},
      {TField::B2, "B2", "0", N_("y of vertex B")},
      {TField::C1, "C1", "5", N_("x of vertex C")},
      {TField::C2, "C2", "2", N_("y of vertex C")},
      {TField::X1, "X1", "-5", N_("left edge of the window")},
      {TField::X2, "X2", "6", N_("right edge of the window")},
      {TField::Y1, "Y1", "-1", N_("bottom edge of the window")},
      {TField::Y2, "Y2", "10", N_("top edge of the window, derived from X1, X2 and Y1")},
      {TField::P1, "P1", "-3", N_("x of point P of the axis")},
      {TField::P2, "P2", "1", N_("y of point P of the axis")},
      {TField::Q1, "Q1", "5", N_("x of point Q of the axis")},
      {TField::Q2, "Q2", "8", N_("y of point Q of the axis")},
      {TField::Transform, "transform", "reflect", N_("the transformation")},
      {TField::Angle, "angle", "90", N_("angle of the rotation in degrees")},
      {TField::Factor, "factor", "2", N_("factor of the dilation")},
      {TField::U1, "U1", "1", N_("x of point U of the second axis")},
      {TField::U2, "U2", "0", N_("y of point U of the second axis")},
      {TField::V1, "V1", "1", N_("x of point V of the second axis")},
      {TField::V2, "V2", "8", N_("y of point V of the second axis")},
  }};
  return fields;
}

namespace {

template <std::size_t N>
std::array<TFieldInfo, N> Slice(std::size_t first) {
  // Copies N rows from `first` on: Fields takes rows 0 to 13 (A1 to Q2), and TransformFields takes
  // the seven from 14 (transform to V2).
  std::array<TFieldInfo, N> part{};
  for (std::size_t i = 0; i < N; ++i) part[i] = AllFields()[first + i];
  return part;
}

}  // namespace

const std::array<TFieldInfo, kFieldCount>& Fields() {
  static const std::array<TFieldInfo, kFieldCount> fields = Slice<kFieldCount>(0);
  return fields;
}

const std::array<TFieldInfo, kTextCount - kFieldCount>& TransformFields() {
  static const std::array<TFieldInfo, kTextCount - kFieldCount> fields = Slice<kTextCount - kFieldCount>(kFieldCount);
  return fields;
}

// Indexes by the enum's value: TField::Transform is 14, whose row is "transform".
const TFieldInfo& Info(TField field) {
  return AllFields()[static_cast<std::size_t>(field)];
}

// Searches all 21 rows, so "angle" is found here but not by FieldByName. Names are compared
// exactly, and the first match is returned.
std::optional<TField> AnyFieldByName(std::string_view name) {
  for (const TFieldInfo& info : AllFields()) {
    if (name == info.name) return info.field;
  }
  return std::nullopt;
}

// Only the fourteen panel fields are searched, so a transformation text such as "factor" gives
// nothing.
std::optional<TField> FieldByName(std::string_view name) {
  for (const TFieldInfo& info : Fields()) {
    if (name == info.name) return info.field;
  }
  return std::nullopt;
}

std::string EditName(TField field) {
  return std::string("Edit") + Info(field).name;
}

std::string TypedFieldNames() {
  // Y2 is skipped, which leaves 13 names with one space between each; the first one gets no
  // leading space.
  std::string names;
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    names += names.empty() ? "" : " ";
    names += info.name;
  }
  return names;
}

std::string LocalFieldText(std::string_view machine) {
  // Text that is not a number, such as "reflect", is returned unchanged.
  if (!TextToNumber(machine).isNumber) return std::string(machine);
  return LocalNumber(machine);
}

namespace {

// The text with its commas for points, where that reads as a number; else the text as it is.
std::string Pointed(std::string_view text) {
  std::string pointed(text);
  for (char& c : pointed)
    if (c == ',') c = '.';
  // If the text with its commas made points does not read as a number, the original text is kept,
  // commas and all.
  return TextToNumber(pointed).isNumber ? pointed : std::string(text);
}

}  // namespace

std::string MachineFieldText(std::string_view shown) {
  // Only a comma-separator language converts; otherwise the shown text is kept as typed.
  return std::string_view(DecimalSeparator()) == "," ? Pointed(shown) : std::string(shown);
}

std::string FieldTextInLanguage(std::string_view text, std::string_view oldSeparator) {
  // Text shown with a comma is first brought to machine form, then shown in the language now in
  // use.
  return LocalFieldText(oldSeparator == "," ? Pointed(text) : std::string(text));
}

// The meaning is stored untranslated and translated here at each call, so a change of language is
// seen.
std::string AccessibleName(TField field) {
  // TRANSLATORS: a field's accessible name: {field} is its name (A1), {meaning} what it holds.
  return Format(Tr("{field}, {meaning}"), {{"field", Info(field).name}, {"meaning", Tr(Info(field).meaning)}});
}

}  // namespace tarvelo
