// The interaction core: every rule of how the program answers its user, the same for the desktop's
// windows and for the page. The homes forward their events here (a field edited or left, a button, a
// key, the pointer, the wheel) and show what it says: the texts, the picture, a report and where the
// focus goes after it, which commands are offered and checked. They keep no rule of their own.
//
// Each event returns a TOutcome. An outcome never shows anything itself: a home may run a modal box for
// its report only after the event has returned, so that no event reaches the core while another runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/exact_steps.h"
#include "control_panel/fields.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "control_panel/readout.h"
#include "control_panel/steps_text.h"
#include "control_panel/exercise.h"
#include "control_panel/practice.h"
#include "control_panel/worksheet.h"
#include "draw2d/shown_picture.h"

namespace tarvelo {

// What the user can ask for beyond the fields: the panel's buttons, the picture's menu, the keys.
enum class TCommand {
  Start,
  Exit,
  SavePicture,
  CopyPicture,
  CopyCoordinates,
  Undo,
  Redo,
  Home,  // the window before panning and zooming
  OpenConstruction,
  SaveConstruction,
  ShowSteps,
  EdgeLines,
  Labels,
  ShowPanel,
  StageBack,
  StageForth,
  OpenRecent,  // a submenu of the constructions opened or saved last
  KeysAndGestures,
  About,
  FullScreen,  // the picture alone, filling the screen
  // Where the picture is shown larger than its own pixels (a scaled window, the full screen): the picture
  // at its own 500 x 500, beside the one as shown that Save picture and Copy picture give.
  SavePictureOwnSize,
  CopyPictureOwnSize,
  Print,       // a worksheet
  PrintBlank,  // a worksheet without the mirror image, for students to construct it
  Practise,    // exercises: the student places the mirror image
  ConstructionLines,  // AA1, BB1, CC1 with their right angles and midpoints on the axis
  SetAsExercise,      // the construction shown becomes an exercise, its image hidden
};

// Where the keyboard focus is when a key comes.
enum class TKeyContext : unsigned {
  Picture = 1,  // the picture
  Field = 2,    // a text field: its own editing keeps the keys it uses (letters, Ctrl+Z, Ctrl+C)
  Steps = 4,    // the steps and their stage buttons
  Other = 8,    // a button, or the window itself
};

// A command as both homes offer it.
struct TCommandInfo {
  TCommand command;
  const char* id;     // "save-picture": the page's names for it
  const char* label;  // the menu's text, "Save picture…"; the page drops the dots where it asks nothing
  // Its keys, in the portable text form ("Ctrl+Shift+Z"), several separated by ", ".
  const char* keys;
  bool checkable;
  unsigned contexts;  // where its keys act: TKeyContext bits
  bool page;          // the page offers it too
};
const std::vector<TCommandInfo>& Commands();
const TCommandInfo& InfoOf(TCommand command);

// The picture's menu: its entries in order, nullopt a separator. The page leaves out what it cannot do.
struct TMenuEntry {
  std::optional<TCommand> command;
  bool desktop, page;
};
const std::vector<TMenuEntry>& PictureMenu();

// A key as the browser's KeyboardEvent.key names it ("z", "0", "Escape", "ArrowLeft", "F11"), letters in
// lower case, with its modifiers.
struct TKey {
  std::string key;
  bool ctrl = false, shift = false, alt = false;
};

enum class TPointerKind { Mouse, Touch, Pen };

// The pointer over the picture: the picture pixel under it, whether its primary button (or a finger)
// is what changed or is down, and Shift.
struct TPointer {
  TPoint pixel;
  TPointerKind kind = TPointerKind::Mouse;
  bool primary = true;
  bool shift = false;
};

// How a wheel's turn comes: Qt's eighths of a degree (120 a notch), a browser's pixels, or its lines or
// pages (a notch each).
enum class TWheelUnit { Angle, Pixel, Line };

struct TOutcome {
  bool texts = false;    // the fields' texts changed: show them, each from its start
  bool picture = false;  // the picture, or what is read off it or offered for it, changed
  std::optional<std::string> report;  // a message to show, modal
  std::optional<std::string> detail;  // why, in a student's words, beneath it
  // The field to focus, its text selected, once the report is closed.
  std::optional<TField> focus;
  // Moves came during a drag: run DragStep once the events waiting are handled, so that moves faster
  // than drawing make one press.
  bool dragStep = false;
  // A command the home carries out itself (a dialog, the clipboard, a window), the core having found it
  // offered.
  std::optional<TCommand> carryOut;
  // The exercise's answers, verdict or score changed, or an exercise began or ended: show them.
  bool practice = false;
  // What a screen reader is told now (a point chosen or moved from the keyboard), politely.
  std::optional<std::string> announce;
  TOutcome& operator|=(const TOutcome& later);
};

// What the view adds to the picture and which views are open.
struct TView {
  bool labels = false;
  bool edgeLines = false;
  int stage = 0;
  bool steps = false;  // the steps are shown
  bool constructionLines = false;
  TNumbers numbers = TNumbers::Exact;  // how the steps write their numbers
  bool fullScreen = false;
  int shownScale = 1;  // each picture pixel is shown as a block of shownScale x shownScale screen pixels
};

// How the picture stands on a screen, in the screen's own pixels: each of its pixels a k x k block, its
// top-left corner at (left, top).
struct TScreenFit {
  int k = 1;
  int left = 0, top = 0;
  // The picture pixel under a point of the screen (fractions of a screen pixel count as the pixel).
  TPoint PixelAt(double x, double y) const;
};
// Full screen: the largest whole multiple of the picture that fits, centred.
TScreenFit FitOnScreen(int width, int height, int pictureWidth, int pictureHeight);

class TInteraction : private TPanelHost, private TTextsHost {
 public:
  // `host` is asked to show the drawing window before every press, and to end the program on Exit.
  explicit TInteraction(TPanelHost& host);
  TInteraction(const TInteraction&) = delete;
  TInteraction& operator=(const TInteraction&) = delete;

