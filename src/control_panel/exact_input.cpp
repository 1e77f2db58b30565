#include "control_panel/exact_input.h"

#include <algorithm>
#include <cmath>

#include "numeric/text_to_number.h"

namespace tarvelo {

namespace {

// A fraction's text, "1/3": exact while short enough, else its nearest Double. Its digits are a
// decimal text's where one writes the same value (1/4 and 0.25 are the same point), else its reduced
// fraction's, which no decimal's digits equal.
std::optional<TInput> ReadFraction(std::string_view text) {
  const std::optional<double> value = FractionDouble(text);
  const std::optional<TRational> exact = value ? ExactValue(text, kMaxFractionDigits) : std::nullopt;
  if (!exact || !std::isfinite(*value) || (*value == 0 && !exact->IsZero())) return std::nullopt;
  TInput in;
  in.value = *value;
  in.negative = exact->Negative();
  if (const std::optional<TDecimalText> decimal = DecimalOf(*exact)) {
    in.digits = decimal->digits;
    in.exponent = decimal->exponent;
  } else {
    in.digits = exact->Text();
  }
  if (exact->Digits() <= kMaxExactDigits) in.exact = exact;
  return in;
}

}  // namespace

std::optional<TInput> ReadInput(std::string_view text) {
  const std::optional<TDecimalText> scanned = ScanDecimal(text);
  if (!scanned) return ReadFraction(text);
  TInput in;
  in.negative = scanned->negative;
  in.digits = scanned->digits;
  in.exponent = scanned->exponent;
  // Exactly when its numerator and denominator have at most kMaxExactDigits digits: digits * 10^exponent
  // is no longer, nor is 10^-exponent before the fraction is reduced by one digit at most.
  const auto digits = static_cast<std::int64_t>(in.digits.size()), limit = static_cast<std::int64_t>(kMaxExactDigits);
  if (digits <= limit && (in.exponent >= 0 ? digits + in.exponent <= limit : -in.exponent <= limit)) {
    in.exact = ExactValue(text, 2 * kMaxExactDigits);
    if (!in.exact) return std::nullopt;
    if (in.exact->Digits() > kMaxExactDigits) in.exact.reset();
  }
  if (in.exact) {
    in.value = in.exact->ToDouble();
  } else {
    // Its first 21 digits are more than a Double holds.
    const std::size_t kept = std::min<std::size_t>(in.digits.size(), 21);
    const std::int64_t shift = in.exponent + static_cast<std::int64_t>(in.digits.size() - kept);
    const double value = static_cast<double>(TextToNumber(in.digits.substr(0, kept) + "e" + std::to_string(shift)).value);
    in.value = in.negative ? -value : value;
  }
  if (!std::isfinite(in.value) || (in.value == 0 && !in.digits.empty())) return std::nullopt;
  return in;
}

bool SameValue(const TInput& a, const TInput& b) {
  if (a.exact && b.exact) return *a.exact == *b.exact;
  return a.negative == b.negative && a.exponent == b.exponent && a.digits == b.digits;
}

}  // namespace tarvelo
