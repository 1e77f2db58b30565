// What a construction file and a link can carry of a field's text: the same for both, so that what one
// writes the other reads, and each reads back what it wrote.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t Utf8Length(std::string_view s);

enum class TTextFault { NotUtf8, ControlCharacter };

// Why a text cannot be carried, or nothing: a text is UTF-8 and holds no control character but the
// tab (a paste from a table leaves one). Each place that refuses one says so in its own sentence.
std::optional<TTextFault> TextFault(std::string_view text);

}  // namespace tarvelo
