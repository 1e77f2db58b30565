// A construction file (.tarvelo): the texts of the typed fields, one FIELD=TEXT a line, so that a lesson
// can be kept and shown again. Its pairs mean what the same pairs on tarvelo-render's command line mean:
// fields left out keep their defaults, and Y2 is derived once when X1, X2 or Y1 is among them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control_panel/lesson_view.h"
#include "control_panel/panel_logic.h"

namespace tarvelo {

using TFieldTexts = std::vector<std::pair<TField, std::string>>;

// Larger files are refused unread: a construction is a few hundred bytes.
constexpr std::size_t kMaxConstructionBytes = 64 * 1024;

// The first line the program writes.
inline constexpr std::string_view kConstructionHeader = "# tarvelo construction";

// The pairs of a construction file's bytes, in the file's order. Blank lines and lines whose first
// character other than a space or tab is '#' are comments; a line may end in CR LF; a UTF-8 byte order
// mark at the start is skipped. Spaces and tabs around the field's name are ignored; the text is kept as
// it stands, a number's as the language shows it (LocalFieldText). Throws EInputError, with a message that names `fileName` and the line, for: an empty file
// (most often a save that failed), a file over kMaxConstructionBytes, bytes that are not UTF-8, a line without '=', a name that is not one of the
// 13 typed fields (Y2 is derived, never kept) nor of the transformation's seven, a field given twice, a
// text a link could not carry either (a control character other than the tab, a lone CR among them), a
// transform that names none (its name is trimmed like a view's value), a stage beyond the factors of
// the file's transformation (the reflection's when it names none).
// The view's lines (labels=on …) go into `view` where one is given; they are read as strictly either way:
// an unknown value or one given twice is refused.
TFieldTexts ReadConstruction(std::string_view bytes, std::string_view fileName, TLessonView* view = nullptr);

// The refusals by size alone, before any byte is read: an empty file, one over kMaxConstructionBytes.
void CheckConstructionSize(std::size_t size, std::string_view fileName);

// Whether a file is a construction, as the desktop's MIME type knows one: its name ends in .tarvelo (in
// any case), or its first line (after a byte order mark) is the header the program writes.
bool IsConstruction(std::string_view fileName, std::string_view bytes);

// The same, read from a file; a file that cannot be read throws EInputError with the system's reason,
// and so does one that is no construction, unless `anyName` takes whatever the user names (the render
// command's --open).
TFieldTexts ReadConstructionFile(const std::string& path, bool anyName = false, TLessonView* view = nullptr);

// Why a transform text is refused, if it names no transformation.
std::optional<std::string> TransformFault(std::string_view name);

// The fields a file and a link carry, in their order: the 13 typed ones, then those of the
// transformation's seven whose texts differ from their defaults, so that a reflection is written as
// before they existed, and an angle typed for a rotation is kept while another kind is chosen.
std::vector<TField> CarriedFields(const TPanelLogic& panel);

// The header, then the carried fields (CarriedFields), each as FIELD=TEXT, the text in its machine form
// (MachineFieldText), so that a file reads the same in every language. Throws EInputError for
// a text a file cannot carry (TextFault): a line break, which one line cannot keep, another control
// character, bytes that are not UTF-8.
// The view's lines follow, those that differ from a start's view.
std::string WriteConstruction(const TPanelLogic& panel, const TLessonView& view = {});

// Puts texts into the panel as the render command puts its FIELD=TEXT pairs: every field's default first,
// then the pairs in order, then Y2 derived once when X1, X2 or Y1 is among them and Y2 is not. Returns
// the report of a failed derivation, which leaves Y2 at its default.
std::optional<std::string> PutTexts(TPanelLogic& panel, const TFieldTexts& texts);

}  // namespace tarvelo
