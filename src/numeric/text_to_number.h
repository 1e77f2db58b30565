// Reads a number typed into a field.
#pragma once

#include <string_view>

#include "numeric/checked.h"

namespace tarvelo {

struct TNumberText {
  // The value in extended precision; for a text that is not a number, the mantissa digits met before the
  // first character that does not fit, taken as a whole number.
  Extended value = 0;
  // Whether the whole text, apart from leading and trailing spaces, is a number.
  bool isNumber = false;
};

// Grammar: spaces, an optional sign, digits, optionally a point and digits, optionally an exponent
// ("E" or "e", an optional sign, at least one digit), spaces. The mantissa may have no digits at all
// ("." and "e5" read as 0). The separator is the point, whatever the locale, and where the language in
// use writes the decimal comma the comma as well (IsDecimalPoint). A fraction, such as
// "1/3" or "-7/4", is such a number over a whole number as SplitFraction takes them, its value the
// Double nearest to the exact quotient; one beyond kMaxFractionDigits digits is no number.
TNumberText TextToNumber(std::string_view text);

}  // namespace tarvelo
