#include "draw2d/shown_picture.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>

#include "draw2d/bitmap_marks.h"
#include "draw2d/construction_lines.h"

namespace tarvelo {
namespace {

using marks::Distance;
using marks::Dot;
using marks::GreyLine;
using marks::PixelOf;
using marks::PlainLine;

// The pixels a label's cell would hide: those of the picture that are not white, and those of the cells
// of the labels already placed.
long long Covered(const TBitmap& picture, const std::vector<TLabelPlace>& placed, const TLabelPlace& cell) {
  long long covered = 0;
  for (long long y = cell.top; y < cell.top + cell.size.height; ++y) {
    const std::uint8_t* row = picture.Bits() + y * picture.BytesPerLine();
    for (long long x = cell.left; x < cell.left + cell.size.width; ++x) {
      const std::uint8_t* pixel = row + 3 * x;
      covered += pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255;
    }
  }
  for (const TLabelPlace& other : placed) {
    const long long w = std::min(cell.left + cell.size.width, other.left + other.size.width) -
                        std::max(cell.left, other.left);
    const long long h = std::min(cell.top + cell.size.height, other.top + other.size.height) -
                        std::max(cell.top, other.top);
    if (w > 0 && h > 0) covered += w * h;
  }
  return covered;
}

// The space a label keeps from the texts around it, in pixels: closer, two texts read as one ("*10B1").
constexpr long long kTextGap = 3;
// How much farther out a label looks where the eight places around its point are all taken.
constexpr double kRingStep = 8;

// How far apart two cells stand: the wider of the gaps across and down, negative where they overlap.
long long Apart(long long left, long long top, TCellSize size, long long otherLeft, long long otherTop, TCellSize other) {
  const long long across = std::max(otherLeft - (left + size.width), left - (otherLeft + other.width));
  const long long down = std::max(otherTop - (top + size.height), top - (otherTop + other.height));
  return std::max(across, down);
}

// How far a label's cell stands from the texts already in the picture (the axes' tick numbers and scale
// label, the labels already placed), up to the gap it keeps.
long long Clearance(const TDraw2D& draw, const std::vector<TLabelPlace>& placed, const TLabelPlace& cell) {
  long long clearance = kTextGap;
  for (const TDraw2D::TTextCell& text : draw.AxisTexts)
    clearance = std::min(clearance, Apart(cell.left, cell.top, cell.size, text.left, text.top, text.size));
  for (const TLabelPlace& other : placed)
    clearance = std::min(clearance, Apart(cell.left, cell.top, cell.size, other.left, other.top, other.size));
  return clearance;
}

}  // namespace

TVector3 StageVertex(const TVector3& v, const TReflectionSteps& steps, int k) {
  if (k <= 0) return v;
  TVector3 u;
  PointTimesMatrix(v, steps.partial[std::min(k, 5) - 1], u);
  return u;
}

TVector3 StageVertex(const TVector3& v, const TTransformSteps& steps, int k) {
  if (k <= 0 || steps.count <= 0) return v;
  TVector3 u;
  PointTimesMatrix(v, steps.partial[std::min(k, steps.count) - 1], u);
  return u;
}

namespace {

// The reflection's chain as every kind's: the same factors and partial products, bit for bit.
std::optional<TTransformSteps> AsChain(const std::optional<TReflectionSteps>& reflection) {
  if (!reflection) return std::nullopt;
  TTransformSteps chain;
  chain.count = 5;
  chain.theta = reflection->theta;
  for (int k = 0; k < 5; ++k) chain.factors[k] = reflection->factors[k], chain.partial[k] = reflection->partial[k];
  return chain;
}

}  // namespace

const TBitmap& TShownPicture::Compose(const TDraw2D& draw, const TPress& press,
                                      const std::optional<TReflectionSteps>& reflection, const TShowing& showing) {
  return Compose(draw, press, AsChain(reflection), showing, draw.Bitmap, {});
}

const TBitmap& TShownPicture::Compose(const TDraw2D& draw, const TPress& press,
                                      const std::optional<TReflectionSteps>& reflection, const TShowing& showing,
                                      const TBitmap& base, const TExerciseMarks& marks) {
  return Compose(draw, press, AsChain(reflection), showing, base, marks);
}

const TBitmap& TShownPicture::Compose(const TDraw2D& draw, const TPress& press,
                                      const std::optional<TTransformSteps>& steps, const TShowing& showing) {
  return Compose(draw, press, steps, showing, draw.Bitmap, {});
}

const TBitmap& TShownPicture::Compose(const TDraw2D& draw, const TPress& press,
                                      const std::optional<TTransformSteps>& steps, const TShowing& showing,
                                      const TBitmap& base, const TExerciseMarks& marks) {
  if (bitmap_.Width() != draw.Width() || bitmap_.Height() != draw.Height())
    bitmap_.SetSize(draw.Width(), draw.Height());
  std::memcpy(bitmap_.Bits(), base.Bits(), static_cast<std::size_t>(draw.Bitmap.BytesPerLine()) * draw.Height());
  if (showing.constructionLines && press.completed) DrawConstructionLines(bitmap_, draw, press, steps ? &*steps : nullptr);
  if (showing.stage > 0 && steps) {
    const std::optional<TPoint> a = PixelOf(draw, StageVertex(draw.A, *steps, showing.stage)),
                                b = PixelOf(draw, StageVertex(draw.B, *steps, showing.stage)),
                                c = PixelOf(draw, StageVertex(draw.C, *steps, showing.stage));
    GreyLine(bitmap_, a, b);
    GreyLine(bitmap_, b, c);
    GreyLine(bitmap_, c, a);
  }
  std::vector<TLabelPlace> places;
  if (showing.labels && press.completed) {
    imageLabels_ = showing.imageLabels;
    axisLabels_ = showing.axisLabels;
    places = LabelPlaces(draw, press);
    imageLabels_ = axisLabels_ = true;
    for (const TLabelPlace& label : places) {
      canvas_.Font.Color = label.color;
      canvas_.GlyphsOut(label.left, label.top, label.text);
    }
  }
  // The student's line through the first two handles, then the handles, each named to its upper right.
  static constexpr std::uint8_t kHandle[3] = {214, 96, 0};
  if (marks.line && marks.handles.size() >= 2 &&
      (marks.handles[0].at.x != marks.handles[1].at.x || marks.handles[0].at.y != marks.handles[1].at.y)) {
    PlainLine(bitmap_, marks.handles[0].at, marks.handles[1].at, kHandle);
  }
  for (const THandleMark& handle : marks.handles) {
    if (handle.at.x < 0 || handle.at.x >= bitmap_.Width() || handle.at.y < 0 || handle.at.y >= bitmap_.Height()) continue;
    static constexpr std::uint8_t kWhite[3] = {255, 255, 255};
    Dot(bitmap_, handle.at, 4, kHandle);
    Dot(bitmap_, handle.at, 1, kWhite);
    const TLabelPlace place = HandleLabelPlace(draw, places, handle);
    places.push_back(place);
    canvas_.Font.Color = place.color;
    canvas_.GlyphsOut(place.left, place.top, place.text);
  }
  return bitmap_;
}

TLabelPlace TShownPicture::HandleLabelPlace(const TDraw2D& draw, const std::vector<TLabelPlace>& placed,
                                            const THandleMark& handle) {
  const TCanvas::TSize size = canvas_.TextExtent(handle.name);
  // Beside the handle's square: to its upper right, else upper left, lower right, lower left, then the
  // same a line farther up or down; the first that keeps its gap from the texts, else the first that
  // stands farthest from them.
  const long long right = handle.at.x + 6, leftOf = static_cast<long long>(handle.at.x) - 6 - size.width;
  const long long above = static_cast<long long>(handle.at.y) - 6 - size.height, below = handle.at.y + 6;
  const long long line = size.height + kTextGap;
  const long long corners[8][2] = {{right, above},        {leftOf, above},        {right, below},        {leftOf, below},
                                   {right, above - line}, {leftOf, above - line}, {right, below + line}, {leftOf, below + line}};
  TLabelPlace best{};
  long long clearest = 0;
  for (int i = 0; i < 8 && !(i > 0 && clearest == kTextGap); ++i) {
    const long long left = std::clamp<long long>(corners[i][0], 0, draw.Width() - size.width);
    const long long top = std::clamp<long long>(corners[i][1], 0, draw.Height() - size.height);
    const TLabelPlace place{handle.name, RGBColor(214, 96, 0), left, top, size};
    const long long clearance = Clearance(draw, placed, place);
    if (i == 0 || clearance > clearest) best = place, clearest = clearance;
  }
  return best;
}

std::vector<TLabelPlace> TShownPicture::LabelPlaces(const TDraw2D& draw, const TPress& press) {
  struct TLabel {
    const char* text;
    TVector3 at, away;
    TColor color;
  };
  auto centroid = [](const TVector3& p, const TVector3& q, const TVector3& r) {
    return TVector3{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3, 1};
  };
  const TVector3 g = centroid(draw.A, draw.B, draw.C), g1 = centroid(draw.A1, draw.B1, draw.C1);
  const TColor teal = RGBColor(0, 160, 160), purple = RGBColor(160, 0, 160), blue = RGBColor(0, 0, 200);
  std::vector<TLabel> labels = {{"A", draw.A, g, teal},       {"B", draw.B, g, teal},       {"C", draw.C, g, teal},
                                {"A1", draw.A1, g1, purple},  {"B1", draw.B1, g1, purple},  {"C1", draw.C1, g1, purple},
                                {"P", press.P, press.Q, blue}, {"Q", press.Q, press.P, blue}};
  // A centre is P alone; two reflections name their second axis too.
  if (HasCentre(press.kind))
    labels.pop_back();
  if (press.kind == TTransform::Reflections) {
    labels.push_back({"U", press.U, press.V, blue});
    labels.push_back({"V", press.V, press.U, blue});
  }
  std::vector<TLabelPlace> places;
  for (const TLabel& label : labels) {
    const std::optional<TPoint> at = PixelOf(draw, label.at), away = PixelOf(draw, label.away);
    if (!at || at->x < 0 || at->x >= draw.Width() || at->y < 0 || at->y >= draw.Height()) continue;
    if (!imageLabels_ && label.color == purple) continue;
    if (!axisLabels_ && label.color == blue) continue;
    double ux = 0, uy = -1;  // straight up where there is no direction to go
    if (away) {
      const std::int64_t dx = static_cast<std::int64_t>(at->x) - away->x, dy = static_cast<std::int64_t>(at->y) - away->y;
      const double vx = static_cast<double>(dx), vy = static_cast<double>(dy);
      const double length = Distance(dx, dy);
      if (length > 0) ux = vx / length, uy = vy / length;
    }
    const TCanvas::TSize size = canvas_.TextExtent(label.text);
    // The cell's centre 6 pixels beyond its half-diagonal from the point, then kept inside.
    const double reach = 6 + Distance(size.width, size.height) / 2;
    auto placed = [&](double cx, double cy, double far) {
      long long left = std::llround(at->x + cx * far - size.width / 2.0);
      long long top = std::llround(at->y + cy * far - size.height / 2.0);
      left = std::clamp<long long>(left, 0, draw.Width() - size.width);
      top = std::clamp<long long>(top, 0, draw.Height() - size.height);
      return TLabelPlace{label.text, label.color, left, top, size};
    };
    // Eight places around the point, away from the figure first, then turning either way by 45 degrees;
    // the first that covers nothing and keeps its gap from the texts; where none does, the same eight a
    // step and two steps farther out; else, of the nearest eight that cover nothing, the first that
    // stands farthest from the texts, else the one that covers least.
    const double half = std::sqrt(0.5);
    TLabelPlace best{};
    long long fewest = -1, clearest = 0;
    bool free = false;
    for (int ring = 0; ring < 3 && !free; ++ring) {
      for (int turn = 0; turn < 8 && !free; ++turn) {
        const int eighths = turn == 0 ? 0 : turn == 7 ? 4 : (turn % 2 ? 1 : -1) * ((turn + 1) / 2);
        double cx = ux, cy = uy;
        for (int k = 0; k < (eighths < 0 ? -eighths : eighths); ++k) {
          const double s = eighths < 0 ? -half : half;
          const double nx = half * cx - s * cy, ny = s * cx + half * cy;
          cx = nx, cy = ny;
        }
        const TLabelPlace place = placed(cx, cy, reach + ring * kRingStep);
        const long long covered = Covered(draw.Bitmap, places, place);
        const long long clearance = covered == 0 ? Clearance(draw, places, place) : 0;
        free = covered == 0 && clearance == kTextGap;
        if (free || (ring == 0 && (fewest < 0 || covered < fewest || (covered == 0 && clearance > clearest))))
          best = place, fewest = covered, clearest = clearance;
      }
    }
    places.push_back(best);
  }
  return places;
}

}  // namespace tarvelo
