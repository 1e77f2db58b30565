/*
 * Turns commands, keys, pointer, wheel and pinch events, and file or link openings, into calls on
 * actions_, panel_, draw_ and practice_. Each call is answered with a TOutcome whose flags tell
 * the host what to refresh, what to announce and which command it must carry out itself. The
 * static command table feeds the enabled states, the keys-and-gestures text and key lookup. view_
 * holds the display options, while composed_, exactKnown_ and exerciseBasePress_ cache work per
 * press and are cleared when a press or an option changes what Shown or the steps give. A pointer
 * drag runs PointerDown, PointerMove (which only stores pending_), DragStep, then PointerUp; while
 * practice_ is active, pointer and keys act on the exercise's handles instead.
 */
#include "control_panel/interaction.h"

#include <algorithm>
#include <cmath>

#include "control_panel/fault_report.h"
#include "control_panel/link.h"
#include "control_panel/steps_text.h"
#include "draw2d/axes.h"
#include "numeric/fault.h"
#include "version.h"

namespace tarvelo {
namespace {

// Description puts this before the coordinates of the readout, or before the exercise's
// announcement while one is being solved.
const char* const kPictureDescription =
    "The picture: the x and y axes in red with their ticks, tick numbers and scale, the triangle A, B, C "
    "in teal, the segment from P to Q on the axis of symmetry in blue, and the mirrored triangle A1, B1, "
    "C1 in purple.";

constexpr int kNotch = 120;        // of Qt's angle delta
constexpr double kPixelStep = 100;  // a browser's pixels of a touchpad's scroll, for one step
constexpr double kPixelNotch = 50;  // a browser's delta this large is a wheel's notch

}  // namespace

// Each TKeyContext is used as a bit, so a command's contexts field is an OR of these and
// CommandForKey tests it with a mask.
constexpr unsigned kPicture = static_cast<unsigned>(TKeyContext::Picture);
constexpr unsigned kField = static_cast<unsigned>(TKeyContext::Field);
constexpr unsigned kSteps = static_cast<unsigned>(TKeyContext::Steps);
constexpr unsigned kOther = static_cast<unsigned>(TKeyContext::Other);
constexpr unsigned kEverywhere = kPicture | kField | kSteps | kOther;
// Leaves out Field, so that Undo, Redo, Home and L stay with a field's own text editing while it
// has the focus.
constexpr unsigned kBesideFields = kPicture | kSteps | kOther;

// Kept in one order that matters: CommandForKey returns the first row whose keys match, InfoOf
// returns the first row of a command, and KeysAndGesturesText lists the keys in this order.
const std::vector<TCommandInfo>& Commands() {
  // command, id, label, keys, checkable, where the keys act, on the page (which has no Exit, a panel
  // that never closes, no list of recent files and a full screen of its own)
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
      {TCommand::OpenConstruction, "open-construction", "Open construction\u2026", "Ctrl+O", false, kEverywhere, true},
      {TCommand::SaveConstruction, "save-construction", "Save construction\u2026", "Ctrl+Shift+S", false,
       kEverywhere, true},
      {TCommand::ShowSteps, "steps", "Show the steps", "Ctrl+M", false, kEverywhere, true},
      {TCommand::EdgeLines, "edge-lines", "Draw lines up to the edge", "", true, 0, true},
      {TCommand::Labels, "labels", "Show labels", "L", true, kBesideFields, true},
      {TCommand::ShowPanel, "show-panel", "Show control panel", "", false, 0, false},
      // On the picture the arrows are the picture's own.
      {TCommand::StageBack, "stage-back", "Previous stage", "Left", false, kSteps, true},
      {TCommand::StageForth, "stage-forth", "Next stage", "Right", false, kSteps, true},
      {TCommand::OpenRecent, "open-recent", "Open recent", "", false, 0, false},
      {TCommand::KeysAndGestures, "keys-and-gestures", "Keys and gestures\u2026", "F1", false, kEverywhere, true},
      {TCommand::About, "about", "About Tarvelo", "", false, 0, true},
      {TCommand::FullScreen, "full-screen", "Full screen", "F11", true, kEverywhere, true},
      {TCommand::SavePictureOwnSize, "save-picture-own-size", "Save picture at 500 \u00d7 500\u2026", "", false, 0,
       false},
      {TCommand::CopyPictureOwnSize, "copy-picture-own-size", "Copy picture at 500 \u00d7 500", "", false, 0, false},
      {TCommand::Print, "print", "Print\u2026", "Ctrl+P", false, kEverywhere, true},
      {TCommand::PrintBlank, "print-blank", "Print without the mirror image\u2026", "", false, 0, true},
      {TCommand::Practise, "practise", "Practise\u2026", "", false, 0, true},
      {TCommand::ConstructionLines, "construction-lines", "Show construction lines", "", true, 0, true},
      {TCommand::SetAsExercise, "set-as-exercise", "Set as exercise", "", false, 0, true},
  };
  return commands;
}

// A linear search of the table; for a command with no row it falls back to the first row, the
// Start command.
const TCommandInfo& InfoOf(TCommand command) {
  for (const TCommandInfo& info : Commands()) {
    if (info.command == command) return info;
  }
  return Commands().front();
}

// The second flag here is false exactly where the command table's last column is false: the
// own-size picture commands, Open recent and Show control panel.
const std::vector<TMenuEntry>& PictureMenu() {
  // The page has no list of recent files and a full screen of its own, and its panel never closes.
  static const std::vector<TMenuEntry> menu = {
      {TCommand::SavePicture, true, true},
      {TCommand::SavePictureOwnSize, true, false},
      {TCommand::CopyPicture, true, true},
      {TCommand::CopyPictureOwnSize, true, false},
      {TCommand::CopyCoordinates, true, true},
      {std::nullopt, true, true},
      {TCommand::Undo, true, true},
      {TCommand::Redo, true, true},
      {TCommand::Home, true, true},
      {std::nullopt, true, true},
      {TCommand::OpenConstruction, true, true},
      {TCommand::OpenRecent, true, false},
      {TCommand::SaveConstruction, true, true},
      {TCommand::Print, true, true},
      {TCommand::PrintBlank, true, true},
      {std::nullopt, true, true},
      {TCommand::ShowSteps, true, true},
      {TCommand::EdgeLines, true, true},
      {TCommand::Labels, true, true},
      {TCommand::ConstructionLines, true, true},
      {TCommand::Practise, true, true},
      {TCommand::SetAsExercise, true, true},
      {TCommand::FullScreen, true, true},
      {std::nullopt, true, true},
      {TCommand::ShowPanel, true, false},
      {TCommand::KeysAndGestures, true, true},
      {TCommand::About, true, true},
  };
  return menu;
}

// Flags are ORed, so any part that asked for a refresh keeps it. The report moves only together
// with its detail and focus, and only when the later outcome has one, so an earlier report
// survives a later outcome without one. carryOut and announce are overwritten only when the later
// outcome sets them.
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
  practice = practice || later.practice;
  if (later.announce) announce = later.announce;
  return *this;
}

TInteraction::TInteraction(TPanelHost& host) : host_(host) {
  // A 500 × 500 drawing, the size that the own-size save and copy commands name.
  draw_.SetDrawSize(500, 500);
}

// Each press bumps presses_, which the level-4 exercise base is keyed to. It drops the composed
// picture and the exact steps, and snapshots every field's text, Y2 included, for ExactSteps to
// read later.
void TInteraction::ShowDrawWindow() {
  ++presses_;
  composed_ = false;
  exactKnown_ = false;
  for (const TFieldInfo& info : Fields()) pressedTexts_[static_cast<std::size_t>(info.field)] = panel_.Text(info.field);
  host_.ShowDrawWindow();
}

