// A construction as the fragment of a link, so that a link to the page draws its picture.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "control_panel/construction.h"

namespace tarvelo {

// A construction as the fragment of a link, in the form a browser's URLSearchParams reads and writes:
// "A1=-2&A2=6&...", the fields of CarriedFields in their order, '+' for a space and %XX for every byte
// other than letters, digits and *-._ . Each text in its machine form (MachineFieldText), which ReadLink
// reads back as the language shows it: a text a link cannot carry (TextFault) is refused with EInputError
// instead. The view's entries follow, those that differ from a start's view, and then, where the
// language in use is not English, lang=CODE.
std::string WriteLink(const TPanelLogic& panel, const TLessonView& view = {});

// The longest fragment read: a construction's texts need a small part of it.
constexpr std::size_t kMaxLinkBytes = 16 * 1024;

// The pairs of a link's fragment (without the '#'), in their order; an empty fragment has none. Throws
// EInputError, "The link was not understood: ...", for: a fragment over kMaxLinkBytes, a part without
// '=', a '%' not followed by two hex digits, a text that is not UTF-8 or holds a control character, a
// name that is not one of the 13 typed fields, the transformation's seven nor of the view, a field given
// twice, a view's value that is none of its own, a transform that names none, a stage beyond the
// factors of the link's transformation, a lang that is no language code (two or three lowercase
// letters, optionally '_' or '-' and two uppercase ones). The view's entries, and the language in the
// catalogues' form, go into `view` where one is given.
TFieldTexts ReadLink(std::string_view fragment, TLessonView* view = nullptr);
// The refusal of a fragment of this length, if it is too long: told before its bytes are copied.
std::optional<std::string> LinkTooLong(std::size_t length);

}  // namespace tarvelo
