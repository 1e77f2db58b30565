#include "control_panel/interaction.h"

#include <cmath>

#include "control_panel/fault_report.h"
#include "control_panel/link.h"
#include "control_panel/steps_text.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

const char* const kPictureDescription =
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.";

constexpr int kNotch = 120;        // of Qt's angle delta
constexpr double kPixelStep = 100;  // a browser's pixels of a touchpad's scroll, for one step
constexpr double kPixelNotch = 50;  // a browser's delta this large is a wheel's notch

}  // namespace

constexpr unsigned kPicture = static_cast<unsigned>(TKeyContext::Picture);
constexpr unsigned kField = static_cast<unsigned>(TKeyContext::Field);
constexpr unsigned kSteps = static_cast<unsigned>(TKeyContext::Steps);
constexpr unsigned kOther = static_cast<unsigned>(TKeyContext::Other);
constexpr unsigned kEverywhere = kPicture | kField | kSteps | kOther;
constexpr unsigned kBesideFields = kPicture | kSteps | kOther;

const std::vector<TCommandInfo>& Commands() {
  // command, id, label, keys, checkable, where the keys act, on the page (which has no construction
  // files, steps or labels yet, no Exit and a panel that never closes)
  static const std::vector<TCommandInfo> commands = {
      {TCommand::Start, "start", "Start", "", false, 0, true},
      {TCommand::Exit, "exit", "Exit", "", false, 0, false},
      {TCommand::SavePicture, "save-picture", "Save picture\u2026", "Ctrl+S", false, kEverywhere, true},
      // Elsewhere Ctrl+C copies the text selected.
      {TCommand::CopyPicture, "copy-picture", "Copy picture", "Ctrl+C", false, kPicture, true},
      {TCommand::CopyCoordinates, "copy-coordinates", "Copy coordinates", "", false, 0, true},
      {TCommand::Undo, "undo", "Undo", "Ctrl+Z", false, kBesideFields, true},
      {TCommand::Redo, "redo", "Redo", "Ctrl+Shift+Z, Ctrl+Y", false, kBesideFields, true},
      {TCommand::Home, "home", "Window before panning and zooming", "Ctrl+0", false, kBesideFields, true},
      {TCommand::OpenConstruction, "open-construction", "Open construction\u2026", "Ctrl+O", false, kEverywhere, false},
      {TCommand::SaveConstruction, "save-construction", "Save construction\u2026", "Ctrl+Shift+S", false,
       kEverywhere, false},
      {TCommand::ShowSteps, "steps", "Show the steps", "Ctrl+M", false, kEverywhere, false},
      {TCommand::EdgeLines, "edge-lines", "Draw lines up to the edge", "", true, 0, false},
      {TCommand::Labels, "labels", "Show labels", "L", true, kBesideFields, false},
      {TCommand::ShowPanel, "show-panel", "Show control panel", "", false, 0, false},
      // On the picture the arrows are the picture's own.
      {TCommand::StageBack, "stage-back", "Previous stage", "Left", false, kSteps, false},
      {TCommand::StageForth, "stage-forth", "Next stage", "Right", false, kSteps, false},
  };
  return commands;
}

const TCommandInfo& InfoOf(TCommand command) {
  for (const TCommandInfo& info : Commands()) {
    if (info.command == command) return info;
  }
  return Commands().front();
}

const std::vector<TMenuEntry>& PictureMenu() {
  // The page has no construction files, steps or labels yet, and its panel never closes.
  static const std::vector<TMenuEntry> menu = {
      {TCommand::SavePicture, true, true},
      {TCommand::CopyPicture, true, true},
      {TCommand::CopyCoordinates, true, true},
      {std::nullopt, true, false},
      {TCommand::Undo, false, true},
      {TCommand::Redo, false, true},
      {TCommand::Home, false, true},
      {TCommand::OpenConstruction, true, false},
      {TCommand::SaveConstruction, true, false},
      {std::nullopt, true, false},
      {TCommand::ShowSteps, true, false},
      {TCommand::EdgeLines, true, false},
      {TCommand::Labels, true, false},
      {std::nullopt, true, false},
      {TCommand::ShowPanel, true, false},
  };
  return menu;
}

