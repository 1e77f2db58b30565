#include "exact/rounding.h"

namespace tarvelo {
namespace {

__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

constexpr std::int64_t kBias = 16383;
constexpr std::int64_t kMaxField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHalf = kIntegerBit;  // of a unit of high, as low holds it

}  // namespace

TSoftExtended RoundPack(bool negative, std::int64_t exponent, std::uint64_t high, std::uint64_t low) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (high == 0) return TSoftExtended::FromBits(0, sign);
  std::int64_t field = exponent + kBias;
  if (field >= kMaxField) return TSoftExtended::FromBits(kIntegerBit, sign | kMaxField);
  if (field <= 0) {
    // A subnormal: the significand moves down to the weight of the smallest normal's exponent, the bits
    // shifted out kept as a sticky bit.
    const std::int64_t shift = 1 - field;
    if (shift >= 128) {
      high = 0;
      low = 1;
    } else {
      const U128 value = (static_cast<U128>(high) << 64) | low;
      const U128 kept = value >> shift;
      const bool lost = (value & ((static_cast<U128>(1) << shift) - 1)) != 0;
      high = static_cast<std::uint64_t>(kept >> 64);
      low = static_cast<std::uint64_t>(kept) | (lost ? 1 : 0);
    }
    field = 0;
  }
  if (low > kHalf || (low == kHalf && (high & 1))) {
    ++high;
    if (high == 0) {  // carried out of the significand
      high = kIntegerBit;
      ++field;
    }
  }
  if (field == 0 && (high & kIntegerBit)) field = 1;  // a subnormal rounded up to the smallest normal
  if (field >= kMaxField) return TSoftExtended::FromBits(kIntegerBit, sign | kMaxField);
  return TSoftExtended::FromBits(high, static_cast<std::uint16_t>(sign | field));
}

Extended RoundExact(bool negative, const TBigNatural& n, std::int64_t exponent) {
  if (n.IsZero()) return static_cast<Extended>(TSoftExtended::FromBits(0, negative ? 0x8000 : 0));
  const int length = n.BitLength();
  // The top 64 bits, the 64 below them, and whether anything is left further down.
  const std::uint64_t high = n.Bits64(length - 64);
  std::uint64_t low = n.Bits64(length - 128);
  if (n.AnyBitBelow(length - 128)) low |= 1;
  return static_cast<Extended>(RoundPack(negative, length - 1 + exponent, high, low));
}

}  // namespace tarvelo
