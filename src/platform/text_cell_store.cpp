// What both ways of making text cells share: the font's name and the cells kept for reuse.
#include <utility>

#include "platform/text_cells.h"

namespace tarvelo {

const char* TTextCells::FontFamily() {
  return "DejaVu Sans";
}

const TTextCells::TCell* TTextCells::Find(std::string_view text, TColor font, TColor brush) const {
  const auto hit = cells_.find(text);
  if (hit == cells_.end()) return nullptr;
  for (const TColoured& c : hit->second) {
    if (c.font == font && c.brush == brush) return &c.cell;
  }
  return nullptr;
}

const TTextCells::TCell& TTextCells::Keep(std::string_view text, TColor font, TColor brush, TCell cell) {
  if (cellCount_ >= kCellLimit) {
    cells_.clear();
    cellCount_ = 0;
  }
  auto hit = cells_.find(text);
  if (hit == cells_.end()) hit = cells_.emplace(std::string(text), std::vector<TColoured>()).first;
  ++cellCount_;
  return hit->second.emplace_back(TColoured{font, brush, std::move(cell)}).cell;
}

}  // namespace tarvelo