// Two paths. While an exercise runs on a completed press whose picture before the image was kept,
// it composes the exercise's own picture. Otherwise it returns draw_'s bitmap as is, or, when
// labels, stage or construction lines add to it, a picture composed once and then cached until
// composed_ is cleared.
const TBitmap& TInteraction::Shown() {
  if (practice_.Active() && panel_.LastPress().completed && panel_.PictureBeforeImage()) {
    if (!composer_) composer_.emplace();
    // Cached until PracticeChanged(true), a press, or another reset of composed_.
    if (composed_) return composer_->Picture();
    composed_ = true;
    const TExercise& e = practice_.Exercise();
    // Below level 4 the image is hidden; finding the axis hides PQ: where the press drew PQ and the image
    // did not draw over it, the picture as it was before PQ.
    const TBitmap* base = &draw_.Bitmap;
    // Levels 1 to 3, unsolved: the picture as it stood before the image was drawn, so the mirror
    // image is not given away.
    if (!practice_.SolutionShown() && e.level < 4) base = &*panel_.PictureBeforeImage();
    if (!practice_.SolutionShown() && e.level == 4) {
      // Made once a press: the handles' moves compose over it.
      if (exerciseBasePress_ != presses_) {
        // Both kept pictures are dereferenced without a check here; the outer test has only
        // checked the one before the image.
        const TBitmap &image = *panel_.PictureBeforeImage(), &axis = *panel_.PictureBeforeAxis();
        exerciseBase_ = draw_.Bitmap;
        const std::size_t bytes = static_cast<std::size_t>(draw_.Bitmap.BytesPerLine()) * draw_.Height();
        std::uint8_t* out = exerciseBase_.Bits();
        const std::uint8_t *before = image.Bits(), *without = axis.Bits();
        // Walks the bytes three at a time. Where the final picture equals the one before the
        // image, the image did not draw there, so those bytes come from the picture before the
        // axis, and PQ vanishes everywhere except under the image.
        for (std::size_t i = 0; i < bytes; i += 3) {
          if (out[i] == before[i] && out[i + 1] == before[i + 1] && out[i + 2] == before[i + 2])
            out[i] = without[i], out[i + 1] = without[i + 1], out[i + 2] = without[i + 2];
        }
        // Stored so that later calls on the same press, such as a handle moving, reuse this base
        // instead of rebuilding it.
        exerciseBasePress_ = presses_;
      }
      base = &exerciseBase_;
    }
    TShowing showing;
    // Without the solution, showing stays default-built and the stage and labels of view_ are not
    // applied.
    if (practice_.SolutionShown()) showing = {view_.stage, view_.labels, true, true};
    TExerciseMarks marks;
    // Beside the solution only the handles placed: the solution alone is the construction lines' picture.
    for (int i = 0; i < practice_.Count(); ++i) {
      // Before the solution, every handle is marked, placed or not; once it shows, only the placed
      // ones, so the solution's own picture is not covered.
      if (!practice_.SolutionShown() || practice_.Placed(i)) marks.handles.push_back({practice_.Pixel(i), practice_.Name(i)});
    }
    // At level 4 the line between the two handles is drawn only once both are placed.
    marks.line = e.level == 4 && practice_.Placed(0) && practice_.Placed(1);
    return composer_->Compose(draw_, panel_.LastPress(), panel_.LastSteps(), showing, *base, marks);
  }
  TShowing showing{view_.stage, view_.labels};
  showing.constructionLines = view_.constructionLines;
  // When nothing is overlaid, no composer is made, and draw_'s bitmap is returned directly.
  if (!TShownPicture::AddsToThePicture(showing)) return draw_.Bitmap;
  if (!composer_) composer_.emplace();
  // Composed once until something clears composed_: a press, SetStage, the Labels or
  // ConstructionLines toggle, or an opened file.
  if (!composed_) composer_->Compose(draw_, panel_.LastPress(), panel_.LastSteps(), showing);
  composed_ = true;
  return composer_->Picture();
}

std::string TInteraction::ShownText(TField field) const {
  // P and Q's four coordinates are blanked while a level-4 exercise is being solved, since they
  // are its answer; every other field shows its text.
  const bool axis = field == TField::P1 || field == TField::P2 || field == TField::Q1 || field == TField::Q2;
  return axis && Solving() && practice_.Exercise().level == 4 ? std::string() : Text(field);
}

TInteraction::TCursor TInteraction::CursorAt(TPoint pixel) const {
  // While practising, the cursor is a closed hand during a handle drag, an open hand over a
  // handle, and an arrow elsewhere.
  if (!practice_.Active()) return actions_.CursorAt(pixel);
  if (handleDrag_) return TCursor::ClosedHand;
  return practice_.HandleAt(pixel, TReadout::kNearPixels) ? TCursor::OpenHand : TCursor::Arrow;
}

// The exercise's restrictions are checked first and can only disable; a command that passes them
// then meets the general rules below.
bool TInteraction::Enabled(TCommand command) const {
  // While an exercise runs its construction stays, and nothing tells its answer before the solution.
  if (practice_.Active()) {
    switch (command) {
      case TCommand::Start:
      case TCommand::Undo:
      case TCommand::Redo:
      case TCommand::Home:
      case TCommand::SetAsExercise:
        return false;
      case TCommand::PrintBlank:  // finding the axis, a sheet without the image would show PQ
        // Only a level-4 exercise still being solved blocks the blank print; at other levels
        // PrintBlank falls through to the general rule.
        if (Solving() && practice_.Exercise().level == 4) return false;
        break;
      case TCommand::CopyCoordinates:
      case TCommand::Print:
      case TCommand::ShowSteps:
      case TCommand::StageBack:
      case TCommand::StageForth:
        if (Solving()) return false;
        break;
      default:
        break;
    }
  }
  switch (command) {
    case TCommand::SavePicture:
    case TCommand::CopyPicture:
    case TCommand::Print:
    case TCommand::PrintBlank:
      // Needs a press to have happened, since these work on the drawn picture.
      return actions_.Pressed();
    case TCommand::SavePictureOwnSize:
    case TCommand::CopyPictureOwnSize:
      return actions_.Pressed() && Offered(command);
    case TCommand::CopyCoordinates:
      return actions_.Readout() != nullptr;
    case TCommand::Undo:
      // Undo and Redo wait for a drag to end, because the drag itself changes the texts.
      return actions_.CanUndo() && !actions_.Dragging();
    case TCommand::Redo:
      return actions_.CanRedo() && !actions_.Dragging();
    case TCommand::StageBack:
      return view_.stage > 0;
    case TCommand::StageForth:
      // Stages run from 0 to 5, the same range SetStage clamps to.
      return view_.stage < 5;
    case TCommand::OpenRecent:
      return !recent_.empty();
    case TCommand::SetAsExercise:
      return actions_.Pressed() && panel_.LastPress().completed;
    default:
      return true;
  }
}

bool TInteraction::Offered(TCommand command) const {
  // The own-size variants are offered only while the picture is shown scaled above 1; at scale 1
  // they would equal the plain commands.
  if (command == TCommand::SavePictureOwnSize || command == TCommand::CopyPictureOwnSize) return view_.shownScale > 1;
  return true;
}

bool TInteraction::Checked(TCommand command) const {
  return (command == TCommand::EdgeLines && view_.edgeLines) || (command == TCommand::Labels && view_.labels) ||
         (command == TCommand::FullScreen && view_.fullScreen) ||
         (command == TCommand::ConstructionLines && view_.constructionLines);
}

// Maps a screen point to a picture pixel: offset removed, divided by the scale k, floored. With k
// 2 and left 10, x 15 gives floor(2.5) = 2 and x 9 gives floor(-0.5) = -1. The clamp keeps the
// cast to int in range for far-off points.
TPoint TScreenFit::PixelAt(double x, double y) const {
  auto pixel = [this](double at, int from) {
    const double p = std::floor((at - from) / k);
    return static_cast<int>(std::clamp(p, -1e9, 1e9));
  };
  return {pixel(x, left), pixel(y, top)};
}

