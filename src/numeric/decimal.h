// Exact decimal digits of binary numbers, rounded to a number of digits with ties to even: what printf
// gives in the C locale, for any target's C library.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/extended.h"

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

}  // namespace tarvelo
