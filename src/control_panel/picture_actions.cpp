/*
 * Turns what the user does to the picture into edits of the panel's field texts, each followed by
 * the panel's own Triangle press run through RunReported. After every press the class keeps the
 * report, its detail and, for a completed press only, a readout built from the last press and the
 * texts. Window changes go through SetWindow, which writes X1, X2 and Y1, derives Y2, presses, and
 * puts the old texts back and presses them again when the new window does not draw. A drag needs
 * Grab or GrabPoint first, then DragTo calls, then Release or CancelDrag. Finished steps go into
 * the history, and home_ and viewed_ follow the window across pans and zooms.
 */
#include "control_panel/picture_actions.h"

#include <cmath>

#include "control_panel/fault_report.h"
#include "draw2d/axes.h"
#include "exact/powers.h"
#include "numeric/checked.h"
#include "numeric/fault.h"
#include "numeric/fixed_text.h"

namespace tarvelo {
namespace {

// The fields of a point that can be dragged.
struct TPointFields {
  TField x, y;
};
// Only these seven points map to a pair of fields; any other mark, such as the mirror image,
// throws EInputError.
TPointFields FieldsOf(TMarkPoint point) {
  switch (point) {
    case TMarkPoint::A:
      return {TField::A1, TField::A2};
    case TMarkPoint::B:
      return {TField::B1, TField::B2};
    case TMarkPoint::C:
      return {TField::C1, TField::C2};
    case TMarkPoint::P:
      return {TField::P1, TField::P2};
    case TMarkPoint::Q:
      return {TField::Q1, TField::Q2};
    case TMarkPoint::U:
      return {TField::U1, TField::U2};
    case TMarkPoint::V:
      return {TField::V1, TField::V2};
    default:
      break;
  }
  throw EInputError("the mirror image is derived: it cannot be moved");  // never dragged
}
// The order matches TWindowTexts, so WindowTexts and Home copy by index.
constexpr TField kWindowFields[4] = {TField::X1, TField::X2, TField::Y1, TField::Y2};
// PowerInt(1.25, 2) is 1.5625; the zoom divides distances by it, so positive steps zoom in.
const Extended kZoomFactor = 1.25;  // a wheel step

// The text of k * 10^e, written out exactly so that it reads as the multiple itself: "3", "-200", "0.5".
std::string MultipleText(std::int64_t k, int e) {
  // Negating as unsigned gives the magnitude, even for the most negative int64.
  std::string digits = std::to_string(k < 0 ? -static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k));
  const std::string sign = k < 0 ? "-" : "";
  if (k == 0) return "0";
  // Exponents beyond ±15 stay in e-notation: k=3, e=20 gives "3e20".
  if (e > 15 || e < -15) return sign + digits + "e" + std::to_string(e);
  // A non-negative exponent appends zeros: k=-2, e=2 gives "-200".
  if (e >= 0) return sign + digits + std::string(static_cast<std::size_t>(e), '0');
  const std::size_t places = static_cast<std::size_t>(-e);
  // Pads so one digit stands before the point: k=5, e=-1 gives "05", then "0.5".
  if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
  digits.insert(digits.size() - places, ".");
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return sign + digits;
}

}  // namespace

// Rounds to the nearest multiple of 10^e, with e taken from TickSpacing: e=-1 and 0.47 give q=4.7,
// rounded to 5, so "0.5". The 2^62 bound keeps the rounding inside int64, and the negated
// comparison also refuses NaN.
std::optional<std::string> SnappedText(Extended value, double lo, double hi) {
  const int e = TickSpacing(lo, hi).e;
  const Extended q = value / PowerInt(Extended(10), e);
  if (!(Fabs(q) < 0x1p62)) return std::nullopt;
  return MultipleText(RoundToInt64(q), e);
}

// With value 1.234 and decimals 2, q=123.4 rounds to 123 and gives "1.23".
std::optional<std::string> GridText(Extended value, int decimals) {
  const Extended q = value * PowerInt(Extended(10), decimals);
  if (!(Fabs(q) < 0x1p62)) return std::nullopt;
  return MultipleText(RoundToInt64(q), -decimals);
}

namespace {

constexpr std::int64_t kBurstMs = 500;  // wheel steps closer than this are one step back

// The point that can be dragged within `reach` pixels of a pixel.
std::optional<TMarkPoint> DraggableNear(const TReadout& readout, TPoint pixel, int reach = TReadout::kNearPixels) {
  const TReadout::TMark* mark = readout.MarkNear(pixel, true, reach);
  return mark ? std::optional<TMarkPoint>(mark->point) : std::nullopt;
}

}  // namespace

