/*
 * Splits a finite extended value or double into sign, integer significand and the weight of its
 * last bit, so that the value is ±significand · 2^exponent. A zero exponent field takes the least
 * normal exponent.
 */
#include "exact/extended.h"

#include <cstring>

namespace tarvelo {
namespace {

constexpr int kBias = 16383;
constexpr int kLowestBit = 1 - kBias - 63;  // the weight of a subnormal's last bit

}  // namespace

TBinary Decompose(Extended x) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  ToBits(x, significand, signAndExponent);
  const int field = signAndExponent & 0x7FFF;
  return {(signAndExponent & 0x8000) != 0, significand, field == 0 ? kLowestBit : field - kBias - 63};
}

TBinary Decompose(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {(bits >> 63) != 0, fraction, -1074};
  // A normal double gains its hidden bit: 1.0 has field 1023 and gives 2^52 · 2^-52.
  return {(bits >> 63) != 0, fraction | (std::uint64_t{1} << 52), field - 1075};
}

}  // namespace tarvelo
