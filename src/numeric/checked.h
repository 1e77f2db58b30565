// Extended-precision steps with the faults that the arithmetic must report. The program computes in the
// x87 80-bit format (exact/extended.h) and rounds to a Double only where a value is stored.
//
// These run for every tick, pixel position and matrix entry, so they are inline; a fault leaves through
// ThrowFault.
#pragma once

#include <cstdint>

#include "exact/extended.h"
#include "numeric/fault.h"

namespace tarvelo {

[[noreturn]] void ThrowFault(EFloatFault::Kind kind);

// Rounds to the nearest Double, ties to even. A value beyond the Double range is an overflow; NaN is an
// invalid operation.
inline double StoreDouble(Extended x) {
  if (IsNaN(x)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  const double d = static_cast<double>(x);
  if (IsInf(d)) ThrowFault(EFloatFault::Kind::Overflow);
  return d;
}

// a / b in extended precision: b = 0 is a division by zero, or an invalid operation when a is 0 as well.
inline Extended Quotient(Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  if (b == 0) ThrowFault(a == 0 ? EFloatFault::Kind::InvalidOperation : EFloatFault::Kind::DivisionByZero);
  if (IsInf(a) && IsInf(b)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  const Extended q = a / b;
  if (IsInf(q) && !IsInf(a)) ThrowFault(EFloatFault::Kind::Overflow);
  return q;
}

// The nearest 32-bit signed integer, ties to even; invalid operation outside the range or for a non-finite x.
inline std::int32_t RoundToInt32(Extended x) {
  // In range exactly when the nearest integer, ties to even, fits: -2^31 - 0.5 goes to -2^31 (even),
  // 2^31 - 0.5 to 2^31.
  if (!(x >= -2147483648.5 && x < 2147483647.5)) ThrowFault(EFloatFault::Kind::InvalidOperation);
  return static_cast<std::int32_t>(RoundToInt64(x));
}

}  // namespace tarvelo