TPictureActions::TPictureActions(TPanelLogic& panel, const TDraw2D& draw, TTextsHost& host)
    : panel_(panel), draw_(draw), host_(host) {}

// Texts and SetTexts copy every field of AllFields both ways, which is how drags, SetWindow and
// the history save and restore a whole state.
TTexts TPictureActions::Texts() const {
  TTexts texts;
  for (const TFieldInfo& info : AllFields())
    texts[static_cast<std::size_t>(info.field)] = panel_.Text(info.field);
  return texts;
}

void TPictureActions::SetTexts(const TTexts& texts) {
  for (const TFieldInfo& info : AllFields())
    panel_.Text(info.field) = texts[static_cast<std::size_t>(info.field)];
}

// pressed_ is set even when the press faults. The readout is rebuilt only for a completed press
// and is otherwise dropped, so CursorAt, Grab and the zooms refuse to act.
std::optional<std::string> TPictureActions::Triangle() {
  const std::optional<std::string> report = RunReported([this] { panel_.Triangle(); });
  pressed_ = true;
  lastReport_ = report;
  detail_ = report ? panel_.FaultDetail() : std::nullopt;
  if (panel_.LastPress().completed) {
    readout_.emplace(draw_, panel_.LastPress(), Texts());
  } else {
    readout_.reset();
  }
  return report;
}

// A step that is not merged ends any wheel burst. The history is also told whether this press
// drew.
void TPictureActions::Record(bool merge) {
  if (!merge) lastWheelMs_.reset();
  history_.Record(Texts(), readout_.has_value(), merge);
}

TPictureActions::TKept TPictureActions::Kept() const {
  return {readout_, pressed_, detail_, lastReport_, history_, lastWheelMs_, home_, viewed_};
}

// Any drag in progress is dropped, because TKept holds no drag.
void TPictureActions::PutBack(const TKept& kept) {
  drag_.reset();
  readout_.reset();
  if (kept.readout) readout_.emplace(*kept.readout);
  pressed_ = kept.pressed;
  detail_ = kept.detail;
  lastReport_ = kept.lastReport;
  history_ = kept.history;
  lastWheelMs_ = kept.lastWheelMs;
  home_ = kept.home;
  viewed_ = kept.viewed;
}

std::optional<std::string> TPictureActions::Start() {
  const std::optional<std::string> report = Triangle();
  Record();
  return report;
}

TPictureActions::TCursor TPictureActions::CursorAt(TPoint pixel) const {
  if (drag_) return TCursor::ClosedHand;
  return readout_ && DraggableNear(*readout_, pixel) ? TCursor::OpenHand : TCursor::Arrow;
}

TPictureActions::TWindowTexts TPictureActions::WindowTexts() const {
  TWindowTexts window;
  for (std::size_t i = 0; i < window.size(); ++i) window[i] = panel_.Text(kWindowFields[i]);
  return window;
}

// A window typed or stepped to since the last pan or zoom is the new one to come home to.
void TPictureActions::RememberHome() {
  // home_ is replaced only when there is none yet, no pan or zoom has happened, or the texts
  // differ from what the last one left. Right after a zoom they are equal, so home stays.
  const TWindowTexts window = WindowTexts();
  if (!home_ || !viewed_ || window != *viewed_) home_ = window;
}

bool TPictureActions::Grab(TPoint pixel, int reach) {
  if (!readout_ || drag_) return false;
  // The texts, pixel, window and scale at the grab are kept, so each DragTo measures from the grab
  // and not from the last move.
  drag_ = TDrag{Texts(),      pixel,        DraggableNear(*readout_, pixel, reach),
                draw_.X1,     draw_.X2,     draw_.Y1,
                draw_.ScaleX, draw_.ScaleY, std::nullopt};
  if (!drag_->mark) {
    RememberHome();
    // When a point text cannot be read, DragTo does not pan, and Release returns this report.
    drag_->report = UnreadableText();  // said on the release; the window stays
  }
  return true;
}

bool TPictureActions::GrabPoint(TMarkPoint point) {
  if (!readout_ || drag_) return false;
  const TReadout::TMark* mark = readout_->MarkOf(point);
  if (!mark) return false;
  drag_ = TDrag{Texts(), mark->pixel, point, draw_.X1, draw_.X2, draw_.Y1, draw_.ScaleX, draw_.ScaleY, std::nullopt};
  return true;
}

