// The finished cells of the canvas's texts. A cell is the text's box filled with the brush colour with the
// glyphs drawn over it in the font colour; the canvas copies it into the rows wherever the text goes. The
// glyphs come from the glyph table, Qt's own drawing of the picture's font kept as pixels, so that every
// build draws the same text without a font engine.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"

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

  TTextCells() = default;
  TTextCells(const TTextCells&) = delete;
  TTextCells& operator=(const TTextCells&) = delete;

  // The text's box: its advance and the font's height. Texts outside the glyph table (InGlyphTable) are
  // refused with std::logic_error: the picture draws none.
  TCellSize Extent(std::string_view text);
  // The cell made earlier for these colours, if any.
  const TCell* Find(std::string_view text, TColor font, TColor brush) const;
  // Makes the cell and keeps it.
  const TCell& Make(std::string_view text, TColor font, TColor brush);

  // The face and pixel size of the text: 8 points at 96 dots per inch, set in pixels so that the picture
  // does not depend on the screen.
  static constexpr int kFontPixelSize = 11;
  static const char* FontFamily();

 private:
  struct TColoured {
    TColor font;
    TColor brush;
    TCell cell;
  };
  // The axes draw the same few short texts again and again, in one pair of colours; very wide windows draw
  // many texts once each. What is kept is forgotten when it grows past this.
  static constexpr std::size_t kCellLimit = 1024;
  std::map<std::string, std::vector<TColoured>, std::less<>> cells_;  // by text, then by colours
  std::size_t cellCount_ = 0;
};

}  // namespace tarvelo
