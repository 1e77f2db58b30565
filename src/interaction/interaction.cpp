#include "interaction/interaction.h"

#include <algorithm>

#include "control_panel/fault_report.h"
#include "control_panel/link.h"
#include "interaction/transform_choice.h"
#include "language/messages.h"
#include "numeric/fault.h"

namespace tarvelo {

TInteraction::TInteraction(TPanelHost& host) : core_(host) {}

std::string TInteraction::ShownText(TField field) const {
  const bool axis = field == TField::P1 || field == TField::P2 || field == TField::Q1 || field == TField::Q2;
  return axis && session_.HidesAxis() ? std::string() : Text(field);
}

TInteraction::TCursor TInteraction::CursorAt(TPoint pixel) const {
  if (!session_.Active()) return core_.actions.CursorAt(pixel);
  if (gesture_.DraggedHandle()) return TCursor::ClosedHand;
  return session_.Practice().HandleAt(pixel, TReadout::kNearPixels) ? TCursor::OpenHand : TCursor::Arrow;
}

bool TInteraction::Enabled(TCommand command) const {
  // While an exercise runs its construction stays, and nothing tells its answer before the solution.
  if (session_.Active()) {
    if (IsRadio(command)) return false;  // the choice is the exercise's
    switch (command) {
      case TCommand::Start:
      case TCommand::Undo:
      case TCommand::Redo:
      case TCommand::Home:
      case TCommand::SetAsExercise:
        return false;
      case TCommand::PrintBlank:        // finding the axis, a sheet without the image would show PQ
      case TCommand::SaveConstruction:  // and a file would carry P and Q
        if (session_.HidesAxis()) return false;
        break;
      case TCommand::CopyCoordinates:
      case TCommand::Print:
      case TCommand::ShowSteps:
      case TCommand::StageBack:
      case TCommand::StageForth:
      case TCommand::ConstructionLines:  // they would draw the image's way, which is the answer
        if (session_.HidesAnswer()) return false;
        break;
      default:
        break;
    }
  }
  const TPictureActions& actions = core_.actions;
  switch (command) {
    case TCommand::SavePicture:
    case TCommand::CopyPicture:
    case TCommand::Print:
    case TCommand::PrintBlank:
      return actions.Pressed();
    case TCommand::SavePictureOwnSize:
    case TCommand::CopyPictureOwnSize:
      return actions.Pressed() && Offered(command);
    case TCommand::CopyCoordinates:
      return actions.Readout() != nullptr;
    case TCommand::Home:
      return actions.CanGoHome();
    case TCommand::Undo:
      return actions.CanUndo() && !actions.Dragging();
    case TCommand::Redo:
      return actions.CanRedo() && !actions.Dragging();
    case TCommand::StageBack:
      return core_.view.stage > 0;
    case TCommand::StageForth:
      return core_.view.stage < core_.StageCount();
    case TCommand::OpenRecent:
      return !lesson_.Recent().empty();
    case TCommand::SetAsExercise:
      return actions.Pressed() && core_.panel.LastPress().completed;
    default:
      return true;
  }
}

bool TInteraction::Offered(TCommand command) const {
  if (command == TCommand::SavePictureOwnSize || command == TCommand::CopyPictureOwnSize) return core_.view.shownScale > 1;
  return true;
}

bool TInteraction::Checked(TCommand command) const {
  if (IsRadio(command)) return ChoiceOf(command) == Kind();
  const TView& view = core_.view;
  return (command == TCommand::EdgeLines && view.edgeLines) || (command == TCommand::WholeAxis && view.wholeAxis) ||
         (command == TCommand::Labels && view.labels) ||
         (command == TCommand::FullScreen && view.fullScreen) ||
         (command == TCommand::ConstructionLines && view.constructionLines && !session_.HidesAnswer());
}

TTransform TInteraction::Kind() const {
  // A text no file or link lets in, typed by a script: shown as the reflection, refused by the press.
  return TransformByName(Text(TField::Transform)).value_or(TTransform::Reflect);
}

TUsedFields TInteraction::Used() const {
  return UsedFields(Kind());
}

bool TInteraction::Shows(TField field) const {
  return Uses(Kind(), field);
}

TOutcome TInteraction::Begin(TExercise exercise, const char* announce) {
  TOutcome outcome = Interrupt();
  outcome |= session_.Begin(std::move(exercise), announce);
  return outcome;
}

TOutcome TInteraction::StartExercise(std::uint64_t seed, int level, std::optional<TTransform> kind) {
  TOutcome outcome = Interrupt();
  if (!kind) kind = TransformByName(core_.panel.Text(TField::Transform)).value_or(TTransform::Reflect);
  const TExercise exercise = MakeExercise(seed, level, *kind);
  // A new level or kind begins a new round.
  TPractice& practice = session_.Practice();
  if (practice.Active() && (practice.Exercise().level != exercise.level || practice.Exercise().kind != *kind)) practice.End();
  // TRANSLATORS: announced as an exercise begins; {task} is its task.
  outcome |= session_.Begin(exercise, Tr("Practise: {task}"));
  return outcome;
}

TOutcome TInteraction::StartExercise(std::string_view number, int level, std::uint64_t random) {
  return StartExercise(ExerciseNumber(number).value_or(random % 1'000'000'000), level);
}

TOutcome TInteraction::Practise(std::string_view number, int level, std::uint64_t random) {
  if (session_.Active()) {
    TOutcome outcome;
    outcome.practice = true;  // the controls show the exercise that runs
    return outcome;
  }
  return StartExercise(number, level, random);
}

TOutcome TInteraction::NextExercise() {
  if (!HasNextExercise()) return {};
  const TExercise& e = session_.Practice().Exercise();
  // TRANSLATORS: announced as the next exercise begins; {task} is its task.
  return Begin(MakeExercise(TExerciseSession::NextNumber(e.seed), e.level, e.kind), Tr("The next exercise. {task}"));
}

TOutcome TInteraction::EndExercise() {
  if (!session_.Active()) return {};
  TOutcome outcome = Interrupt();
  outcome |= session_.End();
  outcome.announce = Announcement();  // the exercise's words do not stay
  return outcome;
}

TOutcome TInteraction::TypeAnswer(int handle, int coordinate, std::string_view text) {
  if (!session_.Active() || handle < 0 || handle >= session_.Practice().Count() || coordinate < 0 || coordinate > 1)
    return {};
  if (gesture_.Holds(handle)) return {};  // the pointer or the keys have it
  return session_.Type(handle, coordinate, text);
}

TOutcome TInteraction::CheckExercise() {
  if (!session_.Active() || Dragging()) return {};
  return session_.Check();
}

TOutcome TInteraction::ShowSolution() {
  if (!session_.Active() || Dragging()) return {};
  gesture_.LetGoHandle();  // a handle chosen from the keys stays where they put it
  TOutcome outcome = session_.ShowSolution();
  // TRANSLATORS: announced as the solution shows; {solution} is the image's points and coordinates.
  outcome.announce = Format(Tr("The solution: {solution}"), {{"solution", Announcement()}});
  return outcome;
}

bool TInteraction::DerivesY2(TField field) {
  return field == TField::X1 || field == TField::X2 || field == TField::Y1;
}

bool TInteraction::DerivesY2(TField field, TFocusLeft reason) {
  return DerivesY2(field) && reason == TFocusLeft::ToAnotherControl;
}

TOutcome TInteraction::SetText(TField field, std::string_view text) {
  if (field == TField::Y2) return {};  // derived, never typed
  if (session_.Active()) {
    // The exercise's construction stays: the field shows its text again.
    TOutcome outcome;
    outcome.texts = true;
    return outcome;
  }
  core_.panel.Text(field) = std::string(text.substr(0, std::min(text.size(), kMaxFieldText * 3)));
  return {};
}

TOutcome TInteraction::LeaveField(TField field, TFocusLeft reason) {
  if (!DerivesY2(field, reason) || session_.Active()) return {};
  TOutcome outcome;
  outcome.texts = true;
  outcome.report = RunReported([this] { core_.panel.SetY2(); });
  if (outcome.report) {
    outcome.detail = core_.panel.FaultDetail();
    // The field to mend: the one whose text could not be read, else the one just left.
    outcome.focus = core_.panel.RefusedField().value_or(field);
  }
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
  if (const std::optional<TTransform> kind = ChoiceOf(command)) {
    // As an edit of the transform text and Start: a step to undo where it changed.
    TOutcome outcome = Interrupt();
    core_.panel.Text(TField::Transform) = TransformName(*kind);
    outcome.texts = true;
    outcome |= Do(TCommand::Start);
    return outcome;
  }
  TPictureActions& actions = core_.actions;
  switch (command) {
    case TCommand::Start: {
      TOutcome outcome = Interrupt();
      outcome |= core_.Pressed(actions.Start());
      return outcome;
    }
    case TCommand::Exit:
      core_.panel.Exit();
      return {};
    case TCommand::Undo:
    case TCommand::Redo: {
      TOutcome outcome = Interrupt();
      if (command == TCommand::Undo ? actions.CanUndo() : actions.CanRedo())
        outcome |= core_.Pressed(command == TCommand::Undo ? actions.Undo() : actions.Redo());
      return outcome;
    }
    case TCommand::Home: {
      TOutcome outcome = Interrupt();
      outcome |= core_.Pressed(actions.Home());
      return outcome;
    }
    case TCommand::EdgeLines:
    case TCommand::WholeAxis: {
      if (command == TCommand::EdgeLines) {
        core_.lessonViewed = true;  // the user's own choice stands
        core_.view.edgeLines = !core_.view.edgeLines;
        core_.draw.LinesToTheEdge = core_.view.edgeLines;
      } else {
        // The drawing state is what a lesson opened sets: the toggle starts from it.
        core_.draw.WholeAxis = !core_.draw.WholeAxis;
        core_.view.wholeAxis = core_.draw.WholeAxis;
      }
      if (actions.Pressed()) return core_.Pressed(actions.Redraw());
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::Labels:
    case TCommand::ConstructionLines: {
      bool& on = command == TCommand::Labels ? core_.view.labels : core_.view.constructionLines;
      on = !on;
      core_.composed = false;
      TOutcome outcome;
      outcome.picture = true;
      return outcome;
    }
    case TCommand::ShowSteps: {
      core_.view.steps = true;
      TOutcome outcome;
      outcome.carryOut = command;
      return outcome;
    }
    case TCommand::FullScreen:
      return core_.ToggleFullScreen();
    case TCommand::SetAsExercise: {
      std::string why;
      std::optional<TExercise> exercise = ExerciseOf(core_.Texts(true), 1, why);
      TOutcome outcome;
      if (!exercise) {
        // TRANSLATORS: {why} is the reason, a clause without a capital or a full stop.
        outcome.report = Format(Tr("This construction cannot be set as an exercise: {why}."), {{"why", why}});
        return outcome;
      }
      exercise->level = LevelOf(*exercise);
      return Begin(*exercise, Tr("This construction is an exercise now. {task}"));
    }
    case TCommand::StageBack:
      return SetStage(core_.view.stage - 1);
    case TCommand::StageForth:
      return SetStage(core_.view.stage + 1);
    default: {
      TOutcome outcome;
      outcome.carryOut = command;
      return outcome;
    }
  }
}

TKeyAnswer TInteraction::Key(const TKey& key, TKeyContext context, THomeKind home) {
  TKeyAnswer answer;
  if (context == TKeyContext::Picture || Dragging()) {
    const bool dragging = Dragging();
    answer.outcome = PictureKey(key);
    // A drag that a key ended keeps that key from the focused control too.
    if (PictureTakes(key) && (context == TKeyContext::Picture || (dragging && !Dragging()))) {
      answer.taken = true;
      return answer;
    }
  }
  answer.command = CommandForKey(key, context, home);
  answer.taken = answer.command.has_value();
  return answer;
}

std::string TInteraction::StageName(int stage) const {
  // The reflection's stages say what each factor does to the axis.
  // TRANSLATORS: the steps' stages, as their buttons' tooltips name them. T, R and S are the matrices'
  // names, P the point, θ the axis's angle: keep them.
  static constexpr const char* kReflection[] = {N_("the picture alone"),
                                                N_("after T(\u2212P): P moved to the origin"),
                                                N_("after R(\u2212\u03b8): the axis turned onto the x axis"),
                                                N_("after S: reflected"),
                                                N_("after R(\u03b8): turned back"),
                                                N_("after T(P): moved back, onto A1, B1, C1")};
  if (stage <= 0) return Tr(kReflection[0]);
  const std::optional<TTransformSteps> chain = core_.ChosenChain();
  if (!chain || stage > chain->count) return "";
  if (chain->kind == TTransform::Reflect) return Tr(kReflection[stage]);
  const TTransformSteps& steps = *chain;
  // TRANSLATORS: a stage of the steps; {step} is what the last factor did ("T(v): moved by v").
  if (stage < steps.count) return Format(Tr("after {step}"), {{"step", Tr(steps.names[stage - 1])}});
  return Format(Tr("after {step}, onto A1, B1, C1"), {{"step", Tr(steps.names[stage - 1])}});
}

TOutcome TInteraction::SetStage(int stage) {
  stage = std::clamp(stage, 0, core_.StageCount());
  if (stage == core_.view.stage) return {};
  core_.view.stage = stage;
  core_.composed = false;
  TOutcome outcome;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetNumbers(TNumbers numbers) {
  if (numbers == core_.view.numbers) return {};
  core_.view.numbers = numbers;
  TOutcome outcome;
  outcome.picture = true;  // the steps follow
  return outcome;
}

TOutcome TInteraction::SetStepsShown(bool shown) {
  core_.view.steps = shown;
  return {};
}

TOutcome TInteraction::SetFullScreen(bool full) {
  if (full == core_.view.fullScreen) return {};
  core_.view.fullScreen = full;
  TOutcome outcome;
  outcome.picture = true;
  return outcome;
}

TOutcome TInteraction::SetShownScale(int k) {
  k = std::max(k, 1);
  if (k == core_.view.shownScale) return {};
  core_.view.shownScale = k;
  TOutcome outcome;
  outcome.picture = true;  // what the menu offers changed
  return outcome;
}

TOutcome TInteraction::SavedConstruction(const std::string& path) {
  lesson_.Became(path, core_.Texts());
  return {};
}

TOutcome TInteraction::Opened(const TFieldTexts& texts, const std::optional<std::string>& path,
                              const TLessonView& view) {
  TOutcome ended = EndExercise();
  if (!ended.practice) ended = Interrupt();
  // An exercise's file goes back, when ended before its solution, to what was shown before it opened.
  if (view.practice) session_.KeepBefore();
  TView& shown = core_.view;
  core_.lessonViewed = false;  // a new lesson: its first zoom or pan draws its lines up to the edge
  if (view.lines) shown.constructionLines = *view.lines;
  // The edge option decides what the press draws; the labels and the stage are drawn over it.
  if (view.edge) shown.edgeLines = core_.draw.LinesToTheEdge = *view.edge;
  if (view.wholeAxis) shown.wholeAxis = core_.draw.WholeAxis = *view.wholeAxis;
  if (view.labels) shown.labels = *view.labels;
  if (view.stage) shown.stage = *view.stage;
  core_.composed = false;
  TOutcome outcome = core_.Pressed(core_.actions.Open(texts));
  outcome.texts = true;
  if (view.steps) {
    shown.steps = *view.steps;
    if (*view.steps) outcome.carryOut = TCommand::ShowSteps;
  }
  if (path) lesson_.Became(*path, core_.Texts());
  outcome.practice = ended.practice;
  // A lesson that is an exercise opens as one, at its level.
  if (view.practice && !outcome.report) {
    std::string why;
    if (std::optional<TExercise> exercise = ExerciseOf(core_.Texts(true), static_cast<int>(*view.practice), why)) {
      outcome |= session_.Begin(*exercise, Tr("An exercise. {task}"));
    } else {
      outcome.report = Format(Tr("This construction cannot be an exercise: {why}."), {{"why", why}});
    }
  }
  return outcome;
}

namespace {

// A construction read by `read`: its texts and the view it keeps, or the refusal's report, the panel
// and the picture staying as they were.
template <typename TRead>
std::optional<TFieldTexts> ReadOrRefuse(TRead read, TLessonView& view, TOutcome& refusal) {
  try {
    return read(&view);
  } catch (const EInputError& refused) {
    refusal.report = ReportText(refused.what());
    return std::nullopt;
  }
}

}  // namespace

TOutcome TInteraction::OpenConstruction(std::string_view bytes, std::string_view fileName) {
  TLessonView view;
  TOutcome refusal;
  const std::optional<TFieldTexts> texts =
      ReadOrRefuse([&](TLessonView* kept) { return ReadConstruction(bytes, fileName, kept); }, view, refusal);
  return texts ? Opened(*texts, std::string(fileName), view) : refusal;
}

TOutcome TInteraction::OpenConstructionFile(const std::string& path) {
  TLessonView view;
  TOutcome refusal;
  const std::optional<TFieldTexts> texts =
      ReadOrRefuse([&](TLessonView* kept) { return ReadConstructionFile(path, false, kept); }, view, refusal);
  return texts ? Opened(*texts, path, view) : refusal;
}

TOutcome TInteraction::OpenLink(std::string_view fragment, bool& refused) {
  TLessonView view;
  TOutcome refusal;
  const std::optional<TFieldTexts> texts =
      ReadOrRefuse([&](TLessonView* kept) { return ReadLink(fragment, kept); }, view, refusal);
  refused = !texts;
  if (!texts) return refusal;
  // A made exercise by its number: no texts but its kind's name, which a reflection's link leaves out.
  const bool onlyKind = texts->size() == 1 && texts->front().first == TField::Transform;
  if ((texts->empty() || onlyKind) && view.practice) {
    const std::optional<TTransform> kind =
        onlyKind ? TransformByName(texts->front().second) : std::optional<TTransform>(TTransform::Reflect);
    if (!kind) {
      refused = true;
      TOutcome unknown;
      // TRANSLATORS: {name} is the link's word for the transformation, as it was written.
      unknown.report = ReportText(Format(Tr("The link was not understood: '{name}' is no transformation."),
                                         {{"name", texts->front().second}}));
      return unknown;
    }
    TOutcome outcome = StartExercise(*view.practice, view.level.value_or(1), kind);
    if (view.labels) core_.view.labels = *view.labels;
    if (view.lines) core_.view.constructionLines = *view.lines;
    return outcome;
  }
  if (texts->empty()) return {};
  return Opened(*texts, std::nullopt, view);
}

}  // namespace tarvelo
