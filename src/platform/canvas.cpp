#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/glyph_table.h"

namespace tarvelo {
namespace {

__extension__ using Wide = __int128;

// round(numerator / denominator) for denominator > 0, halves going up.
std::int64_t RoundedQuotient(Wide numerator, Wide denominator) {
  Wide twice = 2 * numerator + denominator;
  Wide d = 2 * denominator;
  Wide q = twice / d;
  if (twice % d != 0 && twice < 0) --q;  // floor
  return static_cast<std::int64_t>(q);
}

// A text cell's row is a few dozen bytes: copied in blocks of 16 (the last one overlapping the one before)
// rather than through a call of memcpy for each.
void CopyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
  if (bytes < 16) {
    for (std::size_t i = 0; i < bytes; ++i) to[i] = from[i];
    return;
  }
  for (std::size_t i = 0; i + 16 < bytes; i += 16) std::memcpy(to + i, from + i, 16);
  std::memcpy(to + bytes - 16, from + bytes - 16, 16);
}

}  // namespace

void TCanvas::Plot(std::int64_t x, std::int64_t y, TColor color) {
  if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return;
  SetPixel(bitmap_.Bits() + y * bitmap_.BytesPerLine() + 3 * x, color);
}

void TCanvas::Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   TColor color) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, bitmap_.Width());
  bottom = std::min<std::int64_t>(bottom, bitmap_.Height());
  if (left >= right || top >= bottom) return;
  const std::size_t bytes = static_cast<std::size_t>(3 * (right - left));
  std::uint8_t* first = bitmap_.Bits() + top * bitmap_.BytesPerLine() + 3 * left;
  if (bytes < 48) {  // lines and outlines: cheaper written out than copied
    for (std::int64_t y = top; y < bottom; ++y) {
      std::uint8_t* p = bitmap_.Bits() + y * bitmap_.BytesPerLine() + 3 * left;
      for (std::size_t i = 0; i < bytes; i += 3) SetPixel(p + i, color);
    }
    return;
  }
  // The first row doubles what it holds until it is full; the other rows copy it.
  SetPixel(first, color);
  for (std::size_t done = 3; done < bytes; done *= 2)
    std::memcpy(first + done, first, std::min(done, bytes - done));
  for (std::int64_t y = top + 1; y < bottom; ++y) {
    std::memcpy(bitmap_.Bits() + y * bitmap_.BytesPerLine() + 3 * left, first, bytes);
  }
}

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  ++calls_;
  penX_ = x;
  penY_ = y;
}

// Walks only the part of the major axis that lies over the bitmap, so any coordinates cost at most one
// step per column or row of the bitmap. A pen of width n adds n - 1 pixels below (for lines that run
// mostly across) or to the right (for lines that run mostly up or down) of each pixel.
void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  ++calls_;
  const std::int64_t x0 = penX_;
  const std::int64_t y0 = penY_;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = x - x0;
  const std::int64_t dy = y - y0;
  if (dx == 0 && dy == 0) return;
  const bool acrossMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = acrossMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t start = acrossMajor ? x0 : y0;
  const std::int64_t direction = (acrossMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t limit = acrossMajor ? bitmap_.Width() : bitmap_.Height();
  // Steps k in 0 .. steps - 1 whose major coordinate start + direction * k lies in 0 .. limit - 1.
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  if (direction > 0) {
    first = std::max(first, -start);
    last = std::min(last, limit - 1 - start);
  } else {
    first = std::max(first, start - (limit - 1));
    last = std::min(last, start);
  }
  if (first > last) return;
  const int width = std::max(1, Pen.Width);
  if ((acrossMajor ? dy : dx) == 0) {  // the axes and their ticks: no division needed
    const std::int64_t lo = std::min(start + direction * first, start + direction * last);
    const std::int64_t hi = std::max(start + direction * first, start + direction * last) + 1;
    if (acrossMajor) {
      Fill(lo, y0, hi, y0 + width, Pen.Color);
    } else {
      Fill(x0, lo, x0 + width, hi, Pen.Color);
    }
    return;
  }
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t major = start + direction * k;
    if (acrossMajor) {
      const std::int64_t row = y0 + RoundedQuotient(static_cast<Wide>(k) * dy, steps);
      for (int extra = 0; extra < width; ++extra) Plot(major, row + extra, Pen.Color);
    } else {
      const std::int64_t column = x0 + RoundedQuotient(static_cast<Wide>(k) * dx, steps);
      for (int extra = 0; extra < width; ++extra) Plot(column + extra, major, Pen.Color);
    }
  }
}

void TCanvas::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  ++calls_;
  if (right <= left || bottom <= top) return;
  Fill(left, top, right, bottom, Brush.Color);
  if (Pen.Color == Brush.Color) return;  // the outline would repaint the fill's own colour
  const std::int64_t w = std::max(1, Pen.Width);
  Fill(left, top, right, std::min(bottom, top + w), Pen.Color);
  Fill(left, std::max(top, bottom - w), right, bottom, Pen.Color);
  Fill(left, top, std::min(right, left + w), bottom, Pen.Color);
  Fill(std::max(left, right - w), top, right, bottom, Pen.Color);
}

void TCanvas::CopyCell(std::int64_t x, std::int64_t y, const TTextCells::TCell& cell) {
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t right = std::min<std::int64_t>(x + cell.size.width, bitmap_.Width());
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y + cell.size.height, bitmap_.Height());
  const auto bytes = static_cast<std::size_t>(3 * (right - left));
  for (std::int64_t row = top; row < bottom; ++row) {
    const std::uint8_t* from = cell.pixels.data() + 3 * ((row - y) * cell.size.width + (left - x));
    CopyRow(bitmap_.Bits() + row * bitmap_.BytesPerLine() + 3 * left, from, bytes);
  }
  for (const auto& [dx, dy] : cell.overhang) Plot(x + dx, y + dy, Font.Color);
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
  ++calls_;
  const TTextCells::TCell* cell = cells_.Find(text, Font.Color, Brush.Color);
  const TSize size = cell ? cell->size : cells_.Extent(text);
  if (x >= bitmap_.Width() || y >= bitmap_.Height() || x + size.width <= 0 || y + size.height <= 0) return;
  CopyCell(x, y, cell ? *cell : cells_.Make(text, Font.Color, Brush.Color));
}

void TCanvas::GlyphsOut(std::int64_t x, std::int64_t y, std::string_view text) {
  ++calls_;
  if (!InGlyphTable(text)) throw std::logic_error("a text outside the glyph table");
  for (const auto& [dx, dy] : GlyphTablePixels(text)) Plot(x + dx, y + dy, Font.Color);
}

}  // namespace tarvelo
