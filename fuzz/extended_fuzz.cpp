// The software extended format against the x87 on operands of any bits: every operation gives the
// hardware's bits (both NaN counts as the same).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "exact/soft_extended.h"

using tarvelo::TSoftExtended;

namespace {

void Check(TSoftExtended soft, long double hard) {
  if (std::isnan(hard) && soft.IsNaN()) return;
  const TSoftExtended h(hard);
  if (h.Significand() != soft.Significand() || h.SignAndExponent() != soft.SignAndExponent()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 20) return 0;
  long double a = 0, b = 0;
  std::memcpy(&a, data, 10);
  std::memcpy(&b, data + 10, 10);
  const TSoftExtended x(a), y(b);
  Check(x + y, a + b);
  Check(x - y, a - b);
  Check(x * y, a * b);
  Check(x / y, a / b);
  Check(Floor(x), std::floor(a));
  Check(Ceil(x), std::ceil(a));
  Check(Fabs(x), std::fabs(a));
  if (std::isfinite(a)) {
    int e = 0, softE = 0;
    Check(Frexp(x, &softE), std::frexp(a, &e));
    if (softE != e) std::abort();
  }
  if ((x == y) != (a == b) || (x < y) != (a < b) || (x <= y) != (a <= b)) std::abort();
  const double d = static_cast<double>(a), sd = static_cast<double>(x);
  if (!(std::isnan(d) && std::isnan(sd)) && std::memcmp(&d, &sd, sizeof d) != 0) std::abort();
  return 0;
}
