// The picture's font as Qt draws it: the reference the glyph table is written from (make_glyph_table)
// and checked against (the platform's tests). The program itself draws from the table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/text_cells.h"

class QFont;
class QFontMetrics;
class QImage;
class QStaticText;

namespace tarvelo {

class TQtText {
 public:
  TQtText();
  ~TQtText();
  TQtText(const TQtText&) = delete;
  TQtText& operator=(const TQtText&) = delete;

  // Draws the glyphs through QPainter straight into an image, the box's corner at (x, y), over whatever is
  // there.
  void Paint(QImage& image, int x, int y, std::string_view text, TColor font);
  // The text's cell as Qt draws it: its box in the brush colour, the glyphs over it, and the glyph pixels
  // beyond the box.
  TTextCells::TCell Painted(std::string_view text, TColor font, TColor brush);
  // The text's box as Qt lays it out.
  TCellSize Extent(std::string_view text);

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

 private:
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
  TTextCells::TCell Composed(std::string_view text, TColor font, TColor brush);

  std::unique_ptr<QFont> font_;
  std::unique_ptr<QFontMetrics> metrics_;
  // Whether composing gave Qt's own pixels for a probe text: -1 not yet tried.
  int composing_ = -1;
  static constexpr int kFirst = 0x20, kLast = 0x7E, kCount = kLast - kFirst + 1;
  std::array<TGlyph, kCount> glyphs_;
  // Per pair of characters: 0 not yet known, 1 kerned (the text is laid out by Qt), 2 composable.
  std::array<std::int8_t, kCount * kCount> pairs_{};
  std::map<std::string, TLayout, std::less<>> layouts_;
};

}  // namespace tarvelo
