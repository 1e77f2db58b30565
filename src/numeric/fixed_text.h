// Numbers written as text: the Y2 field's fixed point with two decimals, the shortest text of a Double,
// and a text with just enough digits for a given step. None of them depends on the locale.
#pragma once

#include <string>

#include "numeric/checked.h"

namespace tarvelo {

// A minus sign for a negative value (also when every digit comes out 0), the integer digits, a point and
// two decimals, halves going away from zero; no separators. From 2^120 on the exponent form is written
// instead: a space or minus, d.dE+dddd.
std::string FixedText2(Extended value);

// The shortest decimal text that reads back to the same Double ("2.088495575221239", "-5", "1e+30").
std::string ShortestText(double value);

// The value with just enough digits that a change of `step` (> 0) shows in them: the last digit stands
// for less than step. Fixed point ("12.34") unless the number is very large or the step very small, then
// an exponent ("1.2346e+20").
std::string StepText(double value, double step);

}  // namespace tarvelo
