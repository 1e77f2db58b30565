#include "interaction/gesture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "draw2d/axes.h"

namespace tarvelo {
namespace {

constexpr int kNotch = 120;         // of Qt's angle delta
constexpr double kPixelStep = 100;  // a browser's pixels of a touchpad's scroll, for one step
constexpr double kPixelNotch = 50;  // a browser's delta this large is a wheel's notch
constexpr double kFingerPoints = 24;  // a fingertip's width, in CSS pixels
constexpr int kStill = 8;  // picture pixels a finger may wander while it is held

TPoint Midpoint(TPoint a, TPoint b) {
  return {static_cast<int>(std::floor((a.x + b.x) / 2.0)), static_cast<int>(std::floor((a.y + b.y) / 2.0))};
}

double Spread(TPoint a, TPoint b) {
  return std::sqrt(static_cast<double>(a.x - b.x) * (a.x - b.x) + static_cast<double>(a.y - b.y) * (a.y - b.y));
}

// The outcome of a step of the window (keys, pinch): its report, or the texts and picture it changed.
TOutcome WindowMoved(TCoreState& core, const TPictureActions::TPinchStep& step) {
  if (step.report) return core.Pressed(step.report);
  TOutcome outcome = core.Moved(step.moved);
  if (step.moved) outcome |= core.WindowMoved();
  return outcome;
}

}  // namespace

TGesture::TDrag* TGesture::PointerDrag() {
  if (auto* d = std::get_if<TPointDrag>(&state_)) return d;
  if (auto* d = std::get_if<TWindowDrag>(&state_)) return d;
  return nullptr;
}

// Only a finger that took nothing or the window, and has stayed, may still be a long press: one that
// took a point or a handle is dragging it.
const TPointer* TGesture::HeldDown() const {
  if (const auto* h = std::get_if<THeld>(&state_)) return &h->down;
  if (const auto* d = std::get_if<TWindowDrag>(&state_); d && !d->strayed) return &d->down;
  return nullptr;
}

bool TGesture::PlaceHandle(int handle, const TPointer& pointer) {
  TPractice& practice = session_.Practice();
  if (pointer.kind != TPointerKind::Mouse) {
    // A finger covers many pixels: its handle lands on the nearest point an answer of the level can be
    // (whole numbers, or its decimals) and is judged as typed.
    const auto [wx, wy] = PixelCentre(core_.draw, pointer.pixel);
    const int decimals = practice.Exercise().decimals;
    const std::optional<std::string> gx = GridText(wx, decimals), gy = GridText(wy, decimals);
    if (gx && gy) {
      practice.Type(handle, 0, *gx);
      practice.Type(handle, 1, *gy);
      return true;
    }
  }
  if (pointer.shift || snap_) {
    // The tick's texts themselves, as if typed: the pixel alone would miss the tick by its rounding.
    const auto [wx, wy] = PixelCentre(core_.draw, pointer.pixel);
    try {
      const std::optional<std::string> sx = SnappedText(wx, core_.draw.X1, core_.draw.X2),
                                       sy = SnappedText(wy, core_.draw.Y1, core_.draw.Y2);
      if (sx && sy) {
        practice.Type(handle, 0, *sx);
        practice.Type(handle, 1, *sy);
        return true;  // the texts at least may have changed
      }
    } catch (const std::exception&) {
      // No spacing to snap to: the pixel itself.
    }
  }
  return practice.Place(handle, pointer.pixel);
}

void TGesture::SetPointsPerPixel(double points) {
  if (points > 0 && std::isfinite(points)) pointsPerPixel_ = points;
}

TOutcome TGesture::Down(const TPointer& pointer) {
  if (!pointer.primary) return {};
  // A gesture running keeps the picture; only a handle chosen from the keys is let go by the pointer.
  const bool keyedHandle = std::holds_alternative<TKeyedHandle>(state_);
  if (!std::holds_alternative<TIdle>(state_) && !std::holds_alternative<THeld>(state_) && !keyedHandle) return {};
  const int reach = pointer.kind == TPointerKind::Mouse
                        ? TReadout::kNearPixels
                        : std::max(TReadout::kNearPixels, static_cast<int>(std::ceil(kFingerPoints / pointsPerPixel_)));
  TOutcome outcome;
  outcome.picture = true;  // the cursor closes
  if (session_.Active()) {
    // Only the handles move while an exercise runs.
    const std::optional<int> handle = session_.Practice().HandleAt(pointer.pixel, reach);
    if (!handle) {
      if (!keyedHandle) state_ = THeld{pointer};
      return {};
    }
    state_ = THandleDrag{pointer, *handle, session_.Practice().Handle(*handle)};
    return outcome;
  }
  state_ = THeld{pointer};
  if (!core_.actions.Grab(pointer.pixel, reach)) return {};
  if (core_.actions.DraggingAPoint()) {
    state_ = TPointDrag{{pointer, std::nullopt, pointer.pixel}};
  } else {
    state_ = TWindowDrag{{pointer, std::nullopt, pointer.pixel}};
  }
  return outcome;
}

TOutcome TGesture::Move(const TPointer& pointer) {
  if (!pointer.primary) return {};  // no button down: nothing follows the bare pointer
  if (auto* h = std::get_if<THandleDrag>(&state_)) return session_.Changed(PlaceHandle(h->handle, pointer));
  TDrag* drag = PointerDrag();
  if (!drag) return {};
  if (std::abs(pointer.pixel.x - drag->down.pixel.x) > kStill || std::abs(pointer.pixel.y - drag->down.pixel.y) > kStill)
    drag->strayed = true;
  TOutcome outcome;
  outcome.dragStep = !drag->pending;
  drag->pending = pointer;
  return outcome;
}

TOutcome TGesture::DragTo(TDrag& drag, const TPointer& pointer) {
  // A move within the pixel last drawn draws nothing new; with Shift (or Snap) the snap may still move it.
  const bool snap = pointer.shift || snap_;
  if (drag.drawn && drag.drawn->x == pointer.pixel.x && drag.drawn->y == pointer.pixel.y && !snap) return {};
  drag.drawn = pointer.pixel;
  const auto x1 = core_.draw.X1, y1 = core_.draw.Y1;
  core_.actions.DragTo(pointer.pixel, snap);  // a fault waits for the release
  TOutcome outcome = core_.Moved();
  if (!core_.actions.DraggingAPoint() && (core_.draw.X1 != x1 || core_.draw.Y1 != y1)) outcome |= core_.WindowMoved();
  return outcome;
}

TOutcome TGesture::Step() {
  TDrag* drag = PointerDrag();
  if (!drag || !drag->pending) return {};
  const TPointer pointer = *drag->pending;
  drag->pending.reset();
  return DragTo(*drag, pointer);
}

TOutcome TGesture::Up(const TPointer& pointer) {
  if (auto* h = std::get_if<THandleDrag>(&state_)) {
    const int handle = h->handle;
    PlaceHandle(handle, pointer);
    state_ = TIdle{};
    TOutcome outcome = session_.Changed(true);
    outcome.announce = session_.HandlePosition(handle);
    return outcome;
  }
  if (TDrag* drag = PointerDrag()) {
    TOutcome outcome = DragTo(*drag, pointer);  // the point lands on the release pixel
    state_ = TIdle{};
    outcome |= core_.Pressed(core_.actions.Release());
    outcome.dragStep = false;
    return outcome;
  }
  if (std::holds_alternative<THeld>(state_)) state_ = TIdle{};
  return {};
}

TOutcome TGesture::Cancel() {
  const TState was = std::exchange(state_, TIdle{});
  if (const auto* h = std::get_if<THandleDrag>(&was)) {
    session_.Practice().Restore(h->handle, h->was);
    return session_.Changed(true);
  }
  if (const auto* h = std::get_if<TKeyedHandle>(&was)) {
    session_.Practice().Restore(h->handle, h->was);
    return session_.Changed(true);
  }
  if (std::holds_alternative<TPointDrag>(was) || std::holds_alternative<TWindowDrag>(was) ||
      std::holds_alternative<TKeyedPoint>(was))
    return core_.Pressed(core_.actions.CancelDrag());
  return {};
}

TOutcome TGesture::Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs) {
  int steps = 0;
  switch (unit) {
    case TWheelUnit::Angle:
      angleRest_ += static_cast<int>(delta);
      steps = angleRest_ / kNotch;
      angleRest_ %= kNotch;
      break;
    case TWheelUnit::Pixel:
      if (std::fabs(delta) >= kPixelNotch) {
        steps = delta > 0 ? 1 : -1;
      } else {
        // A touchpad's small deltas add up to steps.
        pixelRest_ += delta;
        steps = static_cast<int>(std::trunc(pixelRest_ / kPixelStep));
        pixelRest_ -= steps * kPixelStep;
      }
      break;
    case TWheelUnit::Line:
      steps = delta > 0 ? 1 : delta < 0 ? -1 : 0;
      break;
  }
  if (steps == 0 || !core_.actions.Readout() || Dragging() || session_.Active()) return {};
  // The zoom stops at the last window that draws; only a text that cannot be read is reported.
  const auto x1 = core_.draw.X1, x2 = core_.draw.X2;
  if (const std::optional<std::string> report = core_.actions.Wheel(pixel, steps, timeMs)) return core_.Pressed(report);
  TOutcome outcome = core_.Moved();
  if (core_.draw.X1 != x1 || core_.draw.X2 != x2) outcome |= core_.WindowMoved();
  return outcome;
}

