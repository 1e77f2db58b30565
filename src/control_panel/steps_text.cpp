/*
 * Writes a reflection's steps as plain text or LaTeX; presses of other transformations are handed
 * to the transform steps writer. Each writer reports a press without steps, then writes the axis
 * angle, the five factor matrices, their product M and, for a completed press, each vertex times
 * M. A TWriter built for the number mode formats every number and records whether it rounded any,
 * which decides the closing note. In exact mode the numbers come from the exact steps, otherwise
 * from the Doubles the press stored. The rounded-text helpers give four significant digits,
 * reading tiny noise beside larger coordinates as 0.
 */
#include "control_panel/steps_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "control_panel/steps_writer.h"
#include "control_panel/transform_steps_text.h"
#include "exact/decimal.h"
#include "exact/shortest.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

struct TFactorName {
  const char* text;   // T(−P)
  const char* latex;  // T(-P)
  const char* what;   // move P to the origin
};

// The factors in the order they act, each with its plain glyphs, its LaTeX and an N_-marked
// description that is translated only when written.
constexpr TFactorName kFactors[5] = {
    {"T(\u2212P)", "T(-P)", N_("move P to the origin")},
    {"R(\u2212\u03b8)", "R(-\\theta)", N_("turn the axis onto the x axis")},
    {"S", "S", N_("reflect in the x axis")},
    {"R(\u03b8)", "R(\\theta)", N_("turn back")},
    {"T(P)", "T(P)", N_("move back")},
};


