// The one gesture on the picture at a time, in one state: nothing, a point or the window dragged by the
// pointer, a point chosen from the keyboard, a handle dragged or chosen, two fingers pinching, or a
// finger or pen held where it took nothing; with the wheel's rest between its notches.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "interaction/exercise_session.h"

namespace tarvelo {

class TGesture {
 public:
  TGesture(TCoreState& core, TExerciseSession& session) : core_(core), session_(session) {}

  // A finger or a pen held still this long is a long press.
  static constexpr std::int64_t kLongPressMs = 500;

  TOutcome Down(const TPointer& pointer);
  // A move with the button down drags what the press took; a move with none never drags.
  TOutcome Move(const TPointer& pointer);
  TOutcome Step();
  TOutcome Up(const TPointer& pointer);
  // Whatever gesture runs is taken back: a drag's texts or a handle as they were before it, a pinch
  // ended. Every entry point other than the gesture's own calls this first.
  TOutcome Cancel();
  TOutcome Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs);
  bool LongPress(TPoint pixel, std::int64_t heldMs);
  TOutcome PinchStart(TPoint a, TPoint b);
  TOutcome PinchMove(TPoint a, TPoint b);
  void PinchEnd();

  // A point chosen from the keyboard, at its pixel; its moves, Enter letting it go.
  bool ChoosePoint(TMarkPoint point);
  std::optional<TMarkPoint> KeyedPoint() const;
  TOutcome MoveKeyedPoint(int dx, int dy, bool toTicks);
  TOutcome LetGoPoint();
  // A handle chosen from the keyboard; the one chosen before stays where it is.
  void ChooseHandle(int handle);
  std::optional<int> KeyedHandle() const;
  // Enter: the handle stays where the keys put it.
  void LetGoHandle();

  std::optional<int> DraggedHandle() const;
  // A point or the window dragged, by the pointer or the keys, or a handle by the pointer.
  bool Dragging() const;
  bool Pinching() const { return std::holds_alternative<TPinch>(state_); }
  // A point or a handle follows the pointer: what lies under it is what it places.
  bool DraggingMark() const {
    return std::holds_alternative<TPointDrag>(state_) || std::holds_alternative<THandleDrag>(state_);
  }
  // Whether the pointer or the keys hold this handle now: its typed answer waits.
  bool Holds(int handle) const { return DraggedHandle() == handle || KeyedHandle() == handle; }

  // The tick spacing in picture pixels, at least one: what Shift and an arrow move by.
  int TickPixels() const;
  void SetPointsPerPixel(double points);
  // A home's Snap toggle: a dragged point or handle lands on the ticks as with Shift held.
  void SetSnap(bool snap) { snap_ = snap; }
  bool Snap() const { return snap_; }

 private:
  struct TIdle {};
  // A finger, a pen or the mouse down where it took nothing: only a long press may follow.
  struct THeld {
    TPointer down;
  };
  // A point or the window dragged: the last position not yet drawn, the pixel the drag last drew.
  struct TDrag {
    TPointer down;
    std::optional<TPointer> pending;
    std::optional<TPoint> drawn;
    bool strayed = false;  // the finger has gone further than a held one may: no long press follows
  };
  struct TPointDrag : TDrag {};
  struct TWindowDrag : TDrag {};
  struct TKeyedPoint {
    TMarkPoint point;
    TPoint pixel;
  };
  struct THandleDrag {
    TPointer down;
    int handle;
    TPractice::THandle was;
  };
  struct TKeyedHandle {
    int handle;
    TPractice::THandle was;
  };
  struct TPinch {
    double spread;  // the fingers' distance at the start, in picture pixels
    int steps = 0;  // zoom steps made so far
    TPoint mid;     // their midpoint as last applied
    bool moved = false;
  };
  using TState = std::variant<TIdle, THeld, TPointDrag, TWindowDrag, TKeyedPoint, THandleDrag, TKeyedHandle, TPinch>;

  TDrag* PointerDrag();
  // Draws the drag at a pixel, unless it is the pixel drawn last and no snap may move it.
  TOutcome DragTo(TDrag& drag, const TPointer& pointer);
  const TPointer* HeldDown() const;
  // A dragged handle to the pixel under the pointer, or with Shift or Snap to the nearest tick there.
  bool PlaceHandle(int handle, const TPointer& pointer);

  TCoreState& core_;
  TExerciseSession& session_;
  TState state_;
  // Of a wheel that turns less than a notch at a time.
  int angleRest_ = 0;
  double pixelRest_ = 0;
  double pointsPerPixel_ = 1;
  bool snap_ = false;
};

}  // namespace tarvelo
