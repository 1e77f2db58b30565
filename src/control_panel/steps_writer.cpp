/*
 * Turns numbers and 3×3 cell grids into plain text or LaTeX for the steps. LatexNumber rewrites a
 * decimal comma and an exponent. RoundsExactly tells whether 4 significant digits hold a Double.
 * Matrix right-aligns columns to their widest cell, LatexMatrix writes a bmatrix, and LatexText
 * escapes a report's special characters.
 */
#include "control_panel/steps_writer.h"

#include "exact/decimal.h"

namespace tarvelo {

std::string LatexNumber(std::string text) {
  if (std::string_view(DecimalSeparator()) == ",") {
    // The search resumes at point + 3 because "{,}" is three characters long, so the comma just
    // written is skipped: "1.5" becomes "1{,}5".
    for (std::size_t point = text.find('.'); point != std::string::npos; point = text.find('.', point + 3)) text.replace(point, 1, "{,}");
  }
  // "2.5e+20" becomes "2.5 \times 10^{20}"; the '+' is dropped, and a '-' stays.
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  return text.substr(0, e) + " \\times 10^{" + exponent + "}";
}

bool RoundsExactly(double v) {
  // Zero and non-finite values never count as rounded, so they get " = " rather than " ≈ ".
  if (v == 0 || !std::isfinite(v)) return true;
  std::string digits = ExactDecimal(v).digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits.size() <= 4;
}

std::string Matrix(const TCells& cells) {
  std::array<std::size_t, 3> width{};
  auto length = [](const std::string& s) {  // in characters, for the alignment
    std::size_t n = 0;
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so a three-byte "−"
    // counts as one column.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) width[j] = std::max(width[j], length(cells[i][j]));
  std::string out;
  for (int i = 0; i < 3; ++i) {
    out += "  [";
    for (int j = 0; j < 3; ++j) out += " " + std::string(width[j] - length(cells[i][j]), ' ') + cells[i][j];
    out += " ]\n";
  }
  return out;
}

std::string LatexMatrix(const TCells& cells) {
  std::string out = "\\begin{bmatrix}\n";
  for (int i = 0; i < 3; ++i) {
    out += "  " + cells[i][0] + " & " + cells[i][1] + " & " + cells[i][2];
    out += i < 2 ? " \\\\\n" : "\n";
  }
  return out + "\\end{bmatrix}";
}

std::string LatexText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '%':
      case '_':
        out += '\\';
        out += c;
        break;
      case '^':
        out += "\\^{}";
        break;
      case '~':
        out += "\\~{}";
        break;
      case '\n':
        out += " ";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace tarvelo
