// Exact decimal digits of binary numbers, rounded to a number of digits with ties to even: what printf
// gives in the C locale, for any target's C library.
#pragma once

#include <cstdint>
#include <string>

#include "exact/extended.h"

namespace tarvelo {

// A decimal number d1.d2d3... * 10^exponent; digits has no leading zero, and is "0" for zero.
struct TDecimal {
  std::string digits;
  int exponent = 0;
};

// The exact decimal value of significand * 2^exponent2.
TDecimal ExactDecimal(std::uint64_t significand, int exponent2);
TDecimal ExactDecimal(Extended x);  // of the magnitude; x finite
TDecimal ExactDecimal(double x);    // of the magnitude; x finite

// The value rounded to `count` (>= 1) significant digits: digits has exactly count of them.
TDecimal RoundedToDigits(const TDecimal& d, int count);
// The value rounded to `places` (>= 0) decimals: integer digits (at least one) and exactly `places`
// decimals.
void RoundedToPlaces(const TDecimal& d, int places, std::string& integer, std::string& decimals);

// Digits d1d2d3... (at least one, no sign) with the decimal exponent of the first, written as printf's
// %e writes them: "d.ddd" and "e+XX", at least two exponent digits ("1.5e-07").
std::string ScientificText(const std::string& digits, int exponent);
// The same digits with a point and no exponent, zeros filled in: "0.000123", "1500".
std::string FixedPointText(const std::string& digits, int exponent);
// The shorter of the two forms of the digits without their trailing zeros, the fixed one on a tie.
std::string ShorterText(std::string digits, int exponent);

}  // namespace tarvelo