  // -- what the homes show
  const std::string& Text(TField field) const { return panel_.Text(field); }
  // The text a field shows: its own, but none for P and Q while the axis is the student's to find.
  std::string ShownText(TField field) const;
  // Of the 13 typed fields and Y2.
  const TPanelLogic& Panel() const { return panel_; }
  const TDraw2D& Draw() const { return draw_; }
  // The picture as shown: the press's, with the stage and the labels of the view over it.
  const TBitmap& Shown();
  // Whether a press has drawn yet (before it the picture is blank), and how many have.
  bool Pressed() const { return actions_.Pressed(); }
  std::uint64_t Presses() const { return presses_; }
  const TView& View() const { return view_; }
  bool Enabled(TCommand command) const;
  // Whether the menu lists it at all: the own-size pictures only where the picture is shown larger.
  bool Offered(TCommand command) const;
  bool Checked(TCommand command) const;
  // The pointer's cursor: an arrow, an open hand over a point that can be dragged, a closed one while
  // dragging.
  using TCursor = TPictureActions::TCursor;
  TCursor CursorAt(TPoint pixel) const;
  bool Dragging() const { return actions_.Dragging() || handleDrag_.has_value(); }
  // What the pointer reads at a pixel, and the coordinates to copy; "" before a press has completed.
  std::string TooltipAt(TPoint pixel) const;
  std::string Coordinates() const;
  // What a screen reader says of the picture: what it shows, and the coordinates after a completed press.
  std::string Description() const;
  // Practise: the exercise of a seed and a level goes into the fields and is pressed; the picture then
  // shows the triangle and the axis without the mirror image (level 4: the triangle and its image, the
  // axis to find), and the handles to place. While it runs the construction and the view stay as they
  // are: the fields, Start, the history and the window's gestures do nothing, and nothing shows the
  // answer until the solution is asked for. A new level begins a new round.
  TOutcome StartExercise(std::uint64_t seed, int level);
  // The same with the number as the student typed it; where none is typed, or it is no exercise number,
  // a new one below 10^9 from `random`, which the home draws.
  TOutcome StartExercise(std::string_view number, int level, std::uint64_t random);
  TOutcome EndExercise();
  const TPractice& Practice() const { return practice_; }
  // Whether the typed fields take edits now: not while an exercise runs.
  bool FieldsLocked() const { return practice_.Active(); }
  // A coordinate of an answer typed: the handle follows once both of its coordinates read as numbers.
  TOutcome TypeAnswer(int handle, int coordinate, std::string_view text);
  // Check what is placed; the verdict and the score follow (Practice()).
  TOutcome CheckExercise();
  // The next exercise of the level, for an exercise made from a number.
  TOutcome NextExercise();
  bool HasNextExercise() const { return practice_.Active() && practice_.Exercise().generated; }
  // The image with its construction lines.
  TOutcome ShowSolution();
  // The exercise as the page shows it: {"active", "level", "seed", "generated", "names", "answers",
  // "placed", "verdict", "score", "solution"}.
  std::string PracticeJson() const;
  // The worksheet of what is shown now, or of the same without the mirror image.
  TWorksheet Worksheet(bool blank) const;
  // What a screen reader says after a press: the mirror image in rounded numbers, or the report.
  std::string Announcement() const;
  // The steps of the last press as text and as LaTeX, with its report, in the view's numbers.
  std::string StepsText();
  std::string StepsLatex();
  // The last press's steps in exact numbers, if its texts allow them.
  const TExactSteps* ExactStepsOfThePress();
  // The construction of the typed texts, as a file and as a link's fragment; EInputError for a text
  // that cannot be carried.
  std::string ConstructionBytes() const;
  std::string Link() const;
  // Whether leaving the field derives Y2.
  static bool DerivesY2(TField field);
  // Every key and gesture, in the program's words, and what the program is.
  static std::string KeysAndGesturesText();
  static std::string AboutText();

