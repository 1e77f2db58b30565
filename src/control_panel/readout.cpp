/*
 * Collects, from a completed press, the points drawn with their world coordinates and pixels, and
 * answers questions about them: the whole coordinates text, the mark nearest a pointer pixel and
 * the tooltip there. The readout holds a reference to the drawing state and its own copy of the
 * field texts. Exact forms of the image vertices come from exact steps worked out on the first
 * request and cached in a mutable member. The free functions map a pixel to its world centre and
 * to the shortest texts that read back to that pixel.
 */
#include "control_panel/readout.h"

#include <cmath>

#include "numeric/checked.h"
#include "numeric/fixed_text.h"
#include "numeric/text_to_number.h"
#include "control_panel/steps_text.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {


std::string Pair(double x, double y) {
  return "(" + ShortestText(x) + ", " + ShortestText(y) + ")";
}

// The text of a coordinate of a pixel's centre: digits for one pixel's step first, more while the text
// would read back to a neighbouring pixel. `pixelOf` maps a world coordinate to its pixel.
template <typename PixelOf>
std::string CoordinateText(Extended centre, double step, int pixel, PixelOf&& pixelOf) {
  const double value = StoreDouble(centre);
  // Each pass divides the step by ten, adding one digit. With a step of 0.01 it tries 0.01, then
  // 0.001, and so on, until a text reads back to this pixel.
  for (double s = step; s > 0; s /= 10) {
    std::string text = StepText(value, s);
    const TNumberText read = TextToNumber(text);
    try {
      // The text is read back as a field's text would be, and is accepted only if it maps to the
      // same pixel.
      if (read.isNumber && pixelOf(StoreDouble(read.value)) == pixel) return text;
    } catch (const EFloatFault&) {
      // Too far for a pixel position: more digits.
    }
    // Once the step falls below about 1e-17 of the value, more digits cannot change the Double, so
    // the loop ends and falls back to the shortest text.
    if (s < std::fabs(value) * 1e-17) break;  // beyond what a Double holds
  }
  return ShortestText(value);
}

}  // namespace

TReadout::TReadout(const TDraw2D& draw, const TPress& press, const TTexts& texts) : draw_(draw), texts_(texts) {
  struct TNamed {
    TMarkPoint point;
    const char* name;
    const TVector3& v;
  };
  // The order of this table is the order of marks_ and of the lines in Coordinates.
  const TNamed points[] = {{TMarkPoint::A, "A", draw.A},    {TMarkPoint::B, "B", draw.B},
                           {TMarkPoint::C, "C", draw.C},    {TMarkPoint::P, "P", press.P},
                           {TMarkPoint::Q, "Q", press.Q},   {TMarkPoint::U, "U", press.U},
                           {TMarkPoint::V, "V", press.V},   {TMarkPoint::A1, "A1", draw.A1},
                           {TMarkPoint::B1, "B1", draw.B1}, {TMarkPoint::C1, "C1", draw.C1}};
  // A centre is P alone; only two reflections have a second axis.
  const bool centre = HasCentre(press.kind);
  for (const TNamed& p : points) {
    // A centre transformation draws P alone, so Q gets no mark and cannot be found by MarkNear.
    if (p.point == TMarkPoint::Q && centre) continue;
    if ((p.point == TMarkPoint::U || p.point == TMarkPoint::V) && press.kind != TTransform::Reflections) continue;
    // Both the world coordinates and the pixel are taken once, here, from the press and the
    // drawing mapping.
    marks_.push_back({p.point, p.name, p.v.x, p.v.y, {draw.ScreenX(p.v.x), draw.ScreenY(p.v.y)}});
  }
}

std::string TReadout::Coordinates() const {
  std::string text;
  for (const TMark& m : marks_) text += std::string(m.name) + " = " + Pair(m.x, m.y) + "\n";
  // The last line gives the window's x and y ranges from the drawing state.
  text += "x: " + ShortestText(draw_.X1) + " \u2026 " + ShortestText(draw_.X2) +
          ", y: " + ShortestText(draw_.Y1) + " \u2026 " + ShortestText(draw_.Y2) + "\n";
  return text;
}

const TReadout::TMark* TReadout::MarkOf(TMarkPoint point) const {
  for (const TMark& m : marks_) {
    if (m.point == point) return &m;
  }
  return nullptr;
}

