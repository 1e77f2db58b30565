#include "numeric/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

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

// The shorter of the fixed and the exponent forms of the digits (no trailing zeros), fixed on a tie, as
// printf's %f and %e would write them.
std::string Written(std::string digits, int exponent) {
  digits.resize(digits.find_last_not_of('0') + 1);
  const std::string fixed = Fixed(digits, exponent);
  const std::string scientific = Scientific(digits, exponent);
  return scientific.size() < fixed.size() ? scientific : fixed;
}

// a <=> b for positive decimals (digits without leading zeros; trailing zeros count for nothing).
int Compare(const TDecimal& a, const TDecimal& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  const std::size_t n = std::max(a.digits.size(), b.digits.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = i < a.digits.size() ? a.digits[i] : '0', y = i < b.digits.size() ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The Double m * 2^e's rounding interval: the decimals between its ends read back to it, and so do the
// ends themselves when m is even (they round to the even one). Below a power of two the spacing halves.
struct TReadBack {
  explicit TReadBack(const TBinary& b)
      : low(ExactDecimal(
            4 * b.significand - (b.significand == (std::uint64_t{1} << 52) && b.exponent > -1074 ? 1 : 2),
            b.exponent - 2)),
        high(ExactDecimal(4 * b.significand + 2, b.exponent - 2)),
        endsIncluded(b.significand % 2 == 0) {}
  bool Contains(const TDecimal& d) const {
    const int a = Compare(low, d), z = Compare(d, high);
    return endsIncluded ? a <= 0 && z <= 0 : a < 0 && z < 0;
  }
  TDecimal low, high;
  bool endsIncluded;
};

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

// The shortest digits of m / 2^s in 128-bit integers, where they fit: s <= 120 and a value from 10^-6 up
// to 2^53 (17 digits then reach 10^-22 at most, and m * 10^22 < 2^127). The digits and the decimal
// exponent of the first; nothing outside that range. The same result as the exact way below.
std::optional<TDecimal> ShortestInWords(const TBinary& b) {
  const std::uint64_t m = b.significand;
  const int s = -b.exponent;
  if (m == 0 || s < 0 || s > 120) return std::nullopt;
  const U128* powers = PowersOfTen();
  const int e = FirstDigitExponent(m, s);
  if (e < -6 || e > 15) return std::nullopt;
  const bool narrowBelow = m == (std::uint64_t{1} << 52) && b.exponent > -1074;
  const bool endsIncluded = m % 2 == 0;
  for (int count = 1; count <= 17; ++count) {
    const int k = e - count + 1;  // the place of the last digit
    // m / 2^s = (q + r / d) * 10^k.
    U128 q, r, d;
    if (k <= 0) {
      const U128 n = m * powers[-k];
      d = static_cast<U128>(1) << s;
      q = n >> s;
      r = n & (d - 1);
    } else {
      d = powers[k] << s;
      q = m / d;
      r = m % d;
    }
    // Whether q * 10^k and (q + 1) * 10^k lie within half a spacing of Doubles (a quarter below a power of
    // two): r / 2^s * 10^k against 2^(-s-1), that is 2r (4r) against 10^-k. With k > 0 only r = 0 does.
    const U128 p = k <= 0 ? powers[-k] : 0;
    const auto within = [&](U128 twice) {
      return k <= 0 ? (endsIncluded ? twice <= p : twice < p) : twice == 0;
    };
    const bool lowIn = r == 0 || within(narrowBelow ? 4 * r : 2 * r);
    const bool highIn = k <= 0 && within(2 * (d - r));
    if (!lowIn && !highIn) continue;
    // The nearer of the two, ties to the even one.
    const bool up = highIn && (!lowIn || 2 * r > d || (2 * r == d && (q & 1)));
    std::uint64_t digits = static_cast<std::uint64_t>(up ? q + 1 : q);
    int first = e;
    if (digits == static_cast<std::uint64_t>(powers[count])) {  // 9.99 rounded up to 10.0
      digits /= 10;
      ++first;
    }
    return TDecimal{std::to_string(digits), first};
  }
  return std::nullopt;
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

std::string ShortestText(double value) {
  const TBinary b = Decompose(value);
  const std::string sign = b.negative ? "-" : "";
  if (value != value) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  // The fewest digits that read back; of the two candidates with that many, the nearer.
  if (const std::optional<TDecimal> quick = ShortestInWords(b))
    return sign + Written(quick->digits, quick->exponent);
  const TDecimal exact = ExactDecimal(value);
  const TReadBack interval(b);
  TDecimal found = exact;
  for (int count = 1; count <= 17; ++count) {
    const TDecimal nearest = RoundedToDigits(exact, count);
    if (interval.Contains(nearest)) {
      found = nearest;
      break;
    }
    // The other neighbour: the truncation when the nearest rounded up, one more when it rounded down.
    const auto kept = static_cast<std::size_t>(count);
    std::string t = exact.digits.substr(0, std::min(exact.digits.size(), kept));
    t.append(kept - t.size(), '0');
    TDecimal other{t, exact.exponent};
    if (t == nearest.digits && nearest.exponent == exact.exponent) {
      Increment(t);
      other = t.size() > kept ? TDecimal{t.substr(0, kept), exact.exponent + 1} : TDecimal{t, exact.exponent};
    }
    if (interval.Contains(other)) {
      found = other;
      break;
    }
  }
  // Written out without a point, a whole number shows all its own digits, not the shortest ones filled
  // with zeros: 99999999999999984, not 99999999999999980.
  std::string digits = found.digits;
  digits.resize(digits.find_last_not_of('0') + 1);
  if (found.exponent + 1 >= static_cast<int>(digits.size()) && exact.exponent == found.exponent) {
    const std::string fixed = Fixed(exact.digits, exact.exponent);
    const std::string scientific = Scientific(digits, found.exponent);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
  }
  return sign + Written(digits, found.exponent);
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
  return sign + Scientific(rounded.digits, value == 0 ? 0 : rounded.exponent);
}

}  // namespace tarvelo
