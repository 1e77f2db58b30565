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
  if (!std::isfinite(x)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  // The default rounding mode is to nearest, ties to even.
  const Extended r = std::nearbyint(x);
  if (r < -2147483648.0L || r > 2147483647.0L) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  return static_cast<std::int32_t>(r);
}

}  // namespace tarvelo
