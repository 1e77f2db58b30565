// Extended-precision steps with the faults that the arithmetic must report. The program computes in the
// x87 80-bit format and rounds to a Double only where a value is stored.
#pragma once

#include <cstdint>
#include <limits>

namespace tarvelo {

static_assert(std::numeric_limits<long double>::digits == 64,
              "tarvelo needs long double to be the 80-bit extended format with a 64-bit significand");

using Extended = long double;

// Rounds to the nearest Double, ties to even. A value beyond the Double range is an overflow; NaN is an
// invalid operation.
double StoreDouble(Extended x);

// a / b in extended precision: b = 0 is a division by zero, or an invalid operation when a is 0 as well.
Extended Quotient(Extended a, Extended b);

// The nearest 32-bit signed integer, ties to even; invalid operation outside the range or for a non-finite x.
std::int32_t RoundToInt32(Extended x);

}  // namespace tarvelo