std::optional<std::string> TPictureActions::UnreadableText() {
  std::optional<std::string> report = RunReported([this] {
    // Reads the coordinates of A, B, C, P and Q without drawing, so an unreadable one is found
    // before the window is touched.
    panel_.ReadTexts({TField::A1, TField::A2, TField::B1, TField::B2, TField::C1, TField::C2, TField::P1, TField::P2,
                      TField::Q1, TField::Q2});
  });
  if (report) detail_ = panel_.FaultDetail();
  return report;
}

bool TPictureActions::SetWindow(double x1, double x2, double y1, double pixel, bool square) {
  const TTexts before = Texts();
  panel_.Text(TField::X1) = LocalFieldText(StepText(x1, pixel));
  panel_.Text(TField::X2) = LocalFieldText(StepText(x2, pixel));
  panel_.Text(TField::Y1) = LocalFieldText(StepText(y1, pixel));
  // Y2 as leaving X1, X2 or Y1 derives it; where its digits are too few for the window's height to
  // follow its width, the picture would be stretched.
  auto squareEnough = [this] {
    try {
      const Extended width = panel_.ReadNumber(TField::X2) - panel_.ReadNumber(TField::X1);
      const Extended height = panel_.ReadNumber(TField::Y2) - panel_.ReadNumber(TField::Y1);
      const Extended wanted = width * draw_.Height() / draw_.Width();
      // Allows a 1 % difference: width 10 on a 400×300 picture wants a height of 7.5, so the
      // height must lie within 0.075 of it.
      return Fabs(height - wanted) <= Fabs(wanted) / 100;
    } catch (const std::exception&) {
      return false;
    }
  };
  // Short-circuits, so Triangle runs only after SetY2 succeeds and the square check passes.
  const bool drew =
      !RunReported([this] { panel_.SetY2(); }) && (!square || squareEnough()) && !Triangle();
  if (!drew) {
    // The last window that draws stays: its texts and its picture.
    SetTexts(before);
    // Pressing the restored texts brings back their picture and readout.
    Triangle();
  }
  host_.ShowTexts();
  return drew;
}

void TPictureActions::DragTo(TPoint pixel, bool snap) {
  if (!drag_) return;
  if (drag_->mark) {
    auto [x, y] = PixelTexts(draw_, pixel);
    if (snap) {
      const auto [wx, wy] = PixelCentre(draw_, pixel);
      try {
        const std::optional<std::string> sx = SnappedText(wx, draw_.X1, draw_.X2),
                                         sy = SnappedText(wy, draw_.Y1, draw_.Y2);
        if (sx && sy) x = *sx, y = *sy;
      } catch (const std::exception&) {
        // No spacing to snap to: the pixel's own texts.
      }
    }
    panel_.Text(FieldsOf(*drag_->mark).x) = LocalFieldText(x);
    panel_.Text(FieldsOf(*drag_->mark).y) = LocalFieldText(y);
    host_.ShowTexts();
    // The report stays on the drag and is returned only by Release.
    drag_->report = Triangle();
    return;
  }
  // The window moves with the pointer: the world point grabbed stays under it.
  if (drag_->report) return;
  // Pixels moved since the grab, divided by the grab's scale, give the world offset. x is
  // subtracted and y added so that the grabbed world point stays under the pointer.
  const Extended dx = (pixel.x - drag_->from.x) / static_cast<Extended>(drag_->scaleX);
  const Extended dy = (pixel.y - drag_->from.y) / static_cast<Extended>(drag_->scaleY);
  try {
    SetWindow(StoreDouble(drag_->x1 - dx), StoreDouble(drag_->x2 - dx), StoreDouble(drag_->y1 + dy),
              1 / drag_->scaleX);
  } catch (const EFloatFault&) {
    // A window beyond the Double range: the window stays where it was.
  }
}

std::optional<std::string> TPictureActions::Release() {
  if (!drag_) return std::nullopt;
  const bool window = !drag_->mark;
  const std::optional<std::string> report = drag_->report;
  drag_.reset();
  Record();
  if (window) viewed_ = WindowTexts();
  return report;
}

std::optional<std::string> TPictureActions::CancelDrag() {
  if (!drag_) return std::nullopt;
  SetTexts(drag_->before);
  drag_.reset();
  host_.ShowTexts();
  return Triangle();
}

