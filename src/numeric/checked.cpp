#include "numeric/checked.h"

#include <cmath>

#include "numeric/fault.h"

namespace tarvelo {

double StoreDouble(Extended x) {
  if (std::isnan(x)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  const double d = static_cast<double>(x);
  if (std::isinf(d)) throw EFloatFault(EFloatFault::Kind::Overflow);
  return d;
}

Extended Quotient(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  if (b == 0) {
    throw EFloatFault(a == 0 ? EFloatFault::Kind::InvalidOperation : EFloatFault::Kind::DivisionByZero);
  }
  if (std::isinf(a) && std::isinf(b)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  const Extended q = a / b;
  if (std::isinf(q) && !std::isinf(a)) throw EFloatFault(EFloatFault::Kind::Overflow);
  return q;
}

std::int32_t RoundToInt32(Extended x) {
  // In range exactly when the nearest integer, ties to even, fits: -2^31 - 0.5 goes to -2^31 (even),
  // 2^31 - 0.5 to 2^31.
  if (!(x >= -2147483648.5L && x < 2147483647.5L)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  // The default rounding mode is to nearest, ties to even.
  return static_cast<std::int32_t>(std::llrint(x));
}

}  // namespace tarvelo
