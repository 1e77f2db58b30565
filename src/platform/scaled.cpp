/*
 * Enlarges a picture by repeating each three-byte pixel over a k x k block.
 */
#include "platform/scaled.h"

#include <cstring>

namespace tarvelo {

TBitmap Scaled(const TBitmap& picture, int k) {
  TBitmap big;
  big.SetSize(picture.Width() * k, picture.Height() * k);
  for (int y = 0; y < big.Height(); ++y) {
    const std::uint8_t* from = picture.Bits() + (y / k) * picture.BytesPerLine();
    std::uint8_t* to = big.Bits() + y * big.BytesPerLine();
    // With k = 3, output pixel 7 of a row copies source pixel 2 of source row y / 3.
    for (int x = 0; x < big.Width(); ++x) std::memcpy(to + 3 * x, from + 3 * (x / k), 3);
  }
  return big;
}

}  // namespace tarvelo
