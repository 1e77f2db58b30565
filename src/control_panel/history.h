// The steps the user goes back and forth through: the texts of all fields after each step, and whether
// the press on them drew.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "control_panel/fields.h"

namespace tarvelo {

using TTexts = std::array<std::string, kTextCount>;

class THistory {
 public:
  // The texts after a step, and whether its press completed. The same texts as the current step make
  // no new step; a new one forgets the steps undone. `merge` replaces the current step instead.
  void Record(const TTexts& texts, bool drew, bool merge = false);

  // One step back or forth, over steps whose press ended in a fault: going back never shows a report
  // again. Nothing when there is no such step; the current step stays then.
  std::optional<TTexts> Back();
  std::optional<TTexts> Forth();
  bool CanGoBack() const { return Previous().has_value(); }
  bool CanGoForth() const { return Next().has_value(); }

 private:
  std::optional<std::size_t> Previous() const;
  std::optional<std::size_t> Next() const;

  struct TStep {
    TTexts texts;
    bool drew;
  };
  std::vector<TStep> steps_;
  std::size_t current_ = 0;
};

}  // namespace tarvelo
