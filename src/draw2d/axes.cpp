#include "draw2d/axes.h"

#include <cmath>
#include <string>
#include <vector>

#include "draw2d/draw2d.h"
#include "language/messages.h"
#include "numeric/fault.h"

namespace tarvelo {

namespace {

// The spacings the search walks through: the Double nearest to 10^30, then each one the extended 0.1
// times the one before, rounded to a Double, down to 0. They are the same for every window, so they
// are worked out once.
// The extended 0.1: the quotient is rounded once, as the literal would be.
const Extended kTenth = Extended(1) / 10;
const Extended kTwoPointNine = Extended(29) / 10;

struct TSpacings {
  TSpacings() {
    double g = 1e30;
    for (;;) {
      g_.push_back(g);
      if (g == 0) break;
      g = StoreDouble(kTenth * g);
    }
  }
  std::vector<double> g_;
};

const std::vector<double>& Spacings() {
  static const TSpacings spacings;
  return spacings.g_;
}

}  // namespace

TTickSpacing TickSpacing(double lo, double hi) {
  const std::vector<double>& g = Spacings();
  const Extended width = static_cast<Extended>(hi) - lo;
  // Where the width is below 2.9 g the quotient lies below 3 however it rounds: only the spacings near
  // the end of the search need the division itself (and g = 0 always does: that is where a reversed or
  // empty window faults).
  std::size_t k = 0;
  while ((g[k] > 0 && width < kTwoPointNine * g[k]) || Quotient(width, g[k]) < 3) ++k;
  return {g[k], 30 - static_cast<int>(k)};
}

void CheckTickRange(char axis, double lo, double hi, double g) {
  const bool x = axis == 'x';
  if ((static_cast<Extended>(hi) - lo) / g > kMaxTicks) {
    // TRANSLATORS: a fault's message; {count} is a whole number of ticks, {width} a number, "1E+35".
    const char* pattern = x ? Tr("The x axis would need more than {count} ticks: make the window narrower than {width}")
                            : Tr("The y axis would need more than {count} ticks: make the window narrower than {width}");
    throw EInputError(Format(pattern, {{"count", std::to_string(kMaxTicks)}, {"width", kMaxWidthText}}));
  }
  // Indices below 2^62 are far more than any window needs, and they leave h + 1 and the products k * g
  // clear of 64-bit overflow.
  const Extended kIndexLimit = 0x1p62;
  if (Fabs(lo / static_cast<Extended>(g)) >= kIndexLimit ||
      Fabs(hi / static_cast<Extended>(g)) >= kIndexLimit) {
    // TRANSLATORS: a fault's message; {limit} is the number 2^62.
    throw EInputError(Format(x ? Tr("The x axis would need tick numbers beyond {limit}: move the window nearer to 0")
                               : Tr("The y axis would need tick numbers beyond {limit}: move the window nearer to 0"),
                             {{"limit", "2^62"}}));
  }
}

std::int64_t FirstTick(double lo, double g) {
  const Extended estimate = lo / static_cast<Extended>(g);
  if (lo >= 0) {
    std::int64_t h = RoundToInt64(Floor(estimate));
    while (TickAtOrBelow(h + 1, g, lo)) ++h;
    while (h > 1 && !TickAtOrBelow(h, g, lo)) --h;
    return h < 1 ? 1 : h;
  }
  std::int64_t h = RoundToInt64(Ceil(estimate));
  // h * g >= lo, exactly: the negation of (-h) * g <= -lo.
  auto atOrAbove = [&](std::int64_t k) { return static_cast<Extended>(k) * g >= lo; };
  while (atOrAbove(h - 1)) --h;
  while (h < -1 && !atOrAbove(h)) ++h;
  return h > -1 ? -1 : h;
}

namespace {

// A canvas position: any 64-bit coordinates, clipped by the canvas.
struct TPixel {
  std::int64_t x, y;
};

// What tells the two axes apart. The mark and the number are placed relative to the tick's pixel, the
// scale label relative to the pixel of the axis's upper end.
struct TAxisShape {
  char name;
  bool vertical;            // the y axis: its ticks move along the rows
  TPixel markFrom, markTo;  // the tick mark, drawn without its end pixel
  TPixel number;            // the top-left corner of the tick number's cell
  struct TLabelText {
    TPixel at;
    const char* text;  // nullptr: the exponent
  };
  TLabelText label[3];
  int labelTexts;
};

// The number stands right of the tick and below the axis; "*10" ends 20 pixels before the right end, the
// exponent beside it and 4 pixels higher.
constexpr TAxisShape kXAxis{'x', false, {0, -3}, {0, 3}, {3, 5}, {{{-40, 5}, "*10"}, {{-20, 1}, nullptr}}, 2};

// The number stands left of the axis and above its tick. The label first blanks its box with four
// spaces, as it was designed; in this font that box (16 pixels wide) lies wholly under the opaque cell of
// "*10" (20 pixels), so it leaves no trace of its own.
constexpr TAxisShape kYAxis{
    'y', true, {-3, 0}, {3, 0}, {-25, -15}, {{{5, 10}, "    "}, {{5, 10}, "*10"}, {{25, 3}, nullptr}}, 3};

// Writes the text and keeps its cell where it reaches into the picture.
void AxisText(TDraw2D& d, std::int64_t x, std::int64_t y, const std::string& text) {
  d.Canvas.TextOut(x, y, text);
  constexpr std::int64_t kLongest = 4096;  // wider than any text the axes write
  if (x >= d.Width() || y >= d.Height() || x < -kLongest || y < -kLongest) return;
  const TCellSize size = d.Canvas.TextExtent(text);
  if (x + size.width > 0 && y + size.height > 0) d.AxisTexts.push_back({x, y, size});
}

// The ticks, tick numbers and scale label of an axis over lo .. hi whose line is drawn: `cross` is the
// pixel coordinate the axis keeps (the row of the x axis, the column of the y axis) and `end` the pixel of
// hi. The line has mapped both, so neither can fault here.
void AxisTicks(TDraw2D& d, const TAxisShape& shape, double lo, double hi, std::int64_t cross, TPixel end,
               TColor color) {
  d.Canvas.Font.Color = color;  // the line has set the pen
  const TTickSpacing s = TickSpacing(lo, hi);
  CheckTickRange(shape.name, lo, hi, s.g);
  std::int64_t h = FirstTick(lo, s.g);
  // The walk goes on only while the tick after the next lies inside, so the last multiple of g in the
  // window gets no tick and its number stays clear of the scale label at that end (on the defaults there
  // is no tick at 5 across and none at 9 upwards).
  do {
    const double t = StoreDouble(static_cast<Extended>(h) * s.g);
    const TPixel tick = shape.vertical ? TPixel{cross, d.ScreenY(t)} : TPixel{d.ScreenX(t), cross};
    d.Canvas.MoveTo(tick.x + shape.markFrom.x, tick.y + shape.markFrom.y);
    d.Canvas.LineTo(tick.x + shape.markTo.x, tick.y + shape.markTo.y);
    AxisText(d, tick.x + shape.number.x, tick.y + shape.number.y, std::to_string(h));
    ++h;
  } while (TickAtOrBelow(h + 1, s.g, hi));
  for (int i = 0; i < shape.labelTexts; ++i) {
    const TAxisShape::TLabelText& label = shape.label[i];
    AxisText(d, end.x + label.at.x, end.y + label.at.y, label.text ? label.text : std::to_string(s.e));
  }
}

}  // namespace

void TDraw2D::CanvasLine(TVector3 P1, TVector3 P2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Canvas.Pen.Color = RGBColor(red, green, blue);
  const std::int32_t x1 = ScreenX(P1.x);
  const std::int32_t y1 = ScreenY(P1.y);
  Canvas.MoveTo(x1, y1);
  const std::int32_t x2 = ScreenX(P2.x);
  const std::int32_t y2 = ScreenY(P2.y);
  Canvas.LineTo(x2, y2);
}

void TDraw2D::AxisLineX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue) {
  CanvasLine({x1, y0, 1}, {x2, y0, 1}, red, green, blue);
}

void TDraw2D::AxisLineY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue) {
  CanvasLine({x0, y1, 1}, {x0, y2, 1}, red, green, blue);
}

void TDraw2D::AxisX(double x1, double x2, double y0, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  AxisLineX(x1, x2, y0, red, green, blue);
  const std::int64_t row = ScreenY(y0);
  AxisTicks(*this, kXAxis, x1, x2, row, {ScreenX(x2), row}, RGBColor(red, green, blue));
}

void TDraw2D::AxisY(double y1, double y2, double x0, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  AxisLineY(y1, y2, x0, red, green, blue);
  const std::int64_t column = ScreenX(x0);
  AxisTicks(*this, kYAxis, y1, y2, column, {column, ScreenY(y2)}, RGBColor(red, green, blue));
}

}  // namespace tarvelo
