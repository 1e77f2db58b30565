// The interaction core: every rule of how the program answers its user, the same for the desktop's
// windows and for the page. The homes forward their events here (a field edited or left, a button, a
// key, the pointer, the wheel) and show what it says: the texts, the picture, a report and where the
// focus goes after it, which commands are offered and checked. They keep no rule of their own.
//
// Each event returns a TOutcome. An outcome never shows anything itself: a home may run a modal box for
// its report only after the event has returned, so that no event reaches the core while another runs.
//
// The façade only dispatches: the rooms beside it hold the rules (commands, gesture, picture_keys,
// exercise_session, lesson, shown, readouts, screen_fit). Every entry point that is not the gesture's
// own takes the gesture back first (Interrupt), and every output asks the exercise's one gate.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/exact_steps.h"
#include "control_panel/exercise.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "control_panel/practice.h"
#include "control_panel/readout.h"
#include "control_panel/steps_text.h"
#include "control_panel/worksheet.h"
#include "draw2d/shown_picture.h"
#include "interaction/commands.h"
#include "interaction/core_state.h"
#include "interaction/events.h"
#include "interaction/exercise_session.h"
#include "interaction/gesture.h"
#include "interaction/language_choice.h"
#include "interaction/lesson.h"
#include "interaction/picture_keys.h"
#include "interaction/readouts.h"
#include "interaction/screen_fit.h"
#include "interaction/shown.h"
#include "interaction/transform_choice.h"

namespace tarvelo {

// A key as a home's keyboard handler meets it: what the picture did with it, whether the home must keep
// it from anyone else, and the command it gives, which the home runs (Do, or its own for a carry-out).
struct TKeyAnswer {
  TOutcome outcome;
  bool taken = false;
  std::optional<TCommand> command;
};

class TInteraction {
 public:
  // `host` is asked to show the drawing window before every press, and to end the program on Exit.
  explicit TInteraction(TPanelHost& host);
  TInteraction(const TInteraction&) = delete;
  TInteraction& operator=(const TInteraction&) = delete;

  // -- what the homes show
  const std::string& Text(TField field) const { return core_.panel.Text(field); }
  // The text a field shows: its own, but none for P and Q while the axis is the student's to find.
  std::string ShownText(TField field) const;
  // Of the 13 typed fields and Y2.
  const TPanelLogic& Panel() const { return core_.panel; }
  const TDraw2D& Draw() const { return core_.draw; }
  // The picture as shown: the press's, with the stage and the labels of the view over it.
  const TBitmap& Shown() { return shown_.Picture(); }
  // Whether a press has drawn yet (before it the picture is blank), and how many have.
  bool Pressed() const { return core_.actions.Pressed(); }
  std::uint64_t Presses() const { return core_.presses; }
  const TView& View() const { return core_.view; }
  bool Enabled(TCommand command) const;
  // Whether the menu lists it at all: the own-size pictures only where the picture is shown larger.
  bool Offered(TCommand command) const;
  bool Checked(TCommand command) const;
  // The transformation the texts choose, what of the panel it uses, and whether a field is shown for it:
  // the homes show only those fields (with the reflection, the panel as it always was).
  TTransform Kind() const;
  TUsedFields Used() const;
  bool Shows(TField field) const;
  // The pointer's cursor: an arrow, an open hand over a point that can be dragged, a closed one while
  // dragging.
  using TCursor = TPictureActions::TCursor;
  TCursor CursorAt(TPoint pixel) const;
  bool Dragging() const { return gesture_.Dragging(); }
  bool DraggingMark() const { return gesture_.DraggingMark(); }
  // What a finger can take in the picture as shown, where it is drawn (a home draws them larger for a
  // finger): an exercise's handles, else the points that can be dragged.
  std::vector<TFingerMark> FingerMarks() const { return tarvelo::FingerMarks(core_, session_); }
  // What the pointer reads at a pixel, and the coordinates to copy; "" before a press has completed.
  std::string TooltipAt(TPoint pixel) const { return readouts_.TooltipAt(pixel); }
  std::string Coordinates() const { return readouts_.Coordinates(); }
  // What a screen reader says of the picture: what it shows, and the coordinates after a completed press.
  std::string Description() const { return readouts_.Description(); }

