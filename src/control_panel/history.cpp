/*
 * Keeps the edit steps as a list with a cursor at the current one. Record either overwrites the
 * step at the cursor or cuts the steps after it and appends. Back and Forth move the cursor only
 * to steps whose press drew.
 */
#include "control_panel/history.h"

namespace tarvelo {

void THistory::Record(const TTexts& texts, bool drew, bool merge) {
  if (!steps_.empty() && (merge || steps_[current_].texts == texts)) {
    steps_[current_] = {texts, drew};
    return;
  }
  // Cutting back to current_ + 1 drops the undone steps, so Forth has nothing left to reach after
  // a new step.
  if (!steps_.empty()) steps_.resize(current_ + 1);
  steps_.push_back({texts, drew});
  current_ = steps_.size() - 1;
}

std::optional<std::size_t> THistory::Previous() const {
  // The test comes before the decrement, so from current_ 3 this checks 2, 1 and 0, and from 0 it
  // checks nothing.
  for (std::size_t i = current_; i-- > 0;) {
    if (steps_[i].drew) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> THistory::Next() const {
  for (std::size_t i = current_ + 1; i < steps_.size(); ++i) {
    if (steps_[i].drew) return i;
  }
  return std::nullopt;
}

std::optional<TTexts> THistory::Back() {
  const std::optional<std::size_t> to = Previous();
  if (!to) return std::nullopt;
  current_ = *to;
  return steps_[current_].texts;
}

std::optional<TTexts> THistory::Forth() {
  const std::optional<std::size_t> to = Next();
  if (!to) return std::nullopt;
  current_ = *to;
  return steps_[current_].texts;
}

}  // namespace tarvelo
