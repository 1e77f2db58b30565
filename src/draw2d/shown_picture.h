// The picture as the window shows it: the press's picture, and over it, in a copy, the triangle after
// the first k factors of the transformation (in grey, up to the picture's edge), the construction lines
// and the points' labels. The press's own picture is never drawn into.
#pragma once

#include <optional>
#include <vector>

#include "draw2d/draw2d.h"
#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace tarvelo {

struct TShowing {
  int stage = 0;        // 0 .. the chain's count of factors applied; 0 shows the picture alone
  bool labels = false;  // A, B, C, A1, B1, C1, P and Q (and U, V) beside their points
  bool imageLabels = true;  // A1, B1 and C1 among them (a worksheet without the image leaves them out)
  // The construction lines of the press's transformation (construction_lines.h): for the reflection the
  // segments AA1, BB1 and CC1 in grey, a right-angle mark where each crosses the axis, and their
  // midpoints marked on it.
  bool constructionLines = false;
  bool axisLabels = true;  // P, Q, U and V among the labels (an exercise that hides the axis leaves them out)
};

// A handle the student drags in an exercise: a point of its own colour, named beside it.
struct THandleMark {
  TPoint at;
  const char* name;
};

// What an exercise draws over its picture: the handles, and (finding the axis) the student's line
// through the first two once both are placed.
struct TExerciseMarks {
  std::vector<THandleMark> handles;
  bool line = false;
};

// A vertex after the first k factors: v · (F1 · … · Fk), with the partial products of the chain that gives
// the reflection, so that stage 5 is the image itself.
TVector3 StageVertex(const TVector3& v, const TReflectionSteps& steps, int k);
// The same for any transformation's chain: stage count is its image (and past it, still the image).
TVector3 StageVertex(const TVector3& v, const TTransformSteps& steps, int k);

// A label's text cell: where it stands, how large it is, in which colour.
struct TLabelPlace {
  const char* text;
  TColor color;
  long long left, top;
  TCellSize size;
};

class TShownPicture {
 public:
  // Whether `showing` adds anything to the press's picture, so that a copy is needed at all.
  static bool AddsToThePicture(const TShowing& showing) {
    return showing.stage > 0 || showing.labels || showing.constructionLines;
  }

  // The copy of the picture of `draw` with the stage and the labels of its last press: the press's axis
  // points, and the steps of its reflection if it got that far. Points beyond the 32-bit range are left
  // out; nothing here faults.
  const TBitmap& Compose(const TDraw2D& draw, const TPress& press, const std::optional<TReflectionSteps>& steps,
                         const TShowing& showing);
  // The same over `base` (a picture of the press's size) instead of the press's picture, and the marks
  // of an exercise over all.
  const TBitmap& Compose(const TDraw2D& draw, const TPress& press, const std::optional<TReflectionSteps>& steps,
                         const TShowing& showing, const TBitmap& base, const TExerciseMarks& marks);
  // The same with the chain of whichever transformation the press computed (TPanelLogic's
  // LastTransformSteps): its stages, and the construction lines of its kind. For the reflection the
  // picture is the very one of its own steps.
  const TBitmap& Compose(const TDraw2D& draw, const TPress& press, const std::optional<TTransformSteps>& steps,
                         const TShowing& showing);
  const TBitmap& Compose(const TDraw2D& draw, const TPress& press, const std::optional<TTransformSteps>& steps,
                         const TShowing& showing, const TBitmap& base, const TExerciseMarks& marks);
  // What Compose made last.
  const TBitmap& Picture() const { return bitmap_; }

  // The labels of a completed press: each beside its point, its cell wholly inside the picture, in the
  // first of eight places around the point, starting away from its triangle's centroid (for P and Q, away
  // from the other point, and so for U and V of two reflections; a centre P has no Q beside it), that hides no pixel of the press's picture and no other label and stands a few
  // pixels clear of the axes' texts and the other labels; where none is, of those that hide nothing the
  // one farthest from the texts, else the one that hides fewest. A point outside the picture has none.
  std::vector<TLabelPlace> LabelPlaces(const TDraw2D& draw, const TPress& press);
  // A handle's label: beside its square, in the first of eight places that keeps a few pixels clear of
  // the axes' texts and of the labels `placed`, else the one that stands farthest from them.
  TLabelPlace HandleLabelPlace(const TDraw2D& draw, const std::vector<TLabelPlace>& placed, const THandleMark& handle);

 private:
  TBitmap bitmap_;
  TCanvas canvas_{bitmap_};
  bool imageLabels_ = true;  // whether LabelPlaces places A1, B1 and C1
  bool axisLabels_ = true;   // and P and Q
};

}  // namespace tarvelo
