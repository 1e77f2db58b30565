/*
 * Arbitrary-size natural numbers stored as 32-bit limbs in a vector, least significant limb first.
 * Every operation restores the rule that the top limb is nonzero, so zero is the empty vector and
 * equal values have equal vectors. The in-place operators do the work and the friend operators
 * copy and delegate to them. Divide normalises the divisor for long division and falls back to
 * DivideSmall for one-limb divisors. Decimal also uses DivideSmall, peeling off nine digits at a
 * time.
 */
#include "exact/big_natural.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <utility>

namespace tarvelo {
namespace {

// Used only by Bits64, whose 96-bit window does not fit in 64 bits.
__extension__ typedef unsigned __int128 U128;  // __extension__ keeps -Wpedantic quiet

}  // namespace

// The value is split into limbs, low half first, so zero gives no limbs and a value below 2^32
// gives one.
TBigNatural::TBigNatural(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Restores the no-leading-zero-limb rule that IsZero, BitLength, operator== and operator<=> depend
// on.
void TBigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Example: limbs {0, 1} give 64 - 31 = 33 bits, the value being 2^32.
int TBigNatural::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(32 * limbs_.size()) - std::countl_zero(limbs_.back());
}

// Bit k sits in limb k/32 at position k%32; bits above the top limb read as zero.
bool TBigNatural::Bit(int k) const {
  if (k < 0) return false;
  const auto limb = static_cast<std::size_t>(k / 32);
  return limb < limbs_.size() && ((limbs_[limb] >> (k % 32)) & 1) != 0;
}

// Whole limbs below limb k/32 are checked first, then the low k%32 bits of that limb; for k = 40
// that is limb 0 and the mask 0xFF on limb 1.
bool TBigNatural::AnyBitBelow(int k) const {
  if (k <= 0) return false;
  const auto whole = std::min(limbs_.size(), static_cast<std::size_t>(k / 32));
  for (std::size_t i = 0; i < whole; ++i) {
    if (limbs_[i] != 0) return true;
  }
  if (whole < limbs_.size() && k % 32 != 0) return (limbs_[whole] & ((1u << (k % 32)) - 1)) != 0;
  return false;
}

std::uint64_t TBigNatural::Bits64(int k) const {
  // With k < 0, the low bits move up by -k and the bits below zero stay zero; from -64 down
  // everything moves out, which would be an undefined shift count.
  if (k < 0) return k <= -64 ? 0 : Bits64(0) << -k;
  // The three limbs that hold bits k .. k + 63, shifted down.
  const auto limb = static_cast<std::size_t>(k / 32);
  const auto at = [&](std::size_t i) -> U128 { return i < limbs_.size() ? limbs_[i] : 0; };
  // The 96 bits of three limbs cover the k%32 + 64 bits needed; limbs past the top read as zero.
  const U128 window = at(limb) | (at(limb + 1) << 32) | (at(limb + 2) << 64);
  return static_cast<std::uint64_t>(window >> (k % 32));
}

int TBigNatural::TrailingZeroBits() const {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    if (limbs_[i] != 0) return static_cast<int>(32 * i) + std::countr_zero(limbs_[i]);
  }
  // Zero has no set bit and gives 0.
  return 0;
}