// The images' rows: (x, y, w) each.
std::array<std::array<std::string, 3>, 3> ImageRows(TWriter& w, const TDraw2D& draw, const TExactSteps* exact) {
  std::array<std::array<std::string, 3>, 3> rows;
  const TVector3 images[3] = {draw.A1, draw.B1, draw.C1};
  for (int v = 0; v < 3; ++v) {
    // In exact mode, exact must be non-null; the exact rows take w as 1.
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
                      TNumbers numbers, const TExactSteps* exact, const TExactTransformSteps* transformExact) {
  // Presses other than a reflection are delegated whole, with their own exact steps.
  if (logic.LastPress().kind != TTransform::Reflect) return TransformStepsText(draw, logic, report, numbers, transformExact);
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  std::string out;
  // A press that stopped before computing gives only a notice and its fault report.
  if (!steps) {
    out = std::string(Tr("The press ended before the reflection was computed.")) + "\n";
    if (report) out += "\n" + *report + "\n";
    return out;
  }
  const TReflectionSteps& s = *steps;
  TWriter w(numbers, exact, false);
  if (w.Exact()) {
    // No slope means a vertical axis, written as 90°. A rounded slope goes through the writer, so
    // it counts toward the rounded note; an exact slope is written as its fraction.
    const TSurd* slope = exact->slope ? &*exact->slope : nullptr;
    // TRANSLATORS: the steps' first line, the angle θ of the axis in a formula after it.
    out += std::string(Tr("Axis angle")) + " \u03b8 = " +
           (slope ? "arctan(" + (slope->rounded ? w.Surd(*slope) : slope->r.Text()) + ") \u2248 " +
                        LocalNumber(RoundedText(s.theta)) + " rad \u2248 " + LocalNumber(RoundedText(Degrees(s.theta))) + "\u00b0\n"
                  : std::string(Tr("90\u00b0 (a vertical axis)")) + "\n");
    out += "cos \u03b8" + w.SurdIs(exact->cos) + ListSeparator() + "sin \u03b8" + w.SurdIs(exact->sin) + "\n";
  } else {
    out += std::string(Tr("Axis angle")) + " \u03b8" + w.ComputedIs(s.theta) + " rad" + w.ComputedIs(Degrees(s.theta)) + "\u00b0\n";
  }
  out += std::string(Tr(kStepsNote)) + "\n\n";
  // Each factor comes from the exact steps in exact mode, otherwise from the press's stored
  // matrices.
  for (int k = 0; k < 5; ++k) {
    out += std::string(kFactors[k].text) + ", " + Tr(kFactors[k].what) + ":\n" +
           Matrix(w.Exact() ? w.Cells(exact->factors[k]) : w.Cells(s.factors[k]));
  }
  // As computed, M is the last partial product, partial[4], of the press.
  out += "M = T(\u2212P) \u00b7 R(\u2212\u03b8) \u00b7 S \u00b7 R(\u03b8) \u00b7 T(P):\n" +
         Matrix(w.Exact() ? w.Cells(exact->M) : w.Cells(s.partial[4])) + "\n";
  // The image rows are written only for a completed press, because ImageRows reads the drawn A1,
  // B1 and C1.
  if (logic.LastPress().completed) {
    const auto rows = ImageRows(w, draw, exact);
    const char* names[3][2] = {{"A", "A1"}, {"B", "B1"}, {"C", "C1"}};
    for (int v = 0; v < 3; ++v) {
      out += std::string(names[v][0]) + " \u00b7 M = " + names[v][1] + " = (" + rows[v][0] + ListSeparator() + rows[v][1] +
             ListSeparator() + rows[v][2] + ")\n";
    }
  }
  // The rounded note is added only if the writer actually rounded a number.
  if (w.RoundedAny()) out += "\n" + std::string(Tr(kStepsRoundedNote)) + "\n";
  if (report) out += "\n" + *report + "\n";
  return out;
}

std::string StepsLatex(const TDraw2D& draw, const TPanelLogic& logic, const std::optional<std::string>& report,
                       TNumbers numbers, const TExactSteps* exact, const TExactTransformSteps* transformExact) {
  if (logic.LastPress().kind != TTransform::Reflect) return TransformStepsLatex(draw, logic, report, numbers, transformExact);
  const std::optional<TReflectionSteps>& steps = logic.LastSteps();
  // The LaTeX opens with comment lines, so the amsmath requirement and the note never typeset.
  std::string out = "% needs \\usepackage{amsmath}\n% " + std::string(Tr(kStepsNote)) + "\n";
  if (!steps) {
    out += Tr("The press ended before the reflection was computed.");
    if (report) out += " " + LatexText(*report);
    return out + "\n";
  }
  const TReflectionSteps& s = *steps;
  TWriter w(numbers, exact, true);
  if (w.Exact()) {
    TWriter slopeWriter(TNumbers::Exact, exact, true);  // a long slope is rounded without the note
    // Only a slope that is already rounded is written by w, and so only such a slope adds to w's
    // rounded tally.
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
      // Exact vertex rows come from stage 0 of the exact steps, the vertices before any factor
      // acts.
      const auto row = w.Exact() ? std::array<std::string, 3>{w.Surd(exact->stages[0][v][0]), w.Surd(exact->stages[0][v][1]), "1"}
                                 : w.Row({vertices[v].x, vertices[v].y, vertices[v].w});
      out += "\\[ " + std::string(names[v]) + " \\cdot M = \\begin{bmatrix} " + row[0] + " & " + row[1] + " & " + row[2] +
             " \\end{bmatrix} M = \\begin{bmatrix} " + rows[v][0] + " & " + rows[v][1] + " & " + rows[v][2] +
             " \\end{bmatrix} = " + names[v] + "_1 \\]\n";
    }
  }
  // Here the rounded note is a LaTeX comment, kept out of the typeset equations.
  if (w.RoundedAny()) out += "% " + std::string(Tr(kStepsRoundedNote)) + "\n";
  if (report) out += LatexText(*report) + "\n";
  return out;
}

std::string RoundedText(double value) {
  // Zero writes "0" and a non-finite value its shortest text, so ExactDecimal only ever gets
  // finite non-zero values.
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : ShortestText(value);
  // The value is rounded to 4 significant digits: 2.0884955 becomes 2.088, and 1.99e-16 keeps its
  // exponent.
  const TDecimal d = RoundedToDigits(ExactDecimal(value), 4);
  return (value < 0 ? "-" : "") + ShorterText(d.digits, d.exponent);
}

std::string RoundedAmong(double value, double largest) {
  // Relative cut-off: with a largest of 5, any value below 5e-12 in magnitude, such as 3e-15, is
  // written as "0".
  return RoundedText(std::fabs(value) < 1e-12 * largest ? 0.0 : value);
}

std::array<std::string, 3> ImageInRoundedNumbers(const TDraw2D& draw) {
  double largest = 0;
  // largest spans all six image coordinates, so every vertex is cut against the same scale.
  for (const TVector3* v : {&draw.A1, &draw.B1, &draw.C1}) largest = std::max({largest, std::fabs(v->x), std::fabs(v->y)});
  auto point = [&](const TVector3& v) {
    return "(" + LocalNumber(RoundedAmong(v.x, largest)) + ListSeparator() + LocalNumber(RoundedAmong(v.y, largest)) + ")";
  };
  return {point(draw.A1), point(draw.B1), point(draw.C1)};
}

}  // namespace tarvelo
