// Extended-precision steps with the faults that the arithmetic must report. The program computes in the
// x87 80-bit format and rounds to a Double only where a value is stored.
//
// These run for every tick, pixel position and matrix entry, so they are inline; a fault leaves through
// ThrowFault.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/fault.h"

namespace tarvelo {

static_assert(std::numeric_limits<long double>::digits == 64,
              "tarvelo needs long double to be the 80-bit extended format with a 64-bit significand");

using Extended = long double;

[[noreturn]] void ThrowFault(EFloatFault::Kind kind);

// Rounds to the nearest Double, ties to even. A value beyond the Double range is an overflow; NaN is an
// invalid operation.
inline double StoreDouble(Extended x) {
  if (std::isnan(x)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  const double d = static_cast<double>(x);
  if (std::isinf(d)) ThrowFault(EFloatFault::Kind::Overflow);
  return d;
}

// a / b in extended precision: b = 0 is a division by zero, or an invalid operation when a is 0 as well.
inline Extended Quotient(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  if (b == 0) ThrowFault(a == 0 ? EFloatFault::Kind::InvalidOperation : EFloatFault::Kind::DivisionByZero);
  if (std::isinf(a) && std::isinf(b)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  const Extended q = a / b;
  if (std::isinf(q) && !std::isinf(a)) ThrowFault(EFloatFault::Kind::Overflow);
  return q;
}

// The nearest 32-bit signed integer, ties to even; invalid operation outside the range or for a non-finite x.
inline std::int32_t RoundToInt32(Extended x) {
  // In range exactly when the nearest integer, ties to even, fits: -2^31 - 0.5 goes to -2^31 (even),
  // 2^31 - 0.5 to 2^31.
  if (!(x >= -2147483648.5L && x < 2147483647.5L)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  // The default rounding mode is to nearest, ties to even.
  return static_cast<std::int32_t>(std::llrint(x));
}

}  // namespace tarvelo
