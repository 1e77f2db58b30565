// The functions of the extended type beyond arithmetic give what the x87 and the C library give on long
// double: in the soft build this is the software type against the hardware, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "exact/extended.h"
#include "exact/powers.h"

namespace tarvelo {
namespace {

// The x87 value takes 10 bytes, an 8-byte significand and then 2 bytes of sign and exponent. Only
// those bytes are compared, so padding in a larger long double is ignored. Any two NaNs count as
// equal, whatever their payload or sign.
bool SameBits(Extended a, long double b) {
  const auto h = static_cast<long double>(a);
  if (std::isnan(h) && std::isnan(b)) return true;
  return std::memcmp(&h, &b, 10) == 0;
}

std::vector<long double> Values() {
  std::vector<long double> out = {0.0L,
                                  -0.0L,
                                  0.5L,
                                  -0.5L,
                                  1.5L,
                                  2.5L,
                                  -2.5L,
                                  0.49999999999999999995L,
                                  0x1p63L,
                                  -0x1p63L,
                                  0x1.fffffffffffffffep62L,
                                  0x1p-16445L,
                                  0x1p-16382L,
                                  0x1.fffffffffffffffep16383L,
                                  INFINITY,
                                  -INFINITY};
  // A fixed seed makes every run test the same patterns.
  std::mt19937_64 random(9);
  for (int i = 0; i < 20000; ++i) {
    long double x = 0;
    // The explicit integer bit, bit 63, is forced on except for every seventh value. Those values
    // also get a zero exponent field, so they keep the random top bit.
    const std::uint64_t significand = random() | (i % 7 == 0 ? 0 : std::uint64_t{1} << 63);
    // The sign is random. The other values whose index is a multiple of 3 take any exponent field
    // below 0x7FFF, so they are never infinite or NaN. The rest lie within 2^-70 to 2^70, where
    // rounding to an integer matters.
    const auto exponent = static_cast<std::uint16_t>((random() % 2 ? 0x8000 : 0) |
                                                     (i % 7 == 0   ? 0
                                                      : i % 3 == 0 ? random() % 0x7FFF
                                                                   : 16383 - 70 + random() % 140));
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &exponent, 2);
    out.push_back(x);
  }
  return out;
}

TEST(Extended, LdexpRoundFloorAndCeilAreTheLibrarys) {
  std::mt19937_64 random(10);
  for (long double x : Values()) {
    const Extended e = x;
    ASSERT_TRUE(SameBits(Floor(e), std::floor(x))) << std::hexfloat << x;
    ASSERT_TRUE(SameBits(Ceil(e), std::ceil(x))) << std::hexfloat << x;
    ASSERT_TRUE(SameBits(Round(e), std::round(x))) << std::hexfloat << x;
    ASSERT_TRUE(SameBits(Fabs(e), std::fabs(x))) << std::hexfloat << x;
    // Shifts that stay normal, reach the subnormals (rounded to nearest, ties to even) or overflow.
    for (int n : {0, 1, -1, 40, -40, -16400, 16400, static_cast<int>(random() % 40000) - 20000}) {
      ASSERT_TRUE(SameBits(Ldexp(e, n), std::ldexp(x, n))) << std::hexfloat << x << " " << n;
    }
    // The exponent is compared only for finite x, since frexp leaves it unspecified for infinity
    // and NaN.
    int a = 0, b = 0;
    ASSERT_TRUE(SameBits(Frexp(e, &a), std::frexp(x, &b))) << std::hexfloat << x;
    if (std::isfinite(x)) {
      ASSERT_EQ(a, b);
    }
    // Below 2^62 the result fits in int64. llrint rounds ties to even in the default mode, so 2.5
    // gives 2 and -2.5 gives -2.
    if (std::fabs(x) < 0x1p62L) {
      ASSERT_EQ(RoundToInt64(e), std::llrint(x)) << std::hexfloat << x;
    }
  }
}

}  // namespace
}  // namespace tarvelo