  // -- practise
  // The exercise of a seed and a level goes into the fields and is pressed; the picture then shows the
  // triangle and the axis without the mirror image (level 4: the triangle and its image, the axis to
  // find), and the handles to place. While it runs the construction stays: the fields, Start, the
  // history and the window's gestures do nothing, and nothing shows the answer until the solution is
  // asked for (HidesAnswer). A new level or kind begins a new round. The exercise is of the kind given,
  // else of the transformation chosen in the fields (a reflection where the name is none).
  TOutcome StartExercise(std::uint64_t seed, int level, std::optional<TTransform> kind = std::nullopt);
  // The same with the number as the student typed it; where none is typed, or it is no exercise number,
  // a new one below 10^9 from `random`, which the home draws. A level or a number changed in the
  // Practise controls comes here.
  TOutcome StartExercise(std::string_view number, int level, std::uint64_t random);
  // The Practise button or command: an exercise of the controls' number and level when none runs; one
  // that runs goes on (End ends it). The home then shows its Practise controls.
  TOutcome Practise(std::string_view number, int level, std::uint64_t random);
  // The round ends. Before the solution the construction goes back to the one shown before the round
  // (the picture blank if there was no press), so that nothing of the answer shows.
  TOutcome EndExercise();
  const TPractice& Practice() const { return session_.Practice(); }
  // The one gate: an exercise runs and its answer is not shown yet.
  bool HidesAnswer() const { return session_.HidesAnswer(); }
  // Whether the typed fields take edits now: not while an exercise runs.
  bool FieldsLocked() const { return session_.Active(); }
  // A coordinate of an answer typed: the handle follows once both of its coordinates read as numbers.
  TOutcome TypeAnswer(int handle, int coordinate, std::string_view text);
  // Check what is placed; the verdict and the score follow (Practice()).
  TOutcome CheckExercise();
  // The next exercise of the level, for an exercise made from a number; after the largest number an
  // exercise number reads (18 digits), exercise 0.
  TOutcome NextExercise();
  bool HasNextExercise() const { return session_.HasNext(); }
  // The image with its construction lines.
  TOutcome ShowSolution();
  // The exercise as the page shows it: {"active", "level", "seed", "generated", "names", "answers",
  // "placed", "verdict", "score", "task", "solution"}.
  std::string PracticeJson() const { return session_.Json(); }
  // The worksheet of what is shown now, or of the same without the mirror image (and without a stage);
  // while the answer is hidden, the exercise's task.
  TWorksheet Worksheet(bool blank) { return readouts_.Worksheet(blank, lesson_.Path()); }
  // What a screen reader says after a press: the mirror image in rounded numbers, or the report.
  std::string Announcement() const { return readouts_.Announcement(); }
  // The steps of the last press as text and as LaTeX, with its report, in the view's numbers.
  std::string StepsText() { return readouts_.StepsText(); }
  std::string StepsLatex() { return readouts_.StepsLatex(); }
  // The last press's steps in exact numbers, if its texts allow them.
  const TExactSteps* ExactStepsOfThePress() { return readouts_.ExactStepsOfThePress(); }
  // The same for a press of any transformation, the reflection's included.
  const TExactTransformSteps* ExactTransformStepsOfThePress() { return readouts_.ExactTransformStepsOfThePress(); }
  // The construction of the typed texts, as a file and as a link's fragment; EInputError for a text
  // that cannot be carried or a whole its reader would refuse. Finding the axis, the link carries no
  // construction and no file is written.
  std::string ConstructionBytes() const { return ConstructionBytesOf(core_, session_); }
  std::string Link() const { return LinkOf(core_, session_); }
  // Whether leaving the field derives Y2, and whether leaving it for this reason does.
  static bool DerivesY2(TField field);
  static bool DerivesY2(TField field, TFocusLeft reason);
  // Every key and gesture of a home, in the program's words, and what the program is.
  static std::string KeysAndGesturesText(THomeKind home = THomeKind::Desktop) { return tarvelo::KeysAndGesturesText(home); }
  static std::string AboutText() { return tarvelo::AboutText(); }

  // -- the language (language_choice.h): the menu's languages, each in its own name, the one spoken
  // checked; a choice puts its catalogue in place through `use` and re-labels every window.
  static std::vector<TLanguageEntry> LanguageMenu(const std::vector<std::string>& available,
                                                  const TLanguageChoice::TOwnName& ownName) {
    return TLanguageChoice::Menu(available, ownName);
  }
  TOutcome ChooseLanguage(const std::string& code, const TLanguageChoice::TUse& use) {
    TOutcome outcome = Interrupt();
    outcome |= language_.Choose(code, use);
    return outcome;
  }

