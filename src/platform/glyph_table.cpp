/*
 * Composes text from the generated glyph records. Each character's record holds its advance and
 * its pixels, and glyphs are laid left to right, each offset by the advances of those before it.
 * InGlyphTable says which texts are accepted. The other functions dereference Record's result, so
 * they need every character of the text to have a record.
 */
#include "platform/glyph_table.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

struct TGlyphRecord {
  char c;
  int advance;
  std::vector<std::pair<int, int>> pixels;
};

#include "glyph_table.inc"

// Linear search through the records; null when the character has none.
const TGlyphRecord* Record(char c) {
  for (const TGlyphRecord& r : kGlyphRecords) {
    if (r.c == c) return &r;
  }
  return nullptr;
}

}  // namespace

bool InGlyphTable(std::string_view text) {
  if (text.empty()) return false;
  if (text == "*10" || text.find_first_not_of(' ') == std::string_view::npos) return true;
  // One label letter alone, or A, B or C followed by a 1: "B1" passes, while "P1" and "A2" are
  // refused here and never reach the digit test.
  if (text.size() <= 2 && std::string_view("ABCPQUV").find(text[0]) != std::string_view::npos)
    return text.size() == 1 || (text[1] == '1' && text[0] <= 'C');
  // An optional leading minus, then at least one digit: "-12" passes, "-" alone does not.
  const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

TCellSize GlyphTableExtent(std::string_view text) {
  TCellSize size{0, kGlyphHeight};
  for (char c : text) size.width += Record(c)->advance;
  return size;
}

TTextCells::TCell GlyphTableCell(std::string_view text, TColor font, TColor brush) {
  TTextCells::TCell cell{GlyphTableExtent(text), {}, {}};
  const auto width = static_cast<std::size_t>(cell.size.width);
  cell.pixels.resize(3 * width * static_cast<std::size_t>(cell.size.height));
  // The whole box takes the brush colour first, so glyph pixels written after it overwrite it.
  for (std::size_t i = 0; i < cell.pixels.size(); i += 3) SetPixel(&cell.pixels[i], brush);
  int pen = 0;
  for (char c : text) {
    const TGlyphRecord& glyph = *Record(c);
    for (const auto& [gx, gy] : glyph.pixels) {
      const int x = pen + gx;
      if (x >= 0 && x < cell.size.width && gy >= 0 && gy < cell.size.height) {
        SetPixel(&cell.pixels[3 * (static_cast<std::size_t>(gy) * width + static_cast<std::size_t>(x))], font);
      } else {
        // Pixels outside the box keep their offsets from its top-left corner, so the canvas can
        // plot them apart from the copied cell.
        cell.overhang.emplace_back(x, gy);
      }
    }
    pen += glyph.advance;
  }
  return cell;
}

// The same placement as GlyphTableCell, with nothing clipped and no background.
std::vector<std::pair<int, int>> GlyphTablePixels(std::string_view text) {
  std::vector<std::pair<int, int>> pixels;
  int pen = 0;
  for (char c : text) {
    const TGlyphRecord& glyph = *Record(c);
    for (const auto& [gx, gy] : glyph.pixels) pixels.emplace_back(pen + gx, gy);
    pen += glyph.advance;
  }
  return pixels;
}

}  // namespace tarvelo
