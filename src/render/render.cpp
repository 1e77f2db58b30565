/*
 * Parses the tarvelo-render command line into TRenderOptions and carries out one run. Options are
 * matched against the kOptions table, NAME=VALUE arguments are either panel fields or view
 * entries, and any other argument is the single picture OUTPUT. Render either answers an exercise
 * as JSON, or reads a construction file, merges the view settings, presses the panel's Triangle
 * action and then writes the picture, the worksheet PDF and the steps text as asked, ending with a
 * JSON report of the points, the window and the steps. It returns 2 for refused input or an
 * unwritable file, 1 when the last press faulted, and 0 otherwise.
 */
#include "render/render.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "control_panel/construction.h"
#include "control_panel/exact_steps.h"
#include "control_panel/transform_exact.h"
#include "control_panel/panel_logic.h"
#include "control_panel/steps_text.h"
#include "control_panel/exercise_check.h"
#include "control_panel/exercise_motion.h"
#include "control_panel/practice.h"
#include "control_panel/worksheet.h"
#include "control_panel/fault_report.h"
#include "draw2d/shown_picture.h"
#include "language/messages.h"
#include "numeric/fault.h"
#include "platform/picture_file.h"
#include "platform/scaled.h"
#include "platform/sheet.h"
#include "render/json.h"
#include "render/steps_json.h"

