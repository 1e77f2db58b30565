// What the picture of a completed press lets the user read off it: the coordinates of its points, and
// under the pointer the world coordinates of a pixel or the point drawn there.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control_panel/exact_steps.h"
#include "control_panel/history.h"
#include "control_panel/panel_logic.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

// The world point at the centre of a pixel under the drawing state's mapping (which must have a
// non-zero scale), in extended precision.
std::pair<Extended, Extended> PixelCentre(const TDraw2D& draw, TPoint pixel);

// The world coordinates of a pixel's centre as texts with just enough digits that neighbouring pixels
// read differently, and that read back (as a field's text is read) to a point on that very pixel.
std::pair<std::string, std::string> PixelTexts(const TDraw2D& draw, TPoint pixel);

// The points drawn, in the order a tie between two near the pointer is broken: the triangle, its
// image, the axis, the second axis of two reflections.
enum class TMarkPoint { A, B, C, A1, B1, C1, P, Q, U, V };

// Whether the user can drag the point: the image is derived.
constexpr bool Draggable(TMarkPoint point) {
  return point != TMarkPoint::A1 && point != TMarkPoint::B1 && point != TMarkPoint::C1;
}

class TReadout {
 public:
  // A drawn point: which one, its name, its world coordinates and the pixel it was drawn at.
  struct TMark {
    TMarkPoint point;
    const char* name;
    double x, y;
    TPoint pixel;
  };

  // Of the press that has just completed on this drawing state, which must outlive the readout (it is
  // made anew after every press), from these texts. The press must have completed: its points all have
  // pixels.
  TReadout(const TDraw2D& draw, const TPress& press, const TTexts& texts);

  // One line a point, A, B, C, P, Q (U, V for two reflections; no Q beside a centre), A1, B1, C1, as "A1 = (2.088495575221239, 1.3274336283185844)" with
  // the shortest digits that read back to the same Doubles, then the window, "x: -5 … 6, y: -1 … 10".
  std::string Coordinates() const;

  // The point drawn within 5 pixels of a pixel, the nearest; on a tie the first in TMarkPoint's order.
  // With `draggable`, only the points that can be dragged count.
  // `reach` widens the 5 pixels, for a finger or a pen.
  const TMark* MarkNear(TPoint pixel, bool draggable = false, int reach = kNearPixels) const;
  // The named point's mark, where it was drawn.
  const TMark* MarkOf(TMarkPoint point) const;
  static constexpr int kNearPixels = 5;
  // The tooltip at a pixel: the point drawn there, rounded, and exactly where that is short
  // ("A1 = (2.088, 1.327) = (236/113, 150/113)"); or the pixel's world coordinates.
  std::string TooltipAt(TPoint pixel) const;


 private:
  // The exact coordinates of a point, if they are short: worked out when first asked for.
  std::optional<std::pair<std::string, std::string>> ExactOf(TMarkPoint point) const;

  const TDraw2D& draw_;
  std::vector<TMark> marks_;  // in the order of the coordinates text
  TTexts texts_;
  mutable std::optional<std::optional<TExactSteps>> exact_;
};

}  // namespace tarvelo
