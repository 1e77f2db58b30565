#include "platform/sheet.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace tarvelo {
namespace {

// The layout on the paper, in millimetres from its top edge: the same on every device.
constexpr double kMarginMm = 15;       // above the title and below the last line
constexpr double kNameLineMm = 30;     // the baseline of the name and date line
constexpr double kTaskMm = 37;         // the baseline of the task
constexpr double kPictureTopMm = 42;   // the picture's top edge
constexpr double kTextPoints = 10;     // the lines and the steps
constexpr double kSmallestPoints = 6;  // the steps' size where their widest line needs it

// Splits the text at its line feeds.
std::vector<QString> LinesOf(const std::string& text) {
  std::vector<QString> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.push_back(QString::fromStdString(text.substr(from, end - from)));
    from = end + 1;
  }
  return lines;
}

// The fixed-width font at `points`.
QFont Fixed(double points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(points);
  return font;
}

// Writes lines down the paper from a baseline, each cut where it is wider than the picture (at a space
// where one fits), and starts a page under the title where the next line would pass the bottom margin.
class TFlow {
 public:
  TFlow(QPagedPaintDevice& device, QPainter& painter, const TSheet& sheet, int dpi, int left, int width, int bottom)
      : device_(device), painter_(painter), sheet_(sheet), dpi_(dpi), left_(left), width_(width), bottom_(bottom) {}

  int Dots(double mm) const { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }

  // The title at the top margin; returns the baseline below which a page's text may start.
  int Title() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(16);
    font.setBold(true);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    const QFontMetrics metrics(font, &device_);
    const int baseline = Dots(kMarginMm) + metrics.ascent();
    painter_.drawText(QPoint(left_, baseline), metrics.elidedText(QString::fromStdString(sheet_.title), Qt::ElideRight, width_));
    return baseline + metrics.descent();
  }

  // Starts a new page, headed by the title.
  void NewPage() {
    device_.newPage();
    y_ = Title() + 2 * Line();
    painter_.setFont(font_);
  }

  void SetFont(const QFont& font) {
    font_ = font;
    painter_.setFont(font);
  }
  int Line() const { return QFontMetrics(font_, &device_).lineSpacing(); }
  // The lines a text takes at the current font.
  std::vector<QString> Cut(const QString& text) const {
    const QFontMetrics metrics(font_, &device_);
    std::vector<QString> parts;
    QString rest = text;
    while (metrics.horizontalAdvance(rest) > width_ && rest.size() > 1) {
      qsizetype fits = 1, beyond = rest.size();  // rest.left(fits) fits, rest.left(beyond) does not
      while (beyond - fits > 1) {
        const qsizetype middle = (fits + beyond) / 2;
        (metrics.horizontalAdvance(rest.left(middle)) <= width_ ? fits : beyond) = middle;
      }
      // At the last space that fits, where there is one: a number is cut only where it has to be.
      const qsizetype space = rest.left(fits + 1).lastIndexOf(' ');
      if (space > 0) fits = space + 1;
      parts.push_back(rest.left(fits));
      rest = rest.mid(fits);
    }
    parts.push_back(rest);
    return parts;
  }
  void Write(const QString& text) {
    for (const QString& part : Cut(text)) {
      if (y_ > bottom_) NewPage();
      painter_.drawText(QPoint(left_, y_), part);
      y_ += Line();
    }
  }
  int& Y() { return y_; }
  int Bottom() const { return bottom_; }
  int Width() const { return width_; }

 private:
  QPagedPaintDevice& device_;
  QPainter& painter_;
  const TSheet& sheet_;
  const int dpi_, left_, width_, bottom_;
  QFont font_;
  int y_ = 0;
};

}  // namespace

int SheetScale(int dotsPerInch) {
  return std::max(1, static_cast<int>(std::lround(dotsPerInch / 75.0)));
}