namespace tarvelo {
namespace {

// The upper bound that Whole enforces for --presses.
constexpr int kMaxPresses = 1000;

// An absent text gives the JSON literal null; a present one gives a quoted JSON string.
std::string JsonOrNull(const std::optional<std::string>& text) {
  return text ? JsonString(*text) : "null";
}

// Presses other than reflections are formatted by JsonTransformSteps; a reflection gives null
// unless its last press completed and left steps.
std::string JsonSteps(const TDraw2D& draw, const TPanelLogic& panel) {
  if (panel.LastPress().kind != TTransform::Reflect) return JsonTransformSteps(draw, panel);
  if (!panel.LastPress().completed || !panel.LastSteps()) return "null";
  const TReflectionSteps& s = *panel.LastSteps();
  std::string factors, stages;
  for (const TMatrix3& f : s.factors) factors += (factors.empty() ? "" : ", ") + JsonMatrix(f);
  // Six stages, k = 0 through 5, each holding the vertices A, B and C as StageVertex places them
  // after k factors.
  for (int k = 0; k <= 5; ++k) {
    stages += stages.empty() ? "[" : ", [";
    stages += JsonVector(StageVertex(draw.A, s, k)) + ", " + JsonVector(StageVertex(draw.B, s, k)) + ", " +
              JsonVector(StageVertex(draw.C, s, k)) + "]";
  }
  return "{\"theta\": " + JsonNumber(s.theta) + ", \"factors\": [" + factors + "], \"M\": " +
         JsonMatrix(s.partial[4]) + ", \"stages\": [" + stages + "]}";
}

// The exact forms of a completed press's steps: rationals "p/q" or "p", cos, sin and the stage points'
// coordinates as [r, n] for r * sqrt(n); any one too long to show is null, and so is the whole after a
// fault.
TTexts TypedTexts(const TPanelLogic& panel) {
  // Collects every field's current text from the panel, indexed by its TField value, so that the
  // exact forms start from what was typed.
  TTexts texts;
  for (const TFieldInfo& info : AllFields()) texts[static_cast<std::size_t>(info.field)] = panel.Text(info.field);
  return texts;
}

// Null until a press completes; presses other than reflections go to JsonTransformExact, and a
// reflection gives null when ExactSteps yields nothing.
std::string JsonExact(const TPanelLogic& panel) {
  if (!panel.LastPress().completed) return "null";
  if (panel.LastPress().kind != TTransform::Reflect) return JsonTransformExact(TypedTexts(panel));
  const std::optional<TExactSteps> e = ExactSteps(TypedTexts(panel));
  if (!e) return "null";
  // A rational is printed as its text, or as null when ShownExactly refuses it for the steps' n.
  auto rational = [&](const TSurd& r) {
    return ShownExactly(r, e->n) ? JsonString(r.r.Text()) : std::string("null");
  };
  auto surd = [&](const TSurd& s) {
    if (!ShownExactly(s, e->n)) return std::string("null");
    // The radicand is n's decimal when the surd carries the root and "1" otherwise, so a plain
    // rational 3/2 prints as ["3/2", "1"].
    return "[" + JsonString(s.r.Text()) + ", " + JsonString(s.root ? e->n.Decimal() : "1") + "]";
  };
  std::string m;
  // M's three rows, each written as three rationals.
  for (const auto& row : e->M) {
    m += m.empty() ? "[" : ", [";
    m += rational(row[0]) + ", " + rational(row[1]) + ", " + rational(row[2]) + "]";
  }
  std::string out = "{\"cos\": " + surd(e->cos) + ", \"sin\": " + surd(e->sin) + ", \"M\": [" + m + "]";
  const char* names[3] = {"A1", "B1", "C1"};
  // The images A1, B1 and C1, each written as a pair of rationals.
  for (int v = 0; v < 3; ++v)
    out += std::string(", \"") + names[v] + "\": [" + rational(e->images[v][0]) + ", " + rational(e->images[v][1]) + "]";
  // As "steps" lays its stages out: A, B, C after the first k factors; each coordinate [r, n] as cos is.
  std::string stages;
  for (const auto& stage : e->stages) {
    stages += stages.empty() ? "[" : ", [";
    for (int v = 0; v < 3; ++v)
      stages += std::string(v ? ", " : "") + "[" + surd(stage[v][0]) + ", " + surd(stage[v][1]) + "]";
    stages += "]";
  }
  return out + ", \"stages\": [" + stages + "]}";
}

}  // namespace

namespace {

// An option of the command line: its name, what a missing value is told ("" for a flag; English, told
// through Tr), and what it sets, or why its value is refused.
struct TOption {
  std::string_view name;
  // An empty string marks a flag, which takes no value; any other text is the message given when
  // the value is missing, passed through Tr.
  const char* missing;
  // Returns the refusal text, or nullopt when the value is taken.
  std::optional<std::string> (*apply)(TRenderOptions& options, const std::string& value);
};

// One digit from lowest to highest.
// A whole number from lowest to highest, in no more digits than the highest has.
std::optional<std::string> Whole(const std::string& option, const std::string& value, int lowest, int highest,
                                 int& to) {
  // Only digits, and no more of them than highest has when written out, so std::stoi cannot
  // overflow; with highest 1000, "0500" is read as 500 while "01000" is refused by its length.
  const bool digits = !value.empty() && value.size() <= std::to_string(highest).size() &&
                      std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
  // -1 stands for anything that is not digits and lies below every lowest used here, so it always
  // reaches the refusal.
  const int number = digits ? std::stoi(value) : -1;
  if (number >= lowest && number <= highest) {
    to = number;
    return std::nullopt;
  }
  // TRANSLATORS: {option} is a command-line option (--presses), kept as it is; {lowest} and {highest} are
  // numbers; {value} is what was given.
  return Format(value.empty() ? Tr("{option} takes a whole number from {lowest} to {highest}")
                              : Tr("{option} takes a whole number from {lowest} to {highest}, not '{value}'"),
                {{"option", option}, {"lowest", std::to_string(lowest)}, {"highest", std::to_string(highest)}, {"value", value}});
}

// ParseRenderArgs matches arguments against these names exactly; a flag's lambda sets its field,
// and a valued option's lambda checks its value before storing it.
const TOption kOptions[] = {
    {"--help", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.help = true;
       return std::nullopt;
     }},
    {"-h", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.help = true;
       return std::nullopt;
     }},
    {"--version", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.version = true;
       return std::nullopt;
     }},
    {"--presses", N_("--presses needs a number"),
     [](TRenderOptions& o, const std::string& n) { return Whole("--presses", n, 1, kMaxPresses, o.presses); }},
    {"--edge-lines", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.edgeLines = true;
       return std::nullopt;
     }},
    {"--labels", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.labels = true;
       return std::nullopt;
     }},
    {"--stage", N_("--stage takes a whole number from 0 to 10"),
     [](TRenderOptions& o, const std::string& k) {
       // stageGiven records that --stage was set, so that Render keeps this stage instead of the
       // lesson view's.
       o.stageGiven = true;
       return Whole("--stage", k, 0, kMaxStage, o.stage);
     }},
    {"--scale", N_("--scale takes a whole number from 1 to 4"),
     [](TRenderOptions& o, const std::string& k) { return Whole("--scale", k, 1, 4, o.scale); }},
    {"--steps-text", N_("--steps-text needs a file to write"), [](TRenderOptions& o, const std::string& file) -> std::optional<std::string> {
       o.stepsText = file;
       return std::nullopt;
     }},
    {"--sheet", N_("--sheet needs a PDF file to write"), [](TRenderOptions& o, const std::string& file) -> std::optional<std::string> {
       o.sheet = file;
       return std::nullopt;
     }},
    {"--exercise", N_("--exercise needs a seed"), [](TRenderOptions& o, const std::string& seed) -> std::optional<std::string> {
       // ExerciseNumber gives nothing for a seed it cannot read, and that becomes the refusal
       // below.
       o.exercise = ExerciseNumber(seed);
       // TRANSLATORS: {value} is what was given for --exercise.
       if (!o.exercise) return Format(Tr("--exercise takes a whole number of at most 18 digits, not '{value}'"), {{"value", seed}});
       return std::nullopt;
     }},
    {"--level", N_("--level takes a whole number from 1 to 4"),
     [](TRenderOptions& o, const std::string& k) { return Whole("--level", k, 1, 4, o.level); }},
    {"--transform", N_("--transform needs a transformation"), [](TRenderOptions& o, const std::string& name) -> std::optional<std::string> {
       o.transform = TransformByName(name);
       if (!o.transform)
         // TRANSLATORS: the transformations' names are the command's own, kept as they are; {value} is
         // what was given.
         return Format(Tr("--transform takes reflect, translate, rotate, halfturn, dilate, glide or reflections, not '{value}'"),
                       {{"value", name}});
       return std::nullopt;
     }},
    {"--answer", N_("--answer needs the answer's coordinates"), [](TRenderOptions& o, const std::string& a) -> std::optional<std::string> {
       o.answer = a;
       return std::nullopt;
     }},
    {"--count", N_("--count takes a whole number from 1 to 10000"),
     [](TRenderOptions& o, const std::string& n) { return Whole("--count", n, 1, 10000, o.count); }},
    {"--construction-lines", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.constructionLines = true;
       return std::nullopt;
     }},
    {"--sheet-blank", "", [](TRenderOptions& o, const std::string&) -> std::optional<std::string> {
       o.sheetBlank = true;
       return std::nullopt;
     }},
    {"--open", N_("--open needs a construction file"), [](TRenderOptions& o, const std::string& file) -> std::optional<std::string> {
       // A second --open is refused, not allowed to replace the first.
       if (o.construction) return std::string(Tr("only one --open is taken"));
       o.construction = file;
       return std::nullopt;
     }},
};

}  // namespace

