// What the interaction tests ask of a picture: how many of its pixels have a colour.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace tarvelo {

inline int CountColour(const TBitmap& shown, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int n = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      const std::uint8_t* p = shown.Bits() + y * shown.BytesPerLine() + 3 * x;
      n += p[2] == r && p[1] == g && p[0] == b;
    }
  return n;
}

}  // namespace tarvelo
