/*
 * Rounds an Extended to the six-byte real's 40-bit significand and exponent range; NaN and
 * infinity become faults.
 */
#include "numeric/real48.h"

#include <cmath>

#include "exact/powers.h"
#include "numeric/fault.h"

namespace tarvelo {

Extended ToReal48(Extended x) {
  if (IsNaN(x)) throw EFloatFault(EFloatFault::Kind::InvalidOperation);
  if (x == 0) return 0;
  if (IsInf(x)) throw EFloatFault(EFloatFault::Kind::Overflow);
  int e = 0;
  const Extended m = Frexp(Fabs(x), &e);  // |x| = m * 2^e, 0.5 <= m < 1
  Extended significand = Round(Ldexp(m, 40));
  // Rounding m up to 1 gives 2^40, one bit too many: 2^39 with e one higher is the same value.
  if (significand == 0x1p40) {
    significand = 0x1p39;
    ++e;
  }
  // The magnitude is 1.f * 2^(e - 1).
  if (e - 1 >= 127) throw EFloatFault(EFloatFault::Kind::Overflow);
  if (e - 1 < -128) return 0;
  const Extended magnitude = Ldexp(significand, e - 40);
  return x < 0 ? -magnitude : magnitude;
}

}  // namespace tarvelo
