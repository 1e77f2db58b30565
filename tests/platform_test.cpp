#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/glyph_table.h"

#include <QImage>

namespace tarvelo {
namespace {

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

class CanvasShapes : public ::testing::Test {
 protected:
  void SetUp() override { bitmap.SetSize(20, 10); }
  TBitmap bitmap;
  TCanvas canvas{bitmap};
};

TEST(Bitmap, NewBitmapIsWhiteWithPaddedRows) {
  TBitmap b;
  b.SetSize(5, 3);
  EXPECT_EQ(b.BytesPerLine(), 16);
  EXPECT_EQ(b.ScanLine(1) - b.ScanLine(0), 16);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(b, x, y), RGBColor(255, 255, 255));
  b.SetSize(500, 500);
  EXPECT_EQ(b.BytesPerLine(), 1500);
}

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
    bitmap.SetSize(20, 10);
    canvas.Pen.Color = RGBColor(255, 0, 0);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Drawn(bitmap), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST_F(CanvasShapes, LinesAreClippedAtEveryEdgeAndAnyCoordinatesAreAllowed) {
  canvas.MoveTo(-100, 5);
  canvas.LineTo(600, 5);
  canvas.MoveTo(7, -3000000000LL);
  canvas.LineTo(7, 3000000000LL);
  PixelSet expected;
  for (int x = 0; x < 20; ++x) expected.insert({x, 5});
  for (int y = 0; y < 10; ++y) expected.insert({7, y});
  EXPECT_EQ(Drawn(bitmap), expected);

  bitmap.SetSize(20, 10);
  canvas.MoveTo(-10, -10);  // a diagonal that enters at the top-left corner
  canvas.LineTo(30, 30);
  PixelSet diagonal;
  for (int k = 0; k < 10; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Drawn(bitmap), diagonal);
}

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
  EXPECT_TRUE(Drawn(bitmap).count({10, 3}) && Drawn(bitmap).count({11, 4}));
}

TEST_F(CanvasShapes, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  canvas.Pen.Color = RGBColor(255, 0, 0);
  canvas.Brush.Color = RGBColor(0, 0, 255);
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
  EXPECT_EQ(row[3 * 3 + 0], 255);
  EXPECT_EQ(row[3 * 3 + 1], 0);
  EXPECT_EQ(row[3 * 3 + 2], 0);
}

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
  EXPECT_GT(glyph, 5);
}

TEST(CanvasText, TextIsClippedAtTheEdges) {
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  TCanvas canvas(bitmap);
  canvas.Brush.Color = RGBColor(0, 255, 0);
  const TCanvas::TSize cell = canvas.TextExtent("88");
  const std::pair<long long, long long> corners[] = {
      {-cell.width / 2, 5}, {25, 5}, {5, -cell.height / 2}, {5, 15}, {-5000000000LL, 3}, {3, 5000000000LL}};
  for (auto [x, y] : corners) {
    bitmap.SetSize(30, 20);
    canvas.TextOut(x, y, "88");
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 30; ++px) {
        const bool inCell = px >= x && px < x + cell.width && py >= y && py < y + cell.height;
        if (!inCell) {
          EXPECT_EQ(Pixel(bitmap, px, py), RGBColor(255, 255, 255)) << x << "," << y;
        }
      }
  }
  // What lies partly inside shows its part.
  bitmap.SetSize(30, 20);
  canvas.TextOut(25, 5, "88");
  EXPECT_NE(Pixel(bitmap, 29, 5), RGBColor(255, 255, 255));
}

// Two bitmaps with the same drawing under where the texts go, one drawn with cached cells, one through
// QPainter.
struct TTwoCanvases {
  TTwoCanvases(int width, int height) {
    for (TBitmap* b : {&cachedBitmap, &paintedBitmap}) b->SetSize(width, height);
    Both([&](TCanvas& c) {
      c.Pen.Color = RGBColor(0, 0, 255);
      c.MoveTo(0, height / 2);
      c.LineTo(width, height / 2);
    });
  }
  template <typename F>
  void Both(F&& f) {
    f(cached);
    f(painted);
  }
  bool Same() {
    if (cachedBitmap.Width() != paintedBitmap.Width() || cachedBitmap.Height() != paintedBitmap.Height())
      return false;
    for (int y = 0; y < cachedBitmap.Height(); ++y)
      if (std::memcmp(cachedBitmap.ScanLine(y), paintedBitmap.ScanLine(y), 3 * cachedBitmap.Width()) != 0)
        return false;
    return true;
  }
  TBitmap cachedBitmap, paintedBitmap;
  TCanvas cached{cachedBitmap, TCanvas::TTextPath::Cached};
  TCanvas painted{paintedBitmap, TCanvas::TTextPath::Painted};
};

// Where a text's cell is put on a 40 x 30 bitmap: inside, cut by each edge, and at two corners.
enum class TCut { Inside, Left, Right, Top, Bottom, TopLeft, BottomRight };

class CachedText : public ::testing::TestWithParam<std::tuple<const char*, TCut>> {};

