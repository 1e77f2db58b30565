#include "interaction/shown.h"

namespace tarvelo {
namespace {

// The exercise's own picture is shown once its press has drawn the picture before the image.
bool ShowsTheExercise(const TCoreState& core, const TExerciseSession& session) {
  return session.Active() && core.panel.LastPress().completed && core.panel.PictureBeforeImage();
}

// Beside the solution only the handles placed: the solution alone is the construction lines' picture.
bool ShowsHandle(const TPractice& practice, int handle) {
  return !practice.SolutionShown() || practice.Placed(handle);
}

bool InPicture(const TBitmap& bitmap, TPoint pixel) {
  return pixel.x >= 0 && pixel.x < bitmap.Width() && pixel.y >= 0 && pixel.y < bitmap.Height();
}

}  // namespace

std::vector<TFingerMark> FingerMarks(const TCoreState& core, const TExerciseSession& session) {
  std::vector<TFingerMark> marks;
  if (session.Active()) {
    // Only the handles move while an exercise runs.
    if (!ShowsTheExercise(core, session)) return marks;
    const TPractice& practice = session.Practice();
    for (int i = 0; i < practice.Count(); ++i) {
      if (ShowsHandle(practice, i) && InPicture(core.draw.Bitmap, practice.Pixel(i)))
        marks.push_back({practice.Pixel(i), true});
    }
    return marks;
  }
  const TReadout* readout = core.actions.Readout();
  if (!readout) return marks;
  for (int k = 0; k <= static_cast<int>(TMarkPoint::V); ++k) {
    const TMarkPoint point = static_cast<TMarkPoint>(k);
    const TReadout::TMark* mark = Draggable(point) ? readout->MarkOf(point) : nullptr;
    if (mark && InPicture(core.draw.Bitmap, mark->pixel)) marks.push_back({mark->pixel, false});
  }
  return marks;
}

const TBitmap& TShown::OfTheExercise() {
  if (core_.composed) return composer_->Picture();
  core_.composed = true;
  const TPractice& practice = session_.Practice();
  const TExercise& e = practice.Exercise();
  TShowing showing;
  const TBitmap* base = &core_.draw.Bitmap;
  if (practice.SolutionShown()) {
    showing = {core_.view.stage, core_.view.labels, true, true};
  } else if (e.level < 4) {
    // The image hidden: the picture before it, labelled without it.
    base = &*core_.panel.PictureBeforeImage();
    showing.labels = core_.view.labels;
    showing.imageLabels = false;
  } else {
    // Finding the axis: the picture without PQ, labelled without P and Q.
    base = &session_.WithoutAxis();
    showing.labels = core_.view.labels;
    showing.axisLabels = false;
  }
  TExerciseMarks marks;
  for (int i = 0; i < practice.Count(); ++i) {
    if (ShowsHandle(practice, i)) marks.handles.push_back({practice.Pixel(i), practice.Name(i)});
  }
  marks.line = e.level == 4 && practice.Placed(0) && practice.Placed(1);
  return composer_->Compose(core_.draw, core_.panel.LastPress(), core_.panel.LastTransformSteps(), showing, *base, marks);
}

const TBitmap& TShown::Picture() {
  if (ShowsTheExercise(core_, session_)) {
    if (!composer_) composer_.emplace();
    return OfTheExercise();
  }
  TShowing showing{core_.view.stage, core_.view.labels};
  showing.constructionLines = core_.view.constructionLines;
  if (!TShownPicture::AddsToThePicture(showing)) return core_.draw.Bitmap;
  if (!composer_) composer_.emplace();
  if (!core_.composed) composer_->Compose(core_.draw, core_.panel.LastPress(), core_.panel.LastTransformSteps(), showing);
  core_.composed = true;
  return composer_->Picture();
}

}  // namespace tarvelo
