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
// it stands. Throws EInputError, with a message that names `fileName` and the line, for: a file over
// kMaxConstructionBytes, bytes that are not UTF-8, a line without '=', a name that is not one of the
// 13 typed fields (Y2 is derived, never kept), a field given twice.
TFieldTexts ReadConstruction(std::string_view bytes, std::string_view fileName);

// The same, read from a file; a file that cannot be read throws EInputError with the system's reason.
TFieldTexts ReadConstructionFile(const std::string& path);

// The header, then all 13 typed fields in the panel's order, each as FIELD=TEXT. Throws EInputError for
// a text with a line break, which one line cannot keep.
std::string WriteConstruction(const TPanelLogic& panel);

// A construction as the fragment of a link, in the form a browser's URLSearchParams reads and writes:
// "A1=-2&A2=6&...", the 13 typed fields in the panel's order, '+' for a space and %XX for every byte
// other than letters, digits and *-._ .
std::string WriteLink(const TPanelLogic& panel);

// The longest fragment read: a construction's texts need a small part of it.
constexpr std::size_t kMaxLinkBytes = 16 * 1024;

// The pairs of a link's fragment (without the '#'), in their order; an empty fragment has none. Throws
// EInputError, "The link was not understood: ...", for: a fragment over kMaxLinkBytes, a part without
// '=', a '%' not followed by two hex digits, a text that is not UTF-8 or holds a control character, a
// name that is not one of the 13 typed fields, a field given twice.
TFieldTexts ReadLink(std::string_view fragment);

// Puts texts into the panel as the render command puts its FIELD=TEXT pairs: every field's default first,
// then the pairs in order, then Y2 derived once when X1, X2 or Y1 is among them and Y2 is not. Returns
// the report of a failed derivation, which leaves Y2 at its default.
std::optional<std::string> PutTexts(TPanelLogic& panel, const TFieldTexts& texts);

}  // namespace tarvelo