TOutcome& TOutcome::operator|=(const TOutcome& later) {
  texts = texts || later.texts;
  picture = picture || later.picture;
  if (later.report) {
    report = later.report;
    detail = later.detail;
    focus = later.focus;
  }
  dragStep = dragStep || later.dragStep;
  if (later.carryOut) carryOut = later.carryOut;
  return *this;
}

TInteraction::TInteraction(TPanelHost& host) : host_(host) {
  draw_.SetDrawSize(500, 500);
}

void TInteraction::ShowDrawWindow() {
  ++presses_;
  composed_ = false;
  host_.ShowDrawWindow();
}

const TBitmap& TInteraction::Shown() {
  const TShowing showing{view_.stage, view_.labels};
  if (!TShownPicture::AddsToThePicture(showing)) return draw_.Bitmap;
  if (!composer_) composer_.emplace();
  if (!composed_) composer_->Compose(draw_, panel_.LastPress(), panel_.LastSteps(), showing);
  composed_ = true;
  return composer_->Picture();
}

bool TInteraction::Enabled(TCommand command) const {
  switch (command) {
    case TCommand::SavePicture:
    case TCommand::CopyPicture:
      return actions_.Pressed();
    case TCommand::CopyCoordinates:
      return actions_.Readout() != nullptr;
    case TCommand::Undo:
      return actions_.CanUndo() && !actions_.Dragging();
    case TCommand::Redo:
      return actions_.CanRedo() && !actions_.Dragging();
    case TCommand::StageBack:
      return view_.stage > 0;
    case TCommand::StageForth:
      return view_.stage < 5;
    default:
      return true;
  }
}

bool TInteraction::Checked(TCommand command) const {
  return (command == TCommand::EdgeLines && view_.edgeLines) || (command == TCommand::Labels && view_.labels);
}

std::string TInteraction::TooltipAt(TPoint pixel) const {
  const TReadout* readout = actions_.Readout();
  return readout ? readout->TooltipAt(pixel) : "";
}

std::string TInteraction::Coordinates() const {
  const TReadout* readout = actions_.Readout();
  return readout ? readout->Coordinates() : "";
}

std::string TInteraction::Description() const {
  const TReadout* readout = actions_.Readout();
  return readout ? std::string(kPictureDescription) + "\n" + readout->Coordinates() : kPictureDescription;
}

std::string TInteraction::StepsText() const {
  return tarvelo::StepsText(draw_, panel_, actions_.LastReport());
}

std::string TInteraction::StepsLatex() const {
  return tarvelo::StepsLatex(draw_, panel_, actions_.LastReport());
}

std::string TInteraction::ConstructionBytes() const {
  return WriteConstruction(panel_);
}

std::string TInteraction::Link() const {
  return WriteLink(panel_);
}

bool TInteraction::DerivesY2(TField field) {
  return field == TField::X1 || field == TField::X2 || field == TField::Y1;
}

TOutcome TInteraction::Pressed(const std::optional<std::string>& report) {
  TOutcome outcome;
  outcome.texts = textsChanged_;
  textsChanged_ = false;
  outcome.picture = true;
  outcome.report = report;
  if (report) {
    outcome.detail = actions_.Detail();
    // A report names the field to mend, if one; never a field merely left before.
    outcome.focus = panel_.RefusedField();
  }
  return outcome;
}

TOutcome TInteraction::SetText(TField field, std::string_view text) {
  if (field == TField::Y2) return {};  // derived, never typed
  panel_.Text(field) = std::string(text.substr(0, std::min(text.size(), kMaxFieldText * 3)));
  return {};
}

