// The six-byte real: a sign, a 40-bit significand (leading 1 and 39 fraction bits) and a binary exponent
// from -128 to 126. Its values are exact in extended precision, so it is carried as an Extended.
#pragma once

#include "numeric/checked.h"

namespace tarvelo {

// Rounds x to the nearest six-byte real, a tie going away from zero. A magnitude below 2^-128 after
// rounding becomes +0; one of 2^127 or more is an overflow.
Extended ToReal48(Extended x);

}  // namespace tarvelo
