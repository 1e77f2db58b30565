// The text written into the Y2 field: fixed point with two decimals.
#pragma once

#include <string>

#include "numeric/checked.h"

namespace tarvelo {

// A minus sign for a negative value (also when every digit comes out 0), the integer digits, a point and
// two decimals, halves going away from zero; no separators. From 2^120 on the exponent form is written
// instead: a space or minus, d.dE+dddd.
std::string FixedText2(Extended value);

}  // namespace tarvelo
