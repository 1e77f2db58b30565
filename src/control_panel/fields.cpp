#include "control_panel/fields.h"

namespace tarvelo {

const std::array<TFieldInfo, kTextCount>& AllFields() {
  static const std::array<TFieldInfo, kTextCount> fields{{
      {TField::A1, "A1", "-2", "x of vertex A"},
      {TField::A2, "A2", "6", "y of vertex A"},
      {TField::B1, "B1", "-2", "x of vertex B"},
      {TField::B2, "B2", "0", "y of vertex B"},
      {TField::C1, "C1", "5", "x of vertex C"},
      {TField::C2, "C2", "2", "y of vertex C"},
      {TField::X1, "X1", "-5", "left edge of the window"},
      {TField::X2, "X2", "6", "right edge of the window"},
      {TField::Y1, "Y1", "-1", "bottom edge of the window"},
      {TField::Y2, "Y2", "10", "top edge of the window, derived from X1, X2 and Y1"},
      {TField::P1, "P1", "-3", "x of point P of the axis"},
      {TField::P2, "P2", "1", "y of point P of the axis"},
      {TField::Q1, "Q1", "5", "x of point Q of the axis"},
      {TField::Q2, "Q2", "8", "y of point Q of the axis"},
      {TField::Transform, "transform", "reflect", "the transformation"},
      {TField::Angle, "angle", "90", "angle of the rotation in degrees"},
      {TField::Factor, "factor", "2", "factor of the dilation"},
      {TField::U1, "U1", "1", "x of point U of the second axis"},
      {TField::U2, "U2", "0", "y of point U of the second axis"},
      {TField::V1, "V1", "1", "x of point V of the second axis"},
      {TField::V2, "V2", "8", "y of point V of the second axis"},
  }};
  return fields;
}

namespace {

template <std::size_t N>
std::array<TFieldInfo, N> Slice(std::size_t first) {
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

const TFieldInfo& Info(TField field) {
  return AllFields()[static_cast<std::size_t>(field)];
}

std::optional<TField> AnyFieldByName(std::string_view name) {
  for (const TFieldInfo& info : AllFields()) {
    if (name == info.name) return info.field;
  }
  return std::nullopt;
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

std::string TypedFieldNames() {
  std::string names;
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    names += names.empty() ? "" : " ";
    names += info.name;
  }
  return names;
}

std::string AccessibleName(TField field) {
  return std::string(Info(field).name) + ", " + Info(field).meaning;
}

}  // namespace tarvelo