bool TGesture::LongPress(TPoint pixel, std::int64_t heldMs) {
  const TPointer* down = HeldDown();
  if (!down || down->kind == TPointerKind::Mouse || heldMs < kLongPressMs) return false;
  if (std::abs(pixel.x - down->pixel.x) > kStill || std::abs(pixel.y - down->pixel.y) > kStill) return false;
  Cancel();
  return true;
}

TOutcome TGesture::PinchStart(TPoint a, TPoint b) {
  TOutcome outcome = Cancel();  // a drag the first finger began is taken back
  if (!core_.actions.Readout() || Spread(a, b) < 1 || session_.Active()) return outcome;
  state_ = TPinch{Spread(a, b), 0, Midpoint(a, b), false};
  return outcome;
}

TOutcome TGesture::PinchMove(TPoint a, TPoint b) {
  auto* pinch = std::get_if<TPinch>(&state_);
  if (!pinch || session_.Active()) return {};
  const TPoint mid = Midpoint(a, b);
  // Steps toward zero: a spread by 1.25 makes the first.
  const double ratio = Spread(a, b) / pinch->spread;
  const int want = ratio > 0 ? static_cast<int>(std::trunc(std::log(ratio) / std::log(1.25) + (ratio >= 1 ? 1e-9 : -1e-9)))
                             : pinch->steps;
  const TPictureActions::TPinchStep step =
      core_.actions.Pinch(mid, want - pinch->steps, mid.x - pinch->mid.x, mid.y - pinch->mid.y, pinch->moved);
  if (step.report) {
    state_ = TIdle{};
    return core_.Pressed(step.report);
  }
  // A window that stops keeps the pinch where it was: a step back out is free again.
  if (step.moved) {
    pinch->steps = want;
    pinch->mid = mid;
    pinch->moved = true;
  }
  return WindowMoved(core_, step);
}

