// The little JSON the render command prints.
#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// A JSON string literal; text that is not valid UTF-8 has its bad bytes replaced by U+FFFD.
std::string JsonString(std::string_view text);
// The shortest decimal that reads back to the same Double.
std::string JsonNumber(double value);

}  // namespace tarvelo