std::optional<std::string> TPictureActions::Wheel(TPoint pixel, int steps, std::int64_t timeMs) {
  if (!readout_ || drag_ || steps == 0) return std::nullopt;
  // An unreadable point text stops the zoom before RememberHome, so the home window is left as it
  // was.
  if (std::optional<std::string> report = UnreadableText()) return report;
  RememberHome();
  const Extended factor = PowerInt(kZoomFactor, steps);
  const auto [wx, wy] = PixelCentre(draw_, pixel);
  try {
    // Keeps the world point under the pointer fixed: wx=2, X1=0 and factor 1.25 give x1 = 2 -
    // 2/1.25 = 0.4.
    const double x1 = StoreDouble(wx - (wx - draw_.X1) / factor);
    const double x2 = StoreDouble(wx + (draw_.X2 - wx) / factor);
    const double y1 = StoreDouble(wy - (wy - draw_.Y1) / factor);
    // A window that does not draw returns without recording a step.
    if (!SetWindow(x1, x2, y1, StoreDouble((static_cast<Extended>(x2) - x1) / draw_.Width()), true))
      return std::nullopt;
  } catch (const EFloatFault&) {
    return std::nullopt;  // a window beyond the Double range: the window stays where it was
  }
  // Steps at 1000 and 1300 ms merge, while steps at 1000 and 1600 do not. lastWheelMs_ moves
  // forward on every step, so a steady burst keeps merging.
  Record(lastWheelMs_ && timeMs - *lastWheelMs_ < kBurstMs);
  lastWheelMs_ = timeMs;
  viewed_ = WindowTexts();
  return std::nullopt;
}

TPictureActions::TPinchStep TPictureActions::Pinch(TPoint mid, int steps, int dx, int dy, bool merge) {
  TPinchStep step;
  if (!readout_ || drag_ || (steps == 0 && dx == 0 && dy == 0)) return step;
  if ((step.report = UnreadableText())) return step;
  RememberHome();
  try {
    Extended x1 = draw_.X1, x2 = draw_.X2, y1 = draw_.Y1;
    if (steps != 0) {
      const Extended factor = PowerInt(kZoomFactor, steps);
      const auto [wx, wy] = PixelCentre(draw_, mid);
      // The zoom comes first; the pan then uses the pixel size of the zoomed window.
      x1 = wx - (wx - draw_.X1) / factor;
      x2 = wx + (draw_.X2 - wx) / factor;
      y1 = wy - (wy - draw_.Y1) / factor;
    }
    const Extended pixel = (x2 - x1) / draw_.Width();
    const double nx1 = StoreDouble(x1 - dx * pixel), nx2 = StoreDouble(x2 - dx * pixel);
    // The square check applies only when zooming, not when only panning.
    if (!SetWindow(nx1, nx2, StoreDouble(y1 + dy * pixel), StoreDouble((static_cast<Extended>(nx2) - nx1) / draw_.Width()),
                   steps != 0))
      return step;
  } catch (const EFloatFault&) {
    return step;  // a window beyond the Double range: the window stays where it was
  }
  Record(merge);
  viewed_ = WindowTexts();
  step.moved = true;
  return step;
}

std::optional<std::string> TPictureActions::Home() {
  if (!home_ || drag_) return std::nullopt;
  // Does nothing when the window already is home.
  if (WindowTexts() == *home_) return std::nullopt;
  for (std::size_t i = 0; i < home_->size(); ++i) panel_.Text(kWindowFields[i]) = (*home_)[i];
  host_.ShowTexts();
  const std::optional<std::string> report = Triangle();
  Record();
  viewed_ = WindowTexts();
  return report;
}

std::optional<std::string> TPictureActions::Open(const TFieldTexts& texts) {
  drag_.reset();
  const std::optional<std::string> y2Report = PutTexts(panel_, texts);
  host_.ShowTexts();
  const std::optional<std::string> report = Triangle();
  Record();
  // A press fault takes precedence over the report from deriving Y2.
  return report ? report : y2Report;
}

std::optional<std::string> TPictureActions::GoTo(const std::optional<TTexts>& texts) {
  if (!texts) return std::nullopt;
  // After an undo or redo, the next wheel step does not merge into the step gone to. GoTo records
  // nothing.
  lastWheelMs_.reset();
  SetTexts(*texts);
  host_.ShowTexts();
  return Triangle();
}

std::optional<std::string> TPictureActions::Undo() {
  if (drag_) return std::nullopt;
  return GoTo(history_.Back());
}

std::optional<std::string> TPictureActions::Redo() {
  if (drag_) return std::nullopt;
  return GoTo(history_.Forth());
}

}  // namespace tarvelo