  // -- the lesson: the construction opened or saved last
  // The drawing window's title: "Tarvelo", or the construction's name with a star while the texts
  // differ from the file's: "lesson1* — Tarvelo".
  std::string Title() const;
  const std::optional<std::string>& LessonPath() const { return lessonPath_; }
  bool Modified() const;
  // Where the dialogs start, given the home's folder for their kind of file: a construction is saved
  // under its own name and folder, a picture as its name with .png beside it, and the open dialog starts
  // in its folder; without one, in `folder`.
  std::string ProposedConstructionPath(const std::string& folder) const;
  std::string ProposedPicturePath(const std::string& folder) const;
  std::string OpenFolder(const std::string& folder) const;
  // The home wrote the construction to `path`: it is the lesson now.
  TOutcome SavedConstruction(const std::string& path);
  // The constructions opened or saved last, the newest first, 8 at most; the home keeps them between
  // runs and gives them back at its start.
  void SetRecent(std::vector<std::string> paths);
  const std::vector<std::string>& Recent() const { return recent_; }
  // Those of them that `exists` still finds, as a menu lists them.
  std::vector<std::string> RecentThatExist(const std::function<bool(const std::string&)>& exists) const;
  static constexpr std::size_t kRecentCount = 8;

  // -- events
  // An edit of a field's text: kept, nothing pressed. A text longer than kMaxFieldText is cut there, as
  // the desktop's fields cut what is pasted into them.
  TOutcome SetText(TField field, std::string_view text);
  // The focus left a field for another control: leaving X1, X2 or Y1 derives Y2.
  TOutcome LeaveField(TField field);
  // Enter in a field: as leaving it and clicking Start.
  TOutcome SubmitField(TField field);
  // A button, a menu entry or a command's key; nothing for one not offered now.
  TOutcome Do(TCommand command);
  // A key with the focus in a context: the command it gives, if any is offered there.
  std::optional<TCommand> CommandForKey(const TKey& key, TKeyContext context) const;
  // A key on the picture itself (not a command): Escape ends a drag, putting the texts back, and
  // without a drag leaves the full screen.
  TOutcome PictureKey(const TKey& key);
  // Whether the picture keeps a key for itself (its arrows, + and -, the points' letters, Enter,
  // Escape, F), so that the home lets nothing else have it.
  static bool PictureTakes(const TKey& key);
  TOutcome PointerDown(const TPointer& pointer);
  TOutcome PointerMove(const TPointer& pointer);
  TOutcome DragStep();
  TOutcome PointerUp(const TPointer& pointer);
  // The pointer was taken away (a cancelled touch, a lost grab): as Escape.
  TOutcome PointerCancel();
  // A wheel turned over a pixel: `delta` away from the user (zooming in) positive.
  TOutcome Wheel(TPoint pixel, double delta, TWheelUnit unit, std::int64_t timeMs);
  // The stage the steps show, 0 .. 5.
  TOutcome SetStage(int stage);
  // How the steps write their numbers.
  TOutcome SetNumbers(TNumbers numbers);
  // The steps were shown or closed by their window.
  TOutcome SetStepsShown(bool shown);
  // The home's full screen began or ended by its own means (a browser's Escape, a window manager).
  TOutcome SetFullScreen(bool full);
  // A finger or a pen held still since it went down, for `heldMs`: from 500 ms on, a long press that
  // takes back what the press began and asks for the menu (true). A mouse never long-presses.
  bool LongPress(TPoint pixel, std::int64_t heldMs);
  // Two fingers on the picture: a spread by 1.25 is a wheel step in about their midpoint, and moving
  // together pans; a drag the first finger began is taken back. One pinch is one step to go back to.
  TOutcome PinchStart(TPoint a, TPoint b);
  TOutcome PinchMove(TPoint a, TPoint b);
  void PinchEnd() { pinch_.reset(); }
  bool Pinching() const { return pinch_.has_value(); }
  // The picture's screen pixels per picture pixel, as the home shows it now.
  TOutcome SetShownScale(int k);
  // How many of the home's own points (CSS pixels) a picture pixel is shown as: a finger or a pen picks
  // a point within 24 of them, however large the picture is shown.
  void SetPointsPerPixel(double points);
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

