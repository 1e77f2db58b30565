#include "interaction/transform_choice.h"

#include <algorithm>

namespace tarvelo {
namespace {

struct TChoice {
  TTransform kind;
  TCommand command;
};

constexpr TChoice kChoices[] = {
    {TTransform::Reflect, TCommand::ChooseReflect},     {TTransform::Translate, TCommand::ChooseTranslate},
    {TTransform::Rotate, TCommand::ChooseRotate},       {TTransform::HalfTurn, TCommand::ChooseHalfTurn},
    {TTransform::Dilate, TCommand::ChooseDilate},       {TTransform::Glide, TCommand::ChooseGlide},
    {TTransform::Reflections, TCommand::ChooseReflections},
};

}  // namespace

TCommand ChoiceCommand(TTransform kind) {
  for (const TChoice& choice : kChoices) {
    if (choice.kind == kind) return choice.command;
  }
  return TCommand::ChooseReflect;
}

std::optional<TTransform> ChoiceOf(TCommand command) {
  for (const TChoice& choice : kChoices) {
    if (choice.command == command) return choice.kind;
  }
  return std::nullopt;
}

TUsedFields UsedFields(TTransform kind) {
  TUsedFields used;
  used.q = !HasCentre(kind);
  switch (kind) {
    case TTransform::Reflect:
      break;
    case TTransform::Translate:
      used.heading = "Vector from P to Q";
      break;
    case TTransform::Rotate:
      used.extra = {TField::Angle};
      used.heading = "Centre";
      break;
    case TTransform::HalfTurn:
      used.heading = "Centre";
      break;
    case TTransform::Dilate:
      used.extra = {TField::Factor};
      used.heading = "Centre";
      break;
    case TTransform::Glide:
      used.heading = "Axis and vector PQ";
      break;
    case TTransform::Reflections:
      used.extra = {TField::U1, TField::U2, TField::V1, TField::V2};
      used.heading = "Axes PQ and UV";
      break;
  }
  return used;
}

bool Uses(TTransform kind, TField field) {
  const TUsedFields used = UsedFields(kind);
  if (field == TField::Q1 || field == TField::Q2) return used.q;
  if (static_cast<int>(field) < kFieldCount) return true;
  return std::find(used.extra.begin(), used.extra.end(), field) != used.extra.end();
}

}  // namespace tarvelo
