#include "control_panel/picture_actions.h"

#include <cmath>

#include "control_panel/fault_report.h"
#include "numeric/checked.h"
#include "numeric/fixed_text.h"

namespace tarvelo {
namespace {

// The fields of the points that can be dragged, in the readout's order: A, B, C, P, Q.
constexpr TField kPointFields[5][2] = {{TField::A1, TField::A2},
                                       {TField::B1, TField::B2},
                                       {TField::C1, TField::C2},
                                       {TField::P1, TField::P2},
                                       {TField::Q1, TField::Q2}};
constexpr TField kWindowFields[4] = {TField::X1, TField::X2, TField::Y1, TField::Y2};
constexpr Extended kZoomFactor = 1.25L;  // a wheel step
constexpr std::int64_t kBurstMs = 500;   // wheel steps closer than this are one step back

// The point that can be dragged within 5 pixels of a pixel, as an index of kPointFields.
std::optional<std::size_t> DraggableNear(const TReadout& readout, TPoint pixel) {
  const TReadout::TMark* mark = readout.MarkNear(pixel, true);
  return mark ? std::optional<std::size_t>(readout.IndexOf(*mark)) : std::nullopt;
}

}  // namespace

TPictureActions::TPictureActions(TControlPanel& panel, const TDraw2D& draw, TTextsHost& host)
    : panel_(panel), draw_(draw), host_(host) {}

TTexts TPictureActions::Texts() const {
  TTexts texts;
  for (const TFieldInfo& info : Fields())
    texts[static_cast<std::size_t>(info.field)] = panel_.Text(info.field);
  return texts;
}

void TPictureActions::SetTexts(const TTexts& texts) {
  for (const TFieldInfo& info : Fields())
    panel_.Text(info.field) = texts[static_cast<std::size_t>(info.field)];
}

std::optional<std::string> TPictureActions::Press() {
  const std::optional<std::string> report = RunReported([this] { panel_.Triangle(); });
  if (panel_.LastPress().completed) {
    readout_.emplace(draw_, panel_.LastPress());
  } else {
    readout_.reset();
  }
  return report;
}

void TPictureActions::Record(bool merge) {
  const TTexts texts = Texts();
  if (merge && !history_.empty()) {
    history_[index_] = texts;
    return;
  }
  lastWheelMs_.reset();
  if (!history_.empty() && history_[index_] == texts) return;
  if (!history_.empty()) history_.resize(index_ + 1);  // a new step forgets the steps undone
  history_.push_back(texts);
  index_ = history_.size() - 1;
}

std::optional<std::string> TPictureActions::Start() {
  const std::optional<std::string> report = Press();
  Record();
  return report;
}

TPictureActions::TCursor TPictureActions::CursorAt(TPoint pixel) const {
  if (drag_) return TCursor::ClosedHand;
  return readout_ && DraggableNear(*readout_, pixel) ? TCursor::OpenHand : TCursor::Arrow;
}

TPictureActions::TWindowTexts TPictureActions::WindowTexts() const {
  TWindowTexts window;
  for (std::size_t i = 0; i < window.size(); ++i) window[i] = panel_.Text(kWindowFields[i]);
  return window;
}

// A window typed or stepped to since the last pan or zoom is the new one to come home to.
void TPictureActions::RememberHome() {
  const TWindowTexts window = WindowTexts();
  if (!home_ || !viewed_ || window != *viewed_) home_ = window;
}

bool TPictureActions::Grab(TPoint pixel) {
  if (!readout_ || drag_) return false;
  host_.FetchTexts();
  drag_ = TDrag{Texts(),      pixel,        DraggableNear(*readout_, pixel),
                draw_.X1,     draw_.X2,     draw_.Y1,
                draw_.ScaleX, draw_.ScaleY, std::nullopt};
  if (!drag_->mark) RememberHome();
  return true;
}

std::optional<std::string> TPictureActions::SetWindow(double x1, double x2, double y1, double pixel) {
  panel_.Text(TField::X1) = StepText(x1, pixel);
  panel_.Text(TField::X2) = StepText(x2, pixel);
  panel_.Text(TField::Y1) = StepText(y1, pixel);
  // Y2 as leaving X1, X2 or Y1 derives it.
  if (std::optional<std::string> report = RunReported([this] { panel_.SetY2(); })) return report;
  host_.ShowTexts();
  return Press();
}

void TPictureActions::DragTo(TPoint pixel) {
  if (!drag_) return;
  if (drag_->mark) {
    const auto [x, y] = PixelTexts(draw_, pixel);
    panel_.Text(kPointFields[*drag_->mark][0]) = x;
    panel_.Text(kPointFields[*drag_->mark][1]) = y;
    host_.ShowTexts();
    drag_->report = Press();
    return;
  }
  // The window moves with the pointer: the world point grabbed stays under it.
  const Extended dx = (pixel.x - drag_->from.x) / static_cast<Extended>(drag_->scaleX);
  const Extended dy = (pixel.y - drag_->from.y) / static_cast<Extended>(drag_->scaleY);
  try {
    drag_->report = SetWindow(StoreDouble(drag_->x1 - dx), StoreDouble(drag_->x2 - dx),
                              StoreDouble(drag_->y1 + dy), 1 / drag_->scaleX);
  } catch (const EFloatFault&) {
    // A window beyond the Double range: the window stays where it was.
  }
}

std::optional<std::string> TPictureActions::Release() {
  if (!drag_) return std::nullopt;
  const bool window = !drag_->mark;
  const std::optional<std::string> report = drag_->report;
  drag_.reset();
  Record();
  if (window) viewed_ = WindowTexts();
  return report;
}

std::optional<std::string> TPictureActions::CancelDrag() {
  if (!drag_) return std::nullopt;
  SetTexts(drag_->before);
  drag_.reset();
  host_.ShowTexts();
  return Press();
}

void TPictureActions::Wheel(TPoint pixel, int steps, std::int64_t timeMs) {
  if (!readout_ || drag_ || steps == 0) return;
  host_.FetchTexts();
  RememberHome();
  const TTexts before = Texts();
  const Extended factor = std::pow(kZoomFactor, steps);
  const auto [wx, wy] = PixelCentre(draw_, pixel);
  std::optional<std::string> report;
  try {
    const double x1 = StoreDouble(wx - (wx - draw_.X1) / factor);
    const double x2 = StoreDouble(wx + (draw_.X2 - wx) / factor);
    const double y1 = StoreDouble(wy - (wy - draw_.Y1) / factor);
    report = SetWindow(x1, x2, y1, StoreDouble((static_cast<Extended>(x2) - x1) / draw_.Width()));
  } catch (const EFloatFault& fault) {
    report = fault.what();
  }
  if (report) {
    // The last window that draws stays: its texts and its picture.
    SetTexts(before);
    host_.ShowTexts();
    Press();
    return;
  }
  Record(lastWheelMs_ && timeMs - *lastWheelMs_ < kBurstMs);
  lastWheelMs_ = timeMs;
  viewed_ = WindowTexts();
}

std::optional<std::string> TPictureActions::Home() {
  if (!home_ || drag_) return std::nullopt;
  host_.FetchTexts();
  if (WindowTexts() == *home_) return std::nullopt;
  for (std::size_t i = 0; i < home_->size(); ++i) panel_.Text(kWindowFields[i]) = (*home_)[i];
  host_.ShowTexts();
  const std::optional<std::string> report = Press();
  Record();
  viewed_ = WindowTexts();
  return report;
}

std::optional<std::string> TPictureActions::Open(const TFieldTexts& texts) {
  drag_.reset();
  const std::optional<std::string> y2Report = PutTexts(panel_, texts);
  host_.ShowTexts();
  const std::optional<std::string> report = Press();
  Record();
  return report ? report : y2Report;
}

std::string TPictureActions::Construction() {
  host_.FetchTexts();
  return WriteConstruction(panel_);
}

std::optional<std::string> TPictureActions::GoTo(std::size_t index) {
  index_ = index;
  lastWheelMs_.reset();
  SetTexts(history_[index]);
  host_.ShowTexts();
  return Press();
}

std::optional<std::string> TPictureActions::Undo() {
  if (!CanUndo() || drag_) return std::nullopt;
  return GoTo(index_ - 1);
}

std::optional<std::string> TPictureActions::Redo() {
  if (!CanRedo() || drag_) return std::nullopt;
  return GoTo(index_ + 1);
}

}  // namespace tarvelo
