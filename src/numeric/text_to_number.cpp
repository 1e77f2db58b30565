#include "numeric/text_to_number.h"

#include <cmath>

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

// Exponents this large give zero or infinity anyway; the cap keeps the counter from overflowing.
constexpr int kExponentCap = 100000;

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
  int fractionDigits = 0;
  while (i < n && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      whole = whole * 10 + (text[i++] - '0');
      if (fractionDigits < kExponentCap) ++fractionDigits;
    }
  }
  int exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) {
        exponent = exponent * 10 + (text[j++] - '0');
        if (exponent > kExponentCap) exponent = kExponentCap;
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // Nothing after the sign (or nothing at all) is not a number; a point or an exponent alone is 0.
  const bool wellFormed = i > afterSign;
  std::size_t end = i;
  while (end < n && text[end] == ' ') ++end;
  if (!wellFormed || end != n) return {whole, false};

  Extended value = whole;
  if (value != 0 && !IsInf(value)) {
    const int scale = exponent - fractionDigits;
    if (scale > 0) {
      value *= PowerOfTen(scale);
    } else if (scale < 0) {
      value /= PowerOfTen(-scale);
    }
  }
  return {negative ? -value : value, true};
}

}  // namespace tarvelo
