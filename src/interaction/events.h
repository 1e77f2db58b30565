// What comes into the core from a home (the pointer, the wheel, why the focus left a field) and what
// goes back: the outcome of an event, and the view it is shown in.
#pragma once

#include <optional>
#include <string>

#include "control_panel/fields.h"
#include "control_panel/steps_text.h"
#include "interaction/commands.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

enum class TPointerKind { Mouse, Touch, Pen };

// The pointer over the picture: the picture pixel under it, whether its primary button (or a finger)
// is what changed or is down, and Shift. A move with `primary` false is a move with no button down,
// which never drags.
struct TPointer {
  TPoint pixel;
  TPointerKind kind = TPointerKind::Mouse;
  bool primary = true;
  bool shift = false;
};

// How a wheel's turn comes: Qt's eighths of a degree (120 a notch), a browser's pixels, or its lines or
// pages (a notch each).
enum class TWheelUnit { Angle, Pixel, Line };

// Why the focus left a field: only a move to another control of the program derives Y2; a window that
// merely loses activation, a popup, or the fault's dialog the program itself opened do not.
enum class TFocusLeft { ToAnotherControl, WindowDeactivated, Popup, FaultDialog };

struct TOutcome {
  bool texts = false;    // the fields' texts changed: show them, each from its start
  bool picture = false;  // the picture, or what is read off it or offered for it, changed
  std::optional<std::string> report;  // a message to show, modal
  std::optional<std::string> detail;  // why, in a student's words, beneath it
  // The field to focus, its text selected, once the report is closed.
  std::optional<TField> focus;
  // Moves came during a drag: run DragStep once the events waiting are handled, so that moves faster
  // than drawing make one press.
  bool dragStep = false;
  // A command the home carries out itself (a dialog, the clipboard, a window), the core having found it
  // offered.
  std::optional<TCommand> carryOut;
  // The exercise's answers, verdict or score changed, or an exercise began or ended: show them.
  bool practice = false;
  // What a screen reader is told now (a point chosen or moved from the keyboard), politely.
  std::optional<std::string> announce;
  // The language changed: every window shows its texts in the new one.
  bool language = false;
  TOutcome& operator|=(const TOutcome& later);
};

// What the view adds to the picture and which views are open.
struct TView {
  bool labels = false;
  bool edgeLines = false;
  bool wholeAxis = false;  // each axis drawn as its whole line across the picture
  int stage = 0;
  bool steps = false;  // the steps are shown
  bool constructionLines = false;
  TNumbers numbers = TNumbers::Exact;  // how the steps write their numbers
  bool fullScreen = false;
  int shownScale = 1;  // each picture pixel is shown as a block of shownScale x shownScale screen pixels
};

}  // namespace tarvelo
