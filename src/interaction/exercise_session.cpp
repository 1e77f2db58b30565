/*
 * TExerciseSession runs a round of exercises on top of the shared TCoreState. Begin keeps the
 * construction from before the round once, then presses the exercise's texts. End puts that
 * construction back when the answer was still hidden. Type, Check and ShowSolution pass to
 * TPractice and build their outcome through Changed. HandlePosition, Hidden and Json describe the
 * exercise for a screen reader and the page. WithoutAxis builds, once per press, the picture with
 * PQ taken out.
 */
#include "interaction/exercise_session.h"

#include "control_panel/exercise.h"
#include "language/messages.h"

namespace tarvelo {

void TExerciseSession::KeepBefore() {
  // The state is kept only when no exercise runs and none is kept yet. A next exercise in the same
  // round therefore keeps the construction from before the round's first one.
  if (!practice_.Active() && !before_) before_.emplace(TBefore{core_.Texts(true), core_.actions.Kept()});
}

TOutcome TExerciseSession::Begin(TExercise exercise, const char* announce) {
  KeepBefore();
  practice_.Begin(std::move(exercise));
  core_.panel.KeepPictureBeforeImage(true);
  TFieldTexts texts;
  for (const TFieldInfo& info : AllFields()) {
    // Y2 is left out: the press derives it.
    if (info.field != TField::Y2) texts.emplace_back(info.field, practice_.Exercise().texts[static_cast<std::size_t>(info.field)]);
  }
  core_.composed = false;
  TOutcome outcome = core_.Pressed(core_.actions.Open(texts));
  outcome.texts = true;
  outcome.practice = true;
  // For an exercise that was not generated, it is derived again from the pressed texts at the same
  // level. If ExerciseOf gives nothing, the given exercise stays.
  if (!practice_.Exercise().generated) {
    // The window as the press derived it, which the handles map through.
    std::string why;
    if (std::optional<TExercise> pressed = ExerciseOf(core_.Texts(true), practice_.Exercise().level, why))
      practice_.Begin(*pressed);
  }
  outcome.announce = Format(announce, {{"task", practice_.Task()}});
  return outcome;
}

TOutcome TExerciseSession::End() {
  if (!practice_.Active()) return {};
  // This is read before End, since HidesAnswer is false once practice ends.
  const bool hidden = HidesAnswer();
  practice_.End();
  core_.panel.KeepPictureBeforeImage(false);
  core_.composed = false;
  // Once the solution is shown, the construction on screen stays.
  if (hidden && before_) {
    core_.SetTexts(before_->texts);
    // If the construction was pressed before the round, it is redrawn; otherwise the panel forgets
    // it, leaving the picture blank.
    if (before_->actions.pressed) {
      core_.actions.Redraw();  // its report was told when it was pressed
    } else {
      core_.panel.Forget();
    }
    core_.actions.PutBack(before_->actions);
  }
  before_.reset();
  TOutcome outcome;
  outcome.texts = true;  // the fields take edits again
  outcome.picture = true;
  outcome.practice = true;
  return outcome;
}

std::uint64_t TExerciseSession::NextNumber(std::uint64_t seed) {
  constexpr std::uint64_t kLargest = 999'999'999'999'999'999;  // 18 digits, as ExerciseNumber reads
  // For example, 999…998 gives 999…999, and 999…999 gives 0.
  return seed >= kLargest ? 0 : seed + 1;
}

TOutcome TExerciseSession::Changed(bool picture) {
  TOutcome outcome;
  outcome.practice = true;
  outcome.picture = picture;
  if (picture) core_.composed = false;
  return outcome;
}

TOutcome TExerciseSession::Type(int handle, int coordinate, std::string_view text) {
  // Type says whether the picture changed.
  return Changed(practice_.Type(handle, coordinate, text));
}

TOutcome TExerciseSession::Check() {
  practice_.Check();
  TOutcome outcome = Changed(false);
  outcome.announce = practice_.Verdict();
  return outcome;
}

TOutcome TExerciseSession::ShowSolution() {
  practice_.ShowSolution();
  TOutcome outcome = Changed(true);
  outcome.texts = true;  // finding the axis, P and Q show now
  return outcome;
}

std::string TExerciseSession::HandlePosition(int handle) const {
  // TRANSLATORS: {point} is a point's name to keep, "A1".
  if (!practice_.Placed(handle)) return Format(Tr("{point}, not placed yet"), {{"point", practice_.Name(handle)}});
  // This reads like "A1 (2, 3)", with local numbers and the local list separator.
  return std::string(practice_.Name(handle)) + " (" + LocalNumber(practice_.Answer(handle, 0)) + ListSeparator() +
         LocalNumber(practice_.Answer(handle, 1)) + ")";
}

std::string TExerciseSession::Hidden() const {
  if (practice_.Exercise().kind != TTransform::Reflect) return Tr("An exercise: the image is yours to place.");
  return practice_.Exercise().level < 4 ? Tr("An exercise: the mirror image is yours to place.")
                                        : Tr("An exercise: the axis is yours to find.");
}

std::string TExerciseSession::Json() const {
  if (!practice_.Active()) return "{\"active\": false}";
  const TExercise& e = practice_.Exercise();
  std::string names, answers, placed;
  for (int i = 0; i < practice_.Count(); ++i) {
    // A comma goes before every entry but the first.
    const char* comma = i ? ", " : "";
    names += comma + JsonText(practice_.Name(i));
    answers += std::string(comma) + "[" + JsonText(practice_.Answer(i, 0)) + ", " + JsonText(practice_.Answer(i, 1)) + "]";
    placed += std::string(comma) + (practice_.Placed(i) ? "true" : "false");
  }
  // The seed is written as a string: 18 digits exceed the 2^53 that a reader using doubles keeps
  // exactly.
  return "{\"active\": true, \"level\": " + std::to_string(e.level) + ", \"seed\": \"" + std::to_string(e.seed) +
         "\", \"generated\": " + (e.generated ? "true" : "false") + ", \"names\": [" + names + "], \"answers\": [" +
         answers + "], \"placed\": [" + placed + "], \"verdict\": " + JsonText(practice_.Verdict()) +
         ", \"score\": " + JsonText(practice_.Score()) + ", \"task\": " + JsonText(practice_.Task()) + ", \"solution\": " +
         (practice_.SolutionShown() ? "true" : "false") +
         (e.kind == TTransform::Reflect ? std::string() : std::string(", \"transform\": \"") + TransformName(e.kind) + "\"") + "}";
}

const TBitmap& TExerciseSession::WithoutAxis() {
  // The bitmap is rebuilt only after a new press and when both kept pictures exist; otherwise the
  // cached one is returned.
  if (withoutAxisPress_ != core_.presses && core_.panel.PictureBeforeImage() && core_.panel.PictureBeforeAxis()) {
    // Where the press drew PQ and the image did not draw over it, the picture as it was before PQ.
    const TBitmap &image = *core_.panel.PictureBeforeImage(), &axis = *core_.panel.PictureBeforeAxis();
    withoutAxis_ = core_.draw.Bitmap;
    const std::size_t bytes = static_cast<std::size_t>(core_.draw.Bitmap.BytesPerLine()) * core_.draw.Height();
    std::uint8_t* out = withoutAxis_.Bits();
    const std::uint8_t *before = image.Bits(), *without = axis.Bits();
    // The loop walks the bytes as 3-byte pixels.
    for (std::size_t i = 0; i < bytes; i += 3) {
      // A pixel still equal to the picture before the image was not drawn over by the image, so it
      // takes the value from the picture before the axis, which removes PQ there.
      if (out[i] == before[i] && out[i + 1] == before[i + 1] && out[i + 2] == before[i + 2])
        out[i] = without[i], out[i + 1] = without[i + 1], out[i + 2] = without[i + 2];
    }
    withoutAxisPress_ = core_.presses;
  }
  return withoutAxis_;
}

}  // namespace tarvelo
