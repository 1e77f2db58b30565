#include "exact/rational.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <cmath>
#include <string_view>

#include "language/messages.h"

namespace tarvelo {

namespace {

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

// Counts across both halves: for x = 2^70 the low half is zero, giving 64 + 6 = 70. Gcd calls it
// only with a nonzero value.
int TrailingZeros(U128 x) {
  const auto low = static_cast<std::uint64_t>(x);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

}  // namespace

// Binary gcd: subtractions and shifts in place, no division; in 128 bits once both fit.
TBigNatural Gcd(TBigNatural a, TBigNatural b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  // The common power of two is taken out once and restored by the final shift: for gcd(12, 18) it
  // is 1, and the odd parts give 3.
  const int shift = std::min(a.TrailingZeroBits(), b.TrailingZeroBits());
  // a is odd from here on. Each round makes b odd, keeps the smaller value in a and leaves b - a
  // even or zero, so a stays odd.
  a >>= a.TrailingZeroBits();
  while (!b.IsZero()) {
    // Once both fit 128 bits, the same loop runs on native integers rather than big-number steps;
    // its result replaces a and ends the outer loop.
    if (a.BitLength() <= 128 && b.BitLength() <= 128) {
      U128 x = (static_cast<U128>(a.Bits64(64)) << 64) | a.Bits64(0);
      U128 y = (static_cast<U128>(b.Bits64(64)) << 64) | b.Bits64(0);
      while (y != 0) {
        y >>= TrailingZeros(y);
        if (x > y) std::swap(x, y);
        y -= x;
      }
      a = (TBigNatural(static_cast<std::uint64_t>(x >> 64)) << 64) + TBigNatural(static_cast<std::uint64_t>(x));
      break;
    }
    b >>= b.TrailingZeroBits();
    if (a > b) std::swap(a, b);
    b -= a;
  }
  // Restores the shared factor of two removed at the start.
  return a << shift;
}

// The magnitude is negated in unsigned arithmetic, so the least int64 gives 2^63 without overflow.
TRational::TRational(std::int64_t value)
    : negative_(value < 0),
      numerator_(value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)) {}

TRational::TRational(bool negative, TBigNatural numerator, TBigNatural denominator)
    : negative_(negative), numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
  Reduce();
}

// Divides both parts by their gcd, e.g. 6/4 becomes 3/2, and skips both divisions when the gcd is
// 1. A zero numerator becomes +0/1 instead.
void TRational::Reduce() {
  if (numerator_.IsZero()) {
    negative_ = false;
    denominator_ = TBigNatural(1);
    return;
  }
  const TBigNatural g = Gcd(numerator_, denominator_);
  if (g == TBigNatural(1)) return;
  TBigNatural q, r;
  Divide(numerator_, g, q, r);
  numerator_ = std::move(q);
  Divide(denominator_, g, q, r);
  denominator_ = std::move(q);
}

TRational TRational::operator-() const {
  TRational out = *this;
  // A zero stays positive, so negation keeps the single form of zero.
  out.negative_ = !negative_ && !IsZero();
  return out;
}

// Cross-multiplies over the product of the denominators and lets the constructor reduce. With
// unlike signs the larger magnitude gives the sign: 1/2 + (-1/3) gives 3 - 2 = 1 over 6, positive.
// Equal magnitudes give zero, whose sign Reduce clears.
TRational operator+(const TRational& a, const TRational& b) {
  const TBigNatural x = a.numerator_ * b.denominator_, y = b.numerator_ * a.denominator_;
  TBigNatural denominator = a.denominator_ * b.denominator_;
  if (a.negative_ == b.negative_) return TRational(a.negative_, x + y, std::move(denominator));
  if (x >= y) return TRational(a.negative_, x - y, std::move(denominator));
  return TRational(b.negative_, y - x, std::move(denominator));
}

