#include "exact/square_factors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tarvelo {
namespace {

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet
using U64 = std::uint64_t;

// The primes below 1000, for the trial division that comes first.
std::vector<std::uint32_t> SmallPrimes() {
  std::vector<std::uint32_t> primes;
  for (std::uint32_t p = 2; p < 1000; ++p) {
    bool prime = true;
    for (std::uint32_t d : primes) {
      if (d * d > p) break;
      prime = prime && p % d != 0;
    }
    if (prime) primes.push_back(p);
  }
  return primes;
}

const std::vector<std::uint32_t>& Primes() {
  static const std::vector<std::uint32_t> primes = SmallPrimes();
  return primes;
}

// 10^30: the numbers below it are factored completely; all of them are below 2^100.
const TBigNatural& Limit() {
  static const TBigNatural limit = TBigNatural::Power(10, 30);
  return limit;
}

U128 ToU128(const TBigNatural& n) {
  return (static_cast<U128>(n.Bits64(64)) << 64) | n.Bits64(0);
}

TBigNatural FromU128(U128 n) {
  return (TBigNatural(static_cast<U64>(n >> 64)) << 64) + TBigNatural(static_cast<U64>(n));
}

int TrailingZeros(U128 x) {
  const U64 low = static_cast<U64>(x);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<U64>(x >> 64));
}

// Binary gcd: no 128-bit division, which is slow.
U128 Gcd(U128 a, U128 b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = TrailingZeros(a | b);
  a >>= TrailingZeros(a);
  while (b != 0) {
    b >>= TrailingZeros(b);
    if (a > b) std::swap(a, b);
    b -= a;
  }
  return a << shift;
}

// floor(sqrt(n)) for n < 2^100: the Double's estimate, corrected.
U128 SquareRoot(U128 n) {
  U128 r = static_cast<U128>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// a * b in 256 bits.
struct TProduct {
  U128 high, low;
};

TProduct Multiply(U128 a, U128 b) {
  const U64 a0 = static_cast<U64>(a), a1 = static_cast<U64>(a >> 64);
  const U64 b0 = static_cast<U64>(b), b1 = static_cast<U64>(b >> 64);
  const U128 p00 = static_cast<U128>(a0) * b0, p01 = static_cast<U128>(a0) * b1;
  const U128 p10 = static_cast<U128>(a1) * b0, p11 = static_cast<U128>(a1) * b1;
  const U128 middle = (p00 >> 64) + static_cast<U64>(p01) + static_cast<U64>(p10);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | static_cast<U64>(p00)};
}

// Arithmetic modulo an odd m < 2^127 in Montgomery's form x R mod m, R = 2^128: a product is three
// 128-bit multiplications and no division.
class TMontgomery {
 public:
  explicit TMontgomery(U128 m) : m_(m) {
    U128 inverse = m;  // m * m = 1 modulo 8; each step doubles the bits that are right
    for (int i = 0; i < 6; ++i) inverse *= 2 - m * inverse;
    minusInverse_ = 0 - inverse;
    one_ = (0 - m) % m;  // R mod m
    rSquared_ = one_;
    for (int i = 0; i < 128; ++i) rSquared_ = Double(rSquared_);
  }
  U128 One() const { return one_; }
  U128 To(U128 x) const { return Times(x % m_, rSquared_); }
  U128 Times(U128 a, U128 b) const { return Reduce(Multiply(a, b)); }
  U128 Plus(U128 a, U128 b) const { return a >= m_ - b ? a - (m_ - b) : a + b; }
  U128 Power(U128 base, U128 exponent) const {
    U128 result = one_;
    for (; exponent != 0; exponent >>= 1) {
      if (exponent & 1) result = Times(result, base);
      base = Times(base, base);
    }
    return result;
  }

 private:
  U128 Double(U128 x) const { return Plus(x, x); }
  // t / R mod m for t < m R.
  U128 Reduce(TProduct t) const {
    const U128 u = t.low * minusInverse_;
    const U128 r = t.high + Multiply(u, m_).high + (t.low != 0 ? 1 : 0);
    return r >= m_ ? r - m_ : r;
  }
  U128 m_, minusInverse_ = 0, one_ = 0, rSquared_ = 0;
};

// Miller-Rabin for an odd n with no factor below 1000: the first 13 primes as bases are a proof below
// 3.3 * 10^24; above, the first 20.
bool IsPrime(U128 n) {
  if (n < 1000000) return true;  // no factor below 1000, so none below its root
  const TMontgomery k(n);
  U128 d = n - 1;
  const int s = TrailingZeros(d);
  d >>= s;
  const U128 minusOne = k.To(n - 1);
  const U128 proven =
      static_cast<U128>(3317044064679887385ull) * 1000000 + 961981;  // 3317044064679887385961981
  const int bases = n < proven ? 13 : 20;
  constexpr std::uint32_t kBases[20] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29,
                                        31, 37, 41, 43, 47, 53, 59, 61, 67, 71};
  for (int b = 0; b < bases; ++b) {
    const std::uint32_t a = kBases[b];
    U128 x = k.Power(k.To(a), d);
    if (x == k.One() || x == minusOne) continue;
    bool composite = true;
    for (int i = 1; i < s && composite; ++i) {
      x = k.Times(x, x);
      composite = x != minusOne;
    }
    if (composite) return false;
  }
  return true;
}

