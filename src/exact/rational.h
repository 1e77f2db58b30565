// Exact rational numbers: a sign and a fraction of big naturals in lowest terms, for the numbers a class
// reads off a reflection (15/113 where a Double holds 0.13274336283185839).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact/big_natural.h"

namespace tarvelo {

class TRational {
 public:
  TRational() = default;                    // 0
  TRational(std::int64_t value);            // NOLINT: a whole number is one
  // numerator / denominator with the sign, reduced; the denominator must not be zero.
  TRational(bool negative, TBigNatural numerator, TBigNatural denominator);

  bool IsZero() const { return numerator_.IsZero(); }
  bool Negative() const { return negative_; }
  bool IsWhole() const { return denominator_ == TBigNatural(1); }
  const TBigNatural& Numerator() const { return numerator_; }
  const TBigNatural& Denominator() const { return denominator_; }

  friend TRational operator+(const TRational& a, const TRational& b);
  friend TRational operator-(const TRational& a, const TRational& b) { return a + (-b); }
  friend TRational operator*(const TRational& a, const TRational& b);
  // b must not be zero.
  friend TRational operator/(const TRational& a, const TRational& b);
  TRational operator-() const;
  friend bool operator==(const TRational& a, const TRational& b) = default;

  // "p/q", or "p" for a whole number; p signed.
  std::string Text() const;
  // The larger number of decimal digits of the numerator and the denominator.
  std::size_t Digits() const;
  // The nearest Double, ties to even, for a value in the Doubles' normal range.
  double ToDouble() const;

 private:
  void Reduce();
  bool negative_ = false;
  TBigNatural numerator_;
  TBigNatural denominator_ = TBigNatural(1);
};

TBigNatural Gcd(TBigNatural a, TBigNatural b);

// A number text taken apart as the panel reads it (spaces, a sign, digits, a point, an exponent): its
// significant digits, without leading or trailing zeros (none for zero, which is never negative), and
// the power of ten the last of them stands at; nothing for a text that is not a number, or whose
// exponent alone is beyond reason (1e-9999999).
struct TDecimalText {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
};
std::optional<TDecimalText> ScanDecimal(std::string_view text);

// The exact value of a number text, as the panel reads it (spaces, a sign, digits, a point, an
// exponent); nothing for a text that is not a number, or whose exact value would need more than
// `maxDigits` digits (a text such as 1e-99999 reads as 0, but exactly it is no number a class reads).
std::optional<TRational> ExactValue(std::string_view text, std::size_t maxDigits = 400);

}  // namespace tarvelo
