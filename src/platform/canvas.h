// A canvas drawing into a TBitmap: pen, brush and font colours, a current position, lines, rectangles and
// text. Coordinates may lie anywhere; whatever falls outside the bitmap is clipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

class QFont;
class QFontMetrics;
class QImage;
class QPainter;
class QStaticText;

namespace tarvelo {

// red + 256 * green + 65536 * blue
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red + 256u * green + 65536u * blue;
}

struct TPen {
  TColor Color = 0;
  int Width = 1;
};

struct TBrush {
  TColor Color = RGBColor(255, 255, 255);
};

// The face and size are fixed: 8 points at 96 dots per inch, set in pixels so that the picture does not
// depend on the screen. Only the colour changes.
struct TFontColor {
  TColor Color = 0;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);
  ~TCanvas();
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

  struct TSize {
    int width;
    int height;
  };
  TSize TextExtent(std::string_view text);

  // How many drawing calls the canvas has served; lets tests bound the work of an action.
  std::uint64_t Calls() const { return calls_; }

  // The pixel size of the canvas font and its face.
  static constexpr int kFontPixelSize = 11;
  static const char* FontFamily();

 private:
  void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
  void Plot(std::int64_t x, std::int64_t y, TColor color);
  const QFont& Font_();
  QPainter& Painter();
  struct TText {
    TSize size;
    std::shared_ptr<QStaticText> staticText;
  };
  const TText& Laid(std::string_view text);

  TBitmap& bitmap_;
  std::uint64_t calls_ = 0;
  std::int64_t penX_ = 0;
  std::int64_t penY_ = 0;
  std::unique_ptr<QFont> font_;
  std::unique_ptr<QFontMetrics> metrics_;
  static constexpr std::size_t kLayoutCacheLimit = 256;
  std::map<std::string, TText, std::less<>> laid_;
  std::unique_ptr<QImage> image_;
  std::unique_ptr<QPainter> painter_;
  const std::uint8_t* paintedBits_ = nullptr;
  static constexpr TColor kNoColor = 0xFFFFFFFF;  // no colour value has a top byte
  TColor painterColor_ = kNoColor;
};

}  // namespace tarvelo
