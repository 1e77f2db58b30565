/*
 * Every reader first asks session_.HidesAnswer(). While it holds, the tooltip names only an
 * exercise handle, the coordinates are empty, the announcement is the session's hidden text, the
 * steps become a notice and the worksheet shows the task only. Otherwise each defers to the
 * readout and to the last report in core_.actions. The exact steps are worked out at most once per
 * press and kept in this object.
 */
#include "interaction/readouts.h"

#include "language/messages.h"

namespace tarvelo {
namespace {

// TRANSLATORS: the picture's description for a screen reader. A, B, C, P, Q, A1, B1, C1 are point names.
const char* const kPictureDescription = N_(
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.");

const char* const kStepsHidden = N_("The steps are hidden while an exercise is being solved.");

}  // namespace

std::string TReadouts::TooltipAt(TPoint pixel) const {
  // While the answer is hidden, the tooltip names only a handle within TReadout::kNearPixels of
  // the pixel. It never names the readout's points, which would give the image away.
  if (session_.HidesAnswer()) {
    const std::optional<int> handle = session_.Practice().HandleAt(pixel, TReadout::kNearPixels);
    return handle ? session_.HandlePosition(*handle) : "";
  }
  const TReadout* readout = core_.actions.Readout();
  return readout ? readout->TooltipAt(pixel) : "";
}

std::string TReadouts::Coordinates() const {
  if (session_.HidesAnswer()) return "";
  const TReadout* readout = core_.actions.Readout();
  return readout ? readout->Coordinates() : "";
}

std::string TReadouts::Announcement() const {
  if (session_.HidesAnswer()) return session_.Hidden();
  // A report from the last press is announced in place of the image's coordinates.
  if (const std::optional<std::string>& report = core_.actions.LastReport()) return *report;
  if (!core_.actions.Readout()) return "";
  const std::array<std::string, 3> image = ImageInRoundedNumbers(core_.draw);
  // TRANSLATORS: announced after a press: the image's points (names to keep) and their coordinates,
  // each "(2, 3)".
  return Format(Tr("Mirror image A1 {a1}, B1 {b1}, C1 {c1}"), {{"a1", image[0]}, {"b1", image[1]}, {"c1", image[2]}});
}

std::string TReadouts::Description() const {
  const std::string description = Tr(kPictureDescription);
  if (session_.HidesAnswer()) return description + "\n" + Announcement();
  const TReadout* readout = core_.actions.Readout();
  return readout ? description + "\n" + readout->Coordinates() : description;
}

const TExactSteps* TReadouts::ExactStepsOfThePress() {
  if (session_.HidesAnswer()) return nullptr;
  // The cache is keyed by core_.presses, so repeated calls for one press reuse the result. Where
  // the panel has no last steps, nullopt is cached, and the call returns null until the next
  // press.
  if (exactPress_ != core_.presses) {
    exact_ = core_.panel.LastSteps() ? ExactSteps(core_.pressedTexts) : std::nullopt;
    exactPress_ = core_.presses;
  }
  return exact_ ? &*exact_ : nullptr;
}

const TExactTransformSteps* TReadouts::ExactTransformStepsOfThePress() {
  if (session_.HidesAnswer()) return nullptr;
  if (transformExactPress_ != core_.presses) {
    transformExact_ = core_.panel.LastTransformSteps() ? ExactTransformSteps(core_.pressedTexts) : std::nullopt;
    transformExactPress_ = core_.presses;
  }
  return transformExact_ ? &*transformExact_ : nullptr;
}

std::string TReadouts::StepsText() {
  if (session_.HidesAnswer()) return std::string(Tr(kStepsHidden)) + "\n";
  // Exact steps are passed only when numbers are Exact. A reflection press gets
  // ExactStepsOfThePress and any other press gets the transform steps; the other pointer stays
  // null.
  const bool exact = core_.view.numbers == TNumbers::Exact, reflection = core_.panel.LastPress().kind == TTransform::Reflect;
  return tarvelo::StepsText(core_.draw, core_.panel, core_.actions.LastReport(), core_.view.numbers,
                            exact && reflection ? ExactStepsOfThePress() : nullptr,
                            exact && !reflection ? ExactTransformStepsOfThePress() : nullptr);
}

std::string TReadouts::StepsLatex() {
  // The "% " prefix keeps the hidden notice a comment in the LaTeX output.
  if (session_.HidesAnswer()) return std::string("% ") + Tr(kStepsHidden) + "\n";
  const bool exact = core_.view.numbers == TNumbers::Exact, reflection = core_.panel.LastPress().kind == TTransform::Reflect;
  return tarvelo::StepsLatex(core_.draw, core_.panel, core_.actions.LastReport(), core_.view.numbers,
                             exact && reflection ? ExactStepsOfThePress() : nullptr,
                             exact && !reflection ? ExactTransformStepsOfThePress() : nullptr);
}

TWorksheet TReadouts::Worksheet(bool blank, const std::optional<std::string>& lessonPath) {
  TWorksheetView view;
  view.labels = core_.view.labels;
  view.edge = core_.view.edgeLines;
  view.steps = core_.view.steps;
  view.lines = core_.view.constructionLines;
  view.wholeAxis = core_.draw.WholeAxis;
  if (lessonPath) view.lessonPath = *lessonPath;
  // A stage shows the image's way there: a sheet without the image shows none.
  view.stage = blank ? 0 : core_.view.stage;
  view.numbers = core_.view.numbers;
  // Any count of two or more presses is given as 2, and fewer as 1.
  view.presses = core_.presses >= 2 ? 2 : 1;
  if (!session_.HidesAnswer()) return MakeWorksheet(core_.Texts(true), view, blank);
  view.stage = 0;
  view.steps = false;
  view.lines = false;  // they end on the image and lie on the axis
  // With the axis shown, the sheet is always made blank, so the image never appears, whatever
  // `blank` was.
  if (!session_.HidesAxis()) return MakeWorksheet(core_.Texts(true), view, true);
  // Finding the axis: the triangle and its image as the exercise shows them, and no word of P and Q.
  view.labels = false;
  // The image stays in (blank false), but the picture is swapped for the one without the axis, and
  // the line giving P's coordinates is dropped.
  TWorksheet sheet = MakeWorksheet(core_.Texts(true), view, false);
  sheet.picture = session_.WithoutAxis();
  std::erase_if(sheet.lines, [](const std::string& line) { return line.starts_with("P = ("); });
  return sheet;
}

}  // namespace tarvelo
