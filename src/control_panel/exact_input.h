// A field's number as the exact steps read it: exactly where its text is short enough, and always as a
// Double, with the text's digits kept to tell equal values apart without forming them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control_panel/exact_steps.h"
#include "exact/rational.h"

namespace tarvelo {

// The digits are stripped of their leading and trailing zeros and the exponent is that of the last,
// which are equal for equal values; a text that is no decimal (a fraction) has its value's text there.
struct TInput {
  std::optional<TRational> exact;
  double value = 0;
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// A field's text taken apart as ExactValue takes it, its exact value formed only where its numerator and
// denominator have at most kMaxExactDigits digits: nothing for a text that is no number, one beyond the
// Doubles, or one whose exponent alone is beyond reason (1e-9999999).
std::optional<TInput> ReadInput(std::string_view text);

// Whether two numbers are equal: by their exact values where both are known, else by their digits.
bool SameValue(const TInput& a, const TInput& b);

}  // namespace tarvelo
