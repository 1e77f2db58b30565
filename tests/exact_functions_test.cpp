// Sine, cosine, arctangent and integer powers against MPFR at the extended format's precision and range:
// every result must be the correctly rounded one.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "exact/elementary.h"
#include "exact/powers.h"

namespace tarvelo {
namespace {

// An MPFR number of the extended format: 64 bits, the exponent range with subnormals.
class TReference {
 public:
  TReference() {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_init2(x_, 64);
    mpfr_init2(y_, 64);
  }
  ~TReference() {
    mpfr_clear(x_);
    mpfr_clear(y_);
  }
  using TFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  long double Of(TFunction f, long double x) {
    mpfr_set_ld(x_, x, MPFR_RNDN);
    const int t = f(y_, x_, MPFR_RNDN);
    mpfr_subnormalize(y_, t, MPFR_RNDN);
    return mpfr_get_ld(y_, MPFR_RNDN);
  }
  long double Power(long double base, long n) {
    mpfr_set_ld(x_, base, MPFR_RNDN);
    const int t = mpfr_pow_si(y_, x_, n, MPFR_RNDN);
    mpfr_subnormalize(y_, t, MPFR_RNDN);
    return mpfr_get_ld(y_, MPFR_RNDN);
  }

 private:
  mpfr_t x_, y_;
};

bool SameBits(Extended a, long double b) {
  const long double h = static_cast<long double>(a);
  if (std::isnan(h) && std::isnan(b)) return true;
  return std::memcmp(&h, &b, 10) == 0;
}

// Angles as the program makes them (an arctangent rounded to a Double, and its negation), then wider.
std::vector<double> Angles(int count) {
  std::mt19937_64 random(16);
  std::vector<double> out = {0.0,
                             -0.0,
                             std::numbers::pi / 2,
                             -std::numbers::pi / 2,
                             std::numbers::pi / 4,
                             1e-300,
                             0x1p-40,
                             0x1.0000000000001p-40,
                             0x1.fffffffffffffp-41,
                             1.0,
                             3.0,
                             1e22,
                             std::numbers::pi,
                             1e300,
                             0x1p1023};
  for (int i = 0; i < count; ++i) {
    out.push_back(std::uniform_real_distribution<double>(-1.5707963267948966, 1.5707963267948966)(random));
    out.push_back(
        std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random), -static_cast<int>(random() % 45)));
  }
  for (int i = 0; i < count / 10; ++i) {
    out.push_back(
        std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), static_cast<int>(random() % 1024)));
  }
  return out;
}

TEST(ExactFunctions, SineAndCosineAreCorrectlyRounded) {
  TReference reference;
  for (double x : Angles(20000)) {
    ASSERT_TRUE(SameBits(Sin(x), reference.Of(mpfr_sin, x))) << std::hexfloat << x;
    ASSERT_TRUE(SameBits(Cos(x), reference.Of(mpfr_cos, x))) << std::hexfloat << x;
    // Both at once, for x and then -x as a press turns (the second from what the first kept).
    for (double y : {x, -x}) {
      Extended s = 0, c = 0;
      SinCos(y, s, c);
      ASSERT_TRUE(SameBits(s, reference.Of(mpfr_sin, y)) && SameBits(c, reference.Of(mpfr_cos, y)))
          << std::hexfloat << y;
    }
  }
  EXPECT_TRUE(IsNaN(Sin(INFINITY)));
  EXPECT_TRUE(IsNaN(Cos(NAN)));
}

// Doubles that lie closest to a multiple of pi/2 leave the fewest bits after the reduction: the worst of
// all, 6381956970095103 * 2^797 (within 2^-61 of one), and the numerators of the continued fraction of
// pi/2, each near q pi/2 for its denominator q.
TEST(ExactFunctions, TheHardestReductionsAreCorrectlyRounded) {
  TReference reference;
  std::vector<double> hard = {std::ldexp(6381956970095103.0, 797), std::ldexp(5261692873635770.0, 499),
                              std::ldexp(8248251512623609.0, 30)};
  for (double p : {3.0, 11.0, 344.0, 699.0, 1044.0, 1743.0, 2787.0, 4530.0, 7317.0, 11847.0, 33102.0,
                   60085.0, 245381.0, 1068207.0, 3126334.0, 6324521.0, 10434245.0, 160463557.0,
                   331002023.0, 830563001.0, 2153041245.0, 4969646491.0, 12092334227.0})
    hard.push_back(p);
  for (double x : std::vector<double>(hard)) {
    hard.push_back(std::nextafter(x, 0.0));
    hard.push_back(std::nextafter(x, INFINITY));
  }
  for (double x : hard) {
    for (double y : {x, -x}) {
      ASSERT_TRUE(SameBits(Sin(y), reference.Of(mpfr_sin, y))) << std::hexfloat << y;
      ASSERT_TRUE(SameBits(Cos(y), reference.Of(mpfr_cos, y))) << std::hexfloat << y;
    }
  }
}

