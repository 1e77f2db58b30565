// Natural numbers of any size, for the few places that need exact results beyond 64 bits: decimal texts
// of binary values, and correctly rounded powers and elementary functions. Plain schoolbook arithmetic on
// 32-bit limbs, least significant first, with no leading zero limbs.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

class TBigNatural {
 public:
  TBigNatural() = default;
  TBigNatural(std::uint64_t value);  // NOLINT: a natural number is one

  bool IsZero() const { return limbs_.empty(); }
  // The number of bits up to the highest set one; 0 for zero.
  int BitLength() const;
  bool Bit(int k) const;
  // Whether any bit below bit k is set.
  bool AnyBitBelow(int k) const;
  // Bits k .. k + 63, shifted down; bits below 0 count as zero.
  std::uint64_t Bits64(int k) const;
  // The number of zero bits below the lowest set one; 0 for zero.
  int TrailingZeroBits() const;

  TBigNatural& operator+=(const TBigNatural& b);
  // Needs b <= *this.
  TBigNatural& operator-=(const TBigNatural& b);
  TBigNatural& operator*=(std::uint32_t m);
  TBigNatural& operator<<=(int bits);
  TBigNatural& operator>>=(int bits);  // truncates
  // Divides by d > 0 in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t d);

  friend TBigNatural operator+(TBigNatural a, const TBigNatural& b) { return a += b; }
  friend TBigNatural operator-(TBigNatural a, const TBigNatural& b) { return a -= b; }
  friend TBigNatural operator*(const TBigNatural& a, const TBigNatural& b);
  friend TBigNatural operator<<(TBigNatural a, int bits) { return a <<= bits; }
  friend TBigNatural operator>>(TBigNatural a, int bits) { return a >>= bits; }
  // Quotient and remainder of a / b for b > 0.
  friend void Divide(const TBigNatural& a, const TBigNatural& b, TBigNatural& quotient,
                     TBigNatural& remainder);

  friend std::strong_ordering operator<=>(const TBigNatural& a, const TBigNatural& b);
  friend bool operator==(const TBigNatural& a, const TBigNatural& b) { return a.limbs_ == b.limbs_; }

  static TBigNatural Power(std::uint32_t base, int exponent);
  // The decimal digits, "0" for zero.
  std::string Decimal() const;

 private:
  void Trim();
  std::vector<std::uint32_t> limbs_;
};

}  // namespace tarvelo
