#include "numeric/fixed_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numeric/big_natural.h"
#include "numeric/decimal.h"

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

// 18 significant digits of the magnitude, nearest, and the decimal exponent of the first one.
void ScientificDigits(Extended magnitude, std::string& digits, int& exponent) {
  const TDecimal d = RoundedToDigits(ExactDecimal(magnitude), 18);
  digits = d.digits;
  exponent = d.exponent;
}

std::string ExponentForm(bool negative, Extended magnitude) {
  std::string digits;
  int exponent = 0;
  ScientificDigits(magnitude, digits, exponent);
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

// The exponent as printf writes it: a sign and at least two digits.
std::string ExponentText(int exponent) {
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 2) e.insert(0, "0");
  return (exponent < 0 ? "e-" : "e+") + e;
}

// d.ddd...e+XX with the digits given.
std::string Scientific(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + ExponentText(exponent);
}

// The same digits written out with a point: as many digits as given, zeros filled in.
std::string Fixed(const std::string& digits, int exponent) {
  const auto count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (count <= exponent + 1) return digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  const auto split = static_cast<std::size_t>(exponent + 1);
  return digits.substr(0, split) + "." + digits.substr(split);
}

// Whether the decimal digits * 10^(exponent - count + 1) read back to the Double m * 2^e: whether they
// lie in its rounding interval, whose ends belong to it when m is even (they round to the even one).
bool ReadsBackTo(const std::string& digits, int exponent, const TBinary& b) {
  TBigNatural c;
  for (char d : digits) {
    c *= 10;
    c += TBigNatural(static_cast<std::uint64_t>(d - '0'));
  }
  const int k = exponent - static_cast<int>(digits.size()) + 1;
  // The interval's ends as multiples of 2^(e - 2); below a power of two the spacing halves.
  const bool narrowBelow = b.significand == (std::uint64_t{1} << 52) && b.exponent > -1074;
  TBigNatural low = TBigNatural(4 * b.significand - (narrowBelow ? 1 : 2));
  TBigNatural high = TBigNatural(4 * b.significand + 2);
  const int twos = b.exponent - 2;
  TBigNatural left = c;
  TBigNatural scale(1);  // what the ends are multiplied by
  if (k >= 0) {
    left = left * TBigNatural::Power(10, k);
  } else {
    scale = TBigNatural::Power(10, -k);
  }
  if (twos >= 0) {
    scale <<= twos;
  } else {
    left <<= -twos;
  }
  low = low * scale;
  high = high * scale;
  if (b.significand % 2 == 0) return left >= low && left <= high;
  return left > low && left < high;
}

// The floor of log10 of a positive finite value, as log10 rounded to a Double gives it: just below a
// power of ten, log10 rounds up to that power's exponent.
int FloorLog10(double magnitude) {
  const int e = ExactDecimal(magnitude).exponent;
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

std::string FixedText2(Extended value) {
  const bool negative = value < 0;
  const Extended magnitude = Fabs(value);
  if (magnitude >= Ldexp(Extended(1), 120)) return ExponentForm(negative, magnitude);

  // The integer digits and the decimals of the digit string the rounding works on.
  std::string integer;
  std::string decimals;
  if (magnitude < 10) {
    RoundedToPlaces(ExactDecimal(magnitude), 17, integer, decimals);
  } else {
    std::string digits;
    int exponent = 0;
    ScientificDigits(magnitude, digits, exponent);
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

std::string ShortestText(double value) {
  const TBinary b = Decompose(value);
  const std::string sign = b.negative ? "-" : "";
  if (value != value) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  // The fewest digits that read back; of the two candidates with that many, the nearer.
  const TDecimal exact = ExactDecimal(value);
  TDecimal found = exact;
  for (int count = 1; count <= 17; ++count) {
    const TDecimal nearest = RoundedToDigits(exact, count);
    if (ReadsBackTo(nearest.digits, nearest.exponent, b)) {
      found = nearest;
      break;
    }
    // The other neighbour: the truncation when the nearest rounded up, one more when it rounded down.
    TDecimal other = nearest;
    const TDecimal truncated{exact.digits.substr(0, std::min<std::size_t>(exact.digits.size(), count)),
                             exact.exponent};
    std::string t = truncated.digits + std::string(count - truncated.digits.size(), '0');
    if (t == nearest.digits && nearest.exponent == exact.exponent) {
      Increment(t);
      other = {t, exact.exponent};
      if (t.size() > static_cast<std::size_t>(count)) other = {t.substr(0, count), exact.exponent + 1};
    } else {
      other = {t, exact.exponent};
    }
    if (ReadsBackTo(other.digits, other.exponent, b)) {
      found = other;
      break;
    }
  }
  std::string digits = found.digits;
  digits.resize(digits.find_last_not_of('0') + 1);
  // Written out without a point, a whole number shows all its own digits, not the shortest ones filled
  // with zeros: 99999999999999984, not 99999999999999980.
  const bool whole = found.exponent + 1 >= static_cast<int>(digits.size());
  const std::string fixed = whole && exact.exponent == found.exponent ? Fixed(exact.digits, exact.exponent)
                                                                      : Fixed(digits, found.exponent);
  const std::string scientific = Scientific(digits, found.exponent);
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string StepText(double value, double step) {
  // The decimal place k of the last digit: 10^k < step.
  int k = ExactDecimal(step).exponent;
  if (!(PowerInt(Extended(10), k) < step)) --k;
  const TBinary b = Decompose(value);
  const std::string sign = b.negative ? "-" : "";
  const int lead = value != 0 ? FloorLog10(value < 0 ? -value : value) : 0;
  const TDecimal exact = ExactDecimal(value);
  if (lead < 15 && k >= -15) {
    std::string integer, decimals;
    RoundedToPlaces(exact, std::max(0, -k), integer, decimals);
    return sign + integer + (decimals.empty() ? "" : "." + decimals);
  }
  const int precision = std::clamp(lead - k, 0, 17);
  const TDecimal rounded = RoundedToDigits(exact, precision + 1);
  return sign + Scientific(rounded.digits, value == 0 ? 0 : rounded.exponent);
}

}  // namespace tarvelo
