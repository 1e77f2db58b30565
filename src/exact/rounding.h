// The one rounding into the extended format: every operation of the software type and every exact
// conversion (big naturals, powers, the correctly rounded functions) ends here, so that they all round
// alike, nearest with ties to even, into normals, subnormals, zero or infinity.
#pragma once

#include <cstdint>

#include "exact/big_natural.h"
#include "exact/extended.h"
#include "exact/soft_extended.h"

namespace tarvelo {

// (-1)^negative * (high + low / 2^64) * 2^(exponent - 63), where high has its top bit set (or is zero
// with low), rounded into the format. low holds the bits below high; its last bit may stand for any
// bits further down (a sticky bit). Any exponent may come in: far beyond the range the result is an
// infinity or a zero.
TSoftExtended RoundPack(bool negative, std::int64_t exponent, std::uint64_t high, std::uint64_t low);

// (-1)^negative * n * 2^exponent, rounded once into the format.
Extended RoundExact(bool negative, const TBigNatural& n, std::int64_t exponent);

}  // namespace tarvelo
