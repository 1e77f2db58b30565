// The software extended format gives the x87's bits: a table of edge cases, then random operands.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "exact/soft_extended.h"

namespace tarvelo {
namespace {

// Every check treats long double as the reference, so the test builds only where it has a 64-bit
// significand.
static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 format");

// The same bits, or both NaN.
::testing::AssertionResult Same(TSoftExtended soft, long double hard) {
  // Both NaN passes whatever the payloads; otherwise hard is converted and its significand and
  // sign-and-exponent word compared with soft's, so −0 and +0 differ and a NaN on one side only
  // fails.
  if (std::isnan(hard) && soft.IsNaN()) return ::testing::AssertionSuccess();
  const TSoftExtended h(hard);
  if (h.Significand() == soft.Significand() && h.SignAndExponent() == soft.SignAndExponent())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "soft " << std::hexfloat << static_cast<long double>(soft) << ", hardware " << hard;
}

void ExpectAllOperations(long double a, long double b) {
  const TSoftExtended x(a), y(b);
  EXPECT_TRUE(Same(x + y, a + b)) << std::hexfloat << a << " + " << b;
  EXPECT_TRUE(Same(x - y, a - b)) << std::hexfloat << a << " - " << b;
  EXPECT_TRUE(Same(x * y, a * b)) << std::hexfloat << a << " * " << b;
  EXPECT_TRUE(Same(x / y, a / b)) << std::hexfloat << a << " / " << b;
  EXPECT_EQ(x == y, a == b) << std::hexfloat << a << " == " << b;
  EXPECT_EQ(x < y, a < b) << std::hexfloat << a << " < " << b;
  EXPECT_EQ(x <= y, a <= b) << std::hexfloat << a << " <= " << b;
  EXPECT_EQ(x > y, a > b) << std::hexfloat << a << " > " << b;
  EXPECT_TRUE(Same(Floor(x), std::floor(a))) << std::hexfloat << "floor " << a;
  EXPECT_TRUE(Same(Ceil(x), std::ceil(a))) << std::hexfloat << "ceil " << a;
  EXPECT_TRUE(Same(Fabs(x), std::fabs(a))) << std::hexfloat << "fabs " << a;
  // frexp's exponent is unspecified for infinities and NaNs, so it is checked only for finite a.
  if (std::isfinite(a)) {
    int e = 0, softE = 0;
    const long double m = std::frexp(a, &e);
    EXPECT_TRUE(Same(Frexp(x, &softE), m)) << std::hexfloat << "frexp " << a;
    EXPECT_EQ(softE, e) << std::hexfloat << "frexp " << a;
  }
  const double d = static_cast<double>(a);
  const double sd = static_cast<double>(x);
  // The double conversion is compared by bytes, so the sign of a zero counts; two NaNs pass
  // whatever their payloads.
  EXPECT_TRUE((std::isnan(d) && std::isnan(sd)) || std::memcmp(&d, &sd, sizeof d) == 0)
      << std::hexfloat << a << " to double: " << sd << " against " << d;
}

TEST(SoftExtended, EdgeCasesGiveTheHardwaresBits) {
  const long double min = LDBL_MIN, max = LDBL_MAX, tiny = LDBL_TRUE_MIN, inf = INFINITY, nan = NAN;
  const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, 3.0L, 0.1L, -7.25L, 1.0L + 0x1p-63L,
                                1.0L + 0x1p-62L, 0x1p63L, 0x1p-64L, min, -min, min / 2, tiny, -tiny, 3 * tiny,
                                max, -max, max / 3, inf, -inf, nan, 1e300L, 1e-300L, 0x1.fffffffffffffffep-16383L,
                                0x1p16383L, 0x1.8p-16382L};
  // All 784 ordered pairs of the 28 values, each through every operation.
  for (long double a : values)
    for (long double b : values) ExpectAllOperations(a, b);
  // Ties to even: halfway between two neighbours at 64 bits.
  const TSoftExtended one(1.0), half_ulp(0x1p-64);
  // At 1 the 64-bit significand's last place is 2^-63, so 1 + 2^-64 lies halfway and ties to the
  // even neighbour 1; 1 + 2^-52 also ends in an even bit and rounds down the same way.
  EXPECT_TRUE(Same(one + half_ulp, 1.0L + 0x1p-64L));
  EXPECT_TRUE(Same(TSoftExtended(1.0 + 0x1p-52) + half_ulp, (1.0L + 0x1p-52L) + 0x1p-64L));
  // Conversions: integers exactly, and to the nearest integer with ties to even.
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{1} << 62,
                         std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    EXPECT_TRUE(Same(TSoftExtended(i), static_cast<long double>(i))) << i;
  // llrint rounds in the current mode, by default to nearest with ties to even: 2.5 gives 2, -2.5
  // gives -2 and 0.5 gives 0; -0x1p63 is the least int64.
  for (long double x : {0.5L, 1.5L, 2.5L, -2.5L, -0.5L, 0.49999999999999999L, 1e18L + 0.5L, -3.75L, 1e-300L,
                        0x1.fffffffffffffffep62L, -0x1p62L - 0.5L, -0x1.fffffffffffffffep62L, -0x1p63L})
    EXPECT_EQ(TSoftExtended(x).RoundToInteger(), std::llrint(x)) << static_cast<double>(x);
  // The doubles include the least subnormal and another subnormal, which must widen exactly.
  for (double d : {0.0, -0.0, 1.0, 0x1p-1074, -0x1.8p-1060, DBL_MAX, 0.1, static_cast<double>(INFINITY)})
    EXPECT_TRUE(Same(TSoftExtended(d), static_cast<long double>(d))) << d;
}

// Random operands over the whole format, and over the narrow ranges the program computes in.
TEST(SoftExtended, RandomOperandsGiveTheHardwaresBits) {
  // A fixed seed makes every run draw the same operands.
  std::mt19937_64 random(16);
  auto anyBits = [&] {
    std::uint64_t m = random();
    const auto se = static_cast<std::uint16_t>(random());
    // Without the integer bit a nonzero exponent would make an unnormal; a zero exponent keeps the
    // drawn bits, giving zeros, denormals and pseudo-denormals.
    if ((se & 0x7FFF) != 0) m |= 0x8000000000000000u;  // a valid encoding
    return static_cast<long double>(TSoftExtended::FromBits(m, se));
  };
  std::uniform_real_distribution<double> near(-1e6, 1e6);
  for (int i = 0; i < 200000; ++i) {
    // Odd i take random bits for a, even i a value within about ±488; b takes random bits unless i
    // is a multiple of 3, then a value within about ±142857.
    const long double a = i % 2 ? anyBits() : static_cast<long double>(near(random)) * 0x1p-11L;
    const long double b = i % 3 ? anyBits() : static_cast<long double>(near(random)) / 7;
    ExpectAllOperations(a, b);
    // Stops at the first failing iteration rather than repeating failures for the rest of the
    // loop.
    if (::testing::Test::HasFailure()) break;
  }
}

// Encodings the x87 takes for no number (unnormals, pseudo-infinities, pseudo-NaNs) are NaNs to the
// classification as to the arithmetic, on the hardware and here; a pseudo-denormal is a number.
TEST(SoftExtended, EncodingsOfNoNumberAreNaNsEverywhere) {
  // significand and signAndExponent are the raw fields given to FromBits; nan is what both the
  // soft value and the hardware must report.
  struct Case {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    bool nan;
  } cases[] = {
      {0x4000000000000000u, 0x4000, true},  // unnormal
      {0x7fffffffffffffffu, 0x3fff, true},  // unnormal just below 1
      {0x0000000000003039u, 0x3ff0, true},  // unnormal
      {0x0000000000000000u, 0x7fff, true},  // pseudo-infinity
      {0x4000000000000000u, 0xffff, true},  // pseudo-NaN
      {0x8000000000000001u, 0x0000, false},  // pseudo-denormal
      {0x8000000000000000u, 0x7fff, false},  // infinity
  };
  for (const Case& c : cases) {
    const TSoftExtended soft = TSoftExtended::FromBits(c.significand, c.signAndExponent);
    // The soft value is converted to the hardware format, so each encoding is classified both ways
    // and added to 1 on both.
    const long double hard = static_cast<long double>(soft);
    EXPECT_EQ(soft.IsNaN(), c.nan) << std::hex << c.signAndExponent << ":" << c.significand;
    EXPECT_EQ(std::isnan(hard), c.nan) << std::hex << c.signAndExponent << ":" << c.significand;
    EXPECT_EQ(soft.IsInfinite(), std::isinf(hard)) << std::hex << c.signAndExponent << ":" << c.significand;
    EXPECT_TRUE(Same(soft + TSoftExtended(1.0), hard + 1.0L));
  }
}

}  // namespace
}  // namespace tarvelo
