// The factors of numbers of up to 30 digits, and the square factors a root gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/square_factors.h"

namespace tarvelo {
namespace {

TBigNatural Number(const std::string& digits) {
  TBigNatural n;
  for (const char c : digits) {
    n *= 10;
    n += TBigNatural(static_cast<std::uint64_t>(c - '0'));
  }
  return n;
}

std::string Text(const std::vector<TBigNatural>& factors) {
  std::string out;
  for (const TBigNatural& f : factors) out += (out.empty() ? "" : " ") + f.Decimal();
  return out;
}

TEST(PrimeFactors, OfATableOfNumbers) {
  struct Case {
    const char* n;
    const char* factors;
  } cases[] = {
      {"1", ""},
      {"60", "2 2 3 5"},
      {"1041477519461", "1009 1009 1022981"},
      {"100000000000000000000000000319", "100000000000000000000000000319"},  // a prime of 30 digits
      {"10000000000006200000000000961", "100000000000031 100000000000031"},
      {"1000001999164007038028611", "999983 999983 1000003 1000033"},
      {"167999495780759351352", "2 2 2 3 7 999961 1000003 1000033"},
      {"999999999999999999999999999999", "3 3 3 7 11 13 31 37 41 211 241 271 2161 9091 2906161"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(PrimeFactors(Number(c.n))), c.factors) << c.n;
}

TEST(SplitSquare, FreesTheRootOfEverySquare) {
  struct Case {
    const char* w;
    const char* root;
    const char* rest;
  } cases[] = {
      {"1", "1", "1"},
      {"113", "1", "113"},
      {"1041477519461", "1009", "1022981"},  // 1009^2 * 1022981: a prime above 1000 squared
      {"1000001999164007038028611", "999983", "1000036000099"},
      {"10000000000006200000000000961", "100000000000031", "1"},
      {"293207328", "12108", "2"},  // 2^5 3^2 1009^2
      // Beyond 30 digits once the primes below 1000 are out: only those squares leave.
      {"101808100000000000000000000324767839", "1", "101808100000000000000000000324767839"},
      {"407232400000000000000000001299071356", "2", "101808100000000000000000000324767839"},
  };
  for (const Case& c : cases) {
    const TSquareSplit split = SplitSquare(Number(c.w));
    EXPECT_EQ(split.root.Decimal(), c.root) << c.w;
    EXPECT_EQ(split.rest.Decimal(), c.rest) << c.w;
  }
}

// Whatever the number, the split is one: root^2 * rest = w, the prime factors multiply back to n, and
// below 30 digits no prime divides rest twice.
TEST(SplitSquare, SplitsEveryNumberIntoItsParts) {
  std::uint64_t state = 12345;
  auto next = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 11;
  };
  for (int i = 0; i < 60; ++i) {
    // Products of a few random factors, some squared, of 1 to 40 digits in all.
    TBigNatural w(1);
    const int parts = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < parts; ++k) {
      const TBigNatural f(1 + next() % (std::uint64_t{1} << (4 + next() % 30)));
      w = w * f;
      if (next() % 3 == 0) w = w * f;
    }
    const TSquareSplit split = SplitSquare(w);
    EXPECT_EQ(split.root * split.root * split.rest, w) << w.Decimal();
    if (w < TBigNatural::Power(10, 30)) {
      const std::vector<TBigNatural> factors = PrimeFactors(w);
      TBigNatural product(1);
      for (const TBigNatural& f : factors) product = product * f;
      EXPECT_EQ(product, w) << w.Decimal();
      const std::vector<TBigNatural> free = PrimeFactors(split.rest);
      for (std::size_t k = 0; k + 1 < free.size(); ++k) EXPECT_FALSE(free[k] == free[k + 1]) << w.Decimal();
    }
  }
}

}  // namespace
}  // namespace tarvelo
