// Colours as the canvas takes them.
#pragma once

#include <cstdint>

namespace tarvelo {

// red + 256 * green + 65536 * blue
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red + 256u * green + 65536u * blue;
}

// The three bytes of a pixel in a bitmap row: blue, green, red.
inline void SetPixel(std::uint8_t* pixel, TColor color) {
  pixel[0] = static_cast<std::uint8_t>(color >> 16);
  pixel[1] = static_cast<std::uint8_t>(color >> 8);
  pixel[2] = static_cast<std::uint8_t>(color);
}

}  // namespace tarvelo
