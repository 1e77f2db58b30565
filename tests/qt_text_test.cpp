// The glyph table against Qt's own drawing of the picture's font: every text the picture can hold comes
// out of the table with the pixels Qt draws, wherever the canvas puts it and whatever the colours.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/glyph_table.h"
#include "platform/qt_text.h"

namespace tarvelo {
namespace {

// Two bitmaps with the same drawing under where the texts go: one written by the canvas from the table,
// one by Qt (the box filled with the brush, clipped, the glyphs painted over it).
struct TTwoCanvases {
  TTwoCanvases(int width, int height) {
    for (TBitmap* b : {&tableBitmap, &qtBitmap}) {
      b->SetSize(width, height);
      TCanvas c(*b);
      c.Pen.Color = RGBColor(0, 0, 255);
      c.MoveTo(0, height / 2);
      c.LineTo(width, height / 2);
    }
  }
  void TextOut(int x, int y, const std::string& text, TColor font = 0, TColor brush = RGBColor(255, 255, 255)) {
    canvas.Font.Color = font;
    canvas.Brush.Color = brush;
    canvas.TextOut(x, y, text);
    const TCellSize size = qt.Extent(text);
    for (int row = std::max(y, 0); row < std::min(y + size.height, qtBitmap.Height()); ++row)
      for (int column = std::max(x, 0); column < std::min(x + size.width, qtBitmap.Width()); ++column)
        SetPixel(qtBitmap.ScanLine(row) + 3 * column, brush);
    QImage image(qtBitmap.Bits(), qtBitmap.Width(), qtBitmap.Height(), qtBitmap.BytesPerLine(),
                 QImage::Format_BGR888);
    qt.Paint(image, x, y, text, font);
  }
  bool Same() {
    if (tableBitmap.Width() != qtBitmap.Width() || tableBitmap.Height() != qtBitmap.Height()) return false;
    for (int y = 0; y < tableBitmap.Height(); ++y)
      if (std::memcmp(tableBitmap.ScanLine(y), qtBitmap.ScanLine(y), 3 * tableBitmap.Width()) != 0) return false;
    return true;
  }
  TBitmap tableBitmap, qtBitmap;
  TCanvas canvas{tableBitmap};
  TQtText qt;
};

// Where a text's cell is put on a 40 x 30 bitmap: inside, cut by each edge, and at two corners.
enum class TCut { Inside, Left, Right, Top, Bottom, TopLeft, BottomRight };

class TableText : public ::testing::TestWithParam<std::tuple<const char*, TCut>> {};

TEST_P(TableText, CellsMatchQtWhereverTheEdgesCutThem) {
  const char* text = std::get<0>(GetParam());
  const TCut cut = std::get<1>(GetParam());
  TTwoCanvases two(40, 30);
  const TCanvas::TSize size = two.canvas.TextExtent(text);
  ASSERT_EQ(size.width, two.qt.Extent(text).width);
  const int x = cut == TCut::Left || cut == TCut::TopLeft        ? -size.width / 2
                : cut == TCut::Right || cut == TCut::BottomRight ? 40 - size.width / 2
                                                                 : 3;
  const int y = cut == TCut::Top || cut == TCut::TopLeft          ? -size.height / 2
                : cut == TCut::Bottom || cut == TCut::BottomRight ? 30 - size.height / 2
                                                                  : 8;
  // Twice: the second draws the kept cell; then in other colours, which make a cell of their own.
  for (int pass = 0; pass < 2; ++pass) {
    two.TextOut(x, y, text);
    ASSERT_TRUE(two.Same()) << text << " pass " << pass;
  }
  two.TextOut(x, y, text, RGBColor(255, 0, 0), RGBColor(0, 200, 0));
  EXPECT_TRUE(two.Same()) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, TableText,
                         ::testing::Combine(::testing::Values("-4", "*10", "    ", "10000000000008", "B1", "Q"),
                                            ::testing::Values(TCut::Inside, TCut::Left, TCut::Right,
                                                              TCut::Top, TCut::Bottom, TCut::TopLeft,
                                                              TCut::BottomRight)));

// Tick numbers are composed of the glyphs of their characters; every one must come out as Qt draws it.
TEST(TableText, TickNumbersMatchQt) {
  TTwoCanvases two(200, 20);
  for (long long n = -2000; n <= 2000; ++n) {
    for (const std::string& text : {std::to_string(n), std::to_string(n * 1000000007LL)}) {
      two.TextOut(static_cast<int>(n % 7), 3, text);
      ASSERT_TRUE(two.Same()) << text;
    }
  }
}

// The glyph table gives the pixels Qt draws for every text the picture can hold, overhang included.
TEST(GlyphTable, ComposesQtsOwnPixelsForThePicturesTexts) {
  std::vector<std::string> texts = {"*10", "    ", "A", "B", "C", "A1", "B1", "C1", "P", "Q"};
  for (long long n = -1500; n <= 1500; ++n) texts.push_back(std::to_string(n));
  for (long long n : {4611686018427387903LL, -4611686018427387903LL, 9223372036854775807LL, 100000LL})
    texts.push_back(std::to_string(n));
  for (int e = -330; e <= 330; e += 7) texts.push_back(std::to_string(e));
  TQtText qt;
  for (const std::string& text : texts) {
    ASSERT_TRUE(InGlyphTable(text)) << text;
    const TColor font = RGBColor(255, 0, 0), brush = RGBColor(255, 255, 255);
    const TTextCells::TCell table = GlyphTableCell(text, font, brush);
    const TTextCells::TCell drawn = qt.Painted(text, font, brush);
    ASSERT_EQ(table.size.width, drawn.size.width) << text;
    ASSERT_EQ(table.size.height, drawn.size.height) << text;
    ASSERT_TRUE(table.pixels == drawn.pixels) << text;
    std::set<std::pair<int, int>> a(table.overhang.begin(), table.overhang.end()),
        b(drawn.overhang.begin(), drawn.overhang.end());
    ASSERT_EQ(a, b) << text;
  }
  for (const char* other : {"e", "PA", "1A", "--1", "-", "", "D"}) EXPECT_FALSE(InGlyphTable(other)) << other;
}

}  // namespace
}  // namespace tarvelo