TRational operator*(const TRational& a, const TRational& b) {
  return TRational(a.negative_ != b.negative_, a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
}

TRational operator/(const TRational& a, const TRational& b) {
  return TRational(a.negative_ != b.negative_, a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
}

std::string TRational::Text() const {
  std::string out = negative_ ? "-" : "";
  out += numerator_.Decimal();
  // A whole value prints with no denominator, as "5"; otherwise "-3/4".
  if (!IsWhole()) out += "/" + denominator_.Decimal();
  return out;
}

std::size_t TRational::Digits() const {
  return std::max(numerator_.Decimal().size(), denominator_.Decimal().size());
}

double TRational::ToDouble() const {
  if (IsZero()) return 0;
  // The quotient to 130 bits and more, rounded to 53 by hand with a sticky bit for the rest: one rounding.
  const int shift = denominator_.BitLength() - numerator_.BitLength() + 130;
  TBigNatural q, r;
  Divide(shift >= 0 ? numerator_ << shift : numerator_ >> -shift, denominator_, q, r);
  // q has 129 to 131 bits; keep 54 + a sticky bit and round to 53 by hand.
  const int length = q.BitLength();
  // Keeps 53 bits: with 130 bits drop is 77, top takes bits 77 to 129, bit 76 is the half bit, and
  // the lower bits plus the remainder make the sticky bit.
  const int drop = length - 53;
  std::uint64_t top = q.Bits64(drop);
  top &= (std::uint64_t{1} << 53) - 1;
  const bool half = q.Bit(drop - 1);
  const bool sticky = q.AnyBitBelow(drop - 1) || !r.IsZero();
  // Ties to even: rounds up above the half, or at exactly the half when top is odd. A carry up to
  // 2^53 is still scaled exactly.
  if (half && (sticky || (top & 1))) ++top;
  const int exponent = drop - shift;  // value = top * 2^exponent
  double value = std::ldexp(static_cast<double>(top), exponent);
  return negative_ ? -value : value;
}

double TRational::NearestDouble() const {
  if (IsZero()) return 0;
  // a / b lies in [2^(estimate - 1), 2^(estimate + 1)).
  const int estimate = numerator_.BitLength() - denominator_.BitLength();
  // Here a / b is at least 2^1025, beyond the largest double.
  if (estimate > 1025) return negative_ ? -HUGE_VAL : HUGE_VAL;
  if (estimate < -1080) return negative_ ? -0.0 : 0.0;  // below half the least subnormal, 2^-1075
  // The quotient to 60 bits and more: q in [2^59, 2^62), a sticky bit for the remainder.
  const int shift = 61 - estimate;
  TBigNatural q, r;
  // A negative shift scales the denominator instead, so that no bit of the numerator is lost
  // before the division.
  Divide(shift >= 0 ? numerator_ << shift : numerator_, shift >= 0 ? denominator_ : denominator_ << -shift, q, r);
  const std::uint64_t bits = q.Bits64(0);
  const int length = q.BitLength();
  // The value's binary exponent; the subnormals keep fewer bits.
  const int top = length - 1 - shift;
  // A subnormal keeps only the bits from 2^-1074 up: for top = -1030 that is 53 - 8 = 45 bits.
  const int precision = top >= -1022 ? 53 : 53 - (-1022 - top);
  const int drop = length - precision;  // at least 7
  // Past 64 dropped bits nothing of q is kept, and the half bit exists only while it lies inside
  // the word.
  std::uint64_t kept = drop >= 64 ? 0 : bits >> drop;
  const bool half = drop - 1 < 64 && ((bits >> (drop - 1)) & 1);
  const bool sticky = !r.IsZero() || (drop - 1 >= 64 ? bits != 0 : (bits & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0);
  if (half && (sticky || (kept & 1))) ++kept;
  // For a subnormal, drop - shift = top + 1 - precision = -1074, so kept counts units of the least
  // subnormal.
  const double value = std::ldexp(static_cast<double>(kept), drop - shift);
  return negative_ ? -value : value;
}

bool IsDecimalPoint(char c) {
  // A comma counts as the point only when DecimalSeparator() returns ",".
  return c == '.' || (c == ',' && std::string_view(DecimalSeparator()) == ",");
}

// Reads spaces, a sign, digits with an optional point, then an optional exponent, and gathers
// every mantissa digit into one string. fraction counts the digits after the point. An exponent
// above a million refuses the text.
std::optional<TDecimalText> ScanDecimal(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  TDecimalText out;
  if (i < n && (text[i] == '-' || text[i] == '+')) out.negative = text[i++] == '-';
  const std::size_t afterSign = i;
  long long fraction = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') out.digits += text[i++];
  if (i < n && IsDecimalPoint(text[i])) {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      out.digits += text[i++];
      ++fraction;
    }
  }
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
    // An "e" with no digits after it is not consumed, so "5e" fails at the end check.
    if (j < n && text[j] >= '0' && text[j] <= '9') {
      while (j < n && text[j] >= '0' && text[j] <= '9') {
        exponent = exponent * 10 + (text[j++] - '0');
        if (exponent > 1000000) return std::nullopt;
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // A sign alone, or no text at all, is no number.
  if (i == afterSign) return std::nullopt;
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  // Leading and trailing zeros of the mantissa count for nothing but its place.
  const std::size_t first = out.digits.find_first_not_of('0');
  if (first == std::string::npos) return TDecimalText();
  out.digits.erase(0, first);
  const std::size_t trailing = out.digits.size() - (out.digits.find_last_not_of('0') + 1);
  out.digits.resize(out.digits.size() - trailing);
  // For "12.500e3", the digits 12500 lose two trailing zeros, and the exponent becomes 3 - 3 + 2 =
  // 2, giving 125 · 10^2.
  out.exponent = exponent - fraction + static_cast<long long>(trailing);
  return out;
}

namespace {

TBigNatural Natural(std::string_view digits) {
  TBigNatural n;
  for (const char c : digits) {
    // Horner's rule: for "407", 0 → 4 → 40 → 407.
    n *= 10;
    n += TBigNatural(static_cast<std::uint64_t>(c - '0'));
  }
  return n;
}

}  // namespace

// Accepts "numerator/denominator" with no space before the slash. The numerator must scan as a
// decimal; the denominator is digits followed only by spaces, with its leading zeros stripped.
// "-2.5/0040 " gives "-2.5" and "40".
std::optional<TFractionText> SplitFraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  const std::string_view numerator = text.substr(0, slash);
  std::string_view denominator = text.substr(slash + 1);
  if (numerator.back() == ' ') return std::nullopt;
  const std::size_t digit = numerator.find_first_of("0123456789");
  // A digit has to come before any exponent letter, which refuses numerators such as "e5" or "."
  // that ScanDecimal would still take.
  if (digit == std::string_view::npos || digit > numerator.find_first_of("eE") || !ScanDecimal(numerator))
    return std::nullopt;
  const std::size_t end = denominator.find_first_not_of("0123456789");
  // A space or other sign right after the slash refuses the text.
  if (end == 0) return std::nullopt;
  if (end != std::string_view::npos) {
    if (denominator.find_first_not_of(' ', end) != std::string_view::npos) return std::nullopt;
    denominator = denominator.substr(0, end);
  }
  const std::size_t first = denominator.find_first_not_of('0');
  if (first == std::string_view::npos) return std::nullopt;  // over zero: no number
  return TFractionText{numerator, denominator.substr(first)};
}

std::optional<double> FractionDouble(std::string_view text) {
  const std::optional<TFractionText> fraction = SplitFraction(text);
  if (!fraction) return std::nullopt;
  const std::optional<TDecimalText> scanned = ScanDecimal(fraction->numerator);
  if (!scanned || scanned->digits.size() > kMaxFractionDigits || fraction->denominator.size() > kMaxFractionDigits)
    return std::nullopt;
  if (scanned->digits.empty()) return 0.0;
  // The value lies in [10^(m - 1), 10^(m + 1)): far outside the Doubles it is an infinity or zero.
  const long long m = static_cast<long long>(scanned->digits.size()) + scanned->exponent -
                      static_cast<long long>(fraction->denominator.size());
  if (m > 310) return scanned->negative ? -HUGE_VAL : HUGE_VAL;
  if (m < -330) return scanned->negative ? -0.0 : 0.0;
  // Here the exponent is a few thousand at most.
  const int e = static_cast<int>(scanned->exponent);
  TBigNatural numerator = Natural(scanned->digits), denominator = Natural(fraction->denominator);
  // The decimal exponent moves onto the side where it stays whole, so NearestDouble rounds the
  // exact quotient once.
  if (e >= 0) numerator = numerator * TBigNatural::Power(10, e);
  else denominator = denominator * TBigNatural::Power(10, -e);
  return TRational(scanned->negative, std::move(numerator), std::move(denominator)).NearestDouble();
}

std::optional<TDecimalText> DecimalOf(const TRational& value) {
  TDecimalText out;
  if (value.IsZero()) return out;
  out.negative = value.Negative();
  // d = 2^a 5^b: p / d = p 5^(k - b) 2^(k - a) / 10^k with k = max(a, b).
  TBigNatural rest = value.Denominator();
  // Splits the reduced denominator into 2^twos · 5^fives · rest; a trial copy is divided by 5 and
  // adopted only when nothing remains.
  int twos = rest.TrailingZeroBits(), fives = 0;
  rest >>= twos;
  for (TBigNatural q = rest; q.DivideSmall(5) == 0; q = rest) {
    rest = q;
    ++fives;
  }
  // Any other prime factor, as in 1/3, has no finite decimal.
  if (rest != TBigNatural(1)) return std::nullopt;
  const int k = std::max(twos, fives);
  const TBigNatural digits =
      value.Numerator() * TBigNatural::Power(5, k - fives) * (TBigNatural(1) << (k - twos));
  out.digits = digits.Decimal();
  const std::size_t trailing = out.digits.size() - (out.digits.find_last_not_of('0') + 1);
  out.digits.resize(out.digits.size() - trailing);
  out.exponent = static_cast<long long>(trailing) - k;
  return out;
}

std::optional<TRational> ExactValue(std::string_view text, std::size_t maxDigits) {
  const std::optional<TDecimalText> scanned = ScanDecimal(text);
  if (!scanned) {
    const std::optional<TFractionText> fraction = SplitFraction(text);
    // A text that does not scan as a decimal is tried as a fraction; its numerator already passed
    // ScanDecimal inside SplitFraction.
    if (!fraction || fraction->denominator.size() > maxDigits) return std::nullopt;
    const std::optional<TRational> numerator = ExactValue(fraction->numerator, maxDigits);
    if (!numerator) return std::nullopt;
    return *numerator / TRational(false, Natural(fraction->denominator), TBigNatural(1));
  }
  if (scanned->digits.empty()) return TRational();
  const long long magnitude = scanned->exponent < 0 ? -scanned->exponent : scanned->exponent;
  // Bounds the digits plus the exponent's size, which keeps 10^|exponent| bounded: "1e-5" counts 1
  // + 5 = 6.
  if (scanned->digits.size() + static_cast<std::size_t>(magnitude) > maxDigits) return std::nullopt;
  TBigNatural mantissa = Natural(scanned->digits);
  const TBigNatural power = TBigNatural::Power(10, static_cast<int>(magnitude));
  return scanned->exponent >= 0 ? TRational(scanned->negative, mantissa * power, TBigNatural(1))
                                : TRational(scanned->negative, mantissa, power);
}

}  // namespace tarvelo
