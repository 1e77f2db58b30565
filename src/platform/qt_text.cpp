#include "platform/qt_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tarvelo {
namespace {

constexpr TColor kBlack = RGBColor(0, 0, 0), kWhite = RGBColor(255, 255, 255);

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text made of these, and its cells, say nothing about the font; enough to see that composing works.
constexpr std::string_view kProbe = "-0123456789 *+.Ee";

}  // namespace

TQtText::TQtText() = default;
TQtText::~TQtText() = default;

const QFont& TQtText::Font() {
  if (!font_) {
    font_ = std::make_unique<QFont>(QString::fromLatin1(TTextCells::FontFamily()));
    font_->setPixelSize(TTextCells::kFontPixelSize);
    // Glyph pixels of exactly the font colour, as on a plain bitmap font.
    font_->setStyleStrategy(QFont::NoAntialias);
    font_->setHintingPreference(QFont::PreferFullHinting);
    metrics_ = std::make_unique<QFontMetrics>(*font_);
  }
  return *font_;
}

const TQtText::TLayout& TQtText::Layout(std::string_view text) {
  Font();
  if (const auto hit = layouts_.find(text); hit != layouts_.end()) return hit->second;
  const QString s = ToQString(text);
  TLayout layout{{metrics_->horizontalAdvance(s), metrics_->height()}, std::make_shared<QStaticText>(s)};
  layout.glyphs->setTextFormat(Qt::PlainText);
  layout.glyphs->prepare(QTransform(), *font_);
  return layouts_.emplace(std::string(text), std::move(layout)).first->second;
}

void TQtText::Paint(QImage& image, int x, int y, std::string_view text, TColor font) {
  const TLayout& layout = Layout(text);
  QPainter painter(&image);
  painter.setFont(Font());
  painter.setPen(QColor(static_cast<int>(font & 0xFF), static_cast<int>((font >> 8) & 0xFF),
                        static_cast<int>((font >> 16) & 0xFF)));
  // A static text is placed by the top-left corner of its box.
  painter.drawStaticText(x, y, *layout.glyphs);
}

// Drawn once with room around the box for glyph pixels that reach beyond it. Glyphs are drawn without
// antialiasing, so a glyph pixel has exactly the font colour, which nothing around the box has.
TTextCells::TCell TQtText::Painted(std::string_view text, TColor font, TColor brush) {
  const TCellSize size = Layout(text).size;
  const int margin = size.height;
  QImage image(size.width + 2 * margin, size.height + 2 * margin, QImage::Format_BGR888);
  auto inBox = [&](int x, int y) {
    return x >= margin && x < margin + size.width && y >= margin && y < margin + size.height;
  };
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) SetPixel(row + 3 * x, inBox(x, y) ? brush : font ^ 0xFFFFFF);
  }
  Paint(image, margin, margin, text, font);

  TTextCells::TCell cell{size, {}, {}};
  cell.pixels.reserve(static_cast<std::size_t>(3 * size.width * size.height));
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const std::uint8_t* p = row + 3 * x;
      if (inBox(x, y)) {
        cell.pixels.insert(cell.pixels.end(), p, p + 3);
      } else if (RGBColor(p[2], p[1], p[0]) == font) {
        cell.overhang.emplace_back(x - margin, y - margin);
      }
    }
  }
  return cell;
}

const TQtText::TGlyph& TQtText::Glyph(unsigned char c) {
  TGlyph& glyph = glyphs_[c - kFirst];
  if (glyph.known) return glyph;
  glyph.known = true;
  const std::string text(1, static_cast<char>(c));
  const TTextCells::TCell alone = Painted(text, kBlack, kWhite);
  glyph.advance = alone.size.width;
  // Whole-pixel advances put every glyph of a composed text on whole pixels, where Qt puts it too.
  glyph.composable = QFontMetricsF(Font()).horizontalAdvance(QChar(c)) == glyph.advance;
  for (int y = 0; y < alone.size.height; ++y)
    for (int x = 0; x < alone.size.width; ++x) {
      if (alone.pixels[3 * static_cast<std::size_t>(y * alone.size.width + x)] == 0)
        glyph.pixels.emplace_back(x, y);
    }
  glyph.pixels.insert(glyph.pixels.end(), alone.overhang.begin(), alone.overhang.end());
  return glyph;
}

// Composed of glyphs drawn alone, a text has Qt's pixels when its glyphs stand at whole-pixel advances
// and no pair of them is kerned; and only once a probe text has been seen to come out the same.
bool TQtText::Composable(std::string_view text) {
  if (composing_ < 0) {
    composing_ = 0;
    bool all = true;
    for (unsigned char c : kProbe) all = all && Glyph(c).composable;
    if (all) {
      TTextCells::TCell composed = Composed(kProbe, kBlack, kWhite);
      TTextCells::TCell painted = Painted(kProbe, kBlack, kWhite);
      for (TTextCells::TCell* cell : {&composed, &painted}) {
        std::sort(cell->overhang.begin(), cell->overhang.end());
        cell->overhang.erase(std::unique(cell->overhang.begin(), cell->overhang.end()), cell->overhang.end());
      }
      composing_ = composed.size.width == painted.size.width && composed.pixels == painted.pixels &&
                   composed.overhang == painted.overhang;
    }
  }
  if (composing_ == 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < kFirst || c > kLast || !Glyph(c).composable) return false;
    if (i == 0) continue;
    const auto previous = static_cast<unsigned char>(text[i - 1]);
    std::int8_t& pair = pairs_[(previous - kFirst) * kCount + (c - kFirst)];
    if (pair == 0) {
      const QString both = ToQString(text.substr(i - 1, 2));
      pair =
          QFontMetricsF(Font()).horizontalAdvance(both) == Glyph(previous).advance + Glyph(c).advance ? 2 : 1;
    }
    if (pair != 2) return false;
  }
  return true;
}

TTextCells::TCell TQtText::Composed(std::string_view text, TColor font, TColor brush) {
  Font();
  TTextCells::TCell cell{{0, metrics_->height()}, {}, {}};
  for (unsigned char c : text) cell.size.width += Glyph(c).advance;
  const std::size_t width = static_cast<std::size_t>(cell.size.width);
  cell.pixels.resize(3 * width * static_cast<std::size_t>(cell.size.height));
  for (std::size_t i = 0; i < cell.pixels.size(); i += 3) SetPixel(&cell.pixels[i], brush);
  int pen = 0;
  for (unsigned char c : text) {
    const TGlyph& glyph = Glyph(c);
    for (const auto& [gx, gy] : glyph.pixels) {
      const int x = pen + gx;
      if (x >= 0 && x < cell.size.width && gy >= 0 && gy < cell.size.height) {
        SetPixel(&cell.pixels[3 * (static_cast<std::size_t>(gy) * width + static_cast<std::size_t>(x))],
                 font);
      } else {
        cell.overhang.emplace_back(x, gy);
      }
    }
    pen += glyph.advance;
  }
  return cell;
}

TQtText::TGlyphPicture TQtText::GlyphPicture(unsigned char c) {
  const TGlyph& glyph = Glyph(c);
  return {glyph.advance, glyph.composable, glyph.pixels};
}

int TQtText::Height() {
  Font();
  return metrics_->height();
}

TCellSize TQtText::Extent(std::string_view text) {
  return Layout(text).size;
}

}  // namespace tarvelo
