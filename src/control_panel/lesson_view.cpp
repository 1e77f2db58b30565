#include "control_panel/lesson_view.h"

namespace tarvelo {

bool IsViewName(std::string_view name) {
  return name == "labels" || name == "edge" || name == "steps" || name == "stage";
}

bool HasViewEntry(const TLessonView& view, std::string_view name) {
  if (name == "labels") return view.labels.has_value();
  if (name == "edge") return view.edge.has_value();
  if (name == "steps") return view.steps.has_value();
  return name == "stage" && view.stage.has_value();
}

std::optional<std::string> SetViewEntry(TLessonView& view, std::string_view name, std::string_view text) {
  if (name == "stage") {
    if (text.size() != 1 || text[0] < '0' || text[0] > '5')
      return "the stage '" + std::string(text) + "' is not a whole number from 0 to 5";
    view.stage = text[0] - '0';
    return std::nullopt;
  }
  if (text != "on" && text != "off") return std::string(name) + " '" + std::string(text) + "' is neither on nor off";
  const bool on = text == "on";
  if (name == "labels") view.labels = on;
  if (name == "edge") view.edge = on;
  if (name == "steps") view.steps = on;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ViewEntries(const TLessonView& view) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (view.labels.value_or(false)) entries.emplace_back("labels", "on");
  if (view.edge.value_or(false)) entries.emplace_back("edge", "on");
  if (view.steps.value_or(false)) entries.emplace_back("steps", "on");
  if (view.stage.value_or(0) != 0) entries.emplace_back("stage", std::to_string(*view.stage));
  return entries;
}

}  // namespace tarvelo
