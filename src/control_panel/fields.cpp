#include "control_panel/fields.h"

namespace tarvelo {

const std::array<TFieldInfo, kFieldCount>& Fields() {
  static const std::array<TFieldInfo, kFieldCount> fields{{
      {TField::A1, "A1", "-2"},
      {TField::A2, "A2", "6"},
      {TField::B1, "B1", "-2"},
      {TField::B2, "B2", "0"},
      {TField::C1, "C1", "5"},
      {TField::C2, "C2", "2"},
      {TField::X1, "X1", "-5"},
      {TField::X2, "X2", "6"},
      {TField::Y1, "Y1", "-1"},
      {TField::Y2, "Y2", "10"},
      {TField::P1, "P1", "-3"},
      {TField::P2, "P2", "1"},
      {TField::Q1, "Q1", "5"},
      {TField::Q2, "Q2", "8"},
  }};
  return fields;
}

const TFieldInfo& Info(TField field) {
  return Fields()[static_cast<std::size_t>(field)];
}

std::optional<TField> FieldByName(std::string_view name) {
  for (const TFieldInfo& info : Fields()) {
    if (name == info.name) return info.field;
  }
  return std::nullopt;
}

std::string EditName(TField field) {
  return std::string("Edit") + Info(field).name;
}

}  // namespace tarvelo
