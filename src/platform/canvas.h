// A canvas drawing into a TBitmap: pen, brush and font colours, a current position, lines, rectangles and
// text. Coordinates may lie anywhere; whatever falls outside the bitmap is clipped.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/text_cells.h"

namespace tarvelo {

struct TPen {
  TColor Color = 0;
  int Width = 1;
};

struct TBrush {
  TColor Color = RGBColor(255, 255, 255);
};

// The face and size are fixed (TTextCells); only the colour changes.
struct TFontColor {
  TColor Color = 0;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFontColor Font;

  void MoveTo(std::int64_t x, std::int64_t y);
  // From the current position up to, but not including, (x, y); (x, y) becomes the current position.
  void LineTo(std::int64_t x, std::int64_t y);
  // Fills columns left .. right - 1 and rows top .. bottom - 1 with the brush and outlines them with the
  // pen, the outline lying inside the rectangle.
  void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  // The top-left corner of the text cell at (x, y); the cell is filled with the brush colour behind the
  // glyphs, which are drawn in the font colour.
  void TextOut(std::int64_t x, std::int64_t y, std::string_view text);
  // The same glyphs in the font colour with nothing behind them: every other pixel of the cell stays.
  void GlyphsOut(std::int64_t x, std::int64_t y, std::string_view text);

  using TSize = TCellSize;
  TSize TextExtent(std::string_view text) { return cells_.Extent(text); }

  // How many drawing calls the canvas has served; lets tests bound the work of an action.
  std::uint64_t Calls() const { return calls_; }

 private:
  void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
  void Plot(std::int64_t x, std::int64_t y, TColor color);
  void CopyCell(std::int64_t x, std::int64_t y, const TTextCells::TCell& cell);

  TBitmap& bitmap_;
  std::uint64_t calls_ = 0;
  std::int64_t penX_ = 0;
  std::int64_t penY_ = 0;
  TTextCells cells_;
};

}  // namespace tarvelo