 private:
  // TPanelHost: a press shows the drawing window and is counted.
  void ShowDrawWindow() override;
  void HideDrawWindow() override { host_.HideDrawWindow(); }
  void Halt(int code) override { host_.Halt(code); }
  // TTextsHost: the texts are always the core's own; an action that sets them says so.
  void ShowTexts() override { textsChanged_ = true; }

  // An outcome of a press's report, with the texts and the picture changed.
  TOutcome Pressed(const std::optional<std::string>& report);
  // Opened and pressed, the lesson from `path` on (none for a link), with the view the lesson keeps.
  TOutcome Opened(const TFieldTexts& texts, const std::optional<std::string>& path, const TLessonView& view);
  // The view as a lesson keeps it.
  TLessonView LessonView() const;
  TTexts TypedTexts() const;
  void Remember(const std::string& path);

  TPanelHost& host_;
  TDraw2D draw_;
  TPanelLogic panel_{draw_, *this};
  TPictureActions actions_{panel_, draw_, *this};
  TView view_;
  // The exact steps of the last press, worked out when first asked for.
  std::optional<TExactSteps> exact_;
  bool exactKnown_ = false;
  TTexts pressedTexts_;  // the texts the last press read
  std::optional<TShownPicture> composer_;  // made when first needed: its cells cost the start-up
  bool composed_ = false;                  // what it holds is the picture as shown now
  std::uint64_t presses_ = 0;
  bool textsChanged_ = false;
  // A drag: the last pointer position not yet drawn, and the pixel the drag last drew.
  std::optional<TPointer> pending_;
  std::optional<TPoint> dragged_;
  // Of a wheel that turns less than a notch at a time.
  int angleRest_ = 0;
  double pixelRest_ = 0;
  double pointsPerPixel_ = 1;
  std::optional<TPointer> down_;  // where a finger or a pen went down, for a long press
  struct TPinch {
    double spread;  // the fingers' distance at the start, in picture pixels
    int steps = 0;  // zoom steps made so far
    TPoint mid;     // their midpoint as last applied
    bool moved = false;
  };
  std::optional<TPinch> pinch_;
  TPractice practice_;
  TBitmap exerciseBase_;  // finding the axis: the picture without PQ
  std::uint64_t exerciseBasePress_ = 0;  // the press it was made from
  // A handle dragged by the pointer or chosen from the keyboard, and how it was before.
  std::optional<int> handleDrag_, keyedHandle_;
  TPractice::THandle handleWas_;
  bool Solving() const { return practice_.Active() && !practice_.SolutionShown(); }
  TOutcome PracticeChanged(bool picture);
  TOutcome BeginExercise(TExercise exercise, const char* announce);
  TOutcome ExerciseKey(const TKey& key);
  std::string HandlePosition(int handle) const;
  // A point chosen from the keyboard on the picture, and the pixel it has been moved to.
  std::optional<TMarkPoint> keyed_;
  TPoint keyedPixel_{};
  TOutcome KeyedMove(int dx, int dy, bool toTicks);
  // The tick spacing in picture pixels, at least one: what Shift and an arrow move by.
  int TickPixels() const;
  // The outcome of a step of the window (keys, pinch): its report, or the texts and picture it changed.
  TOutcome WindowMoved(const TPictureActions::TPinchStep& step);
  std::string KeyedPosition() const;
  std::optional<std::string> lessonPath_;
  TTexts lessonTexts_;  // the typed texts as the lesson's file has them
  std::vector<std::string> recent_;
};

}  // namespace tarvelo
