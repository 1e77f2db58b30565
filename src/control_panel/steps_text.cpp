#include "control_panel/steps_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "exact/decimal.h"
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
const char* const kRoundedNote = "\u2248: a number of more than 30 digits, rounded.";

double Degrees(double theta) {
  return theta * (180 / std::numbers::pi);
}

using TCells = std::array<std::array<std::string, 3>, 3>;

// A number as LaTeX: an exponent as a power of ten.
std::string LatexNumber(std::string text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  return text.substr(0, e) + " \\times 10^{" + exponent + "}";
}

// The numbers of the steps in the kind chosen, as text or as LaTeX.
class TWriter {
 public:
  TWriter(TNumbers numbers, const TExactSteps* exact, bool latex)
      : numbers_(exact || numbers != TNumbers::Exact ? numbers : TNumbers::AsComputed), exact_(exact), latex_(latex) {}

  bool Exact() const { return numbers_ == TNumbers::Exact; }
  bool RoundedAny() const { return roundedAny_; }

  std::string Computed(double v) const {
    const std::string text = numbers_ == TNumbers::Rounded ? RoundedText(v) : ShortestText(v);
    return latex_ ? LatexNumber(text) : text;
  }
  // " = v", or " ≈ v" where the rounding changed it.
  std::string ComputedIs(double v) const {
    return (numbers_ == TNumbers::Rounded && !RoundsExactly(v) ? Approximately() : std::string(" = ")) + Computed(v);
  }
  // A row of Doubles: rounded, those far below the row's largest are 0.
  std::array<std::string, 3> Row(const std::array<double, 3>& v) const {
    double largest = 0;
    for (double x : v) largest = std::max(largest, std::fabs(x));
    std::array<std::string, 3> out;
    for (int j = 0; j < 3; ++j) {
      const bool negligible = numbers_ == TNumbers::Rounded && std::fabs(v[j]) < 1e-12 * largest;
      out[j] = negligible ? "0" : Computed(v[j]);
    }
    return out;
  }
  TCells Cells(const TMatrix3& m) const {
    double largest = 0;
    for (const auto& row : m.m)
      for (double x : row) largest = std::max(largest, std::fabs(x));
    TCells cells;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double x = m.m[i][j];
        cells[i][j] = numbers_ == TNumbers::Rounded && std::fabs(x) < 1e-12 * largest ? "0" : Computed(x);
      }
    return cells;
  }
  std::string Surd(const TSurd& s) {
    if (ShownExactly(s, exact_->n)) return latex_ ? SurdLatex(s, exact_->n) : SurdText(s, exact_->n);
    roundedAny_ = true;
    const std::string rounded = RoundedText(SurdValue(s, exact_->n));
    return latex_ ? "\\approx " + LatexNumber(rounded) : "\u2248" + rounded;
  }
  // " = s", or " ≈ v" for a rounded one: the sign once, in place of the equals.
  std::string SurdIs(const TSurd& s) {
    if (ShownExactly(s, exact_->n)) return " = " + Surd(s);
    roundedAny_ = true;
    const std::string rounded = RoundedText(SurdValue(s, exact_->n));
    return Approximately() + (latex_ ? LatexNumber(rounded) : rounded);
  }
  TCells Cells(const std::array<std::array<TSurd, 3>, 3>& m) {
    TCells cells;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cells[i][j] = Surd(m[i][j]);
    return cells;
  }

 private:
  std::string Approximately() const { return latex_ ? " \\approx " : " \u2248 "; }
  // Whether 4 significant digits hold v exactly.
  static bool RoundsExactly(double v) {
    if (v == 0 || !std::isfinite(v)) return true;
    std::string digits = ExactDecimal(v).digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits.size() <= 4;
  }

  TNumbers numbers_;
  const TExactSteps* exact_;
  bool latex_;
  bool roundedAny_ = false;
};

