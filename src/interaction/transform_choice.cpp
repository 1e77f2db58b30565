#include "interaction/transform_choice.h"

#include <algorithm>

#include "language/messages.h"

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
      // TRANSLATORS: the panel's heading over P and Q for a reflection (the seed's own spelling in
      // English). The headings have room for about 38 characters.
      used.english = N_("Axis of Symetry");
      break;
    case TTransform::Translate:
      // TRANSLATORS: the panel's heading over P and Q; P, Q, U, V are point names.
      used.english = N_("Vector from P to Q");
      break;
    case TTransform::Rotate:
      used.extra = {TField::Angle};
      // TRANSLATORS: the panel's heading over P, the centre of a rotation, a half turn or a dilation.
      used.english = N_("Centre");
      break;
    case TTransform::HalfTurn:
      used.english = N_("Centre");
      break;
    case TTransform::Dilate:
      used.extra = {TField::Factor};
      used.english = N_("Centre");
      break;
    case TTransform::Glide:
      used.english = N_("Axis and vector PQ");
      break;
    case TTransform::Reflections:
      used.extra = {TField::U1, TField::U2, TField::V1, TField::V2};
      used.english = N_("Axes PQ and UV");
      break;
  }
  used.heading = Tr(used.english);
  return used;
}

bool Uses(TTransform kind, TField field) {
  const TUsedFields used = UsedFields(kind);
  if (field == TField::Q1 || field == TField::Q2) return used.q;
  if (static_cast<int>(field) < kFieldCount) return true;
  return std::find(used.extra.begin(), used.extra.end(), field) != used.extra.end();
}

}  // namespace tarvelo