TEST_P(CachedText, CellsMatchQPainterWhereverTheEdgesCutThem) {
  const char* text = std::get<0>(GetParam());
  const TCut cut = std::get<1>(GetParam());
  TTwoCanvases two(40, 30);
  const TCanvas::TSize size = two.cached.TextExtent(text);
  ASSERT_EQ(size.width, two.painted.TextExtent(text).width);
  const int x = cut == TCut::Left || cut == TCut::TopLeft        ? -size.width / 2
                : cut == TCut::Right || cut == TCut::BottomRight ? 40 - size.width / 2
                                                                 : 3;
  const int y = cut == TCut::Top || cut == TCut::TopLeft          ? -size.height / 2
                : cut == TCut::Bottom || cut == TCut::BottomRight ? 30 - size.height / 2
                                                                  : 8;
  // Twice: the second draws the kept cell; then in other colours, which make a cell of their own.
  for (int pass = 0; pass < 2; ++pass) {
    two.Both([&](TCanvas& c) { c.TextOut(x, y, text); });
    ASSERT_TRUE(two.Same()) << text << " pass " << pass;
  }
  two.Both([&](TCanvas& c) {
    c.Font.Color = RGBColor(255, 0, 0);
    c.Brush.Color = RGBColor(0, 200, 0);
    c.TextOut(x, y, text);
  });
  EXPECT_TRUE(two.Same()) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, CachedText,
                         ::testing::Combine(::testing::Values("-4", "*10", "    ", "10000000000008", "AVAWAy",
                                                              "\xc3\xa9t\xc3\xa9", "fj'|"),
                                            ::testing::Values(TCut::Inside, TCut::Left, TCut::Right,
                                                              TCut::Top, TCut::Bottom, TCut::TopLeft,
                                                              TCut::BottomRight)));

// Tick numbers are composed of the glyphs of their characters; every one must come out as Qt draws it.
TEST(CachedText, TickNumbersMatchQPainter) {
  TTwoCanvases two(200, 20);
  for (long long n = -2000; n <= 2000; ++n) {
    for (const std::string& text : {std::to_string(n), std::to_string(n * 1000000007LL)}) {
      two.Both([&](TCanvas& c) { c.TextOut(n % 7, 3, text); });
      ASSERT_TRUE(two.Same()) << text;
    }
  }
}

// A new size gives the bitmap new memory between two texts.
TEST(CachedText, TextAfterTheBitmapChangesSize) {
  TTwoCanvases two(40, 30);
  two.Both([](TCanvas& c) { c.TextOut(5, 5, "-4"); });
  for (TBitmap* b : {&two.cachedBitmap, &two.paintedBitmap}) b->SetSize(25, 12);
  two.Both([](TCanvas& c) {
    c.TextOut(20, 6, "-4");
    c.TextOut(-3, -4, "12");
  });
  EXPECT_TRUE(two.Same());
  EXPECT_FALSE(Drawn(two.cachedBitmap).empty());
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// The glyph table gives, without Qt, the pixels Qt draws for every text the picture can hold.
TEST(GlyphTable, ComposesQtsOwnPixelsForThePicturesTexts) {
  std::vector<std::string> texts = {"*10", "    ", "A", "B", "C", "A1", "B1", "C1", "P", "Q"};
  for (long long n = -1500; n <= 1500; ++n) texts.push_back(std::to_string(n));
  for (long long n : {4611686018427387903LL, -4611686018427387903LL, 9223372036854775807LL, 100000LL})
    texts.push_back(std::to_string(n));
  for (int e = -330; e <= 330; e += 7) texts.push_back(std::to_string(e));
  TTextCells cells;
  for (const std::string& text : texts) {
    ASSERT_TRUE(InGlyphTable(text)) << text;
    const TColor font = RGBColor(255, 0, 0), brush = RGBColor(255, 255, 255);
    const TTextCells::TCell table = GlyphTableCell(text, font, brush);
    // Qt's drawing, into a box with room around it for what reaches beyond.
    const TCellSize size = cells.Extent(text);
    ASSERT_EQ(table.size.width, size.width) << text;
    ASSERT_EQ(table.size.height, size.height) << text;
    const int margin = size.height;
    QImage image(size.width + 2 * margin, size.height + 2 * margin, QImage::Format_BGR888);
    image.fill(Qt::white);
    cells.Paint(image, margin, margin, text, font);
    std::set<std::pair<int, int>> overhang(table.overhang.begin(), table.overhang.end());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor qt = image.pixelColor(x, y);
        const int bx = x - margin, by = y - margin;
        const bool inBox = bx >= 0 && bx < size.width && by >= 0 && by < size.height;
        QColor ours = Qt::white;
        if (inBox) {
          const std::uint8_t* p = &table.pixels[3 * (static_cast<std::size_t>(by) * size.width + bx)];
          ours = QColor(p[2], p[1], p[0]);
        } else if (overhang.count({bx, by})) {
          ours = QColor(255, 0, 0);
        }
        ASSERT_EQ(ours, qt) << text << " at " << bx << "," << by;
      }
  }
  for (const char* other : {"e", "PA", "1A", "--1", "-", "", "D"}) EXPECT_FALSE(InGlyphTable(other)) << other;
}

}  // namespace
}  // namespace tarvelo
