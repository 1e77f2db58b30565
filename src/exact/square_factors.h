// The square factors of a natural number, for a root written in its simplest form: sqrt(1041477519461)
// is 1009 sqrt(1022981). Numbers of up to 30 digits are factored completely (trial division by the
// primes below 1000, then Pollard's rho with Brent's cycle search and Miller-Rabin's test, in 128-bit
// Montgomery arithmetic), exactly and deterministically.
#pragma once

#include <vector>

#include "exact/big_natural.h"

namespace tarvelo {

// w = root^2 * rest.
struct TSquareSplit {
  TBigNatural root, rest;
};

// The square factors of w > 0: every square of a prime below 1000, and, where what remains after those
// has at most 30 digits, every square factor (rest is then square-free, but for the vanishingly rare
// p^2 q with p and q both primes beyond the search's reach, below). A longer remainder keeps its squares
// of primes above 1000. The last answer is kept for the next question (one a thread): a drag asks the
// same at every step.
TSquareSplit SplitSquare(const TBigNatural& w);

// The prime factors of 1 <= n < 10^30, ascending, each as often as it divides n. Bounded to a few
// hundred microseconds: the rho search takes 2^14 steps at most, which finds nearly every factor below
// 10^7 and most below 10^9; a composite with no factor it found is listed whole (the product of two
// primes of 15 digits, say). A square of a prime is found however large.
std::vector<TBigNatural> PrimeFactors(const TBigNatural& n);

}  // namespace tarvelo
