// The natural numbers behind the exact texts and functions: division, the one intricate step, must give
// a * b + r back for every shape of operands.
#include <gtest/gtest.h>

#include <random>

#include "exact/big_natural.h"

namespace tarvelo {
namespace {

TBigNatural Random(std::mt19937_64& random, int limbs, bool ones) {
  TBigNatural n;
  for (int i = 0; i < limbs; ++i) {
    n <<= 32;
    n += TBigNatural(ones && random() % 3 == 0 ? 0xFFFFFFFFu : random() & 0xFFFFFFFFu);
  }
  return n;
}

TEST(BigNatural, DivisionGivesBackTheDividend) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const TBigNatural a = Random(random, 1 + static_cast<int>(random() % 12), i % 2 == 0);
    TBigNatural b = Random(random, 1 + static_cast<int>(random() % 6), i % 4 == 0);
    if (b.IsZero()) b = TBigNatural(1);
    TBigNatural q, r;
    Divide(a, b, q, r);
    ASSERT_LT(r, b);
    ASSERT_EQ(q * b + r, a) << a.Decimal() << " / " << b.Decimal();
  }
  // The quotient digit's estimate needs its corrections here: a divisor whose top limbs are all ones.
  const TBigNatural b = (TBigNatural(1) << 96) - TBigNatural(1);
  const TBigNatural a = (TBigNatural(1) << 192) - TBigNatural(3);
  TBigNatural q, r;
  Divide(a, b, q, r);
  EXPECT_EQ(q * b + r, a);
  EXPECT_EQ(q, TBigNatural(1) << 96);  // (2^96 - 1)(2^96 + 1) = 2^192 - 1 is just too large
}

TEST(BigNatural, DecimalAndBits) {
  EXPECT_EQ(TBigNatural().Decimal(), "0");
  EXPECT_EQ(TBigNatural::Power(5, 30).Decimal(), "931322574615478515625");
  EXPECT_EQ((TBigNatural(1) << 100).Decimal(), "1267650600228229401496703205376");
  const TBigNatural n = (TBigNatural(0xABCDEF0123456789u) << 40) + TBigNatural(0x55);
  EXPECT_EQ(n.Bits64(40), 0xABCDEF0123456789u);
  EXPECT_EQ(n.Bits64(-4) >> 4, n.Bits64(0) & 0x0FFFFFFFFFFFFFFFu);
  EXPECT_TRUE(n.AnyBitBelow(7));
  EXPECT_FALSE(n.AnyBitBelow(0));
  EXPECT_EQ(n.BitLength(), 104);
}

}  // namespace
}  // namespace tarvelo
