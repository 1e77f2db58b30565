// What the user does to the picture: Start, dragging a point, panning and zooming the window, going
// back and forth through the steps. Every one of them only sets field texts and then runs the very same
// Start action, so every picture is one that a press on those texts draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/history.h"
#include "control_panel/panel_logic.h"
#include "control_panel/readout.h"

namespace tarvelo {

// Told when an action has set the field texts, which the user sees.
class TTextsHost {
 public:
  virtual ~TTextsHost() = default;
  virtual void ShowTexts() {}
};

// A coordinate snapped to the nearest multiple of the window's tick spacing (from lo to hi), as text;
// nothing for a window too far out to say.
std::optional<std::string> SnappedText(Extended value, double lo, double hi);
// The number nearest `value` with at most `decimals` decimals, as a student types it: "3", "-1.25";
// nothing where it would not fit the 64 bits it is counted in.
std::optional<std::string> GridText(Extended value, int decimals);

class TPictureActions {
 public:
  TPictureActions(TPanelLogic& panel, const TDraw2D& draw, TTextsHost& host);

  // The Start action: a press on the texts as they are, recorded as a step when they changed. Returns
  // the press's report, to show.
  std::optional<std::string> Start();

  // What the picture of the last press lets the user read: only after one that completed.
  const TReadout* Readout() const { return readout_ ? &*readout_ : nullptr; }
  // Whether any press has drawn yet: before the first the picture is blank.
  bool Pressed() const { return pressed_; }
  // Why the press whose report an action returned last ended in a fault, in a student's words.
  const std::optional<std::string>& Detail() const { return detail_; }
  // The report of the last press, whatever action ran it.
  const std::optional<std::string>& LastReport() const { return lastReport_; }
  // The texts as they are pressed again, recorded as no step: for a change in how lines are drawn.
  std::optional<std::string> Redraw() { return Triangle(); }

  enum class TCursor { Arrow, OpenHand, ClosedHand };
  // Over a point that can be dragged, an open hand; while dragging, a closed one.
  TCursor CursorAt(TPoint pixel) const;

  // The left button goes down at a pixel: after a completed press, within `reach` pixels (5 for a
  // mouse) of A, B, C, P or Q the nearest of them is taken; anywhere else the window is. Returns whether
  // anything was taken.
  bool Grab(TPoint pixel, int reach = 5);
  // The named point taken as a drag from its own pixel, as the keyboard takes it.
  bool GrabPoint(TMarkPoint point);
  bool Dragging() const { return drag_.has_value(); }
  // The pointer at a pixel while the button is down: the point lands on that pixel, or the window moves
  // by the distance moved; then Start runs. A fault is not shown now. With `snap` a point lands instead
  // on the nearest multiple of the tick spacing in each coordinate, its texts those multiples ("0.5").
  void DragTo(TPoint pixel, bool snap = false);
  // The button comes up: the drag is one step. Returns the report of its last press, to show now.
  std::optional<std::string> Release();
  // Escape during a drag: the texts as they were before it, and a press. Returns its report, if any.
  std::optional<std::string> CancelDrag();

  // The wheel at a pixel: a factor of 1.25 a step about the world point under the pointer, in for
  // positive steps. A window that does not draw stops the zoom at the last one that does, and so does
  // one whose derived Y2 text would make the picture's height differ from its width by more than 1 %.
  // Steps less than half a second apart (timeMs, any clock) make one step to go back to. While a text
  // other than the window's cannot be read, nothing moves and its report is returned.
  std::optional<std::string> Wheel(TPoint pixel, int steps, std::int64_t timeMs);
  // A step of two fingers: `steps` of the wheel's zoom about `mid`, then the window moved by (dx, dy)
  // pixels with them, with the wheel's stops. `merge` joins it to the step before, as one pinch is one
  // step to go back to. Returns the report of a text that cannot be read, and whether anything moved.
  struct TPinchStep {
    std::optional<std::string> report;
    bool moved = false;
  };
  TPinchStep Pinch(TPoint mid, int steps, int dx, int dy, bool merge);
  // Back to the window the texts had before the first pan or zoom. Returns the report, if any.
  std::optional<std::string> Home();
  // Whether Home would move the window: a pan or a zoom has left the window to come home to.
  bool CanGoHome() const { return home_ && WindowTexts() != *home_; }

  // Opens a construction: the texts as the render command puts the same pairs, shown, and a press,
  // recorded as a step. Returns the press's report, or else that of deriving Y2.
  std::optional<std::string> Open(const TFieldTexts& texts);

  // One step back or forth through the texts of all fields, to a step whose press drew, and a press.
  // Nothing when there is none.
  std::optional<std::string> Undo();
  std::optional<std::string> Redo();
  bool CanUndo() const { return history_.CanGoBack(); }
  bool CanRedo() const { return history_.CanGoForth(); }
  // Whether the drag taken is of a point (else of the window).
  bool DraggingAPoint() const { return drag_ && drag_->mark; }

  // What the actions remember besides the texts: the readout, the reports, the history and the window
  // before panning, kept to be put back as they were (an exercise ended before its solution).
  using TWindowTexts = std::array<std::string, 4>;  // X1, X2, Y1, Y2
  struct TKept {
    std::optional<TReadout> readout;
    bool pressed = false;
    std::optional<std::string> detail, lastReport;
    THistory history;
    std::optional<std::int64_t> lastWheelMs;
    std::optional<TWindowTexts> home, viewed;
  };
  TKept Kept() const;
  void PutBack(const TKept& kept);

 private:
  struct TDrag {
    TTexts before;
    TPoint from;
    std::optional<TMarkPoint> mark;  // the point dragged; none: the window
    double x1, x2, y1, scaleX, scaleY;
    std::optional<std::string> report;
  };

  TTexts Texts() const;
  void SetTexts(const TTexts& texts);
  // The handler Triangle on the logic's texts, its fault caught; keeps the readout of a completed press.
  std::optional<std::string> Triangle();
  // Records the texts as a step unless they are the current one; `merge` replaces the current step.
  void Record(bool merge = false);
  // Sets the window's X1, X2, Y1 texts for a pixel size, derives Y2 as leaving a field does, presses.
  // A window that does not draw (Y2 overflows, the axes refuse it, a point goes beyond 32 bits) puts
  // back the texts it found and presses them again: returns whether the new window drew.
  bool SetWindow(double x1, double x2, double y1, double pixel, bool square = false);
  // The report of the first text besides the window's that a press could not read: a pan or a zoom
  // cannot draw while it stands, and must not wipe the picture trying.
  std::optional<std::string> UnreadableText();
  void RememberHome();
  std::optional<std::string> GoTo(const std::optional<TTexts>& texts);

  TPanelLogic& panel_;
  const TDraw2D& draw_;
  TTextsHost& host_;
  std::optional<TReadout> readout_;
  bool pressed_ = false;
  std::optional<std::string> detail_;
  std::optional<std::string> lastReport_;
  std::optional<TDrag> drag_;
  THistory history_;
  std::optional<std::int64_t> lastWheelMs_;  // of the wheel step that is the current step
  TWindowTexts WindowTexts() const;
  std::optional<TWindowTexts> home_;    // before the first pan or zoom
  std::optional<TWindowTexts> viewed_;  // what the last pan or zoom left
};

}  // namespace tarvelo