// Steps of the rho search (values of x^2 + c) for one number: a few hundred microseconds at most, and
// enough for nearly every factor below 10^7.
constexpr int kRhoSteps = 1 << 14;

// A factor of the odd composite n, neither 1 nor n, by Pollard's rho with Brent's cycle search, the
// differences multiplied in batches of 128 before one gcd. Deterministic: x^2 + c for c = 1, 2, ...
std::optional<U128> Rho(U128 n, int& steps) {
  const TMontgomery k(n);
  constexpr U64 kBatch = 128;
  for (U128 c = 1; steps > 0; ++c) {
    const U128 cm = k.To(c);
    auto f = [&](U128 v) { return k.Plus(k.Times(v, v), cm); };
    auto distance = [](U128 a, U128 b) { return a > b ? a - b : b - a; };
    U128 y = k.To(2), x = y, saved = y, q = k.One(), g = 1;
    for (U64 r = 1; g == 1 && steps > 0; r *= 2) {
      x = y;
      for (U64 i = 0; i < r; ++i) y = f(y);
      steps -= static_cast<int>(std::min<U64>(r, 1u << 30));
      for (U64 done = 0; done < r && g == 1; done += kBatch) {
        saved = y;
        const U64 batch = std::min(kBatch, r - done);
        for (U64 i = 0; i < batch; ++i) {
          y = f(y);
          q = k.Times(q, distance(x, y));
        }
        steps -= static_cast<int>(batch);
        g = Gcd(q, n);
      }
    }
    if (g == n) {  // the batch met the cycle's end: again one step at a time
      g = 1;
      for (int i = 0; i < static_cast<int>(kBatch) && g == 1; ++i) {
        saved = f(saved);
        g = Gcd(distance(x, saved), n);
      }
    }
    if (g != 1 && g != n) return g;
  }
  return std::nullopt;
}

// The prime factors of n, which has no factor below 1000, into `out`.
void Split(U128 n, std::vector<U128>& out, int& steps) {
  if (n == 1) return;
  if (IsPrime(n)) {
    out.push_back(n);
    return;
  }
  const U128 root = SquareRoot(n);
  if (root * root == n) {
    Split(root, out, steps);
    Split(root, out, steps);
    return;
  }
  const std::optional<U128> d = Rho(n, steps);
  if (!d) {
    out.push_back(n);
    return;
  }
  Split(*d, out, steps);
  Split(n / *d, out, steps);
}

// Divides the primes below 1000 out of n, into `out`.
void TrialDivision(TBigNatural& n, std::vector<TBigNatural>& out) {
  for (const std::uint32_t p : Primes()) {
    for (;;) {
      TBigNatural rest = n;
      if (rest.DivideSmall(p) != 0) break;
      n = std::move(rest);
      out.emplace_back(p);
    }
  }
}

std::vector<TBigNatural> LargeFactors(const TBigNatural& n) {
  std::vector<U128> large;
  int steps = kRhoSteps;
  Split(ToU128(n), large, steps);
  std::sort(large.begin(), large.end());
  std::vector<TBigNatural> out;
  for (const U128 f : large) out.push_back(FromU128(f));
  return out;
}

}  // namespace

std::vector<TBigNatural> PrimeFactors(const TBigNatural& n) {
  TBigNatural rest = n;
  std::vector<TBigNatural> out;
  TrialDivision(rest, out);
  for (TBigNatural& f : LargeFactors(rest)) out.push_back(std::move(f));
  return out;
}

TSquareSplit SplitSquare(const TBigNatural& w) {
  // The steps ask again at every step of a drag that leaves the axis where it is: the last answer is kept.
  thread_local TBigNatural lastW;
  thread_local TSquareSplit last;
  if (!w.IsZero() && w == lastW) return last;
  TBigNatural rest = w;
  std::vector<TBigNatural> factors;
  TrialDivision(rest, factors);
  if (rest < Limit()) {
    for (TBigNatural& f : LargeFactors(rest)) factors.push_back(std::move(f));
    rest = TBigNatural(1);
  }
  // The factors are ascending: a square is two equal neighbours.
  TSquareSplit split{TBigNatural(1), rest};
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (i + 1 < factors.size() && factors[i] == factors[i + 1]) {
      split.root = split.root * factors[i];
      ++i;
    } else {
      split.rest = split.rest * factors[i];
    }
  }
  lastW = w;
  last = split;
  return split;
}

}  // namespace tarvelo
