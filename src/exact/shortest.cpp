#include "exact/shortest.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "exact/decimal.h"

// The digits come from Giulietti's Schubfach algorithm: the Double v = c 2^q and the ends of its rounding
// interval, scaled by 10^-k for the k that leaves them with 17 or 18 digits, are computed in 64-bit
// integers from a 126-bit upper approximation g of 10^-k (rounded to odd, so that comparisons with the
// ends stay exact). Among the decimals of the interval it takes one with a digit fewer (s' or t', the
// multiples of ten around it) where exactly one of them lies inside, else the one of s and t inside,
// else the nearer of the two, ties to the even one. No loop, no big numbers: the same digits as the
// exact way, in a few dozen instructions.
namespace tarvelo {
namespace {

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

struct TPowerOfTen {
  std::uint64_t high, low;  // g(k) = high 2^64 + low, 2^125 <= g < 2^126
};

// g(k) = floor(10^-k 2^(125 - floor(log2 10^-k))) + 1 for k = kMinK .. kMaxK.
constexpr int kMinK = -324;
constexpr int kMaxK = 292;
constexpr TPowerOfTen kPowersOfTen[] = {
#include "exact/powers_of_ten.inc"
};
static_assert(sizeof kPowersOfTen / sizeof kPowersOfTen[0] == kMaxK - kMinK + 1);

constexpr int kQMin = -1074;                             // the exponent of the least subnormal's unit
constexpr std::uint64_t kCMin = std::uint64_t{1} << 52;  // the least significand of a normal
constexpr std::uint64_t kMask63 = (std::uint64_t{1} << 63) - 1;

// floor(log10 2^q), floor(log10 (3/4) 2^q) and floor(log2 10^e), exact for the ranges used here.
int FloorLog10Pow2(int q) {
  return static_cast<int>((static_cast<std::int64_t>(q) * 661971961083) >> 41);
}
int FloorLog10ThreeQuartersPow2(int q) {
  return static_cast<int>((static_cast<std::int64_t>(q) * 661971961083 - 274743187321) >> 41);
}
int FloorLog2Pow10(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 913124641741) >> 38);
}

// g cp / 2^127, rounded to odd: the integer part with its last bit set when anything was dropped.
std::uint64_t RoundToOdd(const TPowerOfTen& g, std::uint64_t cp) {
  const std::uint64_t g1 = (g.high << 1) | (g.low >> 63);  // g = g1 2^63 + g0
  const std::uint64_t g0 = g.low & kMask63;
  const std::uint64_t x1 = static_cast<std::uint64_t>((static_cast<U128>(g0) * cp) >> 64);
  const U128 y = static_cast<U128>(g1) * cp;
  const auto y0 = static_cast<std::uint64_t>(y), y1 = static_cast<std::uint64_t>(y >> 64);
  const std::uint64_t z = (y0 >> 1) + x1;
  const std::uint64_t vbp = y1 + (z >> 63);
  return vbp | (((z & kMask63) + kMask63) >> 63);
}

// A decimal f 10^e.
struct TDigits {
  std::uint64_t f;
  int e;
};

// The shortest decimal of c 2^q.
TDigits ToDecimal(int q, std::uint64_t c) {
  const std::uint64_t out = c & 1;  // an odd c leaves the interval's ends out
  const std::uint64_t cb = c << 2;
  const std::uint64_t cbr = cb + 2;
  std::uint64_t cbl;
  int k;
  if (c != kCMin || q == kQMin) {
    cbl = cb - 2;  // regular spacing
    k = FloorLog10Pow2(q);
  } else {
    cbl = cb - 1;  // below a power of two the spacing halves
    k = FloorLog10ThreeQuartersPow2(q);
  }
  const int h = q + FloorLog2Pow10(-k) + 2;
  const TPowerOfTen& g = kPowersOfTen[k - kMinK];
  const std::uint64_t vb = RoundToOdd(g, cb << h);
  const std::uint64_t vbl = RoundToOdd(g, cbl << h);
  const std::uint64_t vbr = RoundToOdd(g, cbr << h);

  const std::uint64_t s = vb >> 2;
  // Fewer digits: the interval is less than ten units wide, so it holds at most one multiple of each
  // power of ten; the largest power with a multiple inside gives the fewest digits. A normal's decimal
  // has one digit fewer at most; a subnormal's interval, wide beside its few digits, may hold one of a
  // single digit (1e-322 for 20 * 2^-1074).
  std::uint64_t found = 0;
  for (std::uint64_t p = 10; p <= s; p *= 10) {
    const std::uint64_t below = p * (s / p), above = below + p;
    if (vbl + out <= below << 2) {
      found = below;
    } else if ((above << 2) + out <= vbr) {
      found = above;
    } else {
      break;
    }
    if (p > UINT64_MAX / 10) break;
  }
  if (found != 0) return {found, k};
  const std::uint64_t t = s + 1;
  const bool uin = vbl + out <= s << 2;
  const bool win = (t << 2) + out <= vbr;
  if (uin != win) return {uin ? s : t, k};
  // Both lie inside: the nearer to v, on a tie the even one.
  const std::int64_t cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
  return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
}

// Of a positive finite Double.
TDigits ShortestDigits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint64_t t = bits & (kCMin - 1);
  const int bq = static_cast<int>((bits >> 52) & 0x7FF);
  if (bq != 0) {
    const int mq = -kQMin + 1 - bq;  // -q
    const std::uint64_t c = kCMin | t;
    // A whole number below 2^53 is its own digits.
    if (0 < mq && mq < 53) {
      const std::uint64_t f = c >> mq;
      if (f << mq == c) return {f, 0};
    }
    return ToDecimal(-mq, c);
  }
  // A subnormal. (Java's version takes the tiniest ones times ten, for the two digits its own rule
  // wants; the shortest text takes one: 5e-324.)
  return ToDecimal(kQMin, t);
}

std::string DecimalOf(U128 n) {
  std::string reversed;
  do {
    reversed += static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

std::string ShortestText(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::string sign = bits >> 63 ? "-" : "";
  if (value != value) return sign + "nan";
  const double magnitude = sign.empty() ? value : -value;
  if (magnitude == 0) return sign + "0";
  if (magnitude > 0x1.fffffffffffffp+1023) return sign + "inf";
  const TDigits d = ShortestDigits(magnitude);
  std::string digits = std::to_string(d.f);
  digits.resize(digits.find_last_not_of('0') + 1);
  const int exponent = d.e + static_cast<int>(std::to_string(d.f).size()) - 1;
  // A whole number beyond 2^53 written without an exponent shows all its own digits, not the shortest
  // ones filled with zeros. Only below 10^22 can that form be the shorter one.
  if (exponent + 1 >= static_cast<int>(digits.size()) && magnitude >= 0x1p53 && magnitude < 1e22) {
    const int q = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    const std::string exact = DecimalOf(static_cast<U128>(kCMin | (bits & (kCMin - 1))) << q);
    if (static_cast<int>(exact.size()) - 1 == exponent) {
      const std::string scientific = ScientificText(digits, exponent);
      return sign + (scientific.size() < exact.size() ? scientific : exact);
    }
  }
  return sign + ShorterText(digits, exponent);
}

}  // namespace tarvelo
