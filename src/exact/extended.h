// The extended type the program computes in: the x87 80-bit format with its 64-bit significand. Where
// long double is that format (x86), it is the hardware's; elsewhere (wasm32's long double is binary128)
// it is TSoftExtended, which gives the same bits. The functions below are the operations the program
// takes beyond + - * / and comparisons, with the same results for both.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "exact/soft_extended.h"

#if defined(TARVELO_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#define TARVELO_EXTENDED_IN_SOFTWARE 1
#endif

namespace tarvelo {

#ifdef TARVELO_EXTENDED_IN_SOFTWARE
using Extended = TSoftExtended;

// Encodings the x87 does not take as numbers (unnormals, pseudo-infinities, pseudo-NaNs) are NaNs here
// as on the hardware.
inline bool IsNaN(Extended x) {
  return x.IsNaN();
}
inline bool IsInf(Extended x) {
  return x.IsInfinite();
}
inline bool SignBit(Extended x) {
  return x.SignBit();
}
// The nearest integer, ties to even, for |x| < 2^63 (the caller checks the range).
inline std::int64_t RoundToInt64(Extended x) {
  return x.RoundToInteger();
}
#else
using Extended = long double;

// The hardware's classification: its comparisons find unnormals and pseudo-infinities unordered.
inline bool IsNaN(Extended x) {
  return std::isnan(x);
}
inline bool IsInf(Extended x) {
  return std::isinf(x);
}
inline bool SignBit(Extended x) {
  return std::signbit(x);
}
inline Extended Floor(Extended x) {
  return std::floor(x);
}
inline Extended Ceil(Extended x) {
  return std::ceil(x);
}
inline Extended Fabs(Extended x) {
  return std::fabs(x);
}
inline Extended Frexp(Extended x, int* exponent) {
  return std::frexp(x, exponent);
}
// The default rounding mode is to nearest, ties to even.
inline std::int64_t RoundToInt64(Extended x) {
  return std::llrint(x);
}
#endif

// The 80 bits: the significand with its integer bit, and the sign with the biased exponent. The software
// type holds them; the hardware's converts to it bit for bit.
inline void ToBits(Extended x, std::uint64_t& significand, std::uint16_t& signAndExponent) {
  const TSoftExtended bits(x);
  significand = bits.Significand();
  signAndExponent = bits.SignAndExponent();
}
inline Extended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
  return static_cast<Extended>(TSoftExtended::FromBits(significand, signAndExponent));
}

// A finite x as (-1)^negative * significand * 2^exponent, the significand as the format holds it.
struct TBinary {
  bool negative;
  std::uint64_t significand;
  int exponent;
};
TBinary Decompose(Extended x);
TBinary Decompose(double x);

}  // namespace tarvelo
