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
  // The nearest Double, ties to even, for any value: a subnormal, zero or an infinity beyond the range.
  double NearestDouble() const;

 private:
  void Reduce();
  bool negative_ = false;
  TBigNatural numerator_;
  TBigNatural denominator_ = TBigNatural(1);
};

TBigNatural Gcd(TBigNatural a, TBigNatural b);

// Whether a typed number's character is its decimal point: the point always, and the comma too where the
// language in use writes the decimal comma, so that "2,5" and "2.5" are the same number there. Every
// reading of a typed number asks this, and only this.
bool IsDecimalPoint(char c);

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

// A fraction's text taken apart: a number text over a whole number, "-7/4", "1.5e2/7", " 1/3 ". The
// numerator is a number text as ScanDecimal reads it, with a digit before any exponent and no space
// before the '/'; the denominator digits only (no sign, no point, no exponent), spaces after them, and
// not zero. Nothing for any other text: "1/0", "1/-3", "1/3.5", "1 / 3", "/3" are no fractions.
struct TFractionText {
  std::string_view numerator;    // as typed, its leading spaces and sign with it
  std::string_view denominator;  // its digits without leading zeros
};
std::optional<TFractionText> SplitFraction(std::string_view text);

// The exact value of a number text, as the panel reads it (spaces, a sign, digits, a point, an
// exponent, or a fraction of such a number over a whole number); nothing for a text that is not a
// number, or whose exact value would need more than `maxDigits` digits (a text such as 1e-99999 reads
// as 0, but exactly it is no number a class reads): a fraction's numerator as a number text, and its
// denominator, each at most `maxDigits`.
std::optional<TRational> ExactValue(std::string_view text, std::size_t maxDigits = 400);

// A fraction's value rounded once to the nearest Double (ties to even): a subnormal, zero, or an
// infinity beyond the Doubles' range. Nothing for a text that is no fraction, whose numerator's
// exponent is beyond reason (1e9999999), or whose numerator's significant digits or denominator's
// digits are more than kMaxFractionDigits: the work stays bounded whatever the text.
constexpr std::size_t kMaxFractionDigits = 1200;
std::optional<double> FractionDouble(std::string_view text);

// The digits of a rational that a decimal text can write exactly (its denominator a product of 2s and
// 5s), as ScanDecimal gives those of the text: equal values, equal digits. Nothing for 1/3.
std::optional<TDecimalText> DecimalOf(const TRational& value);

}  // namespace tarvelo