const TReadout::TMark* TReadout::MarkNear(TPoint pixel, bool draggable, int reach) const {
  const TMark* nearest = nullptr;
  long long best = 0;
  for (const TMark& m : marks_) {
    // With draggable set, the image vertices are skipped, so a drag never picks a derived point.
    if (draggable && !Draggable(m.point)) continue;
    const long long dx = static_cast<long long>(m.pixel.x) - pixel.x,
                    dy = static_cast<long long>(m.pixel.y) - pixel.y;
    const long long d = dx * dx + dy * dy;
    // The reach is compared squared: the default 5 accepts squared distances up to 25.
    if (d > static_cast<long long>(reach) * reach) continue;
    // Nearest first, then the points' own order.
    if (!nearest || d < best || (d == best && m.point < nearest->point)) {
      best = d;
      nearest = &m;
    }
  }
  return nearest;
}

std::optional<std::pair<std::string, std::string>> TReadout::ExactOf(TMarkPoint point) const {
  constexpr std::size_t kShort = 12;  // characters of a coordinate's exact form shown beside the rounded
  std::optional<TRational> x, y;
  auto text = [&](TField f) { return ExactValue(texts_[static_cast<std::size_t>(f)]); };
  switch (point) {
    case TMarkPoint::A:
      x = text(TField::A1), y = text(TField::A2);
      break;
    case TMarkPoint::B:
      x = text(TField::B1), y = text(TField::B2);
      break;
    case TMarkPoint::C:
      x = text(TField::C1), y = text(TField::C2);
      break;
    case TMarkPoint::P:
      x = text(TField::P1), y = text(TField::P2);
      break;
    case TMarkPoint::Q:
      x = text(TField::Q1), y = text(TField::Q2);
      break;
    case TMarkPoint::U:
      x = text(TField::U1), y = text(TField::U2);
      break;
    case TMarkPoint::V:
      x = text(TField::V1), y = text(TField::V2);
      break;
    // The image vertices need the exact steps. The outer optional records that they were tried,
    // and the inner one whether they exist, so a failure is cached and not tried again.
    default: {
      if (!exact_) exact_ = ExactSteps(texts_);
      if (!*exact_) return std::nullopt;
      const int v = point == TMarkPoint::A1 ? 0 : point == TMarkPoint::B1 ? 1 : 2;
      const auto& image = (**exact_).images[v];
      // A coordinate known only as a rounded value has no exact form to show.
      if (image[0].rounded || image[1].rounded) return std::nullopt;
      x = image[0].r, y = image[1].r;
    }
  }
  if (!x || !y) return std::nullopt;
  std::pair<std::string, std::string> out{x->Text(), y->Text()};
  // Forms longer than 12 characters are dropped, so the tooltip stays short.
  if (out.first.size() > kShort || out.second.size() > kShort) return std::nullopt;
  return out;
}

std::string TReadout::TooltipAt(TPoint pixel) const {
  if (const TMark* m = MarkNear(pixel)) {
    const std::string rounded = "(" + RoundedText(m->x) + ", " + RoundedText(m->y) + ")";
    std::string tip = std::string(m->name) + " = " + rounded;
    if (const auto exact = ExactOf(m->point)) {
      const std::string form = "(" + exact->first + ", " + exact->second + ")";
      // The exact form is added only when it differs from the rounded text; for (2, 1) it would
      // just repeat it.
      if (form != rounded) tip += " = " + form;
    }
    return tip;
  }
  // With no mark nearby, the tooltip gives the pixel's own world coordinates.
  const auto [x, y] = PixelTexts(draw_, pixel);
  return "(" + x + ", " + y + ")";
}

std::pair<Extended, Extended> PixelCentre(const TDraw2D& draw, TPoint pixel) {
  // The centre of column c is where ScaleX * x + OffsetX = c, of row r where OffsetY - ScaleY * y = r.
  return {(pixel.x - static_cast<Extended>(draw.OffsetX)) / draw.ScaleX,
          (static_cast<Extended>(draw.OffsetY) - pixel.y) / draw.ScaleY};
}

std::pair<std::string, std::string> PixelTexts(const TDraw2D& draw, TPoint pixel) {
  const auto [x, y] = PixelCentre(draw, pixel);
  // One pixel's step in world units is 1/scale, which sets the first number of digits
  // CoordinateText tries.
  return {CoordinateText(x, 1 / draw.ScaleX, pixel.x, [&](double v) { return draw.ScreenX(v); }),
          CoordinateText(y, 1 / draw.ScaleY, pixel.y, [&](double v) { return draw.ScreenY(v); })};
}

}  // namespace tarvelo