TScreenFit FitOnScreen(int width, int height, int pictureWidth, int pictureHeight) {
  TScreenFit fit;
  // The largest whole scale at which the picture fits both ways, never below 1. A 1100 × 1300
  // window with a 500 × 500 picture gives min(2, 2) = 2, left (1100 − 1000) / 2 = 50, top (1300 −
  // 1000) / 2 = 150. A smaller window keeps k 1 with a negative offset. The inner max guards
  // against a zero picture size.
  fit.k = std::max(1, std::min(width / std::max(pictureWidth, 1), height / std::max(pictureHeight, 1)));
  fit.left = (width - fit.k * pictureWidth) / 2;
  fit.top = (height - fit.k * pictureHeight) / 2;
  return fit;
}

std::string TInteraction::TooltipAt(TPoint pixel) const {
  // While solving, the tooltip names a handle under the pointer and nothing else, so no
  // coordinates of the construction leak.
  if (Solving()) {
    const std::optional<int> handle = practice_.HandleAt(pixel, TReadout::kNearPixels);
    return handle ? HandlePosition(*handle) : "";
  }
  const TReadout* readout = actions_.Readout();
  return readout ? readout->TooltipAt(pixel) : "";
}

std::string TInteraction::Coordinates() const {
  if (Solving()) return "";
  const TReadout* readout = actions_.Readout();
  return readout ? readout->Coordinates() : "";
}

// Cancels any drag or keyed handle, then starts practice_. The picture before the image is kept
// for the press that Open runs next, which Shown reads. Y2 is left out because it is derived.
TOutcome TInteraction::BeginExercise(TExercise exercise, const char* announce) {
  PointerCancel();
  keyedHandle_.reset();
  practice_.Begin(std::move(exercise));
  panel_.KeepPictureBeforeImage(true);
  TFieldTexts texts;
  for (const TFieldInfo& info : Fields()) {
    if (info.field != TField::Y2) texts.emplace_back(info.field, practice_.Exercise().texts[static_cast<std::size_t>(info.field)]);
  }
  composed_ = false;
  // Open runs a press through Pressed, so a report in reading the texts lands in the outcome like
  // any press's.
  TOutcome outcome = Pressed(actions_.Open(texts));
  outcome.texts = true;
  outcome.practice = true;
  // A made exercise is left as it is. Any other is rebuilt from the texts as the press left them,
  // with the derived Y2, and practice_ restarts with that. If ExerciseOf fails, the first one
  // stays and why is dropped.
  if (!practice_.Exercise().generated) {
    // The window as the press derived it, which the handles map through.
    TTexts now = TypedTexts();
    now[static_cast<std::size_t>(TField::Y2)] = panel_.Text(TField::Y2);
    std::string why;
    if (std::optional<TExercise> pressed = ExerciseOf(now, practice_.Exercise().level, why)) practice_.Begin(*pressed);
  }
  // The caller's prefix followed by the task, for example "Practise: " and then practice_.Task().
  outcome.announce = std::string(announce) + practice_.Task();
  return outcome;
}

TOutcome TInteraction::StartExercise(std::uint64_t seed, int level) {
  // A new level begins a new round.
  if (practice_.Active() && practice_.Exercise().level != std::clamp(level, 1, kExerciseLevels)) practice_.End();
  return BeginExercise(MakeExercise(seed, level), "Practise: ");
}

