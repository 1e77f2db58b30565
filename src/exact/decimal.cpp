/*
 * Produces the exact decimal digits of significand · 2^e with TBigNatural: a left shift for e ≥ 0,
 * or multiplication by 5^-e for e < 0. Trailing zeros are cut and the result records the exponent
 * of its first digit. RoundDigits rounds a digit string with ties to even and reports a carry into
 * a new digit. RoundedToDigits and RoundedToPlaces adjust the exponent or the integer part when
 * that carry happens. The text functions format the digits in printf style, and ShorterText picks
 * the shorter of the fixed and scientific forms.
 */
#include "exact/decimal.h"

#include "exact/big_natural.h"

namespace tarvelo {
namespace {

// Rounds the digit string to its first `keep` digits (keep >= 0), ties to even on the exact rest; true
// when the rounding carried into a new leading digit.
bool RoundDigits(std::string& digits, std::size_t keep) {
  // Nothing is cut, so padding with zeros loses nothing.
  if (digits.size() <= keep) {
    digits.append(keep - digits.size(), '0');
    return false;
  }
  const char first = digits[keep];
  const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
  // With keep = 0 there is no last kept digit, and it counts as even.
  const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
  // "125" to 2 digits is a tie after the even 2 and stays "12"; "135" rounds up to "14".
  const bool up = first > '5' || (first == '5' && (restNonZero || lastOdd));
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // All kept digits were nines: "996" to 2 digits becomes "00" and then "100".
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

TDecimal ExactDecimal(std::uint64_t significand, int exponent2) {
  if (significand == 0) return {"0", 0};
  std::string digits;
  int pointAfter = 0;  // the number of digits before the decimal point
  if (exponent2 >= 0) {
    digits = (TBigNatural(significand) << exponent2).Decimal();
    pointAfter = static_cast<int>(digits.size());
  } else {
    // significand / 2^k = significand * 5^k / 10^k
    digits = (TBigNatural::Power(5, -exponent2) * TBigNatural(significand)).Decimal();
    // For significand 3 and exponent2 -1: 5 · 3 = 15 and pointAfter = 2 - 1 = 1, which is 1.5.
    pointAfter = static_cast<int>(digits.size()) + exponent2;
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.resize(last + 1);
  // Significand 5 with exponent2 2 gives "20", trimmed to "2" with exponent 1.
  return {digits, pointAfter - 1};
}

TDecimal ExactDecimal(Extended x) {
  const TBinary b = Decompose(x);
  return ExactDecimal(b.significand, b.exponent);
}

TDecimal ExactDecimal(double x) {
  const TBinary b = Decompose(x);
  return ExactDecimal(b.significand, b.exponent);
}

TDecimal RoundedToDigits(const TDecimal& d, int count) {
  TDecimal out = d;
  // Zero keeps its exponent and gets count zero digits.
  if (d.digits == "0") {
    out.digits.assign(static_cast<std::size_t>(count), '0');
    return out;
  }
  // The carry leaves count + 1 digits, "10…0", so one zero goes into the exponent: 9.96 to 2
  // digits becomes "10" with exponent one higher.
  if (RoundDigits(out.digits, static_cast<std::size_t>(count))) {
    out.digits.pop_back();
    ++out.exponent;
  }
  return out;
}

void RoundedToPlaces(const TDecimal& d, int places, std::string& integer, std::string& decimals) {
  // The digits from the units' place on, with zeros in front where the number is below 1.
  std::string digits = d.digits;
  int integerDigits = d.exponent + 1;
  if (d.digits == "0") integerDigits = 1;
  if (integerDigits < 1) {
    // 0.00123 (digits "123", exponent -3) becomes "000123" with one integer digit, so 4 places
    // give "0" and "0012".
    digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
    integerDigits = 1;
  }
  // A carry adds an integer digit: 9.96 to 1 place gives "100", which splits into "10" and "0".
  if (RoundDigits(digits, static_cast<std::size_t>(integerDigits + places))) ++integerDigits;
  integer = digits.substr(0, static_cast<std::size_t>(integerDigits));
  decimals = digits.substr(static_cast<std::size_t>(integerDigits));
}

std::string ScientificText(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  // Negating in long long avoids overflow at INT_MIN; an exponent of -7 gives "07".
  std::string e = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
  if (e.size() < 2) e.insert(0, "0");
  return out + (exponent < 0 ? "e-" : "e+") + e;
}

std::string FixedPointText(const std::string& digits, int exponent) {
  const auto count = static_cast<int>(digits.size());
  // Digits "123" with exponent -4 give "0." followed by 3 zeros and then "123".
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // Digits "15" with exponent 3 are padded to "1500".
  if (count <= exponent + 1) return digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  const auto split = static_cast<std::size_t>(exponent + 1);
  return digits.substr(0, split) + "." + digits.substr(split);
}

std::string ShorterText(std::string digits, int exponent) {
  digits.resize(digits.find_last_not_of('0') + 1);
  const std::string fixed = FixedPointText(digits, exponent);
  const std::string scientific = ScientificText(digits, exponent);
  // Digits "15" with exponent -7: "1.5e-07" (7 characters) beats "0.0000015" (9).
  return scientific.size() < fixed.size() ? scientific : fixed;
}

}  // namespace tarvelo