  // -- the lesson: the construction opened or saved last
  // The drawing window's title: "Tarvelo", or the construction's name with a star while the texts
  // differ from the file's: "lesson1* — Tarvelo".
  std::string Title() const { return lesson_.Title(core_.Texts()); }
  const std::optional<std::string>& LessonPath() const { return lesson_.Path(); }
  bool Modified() const { return lesson_.Modified(core_.Texts()); }
  // Where the dialogs start, given the home's folder for their kind of file: a construction is saved
  // under its own name and folder, a picture as its name with .png beside it, and the open dialog starts
  // in its folder; without one, in `folder`.
  std::string ProposedConstructionPath(const std::string& folder) const { return lesson_.ProposedConstructionPath(folder); }
  std::string ProposedPicturePath(const std::string& folder) const { return lesson_.ProposedPicturePath(folder); }
  std::string OpenFolder(const std::string& folder) const { return lesson_.OpenFolder(folder); }
  // The names a download proposes (the page's): the proposed paths' file names.
  std::string ProposedConstructionName() const { return TLesson::DownloadName(ProposedConstructionPath("")); }
  std::string ProposedPictureName() const { return TLesson::DownloadName(ProposedPicturePath("")); }
  // The home wrote the construction to `path`: it is the lesson now.
  TOutcome SavedConstruction(const std::string& path);
  // The constructions opened or saved last, the newest first, 8 at most; the home keeps them between
  // runs and gives them back at its start.
  void SetRecent(std::vector<std::string> paths) { lesson_.SetRecent(std::move(paths)); }
  const std::vector<std::string>& Recent() const { return lesson_.Recent(); }
  // Those of them that `exists` still finds, as a menu lists them.
  std::vector<std::string> RecentThatExist(const std::function<bool(const std::string&)>& exists) const {
    return lesson_.RecentThatExist(exists);
  }
  static constexpr std::size_t kRecentCount = TLesson::kRecentCount;

