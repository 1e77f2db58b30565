// The decimal texts come from the program's own exact digits; the C++ library's to_chars, exact as well
// on this system, is the reference they must equal, digit for digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "exact/decimal.h"
#include "numeric/fixed_text.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

// The shortest text that reads back as x, as to_chars writes it with no format or precision; the
// returned pointer marks the end of the written characters.
std::string ToChars(double x) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

// Text of x in the given format and precision; the buffer has room far beyond the 17-digit
// scientific texts and the short fixed texts asked for below.
template <class T>
std::string ToChars(T x, std::chars_format format, int precision) {
  char buffer[20000];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, format, precision).ptr);
}

// 10^k rounded correctly to the extended format: the C library's strtold reads decimal texts exactly.
long double PowerOfTen(int k) {
  return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
}

// The step text as the library's to_chars and log10 write it, with the correctly rounded powers of ten.
std::string ReferenceStepText(double value, double step) {
  int k = static_cast<int>(std::floor(std::log10(step)));
  // log10 may round up to a whole number, so one step down leaves 10^k, rounded in the extended
  // format, strictly below step. Step 1: log10 gives 0, and 10^0 = 1 is not below 1, so k = -1 and
  // the value gets one decimal.
  if (PowerOfTen(k) >= step) --k;
  const double magnitude = std::fabs(value);
  // The decimal exponent of the value's leading digit; zero, whose log10 is minus infinity, takes
  // 0.
  const int lead = magnitude > 0 ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  // Fixed while the value is below 10^15 and the step's digit is at most 15 places after the
  // point, with -k decimals, or none when k >= 0.
  if (lead < 15 && k >= -15) return ToChars(value, std::chars_format::fixed, std::max(0, -k));
  // Otherwise scientific, with digits down to the step's place: lead - k after the point, held
  // within 0 to 17. Value 12345, step 3e-20: lead 4, k -20, and 24 is clamped to 17.
  return ToChars(value, std::chars_format::scientific, std::clamp(lead - k, 0, 17));
}

double DoubleFromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Doubles of every kind: random bits, random decimals, the neighbours of powers of ten and of two,
// subnormals, the ends of the range.
std::vector<double> Doubles(int count) {
  // A fixed seed, so every run tests the same doubles.
  std::mt19937_64 random(20261216);
  std::vector<double> out = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             0.3,
                             1e23,
                             5e-324,
                             -5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             9007199254740993.0,
                             123456789012345680.0,
                             0.0001,
                             1e-5,
                             1e15,
                             1e16,
                             1e21,
                             1e22};
  // At each p: 10^p and its two neighbours, and 2^p and the double just below it; pow gives 0 at
  // the lowest p, whose upward neighbour is the least subnormal.
  for (int p = -325; p <= 308; ++p) {
    const double x = std::pow(10.0, p);
    out.insert(out.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY), std::ldexp(1.0, p),
                           std::nextafter(std::ldexp(1.0, p), 0.0)});
  }
  for (int i = 0; i < count; ++i) {
    double x = DoubleFromBits(random());
    // Random bits can make an infinity or a NaN, which are left out; the other two values are
    // always finite: uniform in [-100, 100), and whole thousandths from -1000 to 1000.
    if (std::isfinite(x)) out.push_back(x);
    out.push_back(std::uniform_real_distribution<double>(-100, 100)(random));
    out.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 1000);
  }
  return out;
}

TEST(ExactText, ShortestTextIsToCharsShortest) {
  // hexfloat prints a failing value exactly.
  for (double x : Doubles(20000)) ASSERT_EQ(ShortestText(x), ToChars(x)) << std::hexfloat << x;
  EXPECT_EQ(ShortestText(INFINITY), "inf");
  EXPECT_EQ(ShortestText(-INFINITY), "-inf");
}

TEST(ExactText, DigitsAreThePrintfDigitsOfExtendedValues) {
  std::mt19937_64 random(7);
  std::vector<long double> values = {
      0.125L, 0.375L,  2.5L, 1e-4950L, 1.5L * 0x1p-16445L, 0x1p16383L, 9.999999999999999999995L,
      0.5L,   1.0L / 3};
  for (int i = 0; i < 20000; ++i) {
    long double x = 0;
    // In the x87 extended layout the top significand bit is the explicit integer bit; setting it
    // makes every such value normal.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    // Biased exponents from 16303 to 16502, with the sign bit clear: with the bias 16383, positive
    // values from 2^-80 up to below 2^120.
    const auto exponent = static_cast<std::uint16_t>(16383 - 80 + random() % 200);
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &exponent, 2);
    values.push_back(x);
    // Also whole numbers below 100000 halved up to 19 times, whose exact decimals are finite.
    values.push_back(
        std::ldexp(static_cast<long double>(random() % 100000), -static_cast<int>(random() % 20)));
  }
  for (long double x : values) {
    const Extended e = x;
    // 17 digits after the point make 18 significant digits, the count RoundedToDigits is given.
    const std::string scientific = ToChars(x, std::chars_format::scientific, 17);
    const TDecimal d = RoundedToDigits(ExactDecimal(e), 18);
    const std::size_t at = scientific.find('e');
    // The leading digit and the digits between the point and the 'e' must equal the digit string,
    // and the exponent after the 'e' must equal d.exponent.
    ASSERT_EQ(d.digits, scientific.substr(0, 1) + scientific.substr(2, at - 2)) << scientific;
    ASSERT_EQ(d.exponent, std::stoi(scientific.substr(at + 1))) << scientific;
    if (x < 10) {
      std::string integer, decimals;
      // Only values below 10 are compared in fixed form; RoundedToPlaces splits the 17-place
      // rounding into its integer and decimal parts.
      RoundedToPlaces(ExactDecimal(e), 17, integer, decimals);
      ASSERT_EQ(integer + "." + decimals, ToChars(x, std::chars_format::fixed, 17));
    }
  }
}

TEST(ExactText, StepTextAsTheLibraryWritesIt) {
  const std::vector<double> values = Doubles(3000);
  std::mt19937_64 random(11);
  std::vector<double> steps = {1, 0.1, 0.01, 1e-15, 1e-16, 1e15, 0.02, 0.05, 1e-300, 1e300, 5e-324};
  for (int p = -320; p <= 300; p += 7) {
    steps.push_back(std::pow(10.0, p));
    steps.push_back(std::nextafter(std::pow(10.0, p), 0.0));
    steps.push_back(std::nextafter(std::pow(10.0, p), INFINITY));
  }
  for (double value : values) {
    for (int i = 0; i < 4; ++i) {
      const double step = steps[random() % steps.size()];
      ASSERT_EQ(StepText(value, step), ReferenceStepText(value, step))
          << std::hexfloat << value << " step " << step;
    }
    // A step of |value| times 2^-j, with j below 60, puts the step's place among the value's own
    // digits; a zero value gives a zero step, which is skipped because its log10 is minus
    // infinity.
    const double near = std::fabs(value) * std::ldexp(1.0, -static_cast<int>(random() % 60));
    if (near > 0) {
      ASSERT_EQ(StepText(value, near), ReferenceStepText(value, near)) << std::hexfloat << value;
    }
  }
}

}  // namespace
}  // namespace tarvelo
