/*
 * Keeps one round of exercises: the current exercise, up to three handles the student sets by
 * dragging or by typing coordinates, the last verdict and the round's tallies. Begin must come
 * before Type, Place or Check, because those dereference the exercise. Type and Place keep a
 * handle's pixel and texts in step: typing moves the pixel once both texts read as a pair, and
 * placing rewrites the texts from the pixel. Any change to an answer clears the verdict, so it
 * never describes an earlier answer. Check and ShowSolution count an exercise once, at whichever
 * comes first.
 */
#include "control_panel/practice.h"

#include <algorithm>

#include "control_panel/carried_text.h"
#include "control_panel/exercise_motion.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// The handles wait in the picture's lower left corner, where an exercise's window draws nothing.
TPoint CornerOf(int handle) { return {18 + 32 * handle, 482}; }

// The nearest whole pixel, halves to even as the picture's mapping rounds, kept within reach of int.
int NearestPixel(const TRational& r) {
  constexpr std::int64_t kFar = 1'000'000;
  // Magnitudes above a million are clamped to plus or minus 1'000'000, so Bits64 and the int cast
  // cannot overflow; 3'000'000/2 returns 1'000'000.
  if (r.Numerator() > TBigNatural(static_cast<std::uint64_t>(kFar)) * r.Denominator()) return r.Negative() ? -kFar : kFar;
  TBigNatural quotient, remainder;
  Divide(r.Numerator(), r.Denominator(), quotient, remainder);
  const TBigNatural twice = remainder + remainder;
  auto whole = static_cast<std::int64_t>(quotient.Bits64(0));
  // Halves go to the even neighbour. For 5/2 the quotient is 2, the remainder 1 and twice it
  // equals 2, and 2 is even, so 2 is kept. For 7/2 the quotient is 3, which is odd, so the result
  // becomes 4.
  if (twice > r.Denominator() || (twice == r.Denominator() && (whole & 1))) ++whole;
  return static_cast<int>(r.Negative() ? -whole : whole);
}

}  // namespace

void TPractice::Begin(TExercise exercise) {
  exercise_ = std::move(exercise);
  // All three handles are reset, even at level 4 where only two count, so a third never carries an
  // old answer.
  for (int i = 0; i < 3; ++i) handles_[static_cast<std::size_t>(i)] = {CornerOf(i), false, false, {}};
  verdict_.clear();
  checked_ = false;
  solution_ = false;
}

void TPractice::End() {
  exercise_.reset();
  // Only the tallies and the verdict are cleared here; the next Begin resets the per-exercise
  // flags.
  done_ = rightFirst_ = 0;
  verdict_.clear();
}

const char* TPractice::Name(int handle) const {
  static constexpr const char* kImages[3] = {"A1", "B1", "C1"};
  static constexpr const char* kAxis[2] = {"P", "Q"};
  // handle must be below Count(): at level 4 it indexes the two-entry axis names.
  return Count() == 2 ? kAxis[handle] : kImages[handle];
}

std::optional<int> TPractice::HandleAt(TPoint pixel, int reach) const {
  std::optional<int> nearest;
  long long best = 0;
  for (int i = 0; i < Count(); ++i) {
    const TPoint at = Pixel(i);
    const long long dx = at.x - pixel.x, dy = at.y - pixel.y, d = dx * dx + dy * dy;
    // Squared distances avoid a square root. Only a strictly smaller distance replaces the best,
    // so on a tie the lower index wins.
    if (d <= static_cast<long long>(reach) * reach && (!nearest || d < best)) nearest = i, best = d;
  }
  return nearest;
}

bool TPractice::Type(int handle, int coordinate, std::string_view text) {
  THandle& h = handles_[static_cast<std::size_t>(handle)];
  // At most 64 bytes, cut between characters.
  std::size_t kept = 0;
  // Whole characters are added while they fit in 64 bytes; a zero length from Utf8Length stops the
  // scan and drops the rest.
  for (std::size_t n; kept < text.size() && (n = Utf8Length(text.substr(kept))) != 0 && kept + n <= 64;) kept += n;
  std::string& typed = h.text[static_cast<std::size_t>(coordinate)];
  // The verdict is also cleared when the handle was last set by placing, since the typed texts now
  // become the answer.
  if (typed != text.substr(0, kept) || !h.typed) verdict_.clear();  // a verdict of another answer
  typed = std::string(text.substr(0, kept));
  h.typed = true;
  // The handle goes where the check would read the pair.
  const TPlaced read = TypedPlaced(Name(handle), h.text[0], h.text[1]);
  // Until the pair reads as numbers the text is kept, but the handle stays put and false reports
  // no picture change.
  if (!read.typed) return false;
  const TExactPoint at = PixelPosition(*exercise_, *read.typed);
  const TPoint pixel{NearestPixel(at.x), NearestPixel(at.y)};
  // The first placement always counts as a move; after that, only a different rounded pixel
  // counts.
  const bool moved = !h.placed || pixel.x != h.pixel.x || pixel.y != h.pixel.y;
  h.pixel = pixel;
  h.placed = true;
  return moved;
}