TOutcome TInteraction::StartExercise(std::string_view number, int level, std::uint64_t random) {
  // A number that reads is the seed; otherwise random is cut below 1 000 000 000, so 12345678901
  // gives 345678901.
  return StartExercise(ExerciseNumber(number).value_or(random % 1'000'000'000), level);
}

TOutcome TInteraction::NextExercise() {
  if (!HasNextExercise()) return {};
  const TExercise& e = practice_.Exercise();
  // The next exercise is the seed one up at the same level, so a run of exercises can be retraced
  // from its first number.
  return BeginExercise(MakeExercise(e.seed + 1, e.level), "The next exercise. ");
}

TOutcome TInteraction::EndExercise() {
  // Returns an empty outcome when no exercise runs, so Opened's ended.practice stays false then.
  if (!practice_.Active()) return {};
  PointerCancel();
  keyedHandle_.reset();
  practice_.End();
  panel_.KeepPictureBeforeImage(false);
  composed_ = false;
  TOutcome outcome;
  outcome.texts = true;  // the fields take edits again
  outcome.picture = true;
  outcome.practice = true;
  return outcome;
}

TOutcome TInteraction::PracticeChanged(bool picture) {
  TOutcome outcome;
  outcome.practice = true;
  outcome.picture = picture;
  // Only a change to the picture drops the composed picture; a verdict or a typed answer that
  // moves nothing does not.
  if (picture) composed_ = false;
  return outcome;
}

TOutcome TInteraction::TypeAnswer(int handle, int coordinate, std::string_view text) {
  // handle must name one of practice_'s handles and coordinate must be 0 or 1; anything else is
  // ignored.
  if (!practice_.Active() || handle < 0 || handle >= practice_.Count() || coordinate < 0 || coordinate > 1) return {};
  // Compares the optionals with the plain int: a handle held by a drag or chosen from the keys
  // takes no typed answer.
  if (handleDrag_ == handle || keyedHandle_ == handle) return {};  // the pointer or the keys have it
  return PracticeChanged(practice_.Type(handle, coordinate, text));
}

TOutcome TInteraction::CheckExercise() {
  // No check during a drag, so the verdict is given on a place that has landed.
  if (!practice_.Active() || Dragging()) return {};
  practice_.Check();
  TOutcome outcome = PracticeChanged(false);
  outcome.announce = practice_.Verdict();
  return outcome;
}

TOutcome TInteraction::ShowSolution() {
  if (!practice_.Active() || Dragging()) return {};
  keyedHandle_.reset();
  practice_.ShowSolution();
  TOutcome outcome = PracticeChanged(true);
  outcome.texts = true;  // finding the axis, P and Q show now
  outcome.announce = "The solution: " + Announcement();
  return outcome;
}

std::string TInteraction::HandlePosition(int handle) const {
  // Reads for example "A1, not placed yet" or "A1 (2, 3)", with the answers as practice_ keeps
  // them.
  if (!practice_.Placed(handle)) return std::string(practice_.Name(handle)) + ", not placed yet";
  return std::string(practice_.Name(handle)) + " (" + practice_.Answer(handle, 0) + ", " + practice_.Answer(handle, 1) + ")";
}

// Builds the JSON by hand; every free text goes through JsonText, and seed is written inside
// quotes as a string.
std::string TInteraction::PracticeJson() const {
  if (!practice_.Active()) return "{\"active\": false}";
  const TExercise& e = practice_.Exercise();
  std::string names, answers, placed;
  for (int i = 0; i < practice_.Count(); ++i) {
    // A comma before every entry but the first, so three handles give "a, b, c" in each array.
    const char* comma = i ? ", " : "";
    names += comma + JsonText(practice_.Name(i));
    answers += std::string(comma) + "[" + JsonText(practice_.Answer(i, 0)) + ", " + JsonText(practice_.Answer(i, 1)) + "]";
    placed += std::string(comma) + (practice_.Placed(i) ? "true" : "false");
  }
  return "{\"active\": true, \"level\": " + std::to_string(e.level) + ", \"seed\": \"" + std::to_string(e.seed) +
         "\", \"generated\": " + (e.generated ? "true" : "false") + ", \"names\": [" + names + "], \"answers\": [" +
         answers + "], \"placed\": [" + placed + "], \"verdict\": " + JsonText(practice_.Verdict()) +
         ", \"score\": " + JsonText(practice_.Score()) + ", \"task\": " + JsonText(practice_.Task()) + ", \"solution\": " +
         (practice_.SolutionShown() ? "true" : "false") + "}";
}

TWorksheet TInteraction::Worksheet(bool blank) const {
  TTexts texts;
  // Takes every field, Y2 included, unlike TypedTexts.
  for (const TFieldInfo& info : Fields()) texts[static_cast<std::size_t>(info.field)] = panel_.Text(info.field);
  TWorksheetView view;
  view.labels = view_.labels;
  view.edge = view_.edgeLines;
  view.steps = view_.steps;
  view.stage = view_.stage;
  view.numbers = view_.numbers;
  view.lines = view_.constructionLines;
  if (lessonPath_) view.lessonPath = *lessonPath_;
  // Passes 1 when there have been no presses or one, and 2 for any more.
  view.presses = presses_ >= 2 ? 2 : 1;
  return MakeWorksheet(texts, view, blank);
}

// Solving gives the task; otherwise the last report wins. With a readout, it names A1, B1 and C1
// rounded against the largest absolute coordinate among them; with none, it gives an empty string.
std::string TInteraction::Announcement() const {
  if (Solving())
    return practice_.Exercise().level < 4 ? "An exercise: the mirror image is yours to place."
                                          : "An exercise: the axis is yours to find.";
  if (const std::optional<std::string>& report = actions_.LastReport()) return *report;
  const TReadout* readout = actions_.Readout();
  if (!readout) return "";
  const TDraw2D& d = draw_;
  double largest = 0;
  // largest starts at 0, so all-zero coordinates round against 0.
  for (const TVector3* v : {&d.A1, &d.B1, &d.C1}) largest = std::max({largest, std::fabs(v->x), std::fabs(v->y)});
  auto rounded = [&](double x) { return RoundedAmong(x, largest); };
  auto point = [&](const char* name, const TVector3& v) {
    return std::string(name) + " (" + rounded(v.x) + ", " + rounded(v.y) + ")";
  };
  return "Mirror image " + point("A1", d.A1) + ", " + point("B1", d.B1) + ", " + point("C1", d.C1);
}

std::string TInteraction::Description() const {
  if (Solving()) return std::string(kPictureDescription) + "\n" + Announcement();
  const TReadout* readout = actions_.Readout();
  return readout ? std::string(kPictureDescription) + "\n" + readout->Coordinates() : kPictureDescription;
}

// Computed once a press and cached: ShowDrawWindow clears exactKnown_. It works from the texts
// snapshotted at the press, not the current fields, and gives nothing when the press left no
// steps.
const TExactSteps* TInteraction::ExactStepsOfThePress() {
  if (!exactKnown_) {
    exact_ = panel_.LastSteps() ? ExactSteps(pressedTexts_) : std::nullopt;
    exactKnown_ = true;
  }
  return exact_ ? &*exact_ : nullptr;
}

std::string TInteraction::StepsText() {
  if (Solving()) return "The steps are hidden while an exercise is being solved.\n";
  // Exact steps are worked out only when they will be shown, in the Exact numbers mode.
  const TExactSteps* exact = view_.numbers == TNumbers::Exact ? ExactStepsOfThePress() : nullptr;
  return tarvelo::StepsText(draw_, panel_, actions_.LastReport(), view_.numbers, exact);
}

std::string TInteraction::StepsLatex() {
  // The same hiding as StepsText, written as a LaTeX comment line.
  if (Solving()) return "% The steps are hidden while an exercise is being solved.\n";
  const TExactSteps* exact = view_.numbers == TNumbers::Exact ? ExactStepsOfThePress() : nullptr;
  return tarvelo::StepsLatex(draw_, panel_, actions_.LastReport(), view_.numbers, exact);
}

TOutcome TInteraction::SetNumbers(TNumbers numbers) {
  // Choosing the mode already set returns an empty outcome, so nothing is redrawn.
  if (numbers == view_.numbers) return {};
  view_.numbers = numbers;
  TOutcome outcome;
  outcome.picture = true;  // the steps follow
  return outcome;
}

TLessonView TInteraction::LessonView() const {
  TLessonView view;
  view.labels = view_.labels;
  view.edge = view_.edgeLines;
  view.steps = view_.steps;
  view.stage = view_.stage;
  view.lines = view_.constructionLines;
  // An exercise's file keeps its level with its texts, so that it opens as that exercise.
  if (practice_.Active()) view.practice = static_cast<std::uint64_t>(practice_.Exercise().level);
  return view;
}

std::string TInteraction::ConstructionBytes() const {
  return WriteConstruction(panel_, LessonView());
}

std::string TInteraction::Link() const {
  // A made exercise by its number and level, which every home makes alike.
  if (practice_.Active() && practice_.Exercise().generated)
    return "practice=" + std::to_string(practice_.Exercise().seed) + "&level=" + std::to_string(practice_.Exercise().level);
  return WriteLink(panel_, LessonView());
}

std::string TInteraction::KeysAndGesturesText() {
  // Pads the keys to a 24-character column, or one space when they are longer: "Ctrl+S" is
  // followed by 18 spaces.
  auto row = [](const std::string& what, const std::string& does) {
    return "  " + what + std::string(what.size() < 24 ? 24 - what.size() : 1, ' ') + does + "\n";
  };
  // The commands' keys, those that act in every window first.
  std::string everywhere, besideFields, onThePicture;
  for (const TCommandInfo& info : Commands()) {
    // Commands without keys are skipped, and so are the stage arrows, which are listed under the
    // steps instead.
    if (*info.keys == '\0' || info.command == TCommand::StageBack || info.command == TCommand::StageForth)
      continue;
    std::string label = info.label;
    // Drops a trailing ellipsis, so "Save picture…" is listed as "Save picture".
    if (label.ends_with("\u2026")) label.resize(label.size() - std::string_view("\u2026").size());
    std::string keys = info.keys;
    // Alternatives are joined by " or ": "Ctrl+Shift+Z, Ctrl+Y" becomes "Ctrl+Shift+Z or Ctrl+Y".
    for (std::size_t at; (at = keys.find(", ")) != std::string::npos;) keys.replace(at, 2, " or ");
    // A command that also acts in a field counts as every window; one that acts in Other but not
    // in a field counts as beside fields; the rest count as picture only, which here is Copy
    // picture.
    if (info.contexts & static_cast<unsigned>(TKeyContext::Field)) {
      everywhere += row(keys, label);
    } else if (info.contexts & static_cast<unsigned>(TKeyContext::Other)) {
      besideFields += row(keys, label);
    } else {
      onThePicture += row(keys, label);
    }
  }
  std::string out = "Keys in every window\n" + everywhere;
  out += "\nKeys in every window but in a field, whose own editing keeps them\n" + besideFields;
  out += "\nKeys on the picture\n" + onThePicture;
  // The rows from here on are fixed text and are not drawn from the command table.
  out += row("Escape while dragging", "the texts as they were before the drag, and Start again");
  out += row("Escape in full screen", "leaves it");
  out += row("F", "full screen (in a browser, whose F11 is its own)");
  out += row("Arrows", "look that way by 10 pixels (Shift: 1)");
  out += row("+ or -", "zoom in or out about the middle");
  out += row("A, B, C, P or Q", "chooses that point: the arrows move it a pixel (Shift: to the next tick),");
  out += row("", "Enter lets it go, Escape puts it back");
  out += "\nThe pointer on the picture\n";
  out += row("Drag A, B, C, P or Q", "the point follows; Start runs at every move");
  out += row("Shift while dragging", "the point lands on multiples of the tick spacing");
  out += row("Drag elsewhere", "the window moves with the pointer");
  out += row("The wheel", "zooms by 1.25 a step about the point under it");
  out += row("Resting", "the coordinates there, or the point's name and coordinates");
  out += row("Right button, Menu key", "the menu");
  out += row("A finger or a pen", "takes a point within 24 of the screen's points");
  out += row("Two fingers", "zoom by spreading, pan by moving together");
  out += row("A long press", "the menu");
  out += "\nIn the panel\n";
  out += row("Tab, Shift+Tab", "the next or the previous control");
  out += row("Return, Enter, Space", "presses the focused button");
  out += row("Leaving X1, X2 or Y1", "derives Y2 = Y1 + (X2 \u2212 X1)");
  out += "\nIn the steps\n";
  out += row("Left, Right", "the stage before or after");
  out += "\nIn an exercise\n";
  out += row("Drag a handle", "A1, B1 or C1 (finding the axis: P or Q) follows, its coordinates too");
  out += row("A, B or C (P or Q)", "chooses a handle: the arrows move it a pixel (Shift: to the next tick),");
  out += row("", "Enter lets it go, Escape puts it back");
  return out;
}

std::string TInteraction::AboutText() {
  return std::string("Tarvelo ") + TARVELO_VERSION +
         "\n\nShows the reflection of a plane triangle in a line, an axial symmetry, computed with "
         "homogeneous 3 \u00d7 3 matrices: for learning and teaching plane transformations.\n\n"
         "MIT License. Copyright (c) 2026 The tarvelo developers.";
}

bool TInteraction::DerivesY2(TField field) {
  return field == TField::X1 || field == TField::X2 || field == TField::Y1;
}

// Turns an action's result into an outcome. The texts flag reports and clears textsChanged_, so
// one change is reported once, and the picture is always refreshed.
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
  // Typing into Y2 is ignored.
  if (field == TField::Y2) return {};  // derived, never typed
  if (practice_.Active()) {
    // The exercise's construction stays: the field shows its text again.
    TOutcome outcome;
    outcome.texts = true;
    return outcome;
  }
  // Input is cut to kMaxFieldText * 3 bytes before it reaches the panel.
  panel_.Text(field) = std::string(text.substr(0, std::min(text.size(), kMaxFieldText * 3)));
  return {};
}

TOutcome TInteraction::LeaveField(TField field) {
  // Only X1, X2 and Y1 rederive Y2, and never while an exercise runs.
  if (!DerivesY2(field) || practice_.Active()) return {};
  TOutcome outcome;
  outcome.texts = true;
  outcome.report = RunReported([this] { panel_.SetY2(); });
  // The field to mend: the one whose text could not be read, else the one just left.
  if (outcome.report) outcome.focus = panel_.RefusedField().value_or(field);
  return outcome;
}

TOutcome TInteraction::SubmitField(TField field) {
  TOutcome outcome = LeaveField(field);
  // When Y2 cannot be derived, Start is not run, so the report stays alone.
  if (outcome.report) return outcome;
  outcome |= Do(TCommand::Start);
  return outcome;
}

TOutcome TInteraction::Do(TCommand command) {
  // Every command passes Enabled first, so a disabled one returns an empty outcome and touches
  // nothing.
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
      // The edge option changes what a press draws, so an existing press is redrawn; without one,
      // only the picture is refreshed.
      draw_.LinesToTheEdge = view_.edgeLines;
      if (actions_.Pressed()) return Pressed(actions_.Redraw());
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::Labels:
    case TCommand::ConstructionLines: {
      // A reference to whichever flag the command toggles; both are drawn over the press, so only
      // the composed picture is dropped.
      bool& on = command == TCommand::Labels ? view_.labels : view_.constructionLines;
      on = !on;
      composed_ = false;
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::ShowSteps: {
      // Sets the flag here; opening the steps is left to the host through carryOut.
      view_.steps = true;
      TOutcome outcome;
      outcome.carryOut = command;
      return outcome;
    }
    case TCommand::FullScreen: {
      view_.fullScreen = !view_.fullScreen;
      TOutcome outcome;
      outcome.picture = true;
      outcome.carryOut = command;
      return outcome;
    }
    case TCommand::SetAsExercise: {
      // Builds the exercise from the typed texts plus the derived Y2, checked at level 1 and then
      // given the level LevelOf finds.
      TTexts texts = TypedTexts();
      texts[static_cast<std::size_t>(TField::Y2)] = panel_.Text(TField::Y2);
      std::string why;
      std::optional<TExercise> exercise = ExerciseOf(texts, 1, why);
      TOutcome outcome;
      if (!exercise) {
        outcome.report = "This construction cannot be set as an exercise: " + why + ".";
        return outcome;
      }
      exercise->level = LevelOf(*exercise);
      // Ends any running exercise so that BeginExercise starts a new round; Enabled already
      // refuses this command while one runs.
      practice_.End();
      return BeginExercise(*exercise, "This construction is an exercise now. ");
    }
    case TCommand::StageBack:
      return SetStage(view_.stage - 1);
    case TCommand::StageForth:
      return SetStage(view_.stage + 1);
    // Every other command is the host's to carry out: saving, opening, printing, menus, dialogs.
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
  // Modifier prefixes may come in any order and must match the key's exactly: "Ctrl+Shift+Z"
  // matches z only with Ctrl and Shift held and Alt not. "Left" and "Right" become "ArrowLeft" and
  // "ArrowRight".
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
  // One capital letter is lowered, so "L" matches the key "l".
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name == key.key;
}

}  // namespace

std::optional<TCommand> TInteraction::CommandForKey(const TKey& key, TKeyContext context) const {
  for (const TCommandInfo& info : Commands()) {
    // Commands whose contexts lack this window's bit are skipped, so Left in a field finds no
    // StageBack.
    if ((info.contexts & static_cast<unsigned>(context)) == 0) continue;
    std::string_view keys = info.keys;
    while (!keys.empty()) {
      const std::size_t comma = keys.find(", ");
      // For the last alternative find gives npos and substr takes all the rest; the empty string
      // after it ends the loop.
      if (Matches(keys.substr(0, comma), key)) return info.command;
      keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 2);
    }
  }
  return std::nullopt;
}

