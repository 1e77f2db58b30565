#include "platform/sheet.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <algorithm>


namespace tarvelo {

int SheetScale(int width, int height) {
  return std::max(1, std::min(width / 500, (2 * height / 3) / 500));
}

void PaintSheet(QPagedPaintDevice& device, const TSheet& sheet) {
  QPainter painter(&device);
  // Device pixels, the picture's blocks whole: no smoothing, no scaling by the painter.
  const QRect page(0, 0, device.width(), device.height());  // the paint rectangle, in device pixels
  const int k = SheetScale(page.width(), page.height());
  const TBitmap& picture = sheet.picture;
  const int left = (page.width() - k * picture.Width()) / 2;
  // Each run of a colour in a row a rectangle of whole device pixels: a PDF writer may store an image
  // lossily, a rectangle it cannot. White is the paper's.
  painter.setPen(Qt::NoPen);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Bits() + y * picture.BytesPerLine();
    for (int x = 0; x < picture.Width();) {
      const std::uint8_t* p = row + 3 * x;
      int end = x + 1;
      while (end < picture.Width() && std::equal(p, p + 3, row + 3 * end)) ++end;
      if (!(p[0] == 255 && p[1] == 255 && p[2] == 255))
        painter.fillRect(QRect(left + k * x, k * y, k * (end - x), k), QColor(p[2], p[1], p[0]));
      x = end;
    }
  }
  painter.setPen(QPen(QColor(185, 188, 191), 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(left - 1, -1, k * picture.Width() + 1, k * picture.Height() + 1));
  const int pictureHeight = k * picture.Height();

  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int line = painter.fontMetrics().lineSpacing();
  int y = pictureHeight + 2 * line;
  auto write = [&](const std::string& text) {
    painter.drawText(QPoint(left, y), QString::fromStdString(text));
    y += line;
  };
  for (const std::string& text : sheet.lines) write(text);
  if (!sheet.steps.empty()) {
    y += line;
    std::size_t from = 0;
    // Steps that do not fit the page are cut at its foot: a worksheet is one page.
    while (from < sheet.steps.size() && y < page.height()) {
      const std::size_t end = sheet.steps.find('\n', from);
      write(sheet.steps.substr(from, end == std::string::npos ? std::string::npos : end - from));
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
}

std::optional<std::string> WriteSheetPdf(const TSheet& sheet, const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString().toStdString();
  QPdfWriter writer(&file);
  writer.setResolution(300);
  // Half an inch all round: 150 dots, so that every block of the picture lies on whole dots.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                   QPageLayout::Point));
  writer.setCreator("tarvelo");
  writer.setTitle("Tarvelo worksheet");
  PaintSheet(writer, sheet);
  return std::nullopt;
}

}  // namespace tarvelo
