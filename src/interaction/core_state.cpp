/*
 * TCoreState holds what every part of the interaction shares: the drawing, the panel, the
 * picture's actions and the view. A press reaches it through ShowDrawWindow, which the panel calls
 * as its TPanelHost: that counts the press, marks the picture as not yet composed and keeps the
 * texts the press read. Pressed and Moved turn a step into a TOutcome. The texts-changed flag, set
 * by SetTexts or by an action through ShowTexts, is handed out by the next Moved and then cleared.
 */
#include "interaction/core_state.h"

#include <algorithm>
#include <exception>

namespace tarvelo {

// Flags are ORed together. A report, its detail and its focus are taken only as a set from a later
// outcome that has a report, so a report never carries another report's focus. A later carryOut or
// announce replaces an earlier one only when it is set.
TOutcome& TOutcome::operator|=(const TOutcome& later) {
  texts = texts || later.texts;
  picture = picture || later.picture;
  if (later.report) {
    report = later.report;
    detail = later.detail;
    focus = later.focus;
  }
  dragStep = dragStep || later.dragStep;
  if (later.carryOut) carryOut = later.carryOut;
  practice = practice || later.practice;
  if (later.announce) announce = later.announce;
  language = language || later.language;
  return *this;
}

TCoreState::TCoreState(TPanelHost& home) : host(home) {
  draw.SetDrawSize(500, 500);
}

void TCoreState::ShowDrawWindow() {
  // The press count lets callers cache per press; clearing composed makes the picture be made
  // again.
  ++presses;
  composed = false;
  pressedTexts = Texts(true);
  host.ShowDrawWindow();
}

TTexts TCoreState::Texts(bool y2) const {
  TTexts texts;
  for (const TFieldInfo& info : AllFields()) {
    // Without `y2`, the Y2 slot is left default-constructed.
    if (y2 || info.field != TField::Y2) texts[static_cast<std::size_t>(info.field)] = panel.Text(info.field);
  }
  return texts;
}

void TCoreState::SetTexts(const TTexts& texts) {
  for (const TFieldInfo& info : AllFields()) panel.Text(info.field) = texts[static_cast<std::size_t>(info.field)];
  textsChanged_ = true;
}

TOutcome TCoreState::Pressed(const std::optional<std::string>& report) {
  TOutcome outcome = Moved();
  outcome.report = report;
  if (report) {
    outcome.detail = actions.Detail();
    // A report names the field to mend, if one; never a field merely left before.
    outcome.focus = panel.RefusedField();
  }
  return outcome;
}

std::optional<TTransformSteps> TCoreState::ChosenChain() const {
  TTransformInput in;
  try {
    // Kind throws where the texts choose no kind; that becomes nullopt.
    in.kind = panel.Kind();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Fixed Q and V, so that the chain depends on the kind alone.
  in.Q = {1, 0, 1};
  in.V = {0, 1, 1};
  TTransformSteps steps;
  TransformSteps(in, steps);
  return steps;
}

int TCoreState::StageCount() const {
  if (const std::optional<TTransformSteps> chain = ChosenChain()) return chain->count;
  return panel.LastTransformSteps() ? panel.LastTransformSteps()->count : 5;
}

TOutcome TCoreState::Moved(bool picture) {
  // A stage past the chain of the kind now chosen shows its image: the stage says so.
  view.stage = std::min(view.stage, StageCount());
  TOutcome outcome;
  outcome.texts = textsChanged_;
  // The flag is reported once, then cleared.
  textsChanged_ = false;
  outcome.picture = picture;
  return outcome;
}

TOutcome TCoreState::WindowMoved() {
  // This acts only on the first move of each lesson. If edge lines are already on, the lesson is
  // still marked as viewed.
  if (lessonViewed) return {};
  lessonViewed = true;
  if (view.edgeLines) return {};
  // The view and the drawing are set together so they agree; the redraw's report goes out through
  // Pressed.
  view.edgeLines = draw.LinesToTheEdge = true;
  return Pressed(actions.Redraw());
}

TOutcome TCoreState::ToggleFullScreen() {
  view.fullScreen = !view.fullScreen;
  TOutcome outcome;
  outcome.picture = true;
  outcome.carryOut = TCommand::FullScreen;
  return outcome;
}

}  // namespace tarvelo