// For a NaN or an infinity, both at once give what each gives alone.
TEST(ExactFunctions, SinCosOfNoNumberIsWhatSinAndCosGive) {
  for (double x : {static_cast<double>(NAN), -static_cast<double>(NAN), static_cast<double>(INFINITY),
                   -static_cast<double>(INFINITY)}) {
    Extended s = 0, c = 0;
    SinCos(x, s, c);
    EXPECT_TRUE(std::memcmp(&s, &static_cast<const Extended&>(Sin(x)), 10) == 0) << x;
    EXPECT_TRUE(std::memcmp(&c, &static_cast<const Extended&>(Cos(x)), 10) == 0) << x;
  }
}

// An arctangent of an encoding the x87 takes for no number is a NaN, at once.
TEST(ExactFunctions, AtanOfNoNumberIsANaN) {
  for (const auto& [significand, exponent] :
       {std::pair<std::uint64_t, std::uint16_t>{0x4000000000000000u, 0x4000}, {0x7fffffffffffffffu, 0x3fff},
        {0, 0x7fff}}) {
    EXPECT_TRUE(IsNaN(Atan(FromBits(significand, exponent))));
  }
}

TEST(ExactFunctions, ArctangentIsCorrectlyRounded) {
  TReference reference;
  std::mt19937_64 random(17);
  std::vector<long double> values = {
      0.0L,  -0.0L, 1.0L,     -1.0L,      0x1p-16445L, 0x1p-40L, 0x1.0000000000000002p-40L, 0.4234L, 0.42L,
      0.43L, 1e10L, 0x1p200L, 0x1p16383L, INFINITY,    -INFINITY};
  for (int i = 0; i < 20000; ++i) {
    long double x = 0;
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const auto exponent =
        static_cast<std::uint16_t>((random() % 2 ? 0x8000 : 0) + 16383 - 50 + random() % 100);
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &exponent, 2);
    values.push_back(x);
    values.push_back(std::uniform_real_distribution<double>(-3, 3)(random));
  }
  for (long double x : values)
    ASSERT_TRUE(SameBits(Atan(x), reference.Of(mpfr_atan, x))) << std::hexfloat << x;
  EXPECT_TRUE(IsNaN(Atan(Extended(NAN))));
}

TEST(ExactFunctions, IntegerPowersAreCorrectlyRounded) {
  TReference reference;
  // The powers the program takes: of ten for the tick spacings, of the wheel's 1.25 for zooming.
  for (int n = -5000; n <= 5000; ++n) {
    ASSERT_TRUE(SameBits(PowerInt(Extended(10), n), reference.Power(10, n))) << n;
  }
  for (int n = -60000; n <= 60000; n += n > -400 && n < 400 ? 1 : 97) {
    ASSERT_TRUE(SameBits(PowerInt(Extended(1.25), n), reference.Power(1.25L, n))) << n;
  }
  std::mt19937_64 random(18);
  // Bases of every significand: with all 64 bits, the first and minus first powers are the base and its
  // correctly rounded reciprocal.
  for (int i = 0; i < 3000; ++i) {
    long double base = 0;
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63) | 1;
    const auto exponent =
        static_cast<std::uint16_t>((random() % 2 ? 0x8000 : 0) | (16383 - 20 + random() % 40));
    std::memcpy(&base, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&base) + 8, &exponent, 2);
    for (int n : {1, -1, 2, -2}) {
      ASSERT_TRUE(SameBits(PowerInt(Extended(base), n), reference.Power(base, n)))
          << std::hexfloat << base << " " << n;
    }
  }
  // Every int exponent: the ends of the range, near 1 where the result stays in range for any count, and
  // bases whose powers leave the range only after millions of factors.
  const long double nearOne = 1 + 0x1p-63L, belowOne = 1 - 0x1p-64L;
  for (const auto& [base, n] : std::vector<std::pair<long double, int>>{
           {0.5L, INT_MIN}, {0.5L, -2147467265}, {0.5L, INT_MAX}, {2, INT_MIN}, {2, INT_MAX}, {-2, INT_MAX},
           {-0.5L, INT_MIN + 1}, {1, INT_MIN}, {-1, INT_MAX}, {-1, INT_MIN}, {0.8L, -100000}, {0.8L, INT_MIN},
           {1.25L, INT_MAX}, {nearOne, 32000}, {nearOne, INT_MAX}, {nearOne, INT_MIN}, {belowOne, INT_MAX},
           {-nearOne, 1000001}, {3, 10000}, {3, -10000}, {10, 4931}, {10, 4932}, {10, -4950}, {10, -4951},
           {0x1p-16445L, 1}, {0x1p-16445L, -1}, {0x1.8p-8223L, 2}, {0x1.fffffffffffffffep16383L, 1}}) {
    ASSERT_TRUE(SameBits(PowerInt(Extended(base), n), reference.Power(base, n)))
        << std::hexfloat << base << " " << n;
  }
  for (int i = 0; i < 3000; ++i) {
    const long double base = std::uniform_real_distribution<double>(-4, 4)(random);
    const int n = static_cast<int>(random() % 200) - 100;
    ASSERT_TRUE(SameBits(PowerInt(Extended(base), n), reference.Power(base, n)))
        << std::hexfloat << base << " " << n;
  }
}

}  // namespace
}  // namespace tarvelo
