// Scaling by powers of two, rounding to a whole number and integer powers, exact in the extended format:
// each result is the exact one rounded once (nearest, ties to even) where a rounding is needed at all.
#pragma once

#include "exact/extended.h"

namespace tarvelo {

// x * 2^n, exactly where the result is in range.
Extended Ldexp(Extended x, int n);
// The nearest integer, halves away from zero.
Extended Round(Extended x);
// base^n correctly rounded (nearest, ties to even) for every finite base and every int n: the exact power
// rounded once. A NaN stays a NaN; powers of a zero or an infinity are zeros or infinities, negative for
// a negative base and an odd n.
Extended PowerInt(Extended base, int n);

}  // namespace tarvelo
