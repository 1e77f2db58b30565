/*
 * Checks text as UTF-8 sequences: Utf8Length measures one sequence, and TextFault walks a text
 * with it, refusing malformed bytes and control characters.
 */
#include "control_panel/carried_text.h"

namespace tarvelo {

std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads s[0] unchecked, so s must not be empty; TextFault only passes non-empty tails.
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t n;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return n;
}

std::optional<TTextFault> TextFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text.substr(i));
    if (n == 0) return TTextFault::NotUtf8;
    const auto c = static_cast<unsigned char>(text[i]);
    // Control bytes are tested only in one-byte sequences: below 0x20 except tab, and 0x7F.
    if (n == 1 && ((c < 0x20 && c != '\t') || c == 0x7F)) return TTextFault::ControlCharacter;
    i += n;
  }
  return std::nullopt;
}

}  // namespace tarvelo
