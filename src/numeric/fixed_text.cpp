#include "numeric/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "exact/decimal.h"
#include "exact/powers.h"

namespace tarvelo {
namespace {

// Adds one to the last digit of a string of decimal digits, carrying as far as needed.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string ExponentForm(bool negative, Extended magnitude) {
  // 18 significant digits, nearest, rounded again to two.
  const auto [digits, first] = RoundedToDigits(ExactDecimal(magnitude), 18);
  int exponent = first;
  std::string kept = digits.substr(0, 2);
  if (digits[2] >= '5') Increment(kept);
  if (kept.size() > 2) {
    kept.resize(2);
    ++exponent;
  }
  std::string out(negative ? "-" : " ");
  out += kept[0];
  out += '.';
  out += kept[1];
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const std::string e = std::to_string(std::abs(exponent));
  out += std::string(4 - std::min<std::size_t>(4, e.size()), '0') + e;
  return out;
}

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

// 10^0 .. 10^22.
const U128* PowersOfTen() {
  static const auto powers = [] {
    std::array<U128, 23> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  return powers.data();
}

// The decimal exponent of the first digit of m / 2^s (m > 0, 0 <= s <= 120), from an estimate by the
// binary exponent settled with exact comparisons; clamped to -23 .. 17, beyond which the callers do not
// look.
int FirstDigitExponent(std::uint64_t m, int s) {
  const U128* powers = PowersOfTen();
  // 10^j <= m / 2^s exactly, for -22 <= j <= 17.
  const auto atMost = [&](int j) {
    if (j >= 0) return s + 4 * j < 127 && (powers[j] << s) <= m;
    return (static_cast<U128>(1) << s) <= m * powers[-j];
  };
  int e = ((std::bit_width(m) - 1 - s) * 78913) >> 18;  // floor(log10(2) * binary exponent), near enough
  e = std::clamp(e, -23, 17);
  while (e < 17 && atMost(e + 1)) ++e;
  while (e > -22 && !atMost(e)) --e;
  return e;
}

// The decimal exponent of the first digit of a positive finite value: in 128-bit integers where it fits.
int DecimalExponent(double value) {
  const TBinary b = Decompose(value);
  const int s = -b.exponent;
  if (b.significand == 0 || s < 0 || s > 120) return ExactDecimal(value).exponent;
  return FirstDigitExponent(b.significand, s);
}

// The floor of log10 of a positive finite value whose first digit has the decimal exponent e, as log10
// rounded to a Double gives it: just below a power of ten, log10 rounds up to that power's exponent.
int FloorLog10(double magnitude, int e) {
  const int n = e + 1;
  if (n == 0) return e;  // log10 near 0 from below stays below
  // log10(x) = n - eps with eps = -log10(x / 10^n), tiny here: eps ~ (1 - x / 10^n) / ln 10.
  const Extended ratio = Extended(magnitude) / PowerInt(Extended(10), n);
  const double eps = static_cast<double>(Extended(1) - ratio) * 0.4342944819032518;
  if (!(eps < 0x1p-40)) return e;
  // Half the spacing of Doubles on the side of n towards n - eps.
  const int magnitudeOfN = std::abs(n);
  int power = 0;
  while ((2 << power) <= magnitudeOfN) ++power;  // 2^power <= |n| < 2^(power + 1)
  const bool narrow = n > 0 && magnitudeOfN == (1 << power);
  const double half = std::ldexp(1.0, power - 53 - (narrow ? 1 : 0));
  return eps < half ? n : e;
}

}  // namespace

std::string TwoDecimalsText(Extended value) {
  // Not a number at all: the words the original run-time library writes.
  if (IsNaN(value)) return "NAN";
  if (IsInf(value)) return SignBit(value) ? "-INF" : "INF";
  const bool negative = value < 0;
  const Extended magnitude = Fabs(value);
  if (magnitude >= Ldexp(Extended(1), 120)) return ExponentForm(negative, magnitude);

  // The integer digits and the decimals of the digit string the rounding works on.
  std::string integer;
  std::string decimals;
  if (magnitude < 10) {
    RoundedToPlaces(ExactDecimal(magnitude), 17, integer, decimals);
  } else {
    auto [digits, exponent] = RoundedToDigits(ExactDecimal(magnitude), 18);
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < integerDigits) digits.append(integerDigits - digits.size(), '0');
    integer = digits.substr(0, integerDigits);
    decimals = digits.substr(integerDigits);
  }
  decimals.append(3, '0');  // positions beyond the string are 0
  std::string kept = integer + decimals.substr(0, 2);
  if (decimals[2] >= '5') Increment(kept);

  std::string out = negative ? "-" : "";
  std::string integerPart = kept.substr(0, kept.size() - 2);
  const std::size_t firstNonZero = integerPart.find_first_not_of('0');
  integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
  out += integerPart + "." + kept.substr(kept.size() - 2);
  if (out.size() < 4) out.insert(0, 4 - out.size(), ' ');
  return out;
}

std::string StepText(double value, double step) {
  // The decimal place k of the last digit: 10^k < step.
  int k = DecimalExponent(step);
  if (!(PowerInt(Extended(10), k) < step)) --k;
  const TBinary b = Decompose(value);
  const std::string sign = b.negative ? "-" : "";
  const TDecimal exact = ExactDecimal(value);
  const int lead = value != 0 ? FloorLog10(value < 0 ? -value : value, exact.exponent) : 0;
  if (lead < 15 && k >= -15) {
    std::string integer, decimals;
    RoundedToPlaces(exact, std::max(0, -k), integer, decimals);
    return sign + integer + (decimals.empty() ? "" : "." + decimals);
  }
  const int precision = std::clamp(lead - k, 0, 17);
  const TDecimal rounded = RoundedToDigits(exact, precision + 1);
  return sign + ScientificText(rounded.digits, value == 0 ? 0 : rounded.exponent);
}

}  // namespace tarvelo
