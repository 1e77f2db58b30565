#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <cstring>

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
TCanvas::~TCanvas() {
  painter_.reset();  // before the image it paints on
}

const char* TCanvas::FontFamily() {
  return "DejaVu Sans";
}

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
  if (left >= right || top >= bottom) return;
  const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(color >> 16),
                                 static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color)};
  const std::size_t bytes = static_cast<std::size_t>(3 * (right - left));
  const std::uint8_t* first = bitmap_.Bits() + top * bitmap_.BytesPerLine() + 3 * left;
  for (std::int64_t y = top; y < bottom; ++y) {
    std::uint8_t* p = bitmap_.Bits() + y * bitmap_.BytesPerLine() + 3 * left;
    // Wide fills copy their first row; narrow ones (lines, outlines) are cheaper written out.
    if (y > top && bytes >= 48) {
      std::memcpy(p, first, bytes);
      continue;
    }
    for (std::size_t i = 0; i < bytes; i += 3) {
      p[i] = pixel[0];
      p[i + 1] = pixel[1];
      p[i + 2] = pixel[2];
    }
  }
}

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  ++calls_;
  penX_ = x;
  penY_ = y;
}

// Walks only the part of the major axis that lies over the bitmap, so any coordinates cost at most one
// step per column or row of the bitmap. A pen of width n adds n - 1 pixels below (for lines that run
// mostly across) or to the right (for lines that run mostly up or down) of each pixel.
void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  ++calls_;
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
  if (first > last) return;
  const int width = std::max(1, Pen.Width);
  if ((acrossMajor ? dy : dx) == 0) {  // the axes and their ticks: no division needed
    const std::int64_t lo = std::min(start + direction * first, start + direction * last);
    const std::int64_t hi = std::max(start + direction * first, start + direction * last) + 1;
    for (int extra = 0; extra < width; ++extra) {
      if (acrossMajor) {
        Fill(lo, y0 + extra, hi, y0 + extra + 1, Pen.Color);
      } else {
        Fill(x0 + extra, lo, x0 + extra + 1, hi, Pen.Color);
      }
    }
    return;
  }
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
  ++calls_;
  if (right <= left || bottom <= top) return;
  Fill(left, top, right, bottom, Brush.Color);
  const std::int64_t w = std::max(1, Pen.Width);
  Fill(left, top, right, std::min(bottom, top + w), Pen.Color);
  Fill(left, std::max(top, bottom - w), right, bottom, Pen.Color);
  Fill(left, top, std::min(right, left + w), bottom, Pen.Color);
  Fill(std::max(left, right - w), top, right, bottom, Pen.Color);
}

const TCanvas::TText& TCanvas::Laid(std::string_view text) {
  Font_();
  // The axes draw the same few short texts again and again; laying them out is the costly part.
  if (const auto hit = laid_.find(text); hit != laid_.end()) return hit->second;
  if (laid_.size() >= kLayoutCacheLimit) laid_.clear();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  TText laid{{metrics_->horizontalAdvance(s), metrics_->height()}, std::make_shared<QStaticText>(s)};
  laid.staticText->setTextFormat(Qt::PlainText);
  laid.staticText->prepare(QTransform(), *font_);
  return laid_.emplace(std::string(text), std::move(laid)).first->second;
}

TCanvas::TSize TCanvas::TextExtent(std::string_view text) {
  return Laid(text).size;
}

QPainter& TCanvas::Painter() {
  // The painter works on a QImage over the bitmap's own memory; it is made anew when the bitmap has
  // been given a new size (and so new memory).
  if (painter_ && (paintedBits_ != bitmap_.Bits() || image_->width() != bitmap_.Width() ||
                   image_->height() != bitmap_.Height())) {
    painter_.reset();
    image_.reset();
  }
  if (!painter_) {
    image_ = std::make_unique<QImage>(bitmap_.Bits(), bitmap_.Width(), bitmap_.Height(),
                                      bitmap_.BytesPerLine(), QImage::Format_BGR888);
    painter_ = std::make_unique<QPainter>(image_.get());
    painter_->setFont(Font_());
    painterColor_ = kNoColor;
    paintedBits_ = bitmap_.Bits();
  }
  return *painter_;
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
  ++calls_;
  const TText& laid = Laid(text);
  const TSize cell = laid.size;
  if (x >= bitmap_.Width() || y >= bitmap_.Height() || x + cell.width <= 0 || y + cell.height <= 0) return;
  Fill(x, y, x + cell.width, y + cell.height, Brush.Color);
  QPainter& painter = Painter();
  if (painterColor_ != Font.Color) {
    painter.setPen(QColor(static_cast<int>(Font.Color & 0xFF), static_cast<int>((Font.Color >> 8) & 0xFF),
                          static_cast<int>((Font.Color >> 16) & 0xFF)));
    painterColor_ = Font.Color;
  }
  // A static text is placed by the top-left corner of its cell.
  painter.drawStaticText(static_cast<int>(x), static_cast<int>(y), *laid.staticText);
}

}  // namespace tarvelo
