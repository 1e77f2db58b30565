// Text cells without Qt: composed from the glyph table that make_glyph_table wrote from Qt's own drawing,
// for the build that has no Qt. The picture's texts are all in the table.
#include <stdexcept>

#include "platform/glyph_table.h"
#include "platform/text_cells.h"

namespace tarvelo {

TTextCells::TTextCells() = default;
TTextCells::~TTextCells() = default;

TCellSize TTextCells::Extent(std::string_view text) {
  if (!InGlyphTable(text)) throw std::logic_error("a text outside the glyph table");
  return GlyphTableExtent(text);
}

const TTextCells::TCell& TTextCells::Make(std::string_view text, TColor font, TColor brush) {
  if (!InGlyphTable(text)) throw std::logic_error("a text outside the glyph table");
  return Keep(text, font, brush, GlyphTableCell(text, font, brush));
}

}  // namespace tarvelo
