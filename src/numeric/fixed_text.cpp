#include "numeric/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarvelo {
namespace {

// Adds one to the last digit of a string of decimal digits, carrying as far as needed.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// 18 significant digits of the magnitude, nearest, and the decimal exponent of the first one.
void ScientificDigits(Extended magnitude, std::string& digits, int& exponent) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  digits = text.substr(0, 1) + text.substr(2, e - 2);
  exponent = std::atoi(text.c_str() + e + 1);
}

std::string ExponentForm(bool negative, Extended magnitude) {
  std::string digits;
  int exponent = 0;
  ScientificDigits(magnitude, digits, exponent);
  std::string kept = digits.substr(0, 2);
  if (digits[2] >= '5') Increment(kept);
  if (kept.size() > 2) {
    kept.resize(2);
    ++exponent;
  }
  std::string out(negative ? "-" : " ");
  out += kept[0];
  out += '.';
  out += kept[1];
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const std::string e = std::to_string(std::abs(exponent));
  out += std::string(4 - std::min<std::size_t>(4, e.size()), '0') + e;
  return out;
}

}  // namespace

std::string FixedText2(Extended value) {
  const bool negative = value < 0;
  const Extended magnitude = std::fabs(value);
  if (magnitude >= 0x1p120L) return ExponentForm(negative, magnitude);

  // The integer digits and the decimals of the digit string the rounding works on.
  std::string integer;
  std::string decimals;
  if (magnitude < 10) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 17);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    integer = text.substr(0, point);
    decimals = text.substr(point + 1);
  } else {
    std::string digits;
    int exponent = 0;
    ScientificDigits(magnitude, digits, exponent);
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < integerDigits) digits.append(integerDigits - digits.size(), '0');
    integer = digits.substr(0, integerDigits);
    decimals = digits.substr(integerDigits);
  }
  decimals.append(3, '0');  // positions beyond the string are 0
  std::string kept = integer + decimals.substr(0, 2);
  if (decimals[2] >= '5') Increment(kept);

  std::string out = negative ? "-" : "";
  std::string integerPart = kept.substr(0, kept.size() - 2);
  const std::size_t firstNonZero = integerPart.find_first_not_of('0');
  integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
  out += integerPart + "." + kept.substr(kept.size() - 2);
  if (out.size() < 4) out.insert(0, 4 - out.size(), ' ');
  return out;
}

std::string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StepText(double value, double step) {
  // The decimal place k of the last digit: 10^k < step.
  int k = static_cast<int>(std::floor(std::log10(step)));
  if (std::pow(10.0L, k) >= step) --k;
  const double magnitude = std::fabs(value);
  const int lead = magnitude > 0 ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  char buffer[512];
  std::to_chars_result result;
  if (lead < 15 && k >= -15) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(0, -k));
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           std::clamp(lead - k, 0, 17));
  }
  return std::string(buffer, result.ptr);
}

}  // namespace tarvelo
