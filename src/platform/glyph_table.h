// Text composed from the glyph table that make_glyph_table writes from Qt's own drawing at build time: the
// same cells as the canvas's, for a build without Qt. It holds the characters of the picture's texts.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/text_cells.h"

namespace tarvelo {

// Tick numbers, "*10" and its exponent, the four spaces under it, and the points' labels.
inline constexpr std::string_view kGlyphAlphabet = " *-0123456789ABCPQUV";

// Whether the text is one the table composes as Qt draws it: a whole number, "*10", spaces, or a point's
// label (A, B, C, P, Q, U or V, with a 1 after A, B or C). make_glyph_table checks every pair of characters
// these hold.
bool InGlyphTable(std::string_view text);
// The text's box: the sum of its advances, and the font's height.
TCellSize GlyphTableExtent(std::string_view text);
// The text's cell: the box in the brush colour, the glyphs in the font colour; pixels beyond the box are
// its overhang. Only for texts in the table.
TTextCells::TCell GlyphTableCell(std::string_view text, TColor font, TColor brush);
// The pixels of the text's glyphs alone, relative to its box's top-left corner, those beyond the box too.
std::vector<std::pair<int, int>> GlyphTablePixels(std::string_view text);

}  // namespace tarvelo
