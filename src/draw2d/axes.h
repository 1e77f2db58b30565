// The plain-number part of an axis: the power-of-ten tick spacing and the tick indices.
#pragma once

#include <cstdint>

#include "numeric/checked.h"

namespace tarvelo {

struct TTickSpacing {
  double g = 0;  // world units between ticks, just above 10^e
  int e = 0;
};

// Starts at the Double nearest to 10^30 and multiplies by the extended 0.1 (rounding to a Double each
// time) until the window holds at least 3 spacings. A reversed window runs g down to 0 and faults.
TTickSpacing TickSpacing(double lo, double hi);

// Whether k * g, formed in extended precision, is at most bound (an exact comparison).
inline bool TickAtOrBelow(std::int64_t k, double g, double bound) {
  return static_cast<Extended>(k) * g <= bound;
}

// The first tick index: for lo >= 0 the largest h with h * g <= lo but at least 1, for lo < 0 the smallest
// h with h * g >= lo but at most -1. Computed from lo / g and settled with the exact comparisons.
std::int64_t FirstTick(double lo, double g);

// Checks that an axis over lo .. hi with spacing g has tick indices and a tick count that can be drawn;
// throws EInputError naming the axis otherwise.
void CheckTickRange(char axis, double lo, double hi, double g);

// More ticks than this are refused, after the axis line: only windows wider than 10^35 need them, since
// the spacing stops growing at 10^30. A tick whose number is new costs under a microsecond (the
// BM_WideAxis benchmark), so an axis at the limit takes less than a tenth of a second.
constexpr int kMaxTicks = 100000;
constexpr const char* kMaxWidthText = "1E+35";

}  // namespace tarvelo
