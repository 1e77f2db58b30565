#include "control_panel/steps_text.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "numeric/fixed_text.h"
#include "exact/shortest.h"

namespace tarvelo {
namespace {

struct TFactorName {
  const char* text;   // T(−P)
  const char* latex;  // T(-P)
  const char* what;   // move P to the origin
};

constexpr TFactorName kFactors[5] = {
    {"T(\u2212P)", "T(-P)", "move P to the origin"},
    {"R(\u2212\u03b8)", "R(-\\theta)", "turn the axis onto the x axis"},
    {"S", "S", "reflect in the x axis"},
    {"R(\u03b8)", "R(\\theta)", "turn back"},
    {"T(P)", "T(P)", "move back"},
};

const char* const kNote = "Row vectors: v\u2032 = v \u00b7 M, so the left factor acts first.";

double Degrees(double theta) {
  return theta * (180 / std::numbers::pi);
}

std::string Matrix(const TMatrix3& m) {
  std::array<std::array<std::string, 3>, 3> cells;
  std::array<std::size_t, 3> width{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      cells[i][j] = ShortestText(m.m[i][j]);
      width[j] = std::max(width[j], cells[i][j].size());
    }
  std::string out;
  for (int i = 0; i < 3; ++i) {
    out += "  [";
    for (int j = 0; j < 3; ++j) out += " " + std::string(width[j] - cells[i][j].size(), ' ') + cells[i][j];
    out += " ]\n";
  }
  return out;
}

std::string Point(const TVector3& v) {
  return "(" + ShortestText(v.x) + ", " + ShortestText(v.y) + ", " + ShortestText(v.w) + ")";
}

// A number as LaTeX: an exponent as a power of ten.
std::string LatexNumber(double value) {
  std::string text = ShortestText(value);
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  return text.substr(0, e) + " \\times 10^{" + exponent + "}";
}

std::string LatexMatrix(const TMatrix3& m) {
  std::string out = "\\begin{bmatrix}\n";
  for (int i = 0; i < 3; ++i) {
    out += "  " + LatexNumber(m.m[i][0]) + " & " + LatexNumber(m.m[i][1]) + " & " + LatexNumber(m.m[i][2]);
    out += i < 2 ? " \\\\\n" : "\n";
  }
  return out + "\\end{bmatrix}";
}

std::string LatexRow(const TVector3& v) {
  return "\\begin{bmatrix} " + LatexNumber(v.x) + " & " + LatexNumber(v.y) + " & " + LatexNumber(v.w) +
         " \\end{bmatrix}";
}

// LaTeX's special characters in a report, which is the user's text quoted.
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

}  // namespace

std::string StepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report) {
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  std::string out;
  if (!steps) {
    out = "The press ended before the reflection was computed.\n";
    if (report) out += "\n" + *report + "\n";
    return out;
  }
  const TReflectionSteps& s = *steps;
  out += "Axis angle \u03b8 = " + ShortestText(s.theta) + " rad = " + ShortestText(Degrees(s.theta)) + "\u00b0\n";
  out += std::string(kNote) + "\n\n";
  for (int k = 0; k < 5; ++k) {
    out += std::string(kFactors[k].text) + ", " + kFactors[k].what + ":\n" + Matrix(s.factors[k]);
  }
  out += "M = T(\u2212P) \u00b7 R(\u2212\u03b8) \u00b7 S \u00b7 R(\u03b8) \u00b7 T(P):\n" + Matrix(s.partial[4]) + "\n";
  if (logic.LastPress().completed) {
    out += "A \u00b7 M = A1 = " + Point(draw.A1) + "\n";
    out += "B \u00b7 M = B1 = " + Point(draw.B1) + "\n";
    out += "C \u00b7 M = C1 = " + Point(draw.C1) + "\n";
  }
  if (report) out += "\n" + *report + "\n";
  return out;
}

std::string StepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report) {
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  std::string out = "% " + std::string(kNote) + "\n";
  if (!steps) {
    out += "The press ended before the reflection was computed.";
    if (report) out += " " + LatexText(*report);
    return out + "\n";
  }
  const TReflectionSteps& s = *steps;
  out += "\\[ \\theta = " + LatexNumber(s.theta) + " \\text{ rad} = " + LatexNumber(Degrees(s.theta)) +
         "^\\circ \\]\n";
  for (int k = 0; k < 5; ++k) {
    out += "\\[ " + std::string(kFactors[k].latex) + " = " + LatexMatrix(s.factors[k]) + " \\]\n";
  }
  out += "\\[ M = T(-P)\\,R(-\\theta)\\,S\\,R(\\theta)\\,T(P) = " + LatexMatrix(s.partial[4]) + " \\]\n";
  if (logic.LastPress().completed) {
    const std::pair<const char*, std::pair<TVector3, TVector3>> images[] = {
        {"A", {draw.A, draw.A1}}, {"B", {draw.B, draw.B1}}, {"C", {draw.C, draw.C1}}};
    for (const auto& [name, v] : images) {
      out += "\\[ " + std::string(name) + " \\cdot M = " + LatexRow(v.first) + " M = " + LatexRow(v.second) +
             " = " + name + "_1 \\]\n";
    }
  }
  if (report) out += LatexText(*report) + "\n";
  return out;
}

}  // namespace tarvelo