void PaintSheet(QPagedPaintDevice& device, const TSheet& sheet) {
  QPainter painter(&device);
  // Device pixels from the paper's top-left corner, whatever margins the device keeps: the picture's
  // blocks whole, no smoothing, no scaling by the painter.
  const int dpi = device.logicalDpiY();
  const QPageLayout layout = device.pageLayout();
  const QRect paper = layout.fullRectPixels(dpi), paint = layout.paintRectPixels(dpi);
  painter.translate(paper.left() - paint.left(), paper.top() - paint.top());
  const int k = SheetScale(dpi);
  const TBitmap& picture = sheet.picture;
  const int width = k * picture.Width();
  const int left = (paper.width() - width) / 2;
  auto dots = [&](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
  TFlow flow(device, painter, sheet, dpi, left, width, paper.height() - dots(kMarginMm));

  flow.Title();
  // The student's name and the date, each on a rule of its own.
  QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  general.setPointSizeF(11);
  painter.setFont(general);
  const QFontMetrics metrics(general, &device);
  const int nameLine = dots(kNameLineMm);
  painter.drawText(QPoint(left, nameLine), "Name:");
  const int dateFrom = left + width * 2 / 3;
  painter.drawText(QPoint(dateFrom, nameLine), "Date:");
  painter.setPen(QPen(Qt::black, std::max(1, dots(0.2))));
  const int gap = metrics.horizontalAdvance(' ');
  const int rule = nameLine + dots(0.8);
  painter.drawLine(left + metrics.horizontalAdvance("Name:") + gap, rule, dateFrom - 4 * gap, rule);
  painter.drawLine(dateFrom + metrics.horizontalAdvance("Date:") + gap, rule, left + width, rule);
  painter.setPen(Qt::black);
  if (!sheet.instruction.empty())
    painter.drawText(QPoint(left, dots(kTaskMm)),
                     metrics.elidedText(QString::fromStdString(sheet.instruction), Qt::ElideRight, width));

  // Each run of a colour in a row a rectangle of whole device pixels: a PDF writer may store an image
  // lossily, a rectangle it cannot. White is the paper's.
  const int top = dots(kPictureTopMm);
  painter.setPen(Qt::NoPen);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Bits() + y * picture.BytesPerLine();
    for (int x = 0; x < picture.Width();) {
      const std::uint8_t* p = row + 3 * x;
      int end = x + 1;
      while (end < picture.Width() && std::equal(p, p + 3, row + 3 * end)) ++end;
      if (!(p[0] == 255 && p[1] == 255 && p[2] == 255))
        painter.fillRect(QRect(left + k * x, top + k * y, k * (end - x), k), QColor(p[2], p[1], p[0]));
      x = end;
    }
  }
  painter.setPen(QPen(QColor(185, 188, 191), 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(left - 1, top - 1, width + 1, k * picture.Height() + 1));

  painter.setPen(Qt::black);
  flow.SetFont(Fixed(kTextPoints));
  flow.Y() = top + k * picture.Height() + 2 * flow.Line();
  for (const std::string& text : sheet.lines) flow.Write(QString::fromStdString(text));
  if (sheet.steps.empty()) return;

  // The steps at the lines' size, smaller where their widest line needs it; beneath the lines where they
  // fit the page, else from the top of a page of their own.
  const std::vector<QString> steps = LinesOf(sheet.steps);
  double points = kTextPoints;
  for (const QString& line : steps) {
    const int advance = QFontMetrics(Fixed(points), &device).horizontalAdvance(line);
    if (advance > flow.Width()) points = std::max(kSmallestPoints, points * flow.Width() / advance);
  }
  flow.SetFont(Fixed(points));
  std::size_t parts = 0;
  for (const QString& line : steps) parts += flow.Cut(line).size();
  flow.Y() += flow.Line();
  if (flow.Y() + static_cast<long long>(parts - 1) * flow.Line() > flow.Bottom()) flow.NewPage();
  for (const QString& line : steps) flow.Write(line);
}

std::optional<std::string> WriteSheetPdf(const TSheet& sheet, const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString().toStdString();
  QPdfWriter writer(&file);
  writer.setResolution(300);
  // The whole paper is the sheet's: it keeps its own margins.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Point));
  writer.setCreator("tarvelo");
  writer.setTitle("Tarvelo worksheet");
  PaintSheet(writer, sheet);
  return std::nullopt;
}

}  // namespace tarvelo
