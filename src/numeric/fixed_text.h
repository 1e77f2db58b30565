// Numbers written as text for the panel and the pointer: the Y2 field's two decimals, and a text with
// just enough digits for a given step. Neither depends on the locale.
#pragma once

#include <string>

#include "numeric/checked.h"

namespace tarvelo {

// The Y2 field's text: a minus sign for a negative value (also when every digit comes out 0), the integer
// digits, a point and two decimals; no separators. It does not round the exact value: it first writes a
// decimal string of the magnitude, the units digit and 17 decimals below 10, else its 18 leading
// significant digits (each rounded to nearest), and cuts that string after the second decimal, adding
// one to the last kept digit when the first digit cut is 5 or more (halves away from zero). From 2^120
// on the exponent form is written instead: a space or minus, d.dE+dddd. A NaN is "NAN", an infinity
// "INF" or "-INF".
std::string TwoDecimalsText(Extended value);

// The value with just enough digits that a change of `step` (> 0) shows in them: the last digit stands
// for less than step. Fixed point ("12.34") unless the number is very large or the step very small, then
// an exponent ("1.2346e+20").
std::string StepText(double value, double step);

}  // namespace tarvelo