// Reads the chosen point's two fields, giving for example "A (1, 2)", or an empty string when no
// point is chosen.
std::string TInteraction::KeyedPosition() const {
  static constexpr struct {
    TMarkPoint point;
    const char* name;
    TField x, y;
  } kPoints[] = {{TMarkPoint::A, "A", TField::A1, TField::A2}, {TMarkPoint::B, "B", TField::B1, TField::B2},
                 {TMarkPoint::C, "C", TField::C1, TField::C2}, {TMarkPoint::P, "P", TField::P1, TField::P2},
                 {TMarkPoint::Q, "Q", TField::Q1, TField::Q2}};
  for (const auto& p : kPoints) {
    if (keyed_ && p.point == *keyed_) return std::string(p.name) + " (" + Text(p.x) + ", " + Text(p.y) + ")";
  }
  return "";
}

int TInteraction::TickPixels() const {
  // The tick spacing, 10 to the power of TickSpacing's e, times ScaleX, rounded, never below 1: e
  // 1 with ScaleX 4.26 gives 42.6, so 43 pixels.
  const double spacing = std::pow(10.0, TickSpacing(draw_.X1, draw_.X2).e) * draw_.ScaleX;
  return std::max(1, static_cast<int>(std::lround(spacing)));
}

namespace {

// An arrow key as a step of one pixel that way; none for any other key.
TPoint ArrowStep(const TKey& key) {
  // Screen directions: y grows downward, so ArrowUp is {0, -1}.
  if (key.key == "ArrowLeft") return {-1, 0};
  if (key.key == "ArrowRight") return {1, 0};
  if (key.key == "ArrowUp") return {0, -1};
  if (key.key == "ArrowDown") return {0, 1};
  return {0, 0};
}

}  // namespace

TOutcome TInteraction::KeyedMove(int dx, int dy, bool toTicks) {
  if (toTicks) {
    // To the next multiple of the tick spacing that way: a spacing's pixels, snapped.
    const int step = TickPixels();
    // With Shift the step is a whole tick spacing in pixels, and the shift flag below makes the
    // drag snap.
    dx *= step;
    dy *= step;
  }
  // keyedPixel_ follows the keys, not the point's drawn mark, so successive presses add up.
  keyedPixel_ = {keyedPixel_.x + dx, keyedPixel_.y + dy};
  TPointer pointer;
  pointer.pixel = keyedPixel_;
  pointer.shift = toTicks;
  pending_ = pointer;
  // Cleared so that DragStep never skips this move as a repeat of the last drawn pixel.
  dragged_.reset();
  TOutcome outcome = DragStep();
  outcome.announce = KeyedPosition();
  return outcome;
}

