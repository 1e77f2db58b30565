#include "control_panel/lesson_view.h"

#include "control_panel/exercise.h"
#include "geometry/geometry.h"
#include "language/messages.h"

namespace tarvelo {

bool IsViewName(std::string_view name) {
  return name == "labels" || name == "edge" || name == "steps" || name == "stage" || name == "lines" ||
         name == "axis" || name == "practice" || name == "level";
}

bool HasViewEntry(const TLessonView& view, std::string_view name) {
  if (name == "labels") return view.labels.has_value();
  if (name == "edge") return view.edge.has_value();
  if (name == "steps") return view.steps.has_value();
  if (name == "lines") return view.lines.has_value();
  if (name == "axis") return view.wholeAxis.has_value();
  if (name == "practice") return view.practice.has_value();
  if (name == "level") return view.level.has_value();
  return name == "stage" && view.stage.has_value();
}

std::optional<std::string> SetViewEntry(TLessonView& view, std::string_view name, std::string_view text) {
  if (name == "stage") {
    const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
    if (!digit && text != "10")
      // TRANSLATORS: {stage} is the text given for the stage; {highest} the highest stage, a number.
      return Format(Tr("the stage '{stage}' is not a whole number from 0 to {highest}"),
                    {{"stage", std::string(text)}, {"highest", std::to_string(kMaxStage)}});
    view.stage = digit ? text[0] - '0' : 10;
    return std::nullopt;
  }
  if (name == "axis") {
    // TRANSLATORS: axis, line and segment are the words of a file or a link, kept as they are; {value}
    // is the text given.
    if (text != "line" && text != "segment")
      return Format(Tr("axis '{value}' is neither line nor segment"), {{"value", std::string(text.substr(0, 24))}});
    view.wholeAxis = text == "line";
    return std::nullopt;
  }
  if (name == "practice") {
    view.practice = ExerciseNumber(text);
    // TRANSLATORS: practice is the word of a file or a link, kept as it is; {value} is the text given.
    if (!view.practice)
      return Format(Tr("practice '{value}' is not a whole number of at most 18 digits"), {{"value", std::string(text.substr(0, 24))}});
    return std::nullopt;
  }
  if (name == "level") {
    if (text.size() != 1 || text[0] < '1' || text[0] > '4')
      // TRANSLATORS: {level} is the text given for the level.
      return Format(Tr("the level '{level}' is not a whole number from 1 to 4"), {{"level", std::string(text.substr(0, 24))}});
    view.level = text[0] - '0';
    return std::nullopt;
  }
  // TRANSLATORS: {name} is a view entry's name (labels, edge, steps, lines) and on, off its values, the
  // words of a file or a link, kept as they are; {value} is the text given.
  if (text != "on" && text != "off")
    return Format(Tr("{name} '{value}' is neither on nor off"), {{"name", std::string(name)}, {"value", std::string(text)}});
  const bool on = text == "on";
  if (name == "labels") view.labels = on;
  if (name == "edge") view.edge = on;
  if (name == "steps") view.steps = on;
  if (name == "lines") view.lines = on;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ViewEntries(const TLessonView& view) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (view.labels.value_or(false)) entries.emplace_back("labels", "on");
  if (view.edge.value_or(false)) entries.emplace_back("edge", "on");
  if (view.steps.value_or(false)) entries.emplace_back("steps", "on");
  if (view.stage.value_or(0) != 0) entries.emplace_back("stage", std::to_string(*view.stage));
  if (view.lines.value_or(false)) entries.emplace_back("lines", "on");
  if (view.wholeAxis.value_or(false)) entries.emplace_back("axis", "line");
  if (view.practice) entries.emplace_back("practice", std::to_string(*view.practice));
  if (view.level) entries.emplace_back("level", std::to_string(*view.level));
  return entries;
}

std::optional<std::string> PracticeFault(const TLessonView& view, bool texts) {
  // TRANSLATORS: level and practice=NUMBER are the words of a file or a link, kept as they are.
  if (view.level && (texts || !view.practice)) return std::string(Tr("level goes only with practice=NUMBER and no texts"));
  if (view.practice && texts && (*view.practice < 1 || *view.practice > 4))
    // TRANSLATORS: practice is the word of a file or a link, kept as it is; {value} the number given.
    return Format(Tr("practice '{value}' is not a level from 1 to 4"), {{"value", std::to_string(*view.practice)}});
  return std::nullopt;
}

std::optional<int> FactorCount(std::string_view transform) {
  const std::optional<TTransform> kind = TransformByName(transform);
  if (!kind) return std::nullopt;
  // The chain itself says how long it is: of points in general position, which every kind takes.
  TTransformInput in;
  in.kind = *kind;
  in.Q = {1, 0, 1};
  in.U = {0, 1, 1};
  in.V = {1, 2, 1};
  in.degrees = 90;
  in.factor = 2;
  TTransformSteps steps;
  TransformSteps(in, steps);
  return steps.count;
}

std::optional<std::string> StageFault(const TLessonView& view, std::string_view transform) {
  const std::optional<int> count = FactorCount(transform);
  if (!view.stage || !count || *view.stage <= *count) return std::nullopt;
  // TRANSLATORS: {stage} and {count} are numbers; transform={name} names the transformation as a file
  // or a link does (transform=rotate), kept as it is. English writes "factors" for every count.
  return Format(TrN("the stage {stage} is beyond the {count} factors of transform={name}",
                    "the stage {stage} is beyond the {count} factors of transform={name}", static_cast<std::uint64_t>(*count)),
                {{"stage", std::to_string(*view.stage)}, {"count", std::to_string(*count)}, {"name", std::string(transform)}});
}

}  // namespace tarvelo
