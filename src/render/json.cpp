/*
 * Formats strings and numbers for the JSON that the render command prints.
 */
#include "render/json.h"

#include <QString>
#include <cstdio>

#include "numeric/fixed_text.h"
#include "exact/shortest.h"

namespace tarvelo {

std::string JsonString(std::string_view text) {
  // Passing the bytes through QString replaces invalid UTF-8 with U+FFFD, so the loop below only
  // ever sees valid UTF-8 bytes.
  const QByteArray utf8 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  return ShortestText(value);
}

}  // namespace tarvelo