bool TInteraction::PictureTakes(const TKey& key) {
  if (key.ctrl || key.alt) return false;
  // "=" is here because PictureKey zooms in on it as on "+".
  static constexpr const char* kKeys[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "+", "=", "-", "a", "b",
                                          "c",         "p",          "q",       "Enter",     "Escape", "f"};
  for (const char* k : kKeys) {
    if (key.key == k) return true;
  }
  return false;
}

TOutcome TInteraction::ExerciseKey(const TKey& key) {
  // Escape first puts a keyed handle back, else cancels a handle drag, else leaves full screen,
  // else does nothing.
  if (key.key == "Escape") {
    if (keyedHandle_) {
      practice_.Restore(*keyedHandle_, handleWas_);
      TOutcome outcome = PracticeChanged(true);
      outcome.announce = HandlePosition(*keyedHandle_) + ", put back";
      keyedHandle_.reset();
      return outcome;
    }
    if (handleDrag_) return PointerCancel();
    return view_.fullScreen ? Do(TCommand::FullScreen) : TOutcome{};
  }
  // While a handle is dragged by the pointer, the keys leave it alone.
  if (handleDrag_) return {};
  if (key.key == "f" && !key.shift) return Do(TCommand::FullScreen);
  static constexpr const char* kImages[] = {"a", "b", "c"};
  static constexpr const char* kAxis[] = {"p", "q"};
  for (int i = 0; i < practice_.Count(); ++i) {
    // With two handles the letters are p and q, otherwise a, b and c; Shift with a letter chooses
    // nothing.
    if (key.shift || key.key != (practice_.Count() == 2 ? kAxis[i] : kImages[i])) continue;
    if (keyedHandle_ && *keyedHandle_ != i) keyedHandle_.reset();  // the one chosen before stays where it is
    // The place to put back is saved only on a fresh choice; choosing the same handle again keeps
    // the first saved place for Escape.
    if (!keyedHandle_) handleWas_ = practice_.Handle(i);
    keyedHandle_ = i;
    TOutcome outcome;
    outcome.announce = HandlePosition(i) + " chosen: the arrows move it, Enter lets it go, Escape puts it back";
    return outcome;
  }
  const auto [dx, dy] = ArrowStep(key);
  if (!keyedHandle_) {
    // Without a chosen handle, only arrows and Enter get a hint on how to choose one; other keys
    // are ignored.
    if (!dx && !dy && key.key != "Enter") return {};
    TOutcome outcome;
    outcome.announce = practice_.Count() == 2 ? "Press P or Q to choose a point to place."
                                              : "Press A, B or C to choose A1, B1 or C1 to place.";
    return outcome;
  }
  if (key.key == "Enter") {
    TOutcome outcome;
    outcome.announce = HandlePosition(*keyedHandle_) + ", let go";
    keyedHandle_.reset();
    return outcome;
  }
  if (!dx && !dy) return {};
  // A pixel a press, or with Shift to the next tick that way.
  const int step = key.shift ? TickPixels() : 1;
  const TPoint at = practice_.Pixel(*keyedHandle_);
  // With a step of 40, moving right from 90 gives (2 + 1) · 40 = 120, and from 80 also 120, the
  // next multiple strictly beyond. Moving left from 90 gives ((90 + 39) / 40 − 1) · 40 = 80, and
  // from 80 gives 40.
  auto snapped = [&](int c, int d) {
    if (step == 1 || d == 0) return c + d;
    return d > 0 ? (c / step + 1) * step : ((c + step - 1) / step - 1) * step;
  };
  TOutcome outcome = PracticeChanged(practice_.Place(*keyedHandle_, {snapped(at.x, dx), snapped(at.y, dy)}));
  outcome.announce = HandlePosition(*keyedHandle_);
  return outcome;
}

TOutcome TInteraction::PictureKey(const TKey& key) {
  if (key.ctrl || key.alt) return {};
  // While an exercise runs, every key without Ctrl or Alt goes to ExerciseKey and none of the keys
  // below act.
  if (practice_.Active()) return ExerciseKey(key);
  // F on the picture: full screen where the home's own key (F11) belongs to someone else, a browser.
  if (key.key == "f" && !key.shift && !actions_.Dragging()) return Do(TCommand::FullScreen);
  if (key.key == "Escape") {
    keyed_.reset();
    // During a drag, Escape never leaves full screen; it cancels the drag instead.
    if (!actions_.Dragging() && view_.fullScreen) return Do(TCommand::FullScreen);
    return PointerCancel();
  }
  const auto [dx, dy] = ArrowStep(key);
  // A point chosen from the keyboard: the arrows move it as a drag would, Enter lets it go.
  if (keyed_ && actions_.Dragging()) {
    if (dx || dy) return KeyedMove(dx, dy, key.shift);
    if (key.key == "Enter") {
      keyed_.reset();
      dragged_.reset();
      // Enter ends the keyed drag as PointerUp would: Release runs as a press and may report.
      TOutcome outcome = Pressed(actions_.Release());
      outcome.announce = Announcement();
      return outcome;
    }
    return {};
  }
  // Nothing before a press has a readout, or while a pointer drag is running.
  if (actions_.Dragging() || !actions_.Readout()) return {};
  static constexpr std::pair<const char*, TMarkPoint> kLetters[] = {
      {"a", TMarkPoint::A}, {"b", TMarkPoint::B}, {"c", TMarkPoint::C}, {"p", TMarkPoint::P}, {"q", TMarkPoint::Q}};
  for (const auto& [letter, point] : kLetters) {
    if (key.key != letter || key.shift) continue;
    // A point that cannot be grabbed is not chosen, and nothing is announced.
    if (!actions_.GrabPoint(point)) return {};
    keyed_ = point;
    // The keyed pixel starts at the point's drawn mark, so the first arrow moves it from where it
    // is seen.
    keyedPixel_ = actions_.Readout() ? actions_.Readout()->MarkOf(point)->pixel : TPoint{};
    TOutcome outcome;
    outcome.picture = true;
    outcome.announce = KeyedPosition() + " chosen: the arrows move it, Enter lets it go, Escape puts it back";
    return outcome;
  }
  // The window: the arrows look that way by 10 pixels (Shift: 1), + and - zoom about the middle.
  const TPoint middle{draw_.Width() / 2, draw_.Height() / 2};
  if (dx || dy) {
    const int by = key.shift ? 1 : 10;
    // The move is the arrow's opposite: ArrowRight passes −10 across, and the window looks 10
    // pixels further right.
    return WindowMoved(actions_.Pinch(middle, 0, -dx * by, -dy * by, false));
  }
  if (key.key == "+" || key.key == "=" || key.key == "-") {
    return WindowMoved(actions_.Pinch(middle, key.key == "-" ? -1 : 1, 0, 0, false));
  }
  return {};
}

void TInteraction::SetPointsPerPixel(double points) {
  // Zero, negative or non-finite values are ignored and the previous scale stays.
  if (points > 0 && std::isfinite(points)) pointsPerPixel_ = points;
}

