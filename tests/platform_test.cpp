/*
 * Tests the bitmap and canvas layer. TBitmap keeps 3 bytes per pixel in blue, green, red order,
 * with padded rows, and SetSize makes it white again; the tests rely on that to clear the bitmap
 * between cases. TCanvas draws pen lines from a current position, rectangles filled with the
 * brush, and glyph-table text onto its bitmap, clipping to the edges. Results are read back with
 * Pixel, or as the set of non-white pixels from Drawn.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/glyph_table.h"

namespace tarvelo {
namespace {

// Reads the bytes as blue, green, red and hands them to RGBColor in red, green, blue order.
TColor Pixel(TBitmap& b, int x, int y) {
  const std::uint8_t* p = b.ScanLine(y) + 3 * x;
  return RGBColor(p[2], p[1], p[0]);
}

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not white.
PixelSet Drawn(TBitmap& b) {
  PixelSet s;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (Pixel(b, x, y) != RGBColor(255, 255, 255)) s.insert({x, y});
  return s;
}

// The bitmap is declared before the canvas, so it is constructed before the canvas binds to it.
class CanvasShapes : public ::testing::Test {
 protected:
  void SetUp() override { bitmap.SetSize(20, 10); }
  TBitmap bitmap;
  TCanvas canvas{bitmap};
};

TEST(Bitmap, NewBitmapIsWhiteWithPaddedRows) {
  TBitmap b;
  b.SetSize(5, 3);
  // 5 pixels take 15 bytes, which are padded to 16; at 500 pixels, 1500 bytes need no padding.
  EXPECT_EQ(b.BytesPerLine(), 16);
  EXPECT_EQ(b.ScanLine(1) - b.ScanLine(0), 16);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(b, x, y), RGBColor(255, 255, 255));
  b.SetSize(500, 500);
  EXPECT_EQ(b.BytesPerLine(), 1500);
}

// The pixel at the end is left out. Swapped ends give the mirrored set, and a line from a point to
// itself draws nothing.
TEST_F(CanvasShapes, LineToStopsBeforeItsEndPixel) {
  struct Case {
    int x0, y0, x1, y1;
    PixelSet expected;
  } cases[] = {
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}}, {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},         {4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
      {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},         {5, 5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    // Resizing clears the bitmap to white, so each case sees only its own line.
    bitmap.SetSize(20, 10);
    canvas.Pen.Color = RGBColor(255, 0, 0);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Drawn(bitmap), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST_F(CanvasShapes, LinesAreClippedAtEveryEdgeAndAnyCoordinatesAreAllowed) {
  // The values reach beyond the int range. Clipping must still leave exactly row 5 across columns
  // 0 to 19 and column 7 across rows 0 to 9.
  canvas.MoveTo(-100, 5);
  canvas.LineTo(600, 5);
  canvas.MoveTo(7, -3000000000LL);
  canvas.LineTo(7, 3000000000LL);
  PixelSet expected;
  for (int x = 0; x < 20; ++x) expected.insert({x, 5});
  for (int y = 0; y < 10; ++y) expected.insert({7, y});
  EXPECT_EQ(Drawn(bitmap), expected);

  bitmap.SetSize(20, 10);
  // Clipped, it runs from (0,0) to (9,9), where it leaves through the bottom edge.
  canvas.MoveTo(-10, -10);  // a diagonal that enters at the top-left corner
  canvas.LineTo(30, 30);
  PixelSet diagonal;
  for (int k = 0; k < 10; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Drawn(bitmap), diagonal);
}

// At width 2, the horizontal line also fills the row below it and the vertical line the column to
// its right. The end pixel is still left out.
TEST_F(CanvasShapes, TwoPixelPenAddsTheRowBelowOrTheColumnRight) {
  canvas.Pen.Width = 2;
  canvas.MoveTo(2, 3);
  canvas.LineTo(5, 3);
  canvas.MoveTo(10, 1);
  canvas.LineTo(10, 3);
  EXPECT_EQ(Drawn(bitmap),
            (PixelSet{{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}, {10, 1}, {10, 2}, {11, 1}, {11, 2}}));
  // The current position is the end of the last line.
  canvas.LineTo(10, 5);
  // LineTo without MoveTo continues from (10,3), so (10,3) now appears, and (11,4) appears from
  // the extra column.
  EXPECT_TRUE(Drawn(bitmap).count({10, 3}) && Drawn(bitmap).count({11, 4}));
}

TEST_F(CanvasShapes, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  canvas.Pen.Color = RGBColor(255, 0, 0);
  canvas.Brush.Color = RGBColor(0, 0, 255);
  // The right and bottom coordinates are exclusive, so pixels 2 to 5 are covered: a one-pixel pen
  // outline around a brush interior.
  canvas.Rectangle(2, 2, 6, 6);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      const bool border = inside && (x == 2 || x == 5 || y == 2 || y == 5);
      const TColor want = border   ? RGBColor(255, 0, 0)
                          : inside ? RGBColor(0, 0, 255)
                                   : RGBColor(255, 255, 255);
      EXPECT_EQ(Pixel(bitmap, x, y), want) << x << "," << y;
    }
  // The bytes in the row are blue, green, red.
  const std::uint8_t* row = bitmap.ScanLine(3);
  // Pixel (3,3) is interior, so its blue brush colour puts 255 in the first byte.
  EXPECT_EQ(row[3 * 3 + 0], 255);
  EXPECT_EQ(row[3 * 3 + 1], 0);
  EXPECT_EQ(row[3 * 3 + 2], 0);
}

// TextOut fills the whole TextExtent cell with the brush, hiding the blue line beneath it, and
// paints the glyphs in the font colour. Everything outside the cell stays as it was.
TEST(CanvasText, CellIsFilledWithTheBrushAndGlyphsTakeTheFontColour) {
  TBitmap bitmap;
  bitmap.SetSize(60, 30);
  TCanvas canvas(bitmap);
  // Something under the text that the cell must cover.
  canvas.Pen.Color = RGBColor(0, 0, 255);
  canvas.MoveTo(0, 10);
  canvas.LineTo(60, 10);
  canvas.Brush.Color = RGBColor(0, 255, 0);
  canvas.Font.Color = RGBColor(255, 0, 0);
  const TCanvas::TSize cell = canvas.TextExtent("-4");
  ASSERT_GT(cell.width, 4);
  // The cell starts at row 4, so a height of at least 11 puts row 10, and the line there, inside
  // it.
  ASSERT_GE(cell.height, 11);
  canvas.TextOut(5, 4, "-4");
  int glyph = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inCell = x >= 5 && x < 5 + cell.width && y >= 4 && y < 4 + cell.height;
      const TColor c = Pixel(bitmap, x, y);
      if (inCell) {
        EXPECT_TRUE(c == RGBColor(0, 255, 0) || c == RGBColor(255, 0, 0)) << x << "," << y;
        glyph += c == RGBColor(255, 0, 0);
      } else if (y == 10) {
        EXPECT_EQ(c, RGBColor(0, 0, 255)) << x;
      } else {
        EXPECT_EQ(c, RGBColor(255, 255, 255)) << x << "," << y;
      }
    }
  // More than 5 font-coloured pixels shows that glyphs were drawn, not just the fill.
  EXPECT_GT(glyph, 5);
}

TEST(CanvasText, TextIsClippedAtTheEdges) {
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  TCanvas canvas(bitmap);
  canvas.Brush.Color = RGBColor(0, 255, 0);
  const TCanvas::TSize cell = canvas.TextExtent("88");
  // These positions leave half the cell past each edge, plus two positions far outside the int
  // range.
  const std::pair<long long, long long> corners[] = {
      {-cell.width / 2, 5}, {25, 5}, {5, -cell.height / 2}, {5, 15}, {-5000000000LL, 3}, {3, 5000000000LL}};
  for (auto [x, y] : corners) {
    bitmap.SetSize(30, 20);
    canvas.TextOut(x, y, "88");
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 30; ++px) {
        // x and y are long long here, so x + cell.width cannot overflow even for the far corners.
        const bool inCell = px >= x && px < x + cell.width && py >= y && py < y + cell.height;
        if (!inCell) {
          EXPECT_EQ(Pixel(bitmap, px, py), RGBColor(255, 255, 255)) << x << "," << y;
        }
      }
  }
  // What lies partly inside shows its part.
  bitmap.SetSize(30, 20);
  canvas.TextOut(25, 5, "88");
  // A cell from column 25 reaches column 29, so its visible part must be drawn.
  EXPECT_NE(Pixel(bitmap, 29, 5), RGBColor(255, 255, 255));
}

// The picture's texts come from the glyph table; any other text is refused, not drawn wrong.
TEST(CanvasText, TextsOutsideTheGlyphTableAreRefused) {
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  TCanvas canvas(bitmap);
  // The last text is two non-ASCII bytes. Both calls throw std::logic_error for each text.
  for (const char* text : {"e", "1.5", "AVA", "\xc3\xa9"}) {
    EXPECT_THROW(canvas.TextOut(2, 2, text), std::logic_error) << text;
    EXPECT_THROW(canvas.TextExtent(text), std::logic_error) << text;
  }
  // The bitmap is still white, so refusal comes before any pixel is written.
  EXPECT_TRUE(Drawn(bitmap).empty());
}

}  // namespace
}  // namespace tarvelo