TOutcome TInteraction::LeaveField(TField field) {
  if (!DerivesY2(field)) return {};
  TOutcome outcome;
  outcome.texts = true;
  outcome.report = RunReported([this] { panel_.SetY2(); });
  // The field to mend: the one whose text could not be read, else the one just left.
  if (outcome.report) outcome.focus = panel_.RefusedField().value_or(field);
  return outcome;
}

TOutcome TInteraction::SubmitField(TField field) {
  TOutcome outcome = LeaveField(field);
  if (outcome.report) return outcome;
  outcome |= Do(TCommand::Start);
  return outcome;
}

TOutcome TInteraction::Do(TCommand command) {
  if (!Enabled(command)) return {};
  switch (command) {
    case TCommand::Start:
      return Pressed(actions_.Start());
    case TCommand::Exit:
      panel_.Exit();
      return {};
    case TCommand::Undo:
      return actions_.CanUndo() ? Pressed(actions_.Undo()) : TOutcome{};
    case TCommand::Redo:
      return actions_.CanRedo() ? Pressed(actions_.Redo()) : TOutcome{};
    case TCommand::Home:
      return Pressed(actions_.Home());
    case TCommand::EdgeLines: {
      view_.edgeLines = !view_.edgeLines;
      draw_.LinesToTheEdge = view_.edgeLines;
      if (actions_.Pressed()) return Pressed(actions_.Redraw());
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::Labels: {
      view_.labels = !view_.labels;
      composed_ = false;
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::ShowSteps: {
      view_.steps = true;
      TOutcome outcome;
      outcome.carryOut = command;
      return outcome;
    }
    case TCommand::StageBack:
      return SetStage(view_.stage - 1);
    case TCommand::StageForth:
      return SetStage(view_.stage + 1);
    default: {
      TOutcome outcome;
      outcome.carryOut = command;
      return outcome;
    }
  }
}

namespace {

// Whether a key is the one a binding's text names ("Ctrl+Shift+Z", "L", "Ctrl+0", "Left").
bool Matches(std::string_view binding, const TKey& key) {
  bool ctrl = false, shift = false, alt = false;
  for (;;) {
    if (binding.starts_with("Ctrl+")) {
      ctrl = true;
      binding.remove_prefix(5);
    } else if (binding.starts_with("Shift+")) {
      shift = true;
      binding.remove_prefix(6);
    } else if (binding.starts_with("Alt+")) {
      alt = true;
      binding.remove_prefix(4);
    } else {
      break;
    }
  }
  if (ctrl != key.ctrl || shift != key.shift || alt != key.alt) return false;
  std::string name(binding);
  if (name == "Left") name = "ArrowLeft";
  if (name == "Right") name = "ArrowRight";
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name == key.key;
}

}  // namespace

std::optional<TCommand> TInteraction::CommandForKey(const TKey& key, TKeyContext context) const {
  for (const TCommandInfo& info : Commands()) {
    if ((info.contexts & static_cast<unsigned>(context)) == 0) continue;
    std::string_view keys = info.keys;
    while (!keys.empty()) {
      const std::size_t comma = keys.find(", ");
      if (Matches(keys.substr(0, comma), key)) return info.command;
      keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 2);
    }
  }
  return std::nullopt;
}

TOutcome TInteraction::PictureKey(const TKey& key) {
  if (key.key == "Escape" && !key.ctrl && !key.alt) return PointerCancel();
  return {};
}

TOutcome TInteraction::PointerDown(const TPointer& pointer) {
  if (!pointer.primary || !actions_.Grab(pointer.pixel)) return {};
  dragged_ = pointer.pixel;
  pending_.reset();
  TOutcome outcome;
  outcome.picture = true;  // the cursor closes
  return outcome;
}

TOutcome TInteraction::PointerMove(const TPointer& pointer) {
  if (!actions_.Dragging()) return {};
  TOutcome outcome;
  outcome.dragStep = !pending_;
  pending_ = pointer;
  return outcome;
}

TOutcome TInteraction::DragStep() {
  if (!pending_ || !actions_.Dragging()) return {};
  const TPointer pointer = *pending_;
  pending_.reset();
  // A move within the pixel last drawn draws nothing new; with Shift the snap may still move it.
  if (dragged_ && dragged_->x == pointer.pixel.x && dragged_->y == pointer.pixel.y && !pointer.shift) return {};
  dragged_ = pointer.pixel;
  actions_.DragTo(pointer.pixel, pointer.shift);  // a fault waits for the release
  TOutcome outcome;
  outcome.texts = textsChanged_;
  textsChanged_ = false;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::PointerUp(const TPointer& pointer) {
  if (!actions_.Dragging()) return {};
  pending_ = pointer;  // the point lands on the release pixel
  TOutcome outcome = DragStep();
  dragged_.reset();
  outcome |= Pressed(actions_.Release());
  outcome.dragStep = false;
  return outcome;
}

TOutcome TInteraction::PointerCancel() {
  if (!actions_.Dragging()) return {};
  pending_.reset();
  dragged_.reset();
  return Pressed(actions_.CancelDrag());
}

TOutcome TInteraction::Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs) {
  int steps = 0;
  switch (unit) {
    case TWheelUnit::Angle:
      angleRest_ += static_cast<int>(delta);
      steps = angleRest_ / kNotch;
      angleRest_ %= kNotch;
      break;
    case TWheelUnit::Pixel:
      if (std::fabs(delta) >= kPixelNotch) {
        steps = delta > 0 ? 1 : -1;
      } else {
        // A touchpad's small deltas add up to steps.
        pixelRest_ += delta;
        steps = static_cast<int>(std::trunc(pixelRest_ / kPixelStep));
        pixelRest_ -= steps * kPixelStep;
      }
      break;
    case TWheelUnit::Line:
      steps = delta > 0 ? 1 : delta < 0 ? -1 : 0;
      break;
  }
  if (steps == 0 || !actions_.Readout() || actions_.Dragging()) return {};
  actions_.Wheel(pixel, steps, timeMs);  // never a report: the zoom stops at the last window that draws
  TOutcome outcome;
  outcome.texts = textsChanged_;
  textsChanged_ = false;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetStage(int stage) {
  stage = std::clamp(stage, 0, 5);
  if (stage == view_.stage) return {};
  view_.stage = stage;
  composed_ = false;
  TOutcome outcome;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetStepsShown(bool shown) {
  view_.steps = shown;
  return {};
}

TOutcome TInteraction::Opened(const TFieldTexts& texts) {
  pending_.reset();
  dragged_.reset();
  TOutcome outcome = Pressed(actions_.Open(texts));
  outcome.texts = true;
  return outcome;
}

TOutcome TInteraction::OpenConstruction(std::string_view bytes, std::string_view fileName) {
  TFieldTexts texts;
  try {
    texts = ReadConstruction(bytes, fileName);
  } catch (const EInputError& refused) {
    TOutcome outcome;
    outcome.report = ReportText(refused.what());  // the panel and the picture stay as they were
    return outcome;
  }
  return Opened(texts);
}

TOutcome TInteraction::OpenConstructionFile(const std::string& path) {
  TFieldTexts texts;
  try {
    texts = ReadConstructionFile(path);
  } catch (const EInputError& refused) {
    TOutcome outcome;
    outcome.report = ReportText(refused.what());
    return outcome;
  }
  return Opened(texts);
}

TOutcome TInteraction::OpenLink(std::string_view fragment, bool& refused) {
  refused = false;
  TFieldTexts texts;
  try {
    texts = ReadLink(fragment);
  } catch (const EInputError& why) {
    refused = true;
    TOutcome outcome;
    outcome.report = ReportText(why.what());
    return outcome;
  }
  if (texts.empty()) return {};
  return Opened(texts);
}

}  // namespace tarvelo