  // -- events
  // An edit of a field's text: kept, nothing pressed. A text longer than kMaxFieldText is cut there, as
  // the desktop's fields cut what is pasted into them.
  TOutcome SetText(TField field, std::string_view text);
  // The focus left a field: for another control, leaving X1, X2 or Y1 derives Y2; a window merely
  // deactivated, a popup or the fault's own dialog do not. A fault comes with its explanation.
  TOutcome LeaveField(TField field, TFocusLeft reason = TFocusLeft::ToAnotherControl);
  // Enter in a field: as leaving it and clicking Start.
  TOutcome SubmitField(TField field);
  // A button, a menu entry or a command's key; nothing for one not offered now.
  TOutcome Do(TCommand command);
  // A key with the focus in a context: the command it gives, if any is offered there.
  std::optional<TCommand> CommandForKey(const TKey& key, TKeyContext context, THomeKind home = THomeKind::Desktop) const {
    return tarvelo::CommandForKey(key, context, home);
  }
  // A key on the picture itself (not a command): Escape ends a drag, putting the texts back, and
  // without a drag leaves the full screen.
  TOutcome PictureKey(const TKey& key) { return keys_.Key(key); }
  // A key as a home's keyboard handler meets it, wherever the focus is: the picture's own first where
  // the picture has the focus or a drag runs (which keeps the keys it takes), then a command's.
  TKeyAnswer Key(const TKey& key, TKeyContext context, THomeKind home);
  // Whether the picture keeps a key for itself (its arrows, + and -, the points' letters, Enter,
  // Escape, F), so that the home lets nothing else have it.
  static bool PictureTakes(const TKey& key) { return tarvelo::PictureTakes(key); }
  TOutcome PointerDown(const TPointer& pointer) { return gesture_.Down(pointer); }
  // A move with no button down (`primary` false) only moves the pointer: nothing drags.
  TOutcome PointerMove(const TPointer& pointer) { return gesture_.Move(pointer); }
  TOutcome DragStep() { return gesture_.Step(); }
  TOutcome PointerUp(const TPointer& pointer) { return gesture_.Up(pointer); }
  // The pointer was taken away (a cancelled touch, a lost grab): as Escape.
  TOutcome PointerCancel() { return gesture_.Cancel(); }
  // A wheel turned over a pixel: `delta` away from the user (zooming in) positive.
  TOutcome Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs) {
    return gesture_.Wheel(pixel, delta, unit, timeMs);
  }
  // The stage the steps show, 0 .. StageCount().
  TOutcome SetStage(int stage);
  // The stages the chosen transformation has beyond the picture alone: its count of factors (5 for the
  // reflection, 10 for two reflections), and what the stage after each is ("after T(\u2212P)").
  int StageCount() const { return core_.StageCount(); }
  std::string StageName(int stage) const;
  // How the steps write their numbers.
  TOutcome SetNumbers(TNumbers numbers);
  // The steps were shown or closed by their window.
  TOutcome SetStepsShown(bool shown);
  // The home's full screen began or ended by its own means (a browser's Escape, a window manager).
  TOutcome SetFullScreen(bool full);
  // A finger or a pen held still since it went down, for `heldMs`: from kLongPressMs on, a long press
  // that takes back what the press began and asks for the menu (true). A mouse never long-presses.
  bool LongPress(TPoint pixel, std::int64_t heldMs) { return gesture_.LongPress(pixel, heldMs); }
  static constexpr std::int64_t kLongPressMs = TGesture::kLongPressMs;
  // Two fingers on the picture: a spread by 1.25 is a wheel step in about their midpoint, and moving
  // together pans; a drag the first finger began is taken back. One pinch is one step to go back to.
  TOutcome PinchStart(TPoint a, TPoint b) { return gesture_.PinchStart(a, b); }
  TOutcome PinchMove(TPoint a, TPoint b) { return gesture_.PinchMove(a, b); }
  void PinchEnd() { gesture_.PinchEnd(); }
  bool Pinching() const { return gesture_.Pinching(); }
  // The picture's screen pixels per picture pixel, as the home shows it now.
  TOutcome SetShownScale(int k);
  // How many of the home's own points (CSS pixels) a picture pixel is shown as: a finger or a pen picks
  // a point within 24 of them, however large the picture is shown.
  void SetPointsPerPixel(double points) { gesture_.SetPointsPerPixel(points); }
  // The Snap toggle (the page's, for fingers and pens that have no Shift): while it is on, a dragged
  // point lands on the ticks as with Shift held.
  void SetSnap(bool snap) { gesture_.SetSnap(snap); }
  bool Snap() const { return gesture_.Snap(); }
  // A construction file's bytes read by the home: opened and pressed, or refused with a report and no
  // change.
  TOutcome OpenConstruction(std::string_view bytes, std::string_view fileName);
  // A construction file, read here: the same, its refusals naming the file.
  TOutcome OpenConstructionFile(const std::string& path);
  // A link's fragment (without '#'): nothing for an empty one, else as a file. `refused` says whether it
  // was refused (the report is then the reason, and nothing changed).
  TOutcome OpenLink(std::string_view fragment, bool& refused);

  // The longest text a field takes, as the desktop's line edits.
  static constexpr std::size_t kMaxFieldText = 32767;
  // The longest exercise number or answer coordinate the Practise controls take, in characters, and
  // the most bytes of an answer's text read.
  static constexpr std::size_t kMaxPractiseText = 64;
  static constexpr std::size_t kMaxAnswerBytes = 256;
  // The most bytes of a key's name (a browser's KeyboardEvent.key) read.
  static constexpr std::size_t kMaxKeyBytes = 32;
  // The most bytes of a file's name a home hands over with its bytes.
  static constexpr std::size_t kMaxFileNameBytes = 1024;

 private:
  // Takes back whatever gesture runs, before any entry point that is not the gesture's own.
  TOutcome Interrupt() { return gesture_.Cancel(); }
  TOutcome Begin(TExercise exercise, const char* announce);
  // Opened and pressed, the lesson from `path` on (none for a link), with the view the lesson keeps.
  TOutcome Opened(const TFieldTexts& texts, const std::optional<std::string>& path, const TLessonView& view);

  TCoreState core_;
  TExerciseSession session_{core_};
  TGesture gesture_{core_, session_};
  TReadouts readouts_{core_, session_};
  TPictureKeys keys_{core_, session_, gesture_, readouts_};
  TShown shown_{core_, session_};
  TLesson lesson_;
  TLanguageChoice language_{core_, lesson_};
};

}  // namespace tarvelo