TBigNatural& TBigNatural::operator+=(const TBigNatural& b) {
  // Widening to b's length lets a single loop add limb by limb; the carry then fits in 33 bits.
  if (limbs_.size() < b.limbs_.size()) limbs_.resize(b.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    carry += static_cast<std::uint64_t>(limbs_[i]) + (i < b.limbs_.size() ? b.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
    // Past b's limbs with no carry, the remaining limbs stay as they are.
    if (carry == 0 && i >= b.limbs_.size()) break;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

// Borrow runs through a signed 64-bit difference, which is corrected by 2^32 when negative.
TBigNatural& TBigNatural::operator-=(const TBigNatural& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - (i < b.limbs_.size() ? b.limbs_[i] : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(d);
    if (borrow == 0 && i >= b.limbs_.size()) break;
  }
  // High limbs can become zero, for example in x - x.
  Trim();
  return *this;
}

TBigNatural& TBigNatural::operator*=(std::uint32_t m) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    carry += static_cast<std::uint64_t>(limb) * m;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  // Needed when m is zero, which zeroes every limb.
  Trim();
  return *this;
}

TBigNatural operator*(const TBigNatural& a, const TBigNatural& b) {
  TBigNatural out;
  if (a.IsZero() || b.IsZero()) return out;
  // The product fits in the sum of the limb counts.
  out.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // The sum is at most (2^32-1)^2 + 2(2^32-1) = 2^64-1, so the carry never overflows.
      carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + out.limbs_[i + j];
      out.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Assigned, not added: no earlier row reached this limb, and the next row reads it as its top
    // input.
    out.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  out.Trim();
  return out;
}

TBigNatural& TBigNatural::operator<<=(int bits) {
  if (limbs_.empty() || bits <= 0) return *this;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  // Zero limbs inserted at the low end shift by whole limbs; an empty value stays empty, which
  // keeps zero limb-free.
  limbs_.insert(limbs_.begin(), whole, 0);
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::size_t i = whole; i < limbs_.size(); ++i) {
      // The bits leaving the top of each limb become the low bits of the next one.
      const std::uint32_t next = limbs_[i] >> (32 - part);
      limbs_[i] = (limbs_[i] << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  return *this;
}

TBigNatural& TBigNatural::operator>>=(int bits) {
  if (bits <= 0) return *this;
  const auto whole = static_cast<std::size_t>(bits / 32);
  // When every limb is shifted out, the result is zero.
  if (whole >= limbs_.size()) {
    limbs_.clear();
    return *this;
  }
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  const int part = bits % 32;
  if (part != 0) {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      // Each limb takes its new high bits from the next limb up; the top limb takes zeros.
      const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
      limbs_[i] = (limbs_[i] >> part) | high;
    }
  }
  Trim();
  return *this;
}

std::uint32_t TBigNatural::DivideSmall(std::uint32_t d) {
  std::uint64_t rest = 0;
  // Runs from the top limb down, so the remainder carried into the next step is below d and (rest
  // << 32) | limb fits 64 bits.
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    rest = (rest << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(rest / d);
    rest %= d;
  }
  Trim();
  return static_cast<std::uint32_t>(rest);
}

void Divide(const TBigNatural& a, const TBigNatural& b, TBigNatural& quotient, TBigNatural& remainder) {
  quotient = TBigNatural();
  // Covers a = 0 and any a smaller than b without dividing.
  if (a < b) {
    remainder = a;
    return;
  }
  if (b.limbs_.size() == 1) {
    quotient = a;
    remainder = TBigNatural(quotient.DivideSmall(b.limbs_[0]));
    return;
  }
  // Long division a limb at a time (Knuth's algorithm D): the divisor shifted until its top bit is set,
  // each quotient limb estimated from the top two limbs and corrected at most twice.
  const int shift = std::countl_zero(b.limbs_.back());
  const TBigNatural v = b << shift;
  // The extra zero limb gives u m + n + 1 limbs, so each step has a top limb to estimate from.
  std::vector<std::uint32_t> u = (a << shift).limbs_;
  u.push_back(0);
  const std::size_t n = v.limbs_.size(), m = u.size() - n - 1;
  const std::uint64_t top = v.limbs_[n - 1], next = v.limbs_[n - 2];
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  quotient.limbs_.assign(m + 1, 0);
  for (std::size_t j = m + 1; j-- > 0;) {
    const std::uint64_t numerator = (static_cast<std::uint64_t>(u[j + n]) << 32) | u[j + n - 1];
    std::uint64_t qhat = numerator / top, rhat = numerator % top;
    // Once rhat reaches 2^32 the estimate is already small enough, and rhat << 32 would no longer
    // fit 64 bits, so the loop stops.
    while (qhat >= kBase || qhat * next > ((rhat << 32) | u[j + n - 2])) {
      --qhat;
      rhat += top;
      if (rhat >= kBase) break;
    }
    // u[j .. j + n] -= qhat * v, adding v back once if that went below zero.
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t product = qhat * v.limbs_[i] + carry;
      carry = product >> 32;
      const std::int64_t d =
          static_cast<std::int64_t>(u[i + j]) - static_cast<std::int64_t>(product & 0xFFFFFFFFu) - borrow;
      u[i + j] = static_cast<std::uint32_t>(d);
      borrow = d < 0 ? 1 : 0;
    }
    const std::int64_t d = static_cast<std::int64_t>(u[j + n]) - static_cast<std::int64_t>(carry) - borrow;
    u[j + n] = static_cast<std::uint32_t>(d);
    // qhat was one too large: v is added back once and the final carry out of the top limb is
    // dropped.
    if (d < 0) {
      --qhat;
      std::uint64_t sum = 0;
      for (std::size_t i = 0; i < n; ++i) {
        sum += static_cast<std::uint64_t>(u[i + j]) + v.limbs_[i];
        u[i + j] = static_cast<std::uint32_t>(sum);
        sum >>= 32;
      }
      u[j + n] += static_cast<std::uint32_t>(sum);
    }
    quotient.limbs_[j] = static_cast<std::uint32_t>(qhat);
  }
  quotient.Trim();
  // What is left of u is the remainder scaled by 2^shift; its upper limbs are zero.
  remainder.limbs_ = std::move(u);
  remainder.Trim();
  remainder >>= shift;
}

std::strong_ordering operator<=>(const TBigNatural& a, const TBigNatural& b) {
  // With no leading zero limbs, the longer vector holds the larger value.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

TBigNatural TBigNatural::Power(std::uint32_t base, int exponent) {
  // As many factors at a time as a limb holds.
  std::uint32_t chunk = 1;
  int perChunk = 0;
  // Finds the largest power of base that fits in a limb; for base 5 that is 5^13 = 1220703125, so
  // perChunk is 13.
  while (chunk <= UINT32_MAX / base) {
    chunk *= base;
    ++perChunk;
  }
  TBigNatural result(1);
  // Multiplies perChunk factors at a time, then the leftover factors one at a time; 5^30 is 5^13 ·
  // 5^13 · 5^4.
  for (; exponent >= perChunk && perChunk > 0; exponent -= perChunk) result *= chunk;
  for (; exponent > 0; --exponent) result *= base;
  return result;
}

std::string TBigNatural::Decimal() const {
  if (limbs_.empty()) return "0";
  TBigNatural rest = *this;
  std::string reversed;
  while (!rest.IsZero()) {
    // Each division by 10^9 yields nine digits, written low digit first and padded with zeros.
    std::uint32_t chunk = rest.DivideSmall(1000000000);
    for (int i = 0; i < 9; ++i) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace tarvelo
