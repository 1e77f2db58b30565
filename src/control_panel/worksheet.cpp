#include "control_panel/worksheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "control_panel/exact_steps.h"
#include "control_panel/fault_report.h"
#include "control_panel/panel_logic.h"
#include "control_panel/steps_text.h"
#include "draw2d/shown_picture.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// The file's name without its folder and its last extension: "lesson1" of "/home/lessons/lesson1.tarvelo".
std::string LessonName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Two of the construction's texts as a point, in the language's numbers: "(2.5, 3)", "(2,5; 3)".
std::string Pair(const std::string& x, const std::string& y) {
  return "(" + LocalNumber(x) + ListSeparator() + LocalNumber(y) + ")";
}

// What the transformation is, with the texts it uses: for the reflection the axis's line as it always
// was.
std::string TransformLine(const TPanelLogic& panel) {
  auto point = [&](const char* name, TField x, TField y) { return std::string(name) + " = " + Pair(panel.Text(x), panel.Text(y)); };
  const std::string P = point("P", TField::P1, TField::P2), Q = point("Q", TField::Q1, TField::Q2);
  const std::optional<TTransform> kind = TransformByName(panel.Text(TField::Transform));
  switch (kind.value_or(TTransform::Reflect)) {
    case TTransform::Reflect:
      break;
    case TTransform::Translate:
      return P + "    " + Q + "    " + Tr("Translation by the vector PQ");
    case TTransform::Rotate:
      // TRANSLATORS: a worksheet's line; {angle} is the angle's text in degrees.
      return P + "    " + Format(Tr("angle = {angle}\u00b0"), {{"angle", LocalNumber(panel.Text(TField::Angle))}}) + "    " +
             Tr("Rotation about P");
    case TTransform::HalfTurn:
      return P + "    " + Tr("Half turn about P");
    case TTransform::Dilate:
      // TRANSLATORS: a worksheet's line; {factor} is the dilation's factor as typed.
      return P + "    " + Format(Tr("factor = {factor}"), {{"factor", LocalNumber(panel.Text(TField::Factor))}}) + "    " +
             Tr("Dilation about P");
    case TTransform::Glide:
      return P + "    " + Q + "    " + Tr("Glide reflection in PQ along the vector PQ");
    case TTransform::Reflections:
      return P + "    " + Q + "    " + point("U", TField::U1, TField::U2) + "    " + point("V", TField::V1, TField::V2) +
             "    " + Tr("Reflection in PQ, then in UV");
  }
  // TRANSLATORS: a worksheet's line, after the points P and Q; the panel's heading of the axis, spelt as it is.
  return P + "    " + Q + "    " + Tr("Axis of Symetry PQ");
}

}  // namespace

TWorksheet MakeWorksheet(const TTexts& texts, const TWorksheetView& view, bool blank) {
  TDraw2D draw;
  draw.SetDrawSize(500, 500);
  draw.LinesToTheEdge = view.edge;
  draw.WholeAxis = view.wholeAxis;
  TPanelHost host;
  TPanelLogic panel(draw, host);
  for (const TFieldInfo& info : AllFields()) panel.Text(info.field) = texts[static_cast<std::size_t>(info.field)];
  panel.KeepPictureBeforeImage(blank);
  std::optional<std::string> report;
  for (int i = 0; i < std::max(1, view.presses); ++i) report = RunReported([&] { panel.Triangle(); });

  TWorksheet sheet;
  const bool completed = panel.LastPress().completed;
  if (blank && panel.PictureBeforeImage()) draw.Bitmap = *panel.PictureBeforeImage();
  // Every stage but the first points toward the image, and stage 5 is the image itself; the construction
  // lines end on it.
  TShowing showing{blank ? 0 : view.stage, view.labels, !blank};
  showing.constructionLines = view.lines && !blank;
  if (TShownPicture::AddsToThePicture(showing)) {
    TShownPicture shown;
    sheet.picture = shown.Compose(draw, panel.LastPress(), panel.LastTransformSteps(), showing);
  } else {
    sheet.picture = draw.Bitmap;
  }

  const std::string lesson = view.lessonPath.empty() ? "" : LessonName(view.lessonPath);
  sheet.title = lesson.empty() ? "Tarvelo" : lesson;
  if (blank) sheet.instruction = Tr(kBlankSheetTask);

  auto text = [&](TField f) { return LocalNumber(panel.Text(f)); };
  auto pair = [&](TField x, TField y) { return Pair(panel.Text(x), panel.Text(y)); };
  sheet.lines.push_back("A = " + pair(TField::A1, TField::A2) + "    B = " + pair(TField::B1, TField::B2) + "    C = " +
                        pair(TField::C1, TField::C2));
  // TRANSLATORS: a worksheet's line, the picture's window: its x and y from one edge to the other.
  sheet.lines.push_back(Format(Tr("x: {x1} \u2026 {x2},  y: {y1} \u2026 {y2}"), {{"x1", text(TField::X1)}, {"x2", text(TField::X2)},
                                                                               {"y1", text(TField::Y1)}, {"y2", text(TField::Y2)}}));
  sheet.lines.push_back(TransformLine(panel));
  if (report) {
    sheet.lines.push_back(*report);
  } else if (completed && !blank) {
    const std::array<std::string, 3> image = ImageInRoundedNumbers(draw);
    sheet.lines.push_back("A1 = " + image[0] + "    B1 = " + image[1] + "    C1 = " + image[2]);
  }
  if (view.steps) {
    const std::optional<TExactSteps> exact =
        view.numbers == TNumbers::Exact && panel.LastSteps() ? ExactSteps(texts) : std::nullopt;
    const bool other = panel.LastPress().kind != TTransform::Reflect;
    const std::optional<TExactTransformSteps> transformExact =
        view.numbers == TNumbers::Exact && other && panel.LastTransformSteps() ? ExactTransformSteps(texts) : std::nullopt;
    const std::string steps = StepsText(draw, panel, report, view.numbers, exact ? &*exact : nullptr,
                                        transformExact ? &*transformExact : nullptr);
    // Line by line; no stream, which would bring a locale's weight into the page.
    for (std::size_t from = 0; from < steps.size();) {
      const std::size_t end = std::min(steps.find('\n', from), steps.size());
      const std::string_view line(steps.data() + from, end - from);
      const bool image = line.starts_with("A \u00b7 M") || line.starts_with("B \u00b7 M") || line.starts_with("C \u00b7 M");
      if (!blank || !image) sheet.steps.append(line).append("\n");
      from = end + 1;
    }
  }
  return sheet;
}

}  // namespace tarvelo
