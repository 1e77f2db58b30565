// A 24-bit picture: rows from the top, three bytes a pixel in the order blue, green, red.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

class TBitmap {
 public:
  // A new size discards the old pixels; the bitmap comes out white.
  void SetSize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from one row's start to the next: 3 * Width rounded up to a multiple of four.
  std::ptrdiff_t BytesPerLine() const { return bytesPerLine_; }

  // The address of row r's first byte, for r in 0 .. Height - 1.
  std::uint8_t* ScanLine(int r) {
    assert(r >= 0 && r < height_);
    ++rowFetches_;
    return pixels_.data() + r * bytesPerLine_;
  }

  const std::uint8_t* ScanLine(int r) const {
    assert(r >= 0 && r < height_);
    return pixels_.data() + r * bytesPerLine_;
  }

  // How many rows have been fetched through ScanLine; lets tests see how a routine walks the rows.
  std::uint64_t RowFetches() const { return rowFetches_; }

  std::uint8_t* Bits() { return pixels_.data(); }
  const std::uint8_t* Bits() const { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::ptrdiff_t bytesPerLine_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t rowFetches_ = 0;
};

}  // namespace tarvelo