bool TPractice::Place(int handle, TPoint pixel) {
  THandle& h = handles_[static_cast<std::size_t>(handle)];
  pixel = {std::clamp(pixel.x, 0, kExercisePixels - 1), std::clamp(pixel.y, 0, kExercisePixels - 1)};
  // Placing a typed handle counts as a move even on the same pixel, because the answer switches
  // from its texts to its pixel.
  const bool moved = !h.placed || pixel.x != h.pixel.x || pixel.y != h.pixel.y || h.typed;
  if (moved) verdict_.clear();  // a verdict of where it was
  h.pixel = pixel;
  h.placed = true;
  h.typed = false;
  const TExactPoint world = WorldOfPixel(*exercise_, {pixel.x, pixel.y});
  // As the student would type them, in the language's numbers.
  h.text = {LocalNumber(DecimalText(world.x, 2)), LocalNumber(DecimalText(world.y, 2))};
  return moved;
}

TCheck TPractice::Check() {
  std::array<TPlaced, 3> placed;
  for (int i = 0; i < Count(); ++i) {
    const THandle& h = handles_[static_cast<std::size_t>(i)];
    TPlaced& p = placed[static_cast<std::size_t>(i)];
    // A handle neither placed nor typed leaves its entry default-constructed in placed.
    if (!h.placed && !h.typed) continue;
    // A typed handle is judged by its texts, read as Type read them; a dragged one by its exact
    // pixel.
    if (h.typed) {
      p = TypedPlaced(Name(i), h.text[0], h.text[1]);
    } else {
      p.pixel = std::array<int, 2>{h.pixel.x, h.pixel.y};
    }
  }
  const TCheck check = CheckAnswer(*exercise_, placed);
  if (check.AllRight()) {
    verdict_ = exercise_->kind != TTransform::Reflect ? ExerciseRight(*exercise_)
               : exercise_->level < 4 ? Tr("Right: A1, B1 and C1 are the mirror image of A, B and C.") : Tr("Right: that is the axis.");
  } else {
    verdict_.clear();
    for (const std::string& sentence : check.sentences) verdict_ += (verdict_.empty() ? "" : "\n") + sentence;
  }
  // Only the first check of an exercise is tallied. It counts as right only if the solution had
  // not been shown before it.
  if (!checked_) {
    checked_ = true;
    ++done_;
    rightFirst_ += check.AllRight() && !solution_;
  }
  return check;
}

void TPractice::ShowSolution() {
  // Showing the solution before any check tallies the exercise as not right, and the later Check
  // then adds nothing.
  if (!checked_) {
    checked_ = true;
    ++done_;
  }
  solution_ = true;
  verdict_.clear();  // the solution says it now
}

std::string TPractice::Task() const {
  // Without an exercise, Count() is 3 and the reflection task for three handles is returned.
  if (exercise_ && exercise_->kind != TTransform::Reflect) return ExerciseTask(*exercise_);
  return Count() == 3 ? Tr("Place A1, B1 and C1, the mirror image of ABC in PQ: drag the handles on the picture, or type "
                           "their coordinates, and check.")
                      : Tr("Find the axis that mirrors ABC onto A1B1C1: place P and Q on the picture, or type their "
                           "coordinates, and check.");
}

std::string TPractice::Score() const {
  // Before any exercise is tallied, the score is empty rather than "0 of 0".
  if (done_ == 0) return "";
  // TRANSLATORS: the round's score, "3 of 4 right at the first check": {right} of the {count} exercises checked.
  return Format(TrN("{right} of {count} right at the first check", "{right} of {count} right at the first check",
                    static_cast<std::uint64_t>(done_)),
                {{"right", std::to_string(rightFirst_)}, {"count", std::to_string(done_)}});
}

}  // namespace tarvelo