// Reads the arguments in order, and the first refusal sets error and returns nothing; help and
// version return at once, so any arguments after them are never checked.
std::optional<TRenderOptions> ParseRenderArgs(const std::vector<std::string>& args, std::string& error) {
  TRenderOptions options;
  bool haveOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const TOption* option = nullptr;
    for (const TOption& o : kOptions) {
      // The loop goes on after a match, but the names in kOptions are all distinct, so at most one
      // of them matches.
      if (arg == o.name) option = &o;
    }
    if (option) {
      // A valued option that is the last argument is refused with its missing message.
      const bool takesValue = *option->missing != '\0';
      if (takesValue && i + 1 >= args.size()) {
        error = Tr(option->missing);
        return std::nullopt;
      }
      // A valued option consumes the next argument through ++i, so "--presses 3" takes up two
      // slots.
      if (const std::optional<std::string> refused = option->apply(options, takesValue ? args[++i] : "")) {
        error = *refused;
        return std::nullopt;
      }
      if (options.help || options.version) return options;
      continue;
    }
    const std::size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      // Splits at the first '=', so a value may itself contain '='.
      const auto field = AnyFieldByName(arg.substr(0, eq));
      // View names are only tried when the name is not a field, so a field wins over a view entry
      // of the same name.
      if (!field && IsViewName(arg.substr(0, eq))) {
        const std::string name = arg.substr(0, eq);
        // Each view entry may be given only once.
        if (HasViewEntry(options.view, name)) {
          // TRANSLATORS: {name} is a view entry's name (labels), kept as it is.
          error = Format(Tr("{name} is given twice"), {{"name", name}});
          return std::nullopt;
        }
        if (const std::optional<std::string> refused = SetViewEntry(options.view, name, arg.substr(eq + 1))) {
          error = *refused;
          return std::nullopt;
        }
        continue;
      }
      if (!field) {
        // TRANSLATORS: {name} is the name given; the names in brackets are the command's own, kept as they are.
        error = Format(Tr("unknown field '{name}' (the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 Y2 P1 P2 Q1 Q2, the "
                          "transformation's transform, angle, factor, U1 U2 V1 V2, the view labels, edge, steps, stage, "
                          "lines and axis)"),
                       {{"name", arg.substr(0, eq)}});
        return std::nullopt;
      }
      if (field == TField::Transform) {
        // The transform's value is checked here, so a bad one is refused before anything is drawn.
        if (const std::optional<std::string> refused = TransformFault(arg.substr(eq + 1))) {
          error = *refused;
          return std::nullopt;
        }
      }
      // Field texts are kept in command-line order; Render appends them after the construction
      // file's texts.
      options.texts.emplace_back(*field, arg.substr(eq + 1));
      continue;
    }
    // A lone "-" fails this test and is therefore handled as a file name below.
    if (arg.size() > 1 && arg[0] == '-') {
      // TRANSLATORS: {option} is what was given.
      error = Format(Tr("unknown option '{option}'"), {{"option", arg}});
      return std::nullopt;
    }
    if (haveOutput) {
      // TRANSLATORS: OUTPUT is the usage's word for the picture file, kept as it is there; {first} and
      // {second} are file names.
      error = Format(Tr("more than one OUTPUT: '{first}' and '{second}'"), {{"first", options.output}, {"second", arg}});
      return std::nullopt;
    }
    // The format comes from the name's ending, and Render later writes the picture in that format.
    if (!PictureFormatOf(arg)) {
      // TRANSLATORS: OUTPUT is the usage's word for the picture file; {file} is the name given.
      error = Format(Tr("OUTPUT must end in .png, .bmp or .ppm: '{file}'"), {{"file", arg}});
      return std::nullopt;
    }
    options.output = arg;
    haveOutput = true;
  }
  // With --sheet or --exercise, no picture file is needed.
  if (!haveOutput && !options.sheet && !options.exercise) {
    error = Tr("no OUTPUT file given");
    return std::nullopt;
  }
  // These three only make sense for an exercise; the message names the first one present, checked
  // in the order answer, transform, count.
  if ((options.answer || options.count > 1 || options.transform) && !options.exercise) {
    // TRANSLATORS: {option} is a command-line option (--answer), kept as it is, and so is --exercise SEED.
    error = Format(Tr("{option} needs --exercise SEED"),
                   {{"option", options.answer ? "--answer" : options.transform ? "--transform" : "--count"}});
    return std::nullopt;
  }
  // The number of levels depends on the transformation; without --transform, Whole has already
  // limited --level to 1 through 4.
  if (options.transform && options.level > ExerciseLevels(*options.transform)) {
    // TRANSLATORS: {highest} is a number, {name} a transformation's name (rotate), kept as it is.
    error = Format(Tr("--level takes a whole number from 1 to {highest} with --transform {name}"),
                   {{"highest", std::to_string(ExerciseLevels(*options.transform))}, {"name", TransformName(*options.transform)}});
    return std::nullopt;
  }
  if (options.answer && options.count > 1) {
    error = Tr("--answer checks one exercise, not --count of them");
    return std::nullopt;
  }
  // --sheet-blank only changes how a worksheet is made, so it needs --sheet.
  if (options.sheetBlank && !options.sheet) {
    error = Tr("--sheet-blank needs --sheet FILE");
    return std::nullopt;
  }
  return options;
}

