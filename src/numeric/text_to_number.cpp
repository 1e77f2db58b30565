#include "numeric/text_to_number.h"

#include <cstdint>

#include "exact/powers.h"
#include "exact/rational.h"

namespace tarvelo {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Powers of ten up to 10^27 are exact in the 64-bit significand; larger ones are built by squaring.
Extended PowerOfTen(int k) {
  Extended result = 1;
  if (k <= 27) {
    for (int i = 0; i < k; ++i) result *= 10;
    return result;
  }
  Extended base = 10;
  while (k > 0) {
    if (k & 1) result *= base;
    base *= base;
    k >>= 1;
  }
  return result;
}

// Exponents this large give zero or infinity anyway; the cap keeps the power's computation short.
constexpr int kExponentCap = 100000;
// A typed exponent saturates here: far beyond any count of a text's digits, so that a saturated exponent
// still decides the value (zero or infinity), and far below the counter's overflow.
constexpr std::int64_t kExponentSaturation = std::int64_t{1} << 50;
// Beyond this scale the power of ten alone leaves the extended range (10^4933 is infinite).
constexpr std::int64_t kDirectScale = 5000;

// The digits of the mantissa: those before the point and those after it.
struct TMantissa {
  std::string_view whole, fraction;
};

// The value of the mantissa's digits times 10^scale, decided by that value rather than by the order of
// the accumulation: for the texts whose accumulated digits or power of ten alone leave the extended
// range (a 1, a point and thousands of zeros, say) while the number itself need not. The 18 leading
// significant digits are kept, the next one rounding them; the digits after them only count their
// places. One pass over the digits.
Extended ByValue(const TMantissa& mantissa, std::int64_t scale) {
  std::int64_t kept = 0;
  int keptDigits = 0;
  std::int64_t places = 0;
  bool roundUp = false;
  auto take = [&](char c) {
    const int digit = c - '0';
    if (keptDigits == 0 && digit == 0) return;  // a leading zero
    if (keptDigits < 18) {
      kept = kept * 10 + digit;
      ++keptDigits;
    } else {
      if (places == 0) roundUp = digit >= 5;
      ++places;
    }
  };
  for (const char c : mantissa.whole) take(c);
  for (const char c : mantissa.fraction) take(c);
  if (kept == 0) return 0;
  const Extended value(kept + (roundUp ? 1 : 0));
  const std::int64_t t = scale + places;
  if (t >= 0) return value * PowerInt(Extended(10), t > kExponentCap ? kExponentCap : static_cast<int>(t));
  const int k = t < -kExponentCap ? kExponentCap : static_cast<int>(-t);
  // 10^k stays finite up to 10^4931; beyond, its reciprocal is taken (a subnormal or zero).
  return k <= 4931 ? value / PowerInt(Extended(10), k) : value * PowerInt(Extended(10), -k);
}

}  // namespace

TNumberText TextToNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t afterSign = i;
  Extended whole = 0;
  std::int64_t fractionDigits = 0;
  TMantissa mantissa;
  while (i < n && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
  mantissa.whole = text.substr(afterSign, i - afterSign);
  if (i < n && IsDecimalPoint(text[i])) {
    const std::size_t start = ++i;
    while (i < n && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
    mantissa.fraction = text.substr(start, i - start);
    fractionDigits = static_cast<std::int64_t>(i - start);
  }
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) {
        exponent = exponent * 10 + (text[j++] - '0');
        if (exponent > kExponentSaturation) exponent = kExponentSaturation;
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // Nothing after the sign (or nothing at all) is not a number; a point or an exponent alone is 0.
  const bool wellFormed = i > afterSign;
  std::size_t end = i;
  while (end < n && text[end] == ' ') ++end;
  if (!wellFormed || end != n) {
    // A fraction, "1/3": its nearest Double, rounded once from the exact quotient.
    if (i < n && text[i] == '/') {
      if (const std::optional<double> fraction = FractionDouble(text)) return {Extended(*fraction), true};
    }
    return {whole, false};
  }

  Extended value = whole;
  if (value != 0) {
    const std::int64_t scale = exponent - fractionDigits;
    const std::int64_t magnitude = scale > 0 ? scale : -scale;
    const bool direct = magnitude <= kDirectScale;
    const Extended power = direct ? PowerOfTen(static_cast<int>(magnitude)) : Extended(1);
    if (!direct || IsInf(value) || IsInf(power)) {
      value = ByValue(mantissa, scale);
    } else if (scale > 0) {
      value *= power;
    } else if (scale < 0) {
      value /= power;
    }
  }
  return {negative ? -value : value, true};
}

}  // namespace tarvelo