TOutcome TInteraction::PointerDown(const TPointer& pointer) {
  constexpr double kFingerPoints = 24;  // a fingertip's width, in CSS pixels
  // A mouse reaches kNearPixels. A finger or pen reaches 24 points turned into picture pixels,
  // never less: at 0.5 points a pixel that is ceil(48) = 48.
  const int reach = pointer.kind == TPointerKind::Mouse
                        ? TReadout::kNearPixels
                        : std::max(TReadout::kNearPixels, static_cast<int>(std::ceil(kFingerPoints / pointsPerPixel_)));
  // Only the primary pointer is remembered, for LongPress.
  if (pointer.primary) down_ = pointer;
  if (practice_.Active()) {
    // Only the handles move while an exercise runs.
    const std::optional<int> handle = pointer.primary && !handleDrag_ ? practice_.HandleAt(pointer.pixel, reach) : std::nullopt;
    if (!handle) return {};
    keyedHandle_.reset();
    handleDrag_ = handle;
    handleWas_ = practice_.Handle(*handle);
    TOutcome outcome;
    outcome.picture = true;  // the cursor closes
    return outcome;
  }
  // Only the primary pointer can grab; a miss returns an empty outcome and starts no drag.
  if (!pointer.primary || !actions_.Grab(pointer.pixel, reach)) return {};
  // The grab pixel counts as drawn, so a move that stays on it draws nothing.
  dragged_ = pointer.pixel;
  pending_.reset();
  TOutcome outcome;
  outcome.picture = true;  // the cursor closes
  return outcome;
}

TOutcome TInteraction::PointerMove(const TPointer& pointer) {
  // A handle follows the pointer at once, since placing it needs no press.
  if (handleDrag_) return PracticeChanged(practice_.Place(*handleDrag_, pointer.pixel));
  if (!actions_.Dragging()) return {};
  TOutcome outcome;
  // Moves are merged: only the latest is kept in pending_, and dragStep asks the host for one
  // DragStep only when nothing was pending. Three moves before it runs give true, false, false,
  // and then DragStep draws the third.
  outcome.dragStep = !pending_;
  pending_ = pointer;
  return outcome;
}

TOutcome TInteraction::DragStep() {
  // Does nothing unless a move is pending and the drag still runs, so a late call after PointerUp
  // or a cancel is harmless.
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
  down_.reset();
  if (handleDrag_) {
    const int handle = *handleDrag_;
    // The handle lands on the release pixel before the drag ends, so the announced position is the
    // final one.
    practice_.Place(handle, pointer.pixel);
    handleDrag_.reset();
    TOutcome outcome = PracticeChanged(true);
    outcome.announce = HandlePosition(handle);
    return outcome;
  }
  if (!actions_.Dragging()) return {};
  // The release pixel is drawn through DragStep first, then Release runs as a press; |= keeps any
  // report from Release.
  pending_ = pointer;  // the point lands on the release pixel
  TOutcome outcome = DragStep();
  dragged_.reset();
  outcome |= Pressed(actions_.Release());
  // Cleared because the pending move was just used, so the host has no DragStep left to run.
  outcome.dragStep = false;
  return outcome;
}

TOutcome TInteraction::PointerCancel() {
  if (handleDrag_) {
    // A handle drag goes back to the place saved at PointerDown.
    practice_.Restore(*handleDrag_, handleWas_);
    handleDrag_.reset();
    return PracticeChanged(true);
  }
  if (!actions_.Dragging()) return {};
  pending_.reset();
  dragged_.reset();
  // CancelDrag runs as a press, so the restored texts are drawn and reported like any other.
  return Pressed(actions_.CancelDrag());
}

