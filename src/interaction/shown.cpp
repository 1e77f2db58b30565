#include "interaction/shown.h"

namespace tarvelo {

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
  // Beside the solution only the handles placed: the solution alone is the construction lines' picture.
  for (int i = 0; i < practice.Count(); ++i) {
    if (!practice.SolutionShown() || practice.Placed(i)) marks.handles.push_back({practice.Pixel(i), practice.Name(i)});
  }
  marks.line = e.level == 4 && practice.Placed(0) && practice.Placed(1);
  return composer_->Compose(core_.draw, core_.panel.LastPress(), core_.panel.LastTransformSteps(), showing, *base, marks);
}

const TBitmap& TShown::Picture() {
  if (session_.Active() && core_.panel.LastPress().completed && core_.panel.PictureBeforeImage()) {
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