std::string Matrix(const TCells& cells) {
  std::array<std::size_t, 3> width{};
  auto length = [](const std::string& s) {  // in characters, for the alignment
    std::size_t n = 0;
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

// The images' rows: (x, y, w) each.
std::array<std::array<std::string, 3>, 3> ImageRows(TWriter& w, const TDraw2D& draw, const TExactSteps* exact) {
  std::array<std::array<std::string, 3>, 3> rows;
  const TVector3 images[3] = {draw.A1, draw.B1, draw.C1};
  for (int v = 0; v < 3; ++v) {
    if (w.Exact()) {
      rows[v] = {w.Surd(exact->images[v][0]), w.Surd(exact->images[v][1]), "1"};
    } else {
      rows[v] = w.Row({images[v].x, images[v].y, images[v].w});
    }
  }
  return rows;
}

}  // namespace

std::string StepsText(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                      TNumbers numbers, const TExactSteps* exact) {
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  std::string out;
  if (!steps) {
    out = "The press ended before the reflection was computed.\n";
    if (report) out += "\n" + *report + "\n";
    return out;
  }
  const TReflectionSteps& s = *steps;
  TWriter w(numbers, exact, false);
  if (w.Exact()) {
    const TSurd* slope = exact->slope ? &*exact->slope : nullptr;
    out += "Axis angle \u03b8 = " +
           (slope ? "arctan(" + (slope->rounded ? w.Surd(*slope) : slope->r.Text()) + ") \u2248 " +
                        RoundedText(s.theta) + " rad \u2248 " + RoundedText(Degrees(s.theta)) + "\u00b0\n"
                  : std::string("90\u00b0 (a vertical axis)\n"));
    out += "cos \u03b8" + w.SurdIs(exact->cos) + ", sin \u03b8" + w.SurdIs(exact->sin) + "\n";
  } else {
    out += "Axis angle \u03b8" + w.ComputedIs(s.theta) + " rad" + w.ComputedIs(Degrees(s.theta)) + "\u00b0\n";
  }
  out += std::string(kNote) + "\n\n";
  for (int k = 0; k < 5; ++k) {
    out += std::string(kFactors[k].text) + ", " + kFactors[k].what + ":\n" +
           Matrix(w.Exact() ? w.Cells(exact->factors[k]) : w.Cells(s.factors[k]));
  }
  out += "M = T(\u2212P) \u00b7 R(\u2212\u03b8) \u00b7 S \u00b7 R(\u03b8) \u00b7 T(P):\n" +
         Matrix(w.Exact() ? w.Cells(exact->M) : w.Cells(s.partial[4])) + "\n";
  if (logic.LastPress().completed) {
    const auto rows = ImageRows(w, draw, exact);
    const char* names[3][2] = {{"A", "A1"}, {"B", "B1"}, {"C", "C1"}};
    for (int v = 0; v < 3; ++v) {
      out += std::string(names[v][0]) + " \u00b7 M = " + names[v][1] + " = (" + rows[v][0] + ", " + rows[v][1] +
             ", " + rows[v][2] + ")\n";
    }
  }
  if (w.RoundedAny()) out += "\n" + std::string(kRoundedNote) + "\n";
  if (report) out += "\n" + *report + "\n";
  return out;
}

std::string StepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                       TNumbers numbers, const TExactSteps* exact) {
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  std::string out = "% needs \\usepackage{amsmath}\n% " + std::string(kNote) + "\n";
  if (!steps) {
    out += "The press ended before the reflection was computed.";
    if (report) out += " " + LatexText(*report);
    return out + "\n";
  }
  const TReflectionSteps& s = *steps;
  TWriter w(numbers, exact, true);
  if (w.Exact()) {
    TWriter slopeWriter(TNumbers::Exact, exact, true);  // a long slope is rounded without the note
    TWriter& writer = exact->slope && exact->slope->rounded ? w : slopeWriter;
    out += exact->slope ? "\\[ \\theta = \\arctan " + writer.Surd(*exact->slope) +
                              " \\approx " + LatexNumber(RoundedText(s.theta)) + " \\text{ rad} \\approx " +
                              LatexNumber(RoundedText(Degrees(s.theta))) + "^\\circ \\]\n"
                        : std::string("\\[ \\theta = 90^\\circ \\]\n");
    out += "\\[ \\cos\\theta" + w.SurdIs(exact->cos) + ", \\quad \\sin\\theta" + w.SurdIs(exact->sin) + " \\]\n";
  } else {
    out += "\\[ \\theta" + w.ComputedIs(s.theta) + " \\text{ rad}" + w.ComputedIs(Degrees(s.theta)) + "^\\circ \\]\n";
  }
  for (int k = 0; k < 5; ++k) {
    out += "\\[ " + std::string(kFactors[k].latex) + " = " +
           LatexMatrix(w.Exact() ? w.Cells(exact->factors[k]) : w.Cells(s.factors[k])) + " \\]\n";
  }
  out += "\\[ M = T(-P)\\,R(-\\theta)\\,S\\,R(\\theta)\\,T(P) = " +
         LatexMatrix(w.Exact() ? w.Cells(exact->M) : w.Cells(s.partial[4])) + " \\]\n";
  if (logic.LastPress().completed) {
    const auto rows = ImageRows(w, draw, exact);
    const TVector3 vertices[3] = {draw.A, draw.B, draw.C};
    const char* names[3] = {"A", "B", "C"};
    for (int v = 0; v < 3; ++v) {
      const auto row = w.Exact() ? std::array<std::string, 3>{w.Surd(exact->stages[0][v][0]), w.Surd(exact->stages[0][v][1]), "1"}
                                 : w.Row({vertices[v].x, vertices[v].y, vertices[v].w});
      out += "\\[ " + std::string(names[v]) + " \\cdot M = \\begin{bmatrix} " + row[0] + " & " + row[1] + " & " + row[2] +
             " \\end{bmatrix} M = \\begin{bmatrix} " + rows[v][0] + " & " + rows[v][1] + " & " + rows[v][2] +
             " \\end{bmatrix} = " + names[v] + "_1 \\]\n";
    }
  }
  if (w.RoundedAny()) out += "% " + std::string(kRoundedNote) + "\n";
  if (report) out += LatexText(*report) + "\n";
  return out;
}

std::string RoundedText(double value) {
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : ShortestText(value);
  const TDecimal d = RoundedToDigits(ExactDecimal(value), 4);
  return (value < 0 ? "-" : "") + ShorterText(d.digits, d.exponent);
}

std::string RoundedAmong(double value, double largest) {
  return RoundedText(std::fabs(value) < 1e-12 * largest ? 0.0 : value);
}

std::array<std::string, 3> ImageInRoundedNumbers(const TDraw2D& draw) {
  double largest = 0;
  for (const TVector3* v : {&draw.A1, &draw.B1, &draw.C1}) largest = std::max({largest, std::fabs(v->x), std::fabs(v->y)});
  auto point = [&](const TVector3& v) { return "(" + RoundedAmong(v.x, largest) + ", " + RoundedAmong(v.y, largest) + ")"; };
  return {point(draw.A1), point(draw.B1), point(draw.C1)};
}

}  // namespace tarvelo
