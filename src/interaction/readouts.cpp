#include "interaction/readouts.h"

namespace tarvelo {
namespace {

const char* const kPictureDescription =
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.";

const char* const kStepsHidden = "The steps are hidden while an exercise is being solved.\n";

}  // namespace

std::string TReadouts::TooltipAt(TPoint pixel) const {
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
  if (const std::optional<std::string>& report = core_.actions.LastReport()) return *report;
  if (!core_.actions.Readout()) return "";
  const std::array<std::string, 3> image = ImageInRoundedNumbers(core_.draw);
  return "Mirror image A1 " + image[0] + ", B1 " + image[1] + ", C1 " + image[2];
}

std::string TReadouts::Description() const {
  if (session_.HidesAnswer()) return std::string(kPictureDescription) + "\n" + Announcement();
  const TReadout* readout = core_.actions.Readout();
  return readout ? std::string(kPictureDescription) + "\n" + readout->Coordinates() : kPictureDescription;
}

const TExactSteps* TReadouts::ExactStepsOfThePress() {
  if (session_.HidesAnswer()) return nullptr;
  if (exactPress_ != core_.presses) {
    exact_ = core_.panel.LastSteps() ? ExactSteps(core_.pressedTexts) : std::nullopt;
    exactPress_ = core_.presses;
  }
  return exact_ ? &*exact_ : nullptr;
}

std::string TReadouts::StepsText() {
  if (session_.HidesAnswer()) return kStepsHidden;
  const TExactSteps* exact = core_.view.numbers == TNumbers::Exact ? ExactStepsOfThePress() : nullptr;
  return tarvelo::StepsText(core_.draw, core_.panel, core_.actions.LastReport(), core_.view.numbers, exact);
}

std::string TReadouts::StepsLatex() {
  if (session_.HidesAnswer()) return std::string("% ") + kStepsHidden;
  const TExactSteps* exact = core_.view.numbers == TNumbers::Exact ? ExactStepsOfThePress() : nullptr;
  return tarvelo::StepsLatex(core_.draw, core_.panel, core_.actions.LastReport(), core_.view.numbers, exact);
}

TWorksheet TReadouts::Worksheet(bool blank, const std::optional<std::string>& lessonPath) {
  TWorksheetView view;
  view.labels = core_.view.labels;
  view.edge = core_.view.edgeLines;
  view.wholeAxis = core_.view.wholeAxis;
  view.steps = core_.view.steps;
  view.lines = core_.view.constructionLines;
  if (lessonPath) view.lessonPath = *lessonPath;
  // A stage shows the image's way there: a sheet without the image shows none.
  view.stage = blank ? 0 : core_.view.stage;
  view.numbers = core_.view.numbers;
  view.presses = core_.presses >= 2 ? 2 : 1;
  if (!session_.HidesAnswer()) return MakeWorksheet(core_.Texts(true), view, blank);
  view.stage = 0;
  view.steps = false;
  view.lines = false;  // they end on the image and lie on the axis
  if (!session_.HidesAxis()) return MakeWorksheet(core_.Texts(true), view, true);
  // Finding the axis: the triangle and its image as the exercise shows them, and no word of P and Q.
  view.labels = false;
  TWorksheet sheet = MakeWorksheet(core_.Texts(true), view, false);
  sheet.picture = session_.WithoutAxis();
  std::erase_if(sheet.lines, [](const std::string& line) { return line.starts_with("P = ("); });
  return sheet;
}

}  // namespace tarvelo