void TGesture::PinchEnd() {
  if (Pinching()) state_ = TIdle{};
}

bool TGesture::ChoosePoint(TMarkPoint point) {
  if (!core_.actions.GrabPoint(point)) return false;
  state_ = TKeyedPoint{point, core_.actions.Readout() ? core_.actions.Readout()->MarkOf(point)->pixel : TPoint{}};
  return true;
}

std::optional<TMarkPoint> TGesture::KeyedPoint() const {
  if (const auto* k = std::get_if<TKeyedPoint>(&state_)) return k->point;
  return std::nullopt;
}

TOutcome TGesture::MoveKeyedPoint(int dx, int dy, bool toTicks) {
  auto* keyed = std::get_if<TKeyedPoint>(&state_);
  if (!keyed) return {};
  if (toTicks) {
    // To the next multiple of the tick spacing that way: a spacing's pixels, snapped.
    const int step = TickPixels();
    dx *= step;
    dy *= step;
  }
  keyed->pixel = {keyed->pixel.x + dx, keyed->pixel.y + dy};
  core_.actions.DragTo(keyed->pixel, toTicks);
  return core_.Moved();
}

TOutcome TGesture::LetGoPoint() {
  if (!std::holds_alternative<TKeyedPoint>(state_)) return {};
  state_ = TIdle{};
  return core_.Pressed(core_.actions.Release());
}

void TGesture::ChooseHandle(int handle) {
  if (KeyedHandle() == handle) return;
  state_ = TKeyedHandle{handle, session_.Practice().Handle(handle)};
}

std::optional<int> TGesture::KeyedHandle() const {
  if (const auto* k = std::get_if<TKeyedHandle>(&state_)) return k->handle;
  return std::nullopt;
}

void TGesture::LetGoHandle() {
  if (std::holds_alternative<TKeyedHandle>(state_)) state_ = TIdle{};
}

std::optional<int> TGesture::DraggedHandle() const {
  if (const auto* h = std::get_if<THandleDrag>(&state_)) return h->handle;
  return std::nullopt;
}

bool TGesture::Dragging() const {
  return std::holds_alternative<TPointDrag>(state_) || std::holds_alternative<TWindowDrag>(state_) ||
         std::holds_alternative<TKeyedPoint>(state_) || std::holds_alternative<THandleDrag>(state_);
}

int TGesture::TickPixels() const {
  const double spacing = std::pow(10.0, TickSpacing(core_.draw.X1, core_.draw.X2).e) * core_.draw.ScaleX;
  return std::max(1, static_cast<int>(std::lround(spacing)));
}

}  // namespace tarvelo
