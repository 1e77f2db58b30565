/*
 * Sizes the bitmap with rows padded to a multiple of four bytes and paints every byte white.
 */
#include "platform/bitmap.h"

#include <cassert>

namespace tarvelo {

void TBitmap::SetSize(int width, int height) {
  assert(width >= 0 && height >= 0);
  width_ = width;
  height_ = height;
  // Width 5 gives (15 + 3) / 4 * 4 = 16 bytes a row.
  bytesPerLine_ = (static_cast<std::ptrdiff_t>(width) * 3 + 3) / 4 * 4;
  pixels_.assign(static_cast<std::size_t>(bytesPerLine_) * static_cast<std::size_t>(height), 0xFF);
}

}  // namespace tarvelo