TOutcome TInteraction::Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs) {
  int steps = 0;
  switch (unit) {
    case TWheelUnit::Angle:
      angleRest_ += static_cast<int>(delta);
      // Angle deltas add up in 120ths: 200 gives 1 step and leaves 80, then 40 more gives 120, so
      // 1 step and 0 left. Division truncates toward zero, so −130 gives −1 and leaves −10.
      steps = angleRest_ / kNotch;
      angleRest_ %= kNotch;
      break;
    case TWheelUnit::Pixel:
      if (std::fabs(delta) >= kPixelNotch) {
        steps = delta > 0 ? 1 : -1;
      } else {
        // A touchpad's small deltas add up to steps.
        pixelRest_ += delta;
        // Small pixel deltas add up: four of 30 give 120, so 1 step with 20 left, and the sign
        // carries through trunc.
        steps = static_cast<int>(std::trunc(pixelRest_ / kPixelStep));
        pixelRest_ -= steps * kPixelStep;
      }
      break;
    case TWheelUnit::Line:
      steps = delta > 0 ? 1 : delta < 0 ? -1 : 0;
      break;
  }
  // The rests have already been added to, even when the steps are dropped here: no press yet, a
  // drag, or an exercise.
  if (steps == 0 || !actions_.Readout() || actions_.Dragging() || practice_.Active()) return {};
  // The zoom stops at the last window that draws; only a text that cannot be read is reported.
  if (const std::optional<std::string> report = actions_.Wheel(pixel, steps, timeMs)) return Pressed(report);
  TOutcome outcome;
  outcome.texts = textsChanged_;
  textsChanged_ = false;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetStage(int stage) {
  // Out-of-range stages are clamped, so StageForth at 5 asks for 6 and gets no change.
  stage = std::clamp(stage, 0, 5);
  if (stage == view_.stage) return {};
  view_.stage = stage;
  composed_ = false;
  TOutcome outcome;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetFullScreen(bool full) {
  // Records the state the host reports; unlike Do(FullScreen) it asks the host to do nothing.
  if (full == view_.fullScreen) return {};
  view_.fullScreen = full;
  TOutcome outcome;
  outcome.picture = true;
  return outcome;
}

bool TInteraction::LongPress(TPoint pixel, std::int64_t heldMs) {
  constexpr std::int64_t kLongPressMs = 500;
  constexpr int kStill = 8;  // picture pixels a finger may wander while it is held
  // Only a touch or pen held 500 ms counts, and only when it stays within 8 picture pixels on each
  // axis of where it went down.
  if (!down_ || down_->kind == TPointerKind::Mouse || heldMs < kLongPressMs) return false;
  if (std::abs(pixel.x - down_->pixel.x) > kStill || std::abs(pixel.y - down_->pixel.y) > kStill) return false;
  down_.reset();
  // The drag the press may have begun is cancelled, and down_ is cleared so the same hold does not
  // count twice.
  PointerCancel();
  return true;
}

namespace {

TPoint Midpoint(TPoint a, TPoint b) {
  // Floors the half, so (1 + 2) / 2 gives 1 and (−1 + 0) / 2 gives −1, where integer division
  // would give 0.
  return {static_cast<int>(std::floor((a.x + b.x) / 2.0)), static_cast<int>(std::floor((a.y + b.y) / 2.0))};
}

double Spread(TPoint a, TPoint b) {
  return std::sqrt(static_cast<double>(a.x - b.x) * (a.x - b.x) + static_cast<double>(a.y - b.y) * (a.y - b.y));
}

}  // namespace

TOutcome TInteraction::PinchStart(TPoint a, TPoint b) {
  // A second finger ends any one-finger drag first; its outcome is returned even when no pinch
  // starts.
  TOutcome outcome = PointerCancel();
  down_.reset();
  pinch_.reset();
  // A spread under 1 starts no pinch, keeping PinchMove's ratio from dividing by zero.
  if (!actions_.Readout() || Spread(a, b) < 1 || practice_.Active()) return outcome;
  pinch_ = TPinch{Spread(a, b), 0, Midpoint(a, b), false};
  return outcome;
}

TOutcome TInteraction::PinchMove(TPoint a, TPoint b) {
  if (!pinch_) return {};
  const TPoint mid = Midpoint(a, b);
  // Steps toward zero: a spread by 1.25 makes the first.
  const double ratio = Spread(a, b) / pinch_->spread;
  // Whole steps of 1.25 toward zero: a ratio of 1.6 gives log₁.₂₅ 2.106, so 2, and 0.7 gives
  // −1.598, so −1. The 1e-9 nudge lets exactly 1.25 count as 1. A zero spread keeps the current
  // steps.
  const int want = ratio > 0 ? static_cast<int>(std::trunc(std::log(ratio) / std::log(1.25) + (ratio >= 1 ? 1e-9 : -1e-9)))
                             : pinch_->steps;
  const TPictureActions::TPinchStep step =
      actions_.Pinch(mid, want - pinch_->steps, mid.x - pinch_->mid.x, mid.y - pinch_->mid.y, pinch_->moved);
  if (step.report) {
    pinch_.reset();
    return Pressed(step.report);
  }
  // A window that stops keeps the pinch where it was: a step back out is free again.
  if (step.moved) {
    pinch_->steps = want;
    pinch_->mid = mid;
    pinch_->moved = true;
  }
  return WindowMoved(step);
}

TOutcome TInteraction::WindowMoved(const TPictureActions::TPinchStep& step) {
  if (step.report) return Pressed(step.report);
  TOutcome outcome;
  outcome.texts = textsChanged_;
  textsChanged_ = false;
  // The picture is refreshed only when the window moved; a stopped zoom asks for nothing.
  outcome.picture = step.moved;
  return outcome;
}

TOutcome TInteraction::SetStepsShown(bool shown) {
  // Only records the state; nothing is redrawn.
  view_.steps = shown;
  return {};
}

TOutcome TInteraction::SetShownScale(int k) {
  // Scales below 1 count as 1.
  k = std::max(k, 1);
  if (k == view_.shownScale) return {};
  view_.shownScale = k;
  TOutcome outcome;
  outcome.picture = true;  // what the menu offers changed
  return outcome;
}

TOutcome TInteraction::Opened(const TFieldTexts& texts, const std::optional<std::string>& path,
                              const TLessonView& view) {
  // Opening ends any exercise first; its practice flag is kept below so the host refreshes the
  // exercise's panel.
  TOutcome ended = EndExercise();
  pending_.reset();
  dragged_.reset();
  if (view.lines) view_.constructionLines = *view.lines;
  // The edge option decides what the press draws; the labels and the stage are drawn over it.
  if (view.edge) view_.edgeLines = draw_.LinesToTheEdge = *view.edge;
  if (view.labels) view_.labels = *view.labels;
  if (view.stage) view_.stage = *view.stage;
  composed_ = false;
  TOutcome outcome = Pressed(actions_.Open(texts));
  outcome.texts = true;
  if (view.steps) {
    view_.steps = *view.steps;
    // Steps shown in the file are opened by the host through carryOut.
    if (*view.steps) outcome.carryOut = TCommand::ShowSteps;
  }
  if (path) {
    lessonPath_ = path;
    // The typed texts as opened are what Modified compares against.
    lessonTexts_ = TypedTexts();
    Remember(*path);
  }
  outcome.practice = ended.practice;
  // A lesson that is an exercise opens as one, at its level.
  if (view.practice && !outcome.report) {
    TTexts now = TypedTexts();
    now[static_cast<std::size_t>(TField::Y2)] = panel_.Text(TField::Y2);
    std::string why;
    if (std::optional<TExercise> exercise = ExerciseOf(now, static_cast<int>(*view.practice), why)) {
      outcome |= BeginExercise(*exercise, "An exercise. ");
    } else {
      outcome.report = "This construction cannot be an exercise: " + why + ".";
    }
  }
  return outcome;
}

TTexts TInteraction::TypedTexts() const {
  TTexts texts;
  for (const TFieldInfo& info : Fields()) {
    // Y2 is left empty, so a derived Y2 alone never makes the texts differ.
    if (info.field != TField::Y2) texts[static_cast<std::size_t>(info.field)] = panel_.Text(info.field);
  }
  return texts;
}

void TInteraction::Remember(const std::string& path) {
  // Moves the path to the front without duplicates and cuts to kRecentCount: opening b with [a, b,
  // c] gives [b, a, c].
  std::erase(recent_, path);
  recent_.insert(recent_.begin(), path);
  if (recent_.size() > kRecentCount) recent_.resize(kRecentCount);
}

void TInteraction::SetRecent(std::vector<std::string> paths) {
  recent_.clear();
  for (std::string& path : paths) {
    // Empty paths are skipped, and repeats keep their first place.
    if (!path.empty() && std::find(recent_.begin(), recent_.end(), path) == recent_.end())
      recent_.push_back(std::move(path));
  }
  if (recent_.size() > kRecentCount) recent_.resize(kRecentCount);
}

std::vector<std::string> TInteraction::RecentThatExist(const std::function<bool(const std::string&)>& exists) const {
  std::vector<std::string> out;
  for (const std::string& path : recent_) {
    // exists is called once for each path, and the order is kept.
    if (exists(path)) out.push_back(path);
  }
  return out;
}

namespace {

std::string FileName(const std::string& path) {
  // The text after the last '/', or the whole path when there is none.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // A path with no slash lies in "."; "/x.tarvelo" lies in "/".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name without its last extension: "lesson1" of "lesson1.tarvelo".
std::string Stem(const std::string& path) {
  const std::string name = FileName(path);
  const std::size_t dot = name.find_last_of('.');
  // A dot at the start is not an extension, so ".tarvelo" stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Joined(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, and a folder ending in '/' gets no second slash.
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool TInteraction::Modified() const {
  // False with no lesson path: an unsaved construction is never marked modified.
  return lessonPath_ && TypedTexts() != lessonTexts_;
}

std::string TInteraction::Title() const {
  if (!lessonPath_) return "Tarvelo";
  // Gives for example "lesson1* — Tarvelo" after an edit.
  return Stem(*lessonPath_) + (Modified() ? "*" : "") + " \u2014 Tarvelo";
}

std::string TInteraction::ProposedConstructionPath(const std::string& folder) const {
  return lessonPath_ ? *lessonPath_ : Joined(folder, "construction.tarvelo");
}

std::string TInteraction::ProposedPicturePath(const std::string& folder) const {
  // Beside the lesson: "/a/lesson1.tarvelo" proposes "/a/lesson1.png".
  return lessonPath_ ? Joined(FolderOf(*lessonPath_), Stem(*lessonPath_) + ".png") : Joined(folder, "tarvelo.png");
}

std::string TInteraction::OpenFolder(const std::string& folder) const {
  return lessonPath_ ? FolderOf(*lessonPath_) : folder;
}

TOutcome TInteraction::SavedConstruction(const std::string& path) {
  lessonPath_ = path;
  lessonTexts_ = TypedTexts();
  Remember(path);
  return {};
}

TOutcome TInteraction::OpenConstruction(std::string_view bytes, std::string_view fileName) {
  TFieldTexts texts;
  TLessonView view;
  try {
    // fileName serves both as the name to read by and, below, as the lesson path.
    texts = ReadConstruction(bytes, fileName, &view);
  } catch (const EInputError& refused) {
    TOutcome outcome;
    // A file that cannot be read gives only a report, and no exercise ends.
    outcome.report = ReportText(refused.what());  // the panel and the picture stay as they were
    return outcome;
  }
  return Opened(texts, std::string(fileName), view);
}

TOutcome TInteraction::OpenConstructionFile(const std::string& path) {
  TFieldTexts texts;
  TLessonView view;
  try {
    texts = ReadConstructionFile(path, false, &view);
  } catch (const EInputError& refused) {
    TOutcome outcome;
    outcome.report = ReportText(refused.what());
    return outcome;
  }
  return Opened(texts, path, view);
}

TOutcome TInteraction::OpenLink(std::string_view fragment, bool& refused) {
  // refused turns true only when the fragment cannot be read.
  refused = false;
  TFieldTexts texts;
  TLessonView view;
  try {
    texts = ReadLink(fragment, &view);
  } catch (const EInputError& why) {
    refused = true;
    TOutcome outcome;
    outcome.report = ReportText(why.what());
    return outcome;
  }
  // A link with no texts but a practice number starts a made exercise; labels and lines are
  // applied after it starts, and its other view options are not used.
  if (texts.empty() && view.practice) {
    TOutcome outcome = StartExercise(*view.practice, view.level.value_or(1));
    if (view.labels) view_.labels = *view.labels;
    if (view.lines) view_.constructionLines = *view.lines;
    return outcome;
  }
  // A fragment with neither texts nor an exercise changes nothing.
  if (texts.empty()) return {};
  return Opened(texts, std::nullopt, view);
}

}  // namespace tarvelo