int Render(const TRenderOptions& given, std::ostream& out, std::ostream& err) {
  // With --exercise nothing is drawn, and the picture, sheet and steps options play no part.
  if (given.exercise) {
    // Without --transform the exercise is a reflection.
    const TTransform kind = given.transform.value_or(TTransform::Reflect);
    const TExercise exercise = MakeExercise(*given.exercise, given.level, kind);
    if (!given.answer) {
      out << ExerciseJson(exercise) << "\n";
      // With --count N, the seeds run from the given seed to seed + N - 1, one JSON object per
      // line.
      for (int k = 1; k < given.count; ++k) out << ExerciseJson(MakeExercise(*given.exercise + k, given.level, kind)) << "\n";
      return 0;
    }
    // The typed answer: its coordinates, comma-separated, each read exactly.
    std::vector<std::string> parts;
    // Splits at every comma and keeps empty parts, so "1,,2" gives three parts and "1,2," gives
    // three parts, the last of them empty.
    for (std::size_t from = 0;;) {
      const std::size_t comma = given.answer->find(',', from);
      parts.push_back(given.answer->substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    // Levels below 4 take three points and level 4 takes two, that is six or four coordinates.
    const std::size_t points = exercise.level < 4 ? 3 : 2;
    if (parts.size() != 2 * points) {
      // TRANSLATORS: {count} and {given} are numbers of coordinates, {level} the exercise's level.
      err << "tarvelo-render: "
          << Format(TrN("--answer takes {count} coordinates at level {level}, not {given}",
                        "--answer takes {count} coordinates at level {level}, not {given}", 2 * points),
                    {{"count", std::to_string(2 * points)}, {"level", std::to_string(exercise.level)}, {"given", std::to_string(parts.size())}})
          << "\n";
      return 2;
    }
    // Typed as on the page, and checked by the same practice.
    TPractice practice;
    practice.Begin(exercise);
    // Part k goes to point k / 2 as coordinate k % 2, so parts 0 and 1 are the first point's two
    // coordinates.
    for (std::size_t k = 0; k < 2 * points; ++k) practice.Type(static_cast<int>(k / 2), static_cast<int>(k % 2), parts[k]);
    const TCheck check = practice.Check();
    // The check is printed whether the answer is right or wrong, and the exit code stays 0 either
    // way.
    out << ExerciseJson(exercise, &check) << "\n";
    return 0;
  }
  // A copy, because the flags are merged with the lesson's view below.
  TRenderOptions options = given;
  TFieldTexts texts;
  TLessonView view;
  if (options.construction) {
    try {
      texts = ReadConstructionFile(*options.construction, true, &view);  // whatever the command line names
    } catch (const EInputError& refused) {
      // A construction file that is refused ends the run with 2, before anything is drawn.
      err << "tarvelo-render: " << ReportText(refused.what()) << "\n";
      return 2;
    }
  }
  // The lesson's view, the pairs' over it, and a flag given wins over both.
  if (options.view.labels) view.labels = options.view.labels;
  if (options.view.edge) view.edge = options.view.edge;
  if (options.view.stage) view.stage = options.view.stage;
  if (options.view.lines) view.lines = options.view.lines;
  if (options.view.steps) view.steps = options.view.steps;
  if (options.view.wholeAxis) view.wholeAxis = options.view.wholeAxis;
  // A boolean setting is on when either the flag or the merged view turns it on, so a flag can
  // turn a setting on but never off.
  options.constructionLines = options.constructionLines || view.lines.value_or(false);
  options.labels = options.labels || view.labels.value_or(false);
  options.edgeLines = options.edgeLines || view.edge.value_or(false);
  // The stage comes from --stage when it was given, else from the view, else it is 0.
  if (!options.stageGiven) options.stage = view.stage.value_or(0);

  TDraw2D draw;
  // The drawing area is 500 by 500 before any --scale.
  draw.SetDrawSize(500, 500);
  draw.LinesToTheEdge = options.edgeLines;
  draw.WholeAxis = view.wholeAxis.value_or(false);
  TPanelHost host;  // no windows to show or hide
  TPanelLogic panel(draw, host);
  // The command line's field texts are appended after the construction file's before they are put
  // into the panel.
  texts.insert(texts.end(), options.texts.begin(), options.texts.end());
  // What PutTexts reports is kept and printed as y2_fault.
  const std::optional<std::string> y2Report = PutTexts(panel, texts);
  TLessonView shownStage;
  shownStage.stage = options.stage;
  // The stage is checked against the transform field as it stands after the texts are put, and a
  // stage that StageFault refuses ends the run with 2 before any press.
  if (const std::optional<std::string> fault = StageFault(shownStage, panel.Text(TField::Transform))) {
    err << "tarvelo-render: " << ReportText(*fault) << "\n";
    return 2;
  }

  std::optional<std::string> pressReport;
  // Each press runs under RunReported, and each assignment overwrites the one before, so only the
  // last press's report survives; with three presses where only the first faults, no report is
  // left.
  for (int i = 0; i < options.presses; ++i) pressReport = RunReported([&] { panel.Triangle(); });
  // The panel is asked for fault detail only when the last press faulted.
  const std::optional<std::string> detail = pressReport ? panel.FaultDetail() : std::nullopt;

  TShowing showing{options.stage, options.labels};
  showing.constructionLines = options.constructionLines;
  TShownPicture shown;
  // When the showing adds nothing to the picture, the drawing's own bitmap is used unchanged;
  // otherwise a composed picture is used.
  const TBitmap& picture =
      TShownPicture::AddsToThePicture(showing) ? shown.Compose(draw, panel.LastPress(), panel.LastTransformSteps(), showing)
                                              : draw.Bitmap;
  // Scaled only when --scale is above 1; otherwise this is an empty bitmap that is never written.
  // At scale 3, a picture 500 pixels wide becomes 1500 pixels wide.
  const TBitmap scaled = options.scale > 1 ? Scaled(picture, options.scale) : TBitmap();
  if (!options.output.empty()) {
    // PictureFormatOf was checked when OUTPUT was parsed, so it has a value here.
    if (const auto failure = WritePicture(options.scale > 1 ? scaled : picture, options.output,
                                          *PictureFormatOf(options.output))) {
      // TRANSLATORS: {file} is a file's name, {reason} why it could not be written.
      err << "tarvelo-render: " << Format(Tr("cannot write '{file}': {reason}"), {{"file", options.output}, {"reason", *failure}}) << "\n";
      return 2;
    }
  }
  // The worksheet comes after the picture, so a picture that cannot be written ends the run before
  // any PDF is made.
  if (options.sheet) {
    TWorksheetView sheetView;
    sheetView.labels = options.labels;
    sheetView.edge = options.edgeLines;
    sheetView.stage = options.stage;
    sheetView.steps = view.steps.value_or(false);
    sheetView.lines = options.constructionLines;
    sheetView.wholeAxis = draw.WholeAxis;
    if (options.construction) sheetView.lessonPath = *options.construction;
    // The worksheet view is given at most two presses, however many were run.
    sheetView.presses = std::min(options.presses, 2);
    TTexts all;
    // The panel's texts as they stand after the presses.
    for (const TFieldInfo& info : AllFields()) all[static_cast<std::size_t>(info.field)] = panel.Text(info.field);
    const TWorksheet sheet = MakeWorksheet(all, sheetView, options.sheetBlank);
    if (const auto failure = WriteSheetPdf(sheet, *options.sheet)) {
      err << "tarvelo-render: " << Format(Tr("cannot write '{file}': {reason}"), {{"file", *options.sheet}, {"reason", *failure}}) << "\n";
      return 2;
    }
  }

  if (options.stepsText) {
    // Exact reflection steps only when the last press left steps, and exact transform steps only
    // for a press that is not a reflection and has transform steps.
    const std::optional<TExactSteps> exact = panel.LastSteps() ? ExactSteps(TypedTexts(panel)) : std::nullopt;
    const std::optional<TExactTransformSteps> transformExact =
        panel.LastPress().kind != TTransform::Reflect && panel.LastTransformSteps() ? ExactTransformSteps(TypedTexts(panel))
                                                                                    : std::nullopt;
    // Binary mode writes line endings exactly as StepsText produced them.
    std::ofstream file(*options.stepsText, std::ios::binary);
    file << StepsText(draw, panel, pressReport, TNumbers::Exact, exact ? &*exact : nullptr,
                      transformExact ? &*transformExact : nullptr);
    // The flush shows whether the write failed; a file that could not be opened also fails here,
    // because the stream is already in a failed state.
    if (!file.flush()) {
      // TRANSLATORS: {file} is a file's name.
      err << "tarvelo-render: " << Format(Tr("cannot write '{file}'"), {{"file", *options.stepsText}}) << "\n";
      return 2;
    }
  }

  // The report is printed even when the last press faulted, with the fault fields set to null when
  // there is nothing to report.
  out << "{\"Y2\": " << JsonString(panel.Text(TField::Y2)) << ", \"y2_fault\": " << JsonOrNull(y2Report)
      << ", \"fault\": " << JsonOrNull(pressReport) << ", \"fault_detail\": " << JsonOrNull(detail)
      << ", \"A\": " << JsonVector(draw.A)
      << ", \"B\": " << JsonVector(draw.B) << ", \"C\": " << JsonVector(draw.C)
      << ", \"A1\": " << JsonVector(draw.A1) << ", \"B1\": " << JsonVector(draw.B1)
      << ", \"C1\": " << JsonVector(draw.C1) << ", \"window\": [" << JsonNumber(draw.X1) << ", "
      << JsonNumber(draw.X2) << ", " << JsonNumber(draw.Y1) << ", " << JsonNumber(draw.Y2)
      << "], \"scale\": [" << JsonNumber(draw.ScaleX) << ", " << JsonNumber(draw.ScaleY) << ", "
      << JsonNumber(draw.OffsetX) << ", " << JsonNumber(draw.OffsetY) << "]" << TransformKey(panel.Text(TField::Transform)) << ", \"steps\": " << JsonSteps(draw, panel)
      << ", \"steps_exact\": " << JsonExact(panel) << "}\n";
  // Exit code 1 marks a faulted last press, and it is returned only after every requested file has
  // been written and the report printed.
  return pressReport ? 1 : 0;
}

}  // namespace tarvelo
