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

}  // namespace
}  // namespace tarvelo
