#include "control_panel/exact_input.h"

#include <algorithm>
#include <cmath>

#include "numeric/text_to_number.h"

namespace tarvelo {

std::optional<TInput> ReadInput(std::string_view text) {
  const std::optional<TDecimalText> scanned = ScanDecimal(text);
  if (!scanned) {
    // A number the decimal reading does not take apart, a fraction such as 1/3, where ExactValue reads
    // one: known by its value.
    const std::optional<TRational> value = ExactValue(text, 2 * kMaxExactDigits);
    if (!value || value->Digits() > kMaxExactDigits) return std::nullopt;
    TInput in;
    in.exact = value;
    in.value = value->ToDouble();
    in.negative = value->Negative();
    if (!value->IsZero()) in.digits = value->Text();
    if (!std::isfinite(in.value) || (in.value == 0 && !in.digits.empty())) return std::nullopt;
    return in;
  }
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
