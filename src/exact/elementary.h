// Sine, cosine and arctangent rounded correctly into the extended format: the nearest value, ties to
// even, to the exact result. They are the program's own, the same on every target, so that the angle of
// the axis and its rotation have the same bits wherever the program runs.
#pragma once

#include "exact/extended.h"

namespace tarvelo {

// NaN gives NaN, an infinity the default NaN.
Extended Sin(double x);
Extended Cos(double x);
// Both at once, for a rotation: the work of reducing x is shared.
void SinCos(double x, Extended& sine, Extended& cosine);
// NaN gives NaN; the infinities give the nearest to +-pi/2.
Extended Atan(Extended x);

}  // namespace tarvelo
