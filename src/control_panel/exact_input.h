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

// The numbers of the exact steps: a rational (times the root where `root`), or a Double where the work
// would pass its bounds.
inline TSurd Exact(const TRational& r, bool root = false) { return {r, root}; }

inline TSurd Rounded(double value) {
  TSurd s;
  s.rounded = true;
  s.value = value;
  return s;
}

inline TSurd Negated(const TSurd& s) {
  TSurd out = s;
  out.r = -s.r;
  out.value = -s.value;
  return out;
}

// A field's number, exact where it was read exactly.
inline TSurd Input(const TInput& in, bool negated = false) {
  const TSurd s = in.exact ? Exact(*in.exact) : Rounded(in.value);
  return negated ? Negated(s) : s;
}

}  // namespace tarvelo
