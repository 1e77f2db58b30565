// The x87 80-bit extended format in software, for targets whose long double is another format (wasm32's
// is binary128): a sign, a 15-bit exponent and a 64-bit significand with its integer bit, rounded to
// nearest with ties to even after every operation, with subnormals, signed zeros, infinities and NaN.
// Each operation gives the bits the hardware gives; a NaN is the hardware's default NaN whatever the
// operands (the program never looks into a NaN: it reports it).
#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>
#include <cstring>

namespace tarvelo {

class TSoftExtended {
 public:
  constexpr TSoftExtended() = default;
  TSoftExtended(double value);        // exact
  TSoftExtended(std::int64_t value);  // exact
  TSoftExtended(int value) : TSoftExtended(static_cast<std::int64_t>(value)) {}
#if LDBL_MANT_DIG == 64
  // Where long double is this very format, the two convert bit for bit: tests and the desktop's
  // software build mix them.
  TSoftExtended(long double value) {
    std::memcpy(&significand_, &value, 8);
    std::memcpy(&signAndExponent_, reinterpret_cast<const char*>(&value) + 8, 2);
  }
  explicit operator long double() const {
    long double value = 0;
    std::memcpy(&value, &significand_, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent_, 2);
    return value;
  }
#endif

  // From and to the 80 bits themselves: the significand and the sign with the exponent.
  static constexpr TSoftExtended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
    TSoftExtended x;
    x.significand_ = significand;
    x.signAndExponent_ = signAndExponent;
    return x;
  }
  std::uint64_t Significand() const {
    return significand_;
  }
  std::uint16_t SignAndExponent() const {
    return signAndExponent_;
  }

  // The nearest Double, ties to even; beyond the Double range an infinity.
  explicit operator double() const;
  // The nearest integer, ties to even; for |x| < 2^63 (the caller checks the range).
  std::int64_t RoundToInteger() const;

  // The x87 takes an encoding whose exponent is not zero but whose integer bit is (an unnormal, a
  // pseudo-infinity, a pseudo-NaN) for no number at all: such an operand is invalid, a NaN here too.
  bool IsNaN() const {
    const int field = signAndExponent_ & 0x7FFF;
    if (field == 0) return false;
    if ((significand_ >> 63) == 0) return true;
    return field == 0x7FFF && (significand_ << 1) != 0;
  }
  bool IsInfinite() const {
    return (signAndExponent_ & 0x7FFF) == 0x7FFF && significand_ == 0x8000000000000000u;
  }
  bool SignBit() const {
    return (signAndExponent_ & 0x8000) != 0;
  }

  friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b);
  TSoftExtended operator-() const {
    return FromBits(significand_, signAndExponent_ ^ 0x8000);
  }
  TSoftExtended& operator+=(TSoftExtended b) {
    return *this = *this + b;
  }
  TSoftExtended& operator-=(TSoftExtended b) {
    return *this = *this - b;
  }
  TSoftExtended& operator*=(TSoftExtended b) {
    return *this = *this * b;
  }
  TSoftExtended& operator/=(TSoftExtended b) {
    return *this = *this / b;
  }

  // What the program takes from <cmath>, exactly as the hardware's long double gives it.
  friend TSoftExtended Floor(TSoftExtended x);
  friend TSoftExtended Ceil(TSoftExtended x);
  friend TSoftExtended Fabs(TSoftExtended x) {
    return FromBits(x.significand_, x.signAndExponent_ & 0x7FFF);
  }
  // x = m * 2^exponent with |m| in [0.5, 1); zeros, infinities and NaN come back as they are, exponent 0.
  friend TSoftExtended Frexp(TSoftExtended x, int* exponent);

  // IEEE comparisons: a NaN is unordered, and -0 equals +0.
  friend bool operator==(TSoftExtended a, TSoftExtended b);
  friend std::partial_ordering operator<=>(TSoftExtended a, TSoftExtended b);

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

}  // namespace tarvelo
