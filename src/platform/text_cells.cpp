/*
 * Text cells drawn from the glyph table, kept in a map by text and then by colour pair; Extent and
 * Make refuse any text the table lacks, and Find only returns cells that Make stored earlier.
 */
#include "platform/text_cells.h"

#include <stdexcept>

#include "platform/glyph_table.h"

namespace tarvelo {

const char* TTextCells::FontFamily() {
  return "DejaVu Sans";
}

TCellSize TTextCells::Extent(std::string_view text) {
  if (!InGlyphTable(text)) throw std::logic_error("a text outside the glyph table");
  return GlyphTableExtent(text);
}

const TTextCells::TCell* TTextCells::Find(std::string_view text, TColor font, TColor brush) const {
  const auto hit = cells_.find(text);
  if (hit == cells_.end()) return nullptr;
  for (const TColoured& c : hit->second) {
    if (c.font == font && c.brush == brush) return &c.cell;
  }
  return nullptr;
}

const TTextCells::TCell& TTextCells::Make(std::string_view text, TColor font, TColor brush) {
  if (!InGlyphTable(text)) throw std::logic_error("a text outside the glyph table");
  // Reaching kCellLimit clears every kept cell at once, not one at a time, and the count starts
  // again from zero before the new cell is counted.
  if (cellCount_ >= kCellLimit) {
    cells_.clear();
    cellCount_ = 0;
  }
  auto hit = cells_.find(text);
  if (hit == cells_.end()) hit = cells_.emplace(std::string(text), std::vector<TColoured>()).first;
  ++cellCount_;
  return hit->second.emplace_back(TColoured{font, brush, GlyphTableCell(text, font, brush)}).cell;
}

}  // namespace tarvelo
