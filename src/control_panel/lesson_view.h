// What a lesson keeps of the view besides the texts: the labels, the lines up to the edge, whether
// the steps are shown and their stage, whether an axis is drawn as its whole line. Files and links carry each as NAME=VALUE after the texts, only
// where it differs from the view a start shows; a file or link without them changes nothing of the view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvelo {

// The longest chain of factors a transformation has: two reflections' ten.
constexpr int kMaxStage = 10;

struct TLessonView {
  std::optional<bool> labels, edge, steps;
  std::optional<int> stage;  // 0 to kMaxStage; no more than the transformation's factors (StageFault)
  std::optional<bool> lines;  // the construction lines
  std::optional<bool> wholeAxis;  // axis=line: each axis drawn across the picture; axis=segment
  // An exercise: with the lesson's texts, practice is its level (1 to 4); a link without texts names a
  // made exercise by its number, practice=SEED&level=L.
  std::optional<std::uint64_t> practice;
  std::optional<int> level;
  // The language a link asks for, lang=de (in the catalogues' form, "pt_BR"): a link's alone, for the
  // home that opens it to weigh against the user's own choice. Files do not carry it.
  std::optional<std::string> language;
};

// Why the practice entries do not fit the texts they came with, if they do not.
std::optional<std::string> PracticeFault(const TLessonView& view, bool texts);

// "labels", "edge", "steps", "stage", "lines", "axis", "practice", "level".
bool IsViewName(std::string_view name);
// Whether the view already holds the named entry (a second one is refused as given twice).
bool HasViewEntry(const TLessonView& view, std::string_view name);
// Sets the named entry from its text: on|off, line|segment for the axis, or 0 to kMaxStage for the
// stage. Returns why a text is refused.
std::optional<std::string> SetViewEntry(TLessonView& view, std::string_view name, std::string_view text);
// The entries a program writes: those that differ from a start's view, in the order above.
std::vector<std::pair<std::string, std::string>> ViewEntries(const TLessonView& view);
// The names, for the refusal of a name that is none of them nor a field.
inline constexpr std::string_view kViewNames = "labels, edge, steps, stage, lines, axis, practice and level";

// The number of factors in the chain of the transformation named `transform` ("reflect": 5), if it
// names one.
std::optional<int> FactorCount(std::string_view transform);
// Why the view's stage does not fit the transformation named `transform`, if it does not: a stage
// beyond its chain of factors. An unknown name is the transform text's own refusal, not this one's.
std::optional<std::string> StageFault(const TLessonView& view, std::string_view transform);

}  // namespace tarvelo
