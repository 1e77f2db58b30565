#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace tarvelo {
namespace {

__extension__ using Wide = __int128;

// round(numerator / denominator) for denominator > 0, halves going up.
std::int64_t RoundedQuotient(Wide numerator, Wide denominator) {
  Wide twice = 2 * numerator + denominator;
  Wide d = 2 * denominator;
  Wide q = twice / d;
  if (twice % d != 0 && twice < 0) --q;  // floor
  return static_cast<std::int64_t>(q);
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
TCanvas::~TCanvas() = default;

const char* TCanvas::FontFamily() { return "DejaVu Sans"; }

const QFont& TCanvas::Font_() {
  if (!font_) {
    font_ = std::make_unique<QFont>(QString::fromLatin1(FontFamily()));
    font_->setPixelSize(kFontPixelSize);
    // Glyph pixels of exactly the font colour, as on a plain bitmap font.
    font_->setStyleStrategy(QFont::NoAntialias);
    font_->setHintingPreference(QFont::PreferFullHinting);
    metrics_ = std::make_unique<QFontMetrics>(*font_);
  }
  return *font_;
}

void TCanvas::Plot(std::int64_t x, std::int64_t y, TColor color) {
  if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return;
  std::uint8_t* p = bitmap_.Bits() + y * bitmap_.BytesPerLine() + 3 * x;
  p[0] = static_cast<std::uint8_t>(color >> 16);
  p[1] = static_cast<std::uint8_t>(color >> 8);
  p[2] = static_cast<std::uint8_t>(color);
}

void TCanvas::Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   TColor color) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, bitmap_.Width());
  bottom = std::min<std::int64_t>(bottom, bitmap_.Height());
  for (std::int64_t y = top; y < bottom; ++y) {
    for (std::int64_t x = left; x < right; ++x) Plot(x, y, color);
  }
}

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

// Walks only the part of the major axis that lies over the bitmap, so any coordinates cost at most one
// step per column or row of the bitmap. A pen of width n adds n - 1 pixels below (for lines that run
// mostly across) or to the right (for lines that run mostly up or down) of each pixel.
void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_;
  const std::int64_t y0 = penY_;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = x - x0;
  const std::int64_t dy = y - y0;
  if (dx == 0 && dy == 0) return;
  const bool acrossMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = acrossMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t start = acrossMajor ? x0 : y0;
  const std::int64_t direction = (acrossMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t limit = acrossMajor ? bitmap_.Width() : bitmap_.Height();
  // Steps k in 0 .. steps - 1 whose major coordinate start + direction * k lies in 0 .. limit - 1.
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  if (direction > 0) {
    first = std::max(first, -start);
    last = std::min(last, limit - 1 - start);
  } else {
    first = std::max(first, start - (limit - 1));
    last = std::min(last, start);
  }
  const int width = std::max(1, Pen.Width);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t major = start + direction * k;
    if (acrossMajor) {
      const std::int64_t row = y0 + RoundedQuotient(static_cast<Wide>(k) * dy, steps);
      for (int extra = 0; extra < width; ++extra) Plot(major, row + extra, Pen.Color);
    } else {
      const std::int64_t column = x0 + RoundedQuotient(static_cast<Wide>(k) * dx, steps);
      for (int extra = 0; extra < width; ++extra) Plot(column + extra, major, Pen.Color);
    }
  }
}

void TCanvas::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  if (right <= left || bottom <= top) return;
  Fill(left, top, right, bottom, Brush.Color);
  const std::int64_t w = std::max(1, Pen.Width);
  Fill(left, top, right, std::min(bottom, top + w), Pen.Color);
  Fill(left, std::max(top, bottom - w), right, bottom, Pen.Color);
  Fill(left, top, std::min(right, left + w), bottom, Pen.Color);
  Fill(std::max(left, right - w), top, right, bottom, Pen.Color);
}

TCanvas::TSize TCanvas::TextExtent(std::string_view text) {
  Font_();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {metrics_->horizontalAdvance(s), metrics_->height()};
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
  const TSize cell = TextExtent(text);
  if (x >= bitmap_.Width() || y >= bitmap_.Height() || x + cell.width <= 0 || y + cell.height <= 0) return;
  Fill(x, y, x + cell.width, y + cell.height, Brush.Color);
  // The bitmap's own memory, painted in place.
  QImage image(bitmap_.Bits(), bitmap_.Width(), bitmap_.Height(), bitmap_.BytesPerLine(),
               QImage::Format_BGR888);
  QPainter painter(&image);
  painter.setFont(Font_());
  painter.setPen(QColor(static_cast<int>(Font.Color & 0xFF), static_cast<int>((Font.Color >> 8) & 0xFF),
                        static_cast<int>((Font.Color >> 16) & 0xFF)));
  painter.drawText(static_cast<int>(x), static_cast<int>(y) + metrics_->ascent(),
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tarvelo
