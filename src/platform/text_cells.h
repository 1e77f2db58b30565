// The finished cells of the canvas's texts. A cell is the text's box filled with the brush colour with the
// glyphs drawn over it in the font colour; the canvas copies it into the rows wherever the text goes.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"

#ifndef TARVELO_TEXT_FROM_TABLE
class QFont;
class QFontMetrics;
class QImage;
class QStaticText;
#endif

namespace tarvelo {

struct TCellSize {
  int width;
  int height;
};

class TTextCells {
 public:
  // Rows of blue, green, red bytes, and the glyph pixels that reach beyond the box, relative to its
  // top-left corner.
  struct TCell {
    TCellSize size;
    std::vector<std::uint8_t> pixels;
    std::vector<std::pair<int, int>> overhang;
  };

  TTextCells();
  ~TTextCells();
  TTextCells(const TTextCells&) = delete;
  TTextCells& operator=(const TTextCells&) = delete;

  // The text's box: its advance and the font's height.
  TCellSize Extent(std::string_view text);
  // The cell made earlier for these colours, if any.
  const TCell* Find(std::string_view text, TColor font, TColor brush) const;
  // Makes the cell and keeps it.
  const TCell& Make(std::string_view text, TColor font, TColor brush);

  // The face and pixel size of the text: 8 points at 96 dots per inch, set in pixels so that the picture
  // does not depend on the screen.
  static constexpr int kFontPixelSize = 11;
  static const char* FontFamily();

#ifndef TARVELO_TEXT_FROM_TABLE
  // Draws the glyphs through QPainter straight into an image, the box's corner at (x, y), over whatever is
  // there: the reference the cells are made to match.
  void Paint(QImage& image, int x, int y, std::string_view text, TColor font);

  // A character drawn alone, as the glyph table keeps it: its advance and its glyph pixels relative to
  // its box's corner; `composable` says that texts of such characters come out as Qt draws them, as long
  // as Composable says so of the text.
  struct TGlyphPicture {
    int advance;
    bool composable;
    std::vector<std::pair<int, int>> pixels;
  };
  TGlyphPicture GlyphPicture(unsigned char c);
  // The height of every text's box.
  int Height();
  // Whether the text, composed of its glyphs drawn alone, has Qt's own pixels.
  bool Composable(std::string_view text);
#endif

 private:
  struct TColoured {
    TColor font;
    TColor brush;
    TCell cell;
  };
  const TCell& Keep(std::string_view text, TColor font, TColor brush, TCell cell);
  // The axes draw the same few short texts again and again, in one pair of colours; very wide windows draw
  // many texts once each. What is kept is forgotten when it grows past this.
  static constexpr std::size_t kCellLimit = 1024;
  std::map<std::string, std::vector<TColoured>, std::less<>> cells_;  // by text, then by colours
  std::size_t cellCount_ = 0;

#ifndef TARVELO_TEXT_FROM_TABLE
  struct TLayout {
    TCellSize size;
    std::shared_ptr<QStaticText> glyphs;
  };
  // A printable ASCII character drawn alone: whether texts may be composed of it, its advance, and its
  // glyph pixels relative to its box's corner.
  struct TGlyph {
    bool known = false;
    bool composable = false;
    int advance = 0;
    std::vector<std::pair<int, int>> pixels;
  };
  const QFont& Font();
  const TLayout& Layout(std::string_view text);
  const TGlyph& Glyph(unsigned char c);
  TCell Composed(std::string_view text, TColor font, TColor brush);
  TCell Painted(std::string_view text, TColor font, TColor brush);

  std::unique_ptr<QFont> font_;
  std::unique_ptr<QFontMetrics> metrics_;
  // Whether composing gave Qt's own pixels for a probe text: -1 not yet tried.
  int composing_ = -1;
  static constexpr int kFirst = 0x20, kLast = 0x7E, kCount = kLast - kFirst + 1;
  std::array<TGlyph, kCount> glyphs_;
  // Per pair of characters: 0 not yet known, 1 kerned (the text is laid out by Qt), 2 composable.
  std::array<std::int8_t, kCount * kCount> pairs_{};
  static constexpr std::size_t kLayoutLimit = 256;
  std::map<std::string, TLayout, std::less<>> layouts_;
#endif
};

}  // namespace tarvelo
